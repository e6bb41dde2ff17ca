/*
 * Keeps a mesh's tables within its memory limit. The limit is set first; after that a request is
 * checked against the bytes left, then allocated, and the count is updated. Growing tables first
 * ask affordableGrowth how many records they may gain.
 */
#include "common/core/budget.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "common/core/messages.h"

using namespace zel;

namespace {

constexpr double kShareOfPhysicalMemory = 0.5;
constexpr int kFallbackBudgetMB = 800;

}  // namespace

void ZEL5_memOption_memSet(ZEL5_Mesh* mesh) {
  const size_t physical = mesh->memoryLimit;
  const int askedMB = mesh->params.memLimitMB;
  if (askedMB > 0) {
    const size_t asked = askedMB * kMegabyte;
    // Dividing by the share 0.5 doubles the figure: with 8000 MB physical, a request up to 16000
    // MB is taken as it is. Beyond that the limit stays at the physical memory.
    if (physical != 0 && asked > physical / kShareOfPhysicalMemory) {
      reportWarning(__func__, "asking for %d MB of memory when only %zu available.\n", askedMB, physical / kMegabyte);
    } else {
      mesh->memoryLimit = asked;
    }
  } else if (physical != 0) {
    mesh->memoryLimit = static_cast<size_t>(physical * kShareOfPhysicalMemory);
  } else {
    printOut("  Maximum memory set to default value: %d MB.\n", kFallbackBudgetMB);
    mesh->memoryLimit = kFallbackBudgetMB * kMegabyte;
  }
}

namespace zel {

bool affords(const ZEL5_Mesh& mesh, size_t bytes, const char* name, OnRefusal onRefusal) {
  // A request for exactly the bytes left is granted.
  if (bytes <= bytesLeft(mesh)) return true;
  printErr("  ## Error: unable to allocate %s.\n", name);
  printErr("  ## Check the mesh size or increase maximal authorized memory with the -m option.\n");
  if (onRefusal == OnRefusal::exitLine) printExitProgram();
  if (onRefusal == OnRefusal::exitLineOnStderr) printErr("  Exit program.\n");
  return false;
}

int affordableGrowth(const ZEL5_Mesh& mesh, int capacity, double fraction, size_t recordBytes, const char* name) {
  // Keeps the new capacity at INT_MAX - 1 or less, so that the slot count, one higher, still fits
  // an int.
  const size_t indicesLeft = INT_MAX - 1 - capacity;
  const size_t wanted = std::max<size_t>(1, static_cast<size_t>(fraction * capacity));
  // A capacity of 3 with the fraction 0.2 wants 0 records, raised to 1. A capacity of 100 wants
  // 20, but gains 5 if the budget has room for 5.
  const size_t gain = std::min({wanted, indicesLeft, bytesLeft(mesh) / recordBytes});
  // With no gain possible, SIZE_MAX is requested just to make affords print its refusal.
  return affords(mesh, gain > 0 ? gain * recordBytes : SIZE_MAX, name) ? static_cast<int>(gain) : 0;
}

void* allocateCounted(ZEL5_Mesh& mesh, size_t bytes, const char* name, OnRefusal onRefusal) {
  if (!affords(mesh, bytes, name, onRefusal)) return nullptr;
  // Bytes that the system refuses stay counted: the budget shrinks towards what the machine can really give.
  mesh.memoryUsed += bytes;
  void* block = myzalloc(bytes, 1);
  if (!block) reportFailedCalloc();
  return block;
}

void* resizeCounted(ZEL5_Mesh& mesh, void* block, size_t bytes, const char* name, OnRefusal onRefusal) {
  // A null block has size 0, so this also makes a first allocation.
  const size_t oldBytes = blockBytes(block);
  const size_t added = bytes > oldBytes ? bytes - oldBytes : 0;
  if (!affords(mesh, added, name, onRefusal)) return nullptr;
  auto* resized = static_cast<char*>(myrealloc(block, bytes, oldBytes));
  if (!resized) {
    reportFailedRealloc();
    return nullptr;
  }
  // realloc leaves the new bytes undefined. Going from 100 to 160 bytes clears the 60 from offset
  // 100 on; shrinking clears nothing.
  std::memset(resized + bytes - added, 0, added);
  mesh.memoryUsed = mesh.memoryUsed - oldBytes + bytes;
  return resized;
}

}  // namespace zel

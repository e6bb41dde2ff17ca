/*
 * Creates, initialises and releases the records that a caller names in a list of keys and
 * addresses. Entries with an ellipsis pass the list to a twin that takes a va_list, and
 * readRecords turns it into a Records. Creation allocates the named records before it initialises
 * them. Release works from the inside out: names, tables, then records, with the mesh last because
 * tables are released through it. ZEL2D_Free_names and ZEL2D_Free_structures stop earlier on that
 * path and keep the records.
 */
#include "zel2d/lifecycle.h"

#include <optional>
#include <span>

#include "2d/run/hook_binding.h"
#include "common/core/budget.h"
#include "common/core/messages.h"
#include "common/core/records.h"
#include "zel2d/common/names.h"

using namespace zel;

namespace {

// The addresses of the caller's pointers; null for a record that the list does not name.
struct Records {
  ZEL5_Mesh** mesh = nullptr;
  ZEL5_Sol** met = nullptr;
  ZEL5_Sol** ls = nullptr;
  ZEL5_Sol** disp = nullptr;
  ZEL5_Sol** array = nullptr;
  // Set when a solution key comes again. The later address has then replaced the earlier one,
  // whose record will not be released.
  bool repeatsSolution = false;
};

// How the creation and the releases differ in reading their lists.
struct ListRules {
  bool takesArray;
  const char* keys;
  const char* whyMesh;
};

constexpr ListRules kCreation{false, "ZEL5_ARG_ppMesh, ZEL5_ARG_ppMet,  ZEL5_ARG_ppLs, ZEL5_ARG_ppDisp",
                              "initialize the mesh structure that will contain your mesh"};
constexpr ListRules kRelease{true, "ZEL5_ARG_ppMesh or ZEL5_ARG_ppMet",
                             "provide your mesh structure to allow to free the associated memory"};

// Returns the place for the address, so that the reader can see whether it is taken and then fill
// it. Null means that the rules do not allow the key.
ZEL5_Sol*** solutionSlot(Records& records, int key, const ListRules& rules) {
  switch (key) {
    case ZEL5_ARG_ppMet: return &records.met;
    case ZEL5_ARG_ppLs: return &records.ls;
    case ZEL5_ARG_ppDisp: return &records.disp;
    case ZEL5_ARG_ppSolArray: return rules.takesArray ? &records.array : nullptr;
    default: return nullptr;
  }
}

// The list must stand at the first key: ZEL5_ARG_begin is the named parameter of the ellipsis
// entries and is not in it. It must end with ZEL5_ARG_finish, or the reading runs past the
// arguments. An unexpected key ends the reading, since the type of what follows it is unknown.
std::optional<Records> readRecords(va_list arguments, const char* entry, const char* worker, const ListRules& rules) {
  Records records;
  int meshes = 0;
  for (int key = va_arg(arguments, int); key != ZEL5_ARG_finish; key = va_arg(arguments, int)) {
    if (key == ZEL5_ARG_ppMesh) {
      records.mesh = va_arg(arguments, ZEL5_Mesh**);
      ++meshes;
    } else if (ZEL5_Sol*** slot = solutionSlot(records, key, rules)) {
      records.repeatsSolution |= *slot != nullptr;
      *slot = va_arg(arguments, ZEL5_Sol**);
    } else {
      reportError(worker, "%s:\n unexpected argument type: %d\n", entry, key);
      printErr(" Argument type must be one of the following preprocessor variable: %s\n", rules.keys);
      return std::nullopt;
    }
  }
  // The address must not be null, but the mesh pointer stored there may be; the releases test for
  // that themselves.
  if (meshes == 1 && records.mesh) return records;
  reportError(worker, "%s:\n you need to %s.\n", entry, rules.whyMesh);
  return std::nullopt;
}

template <class Record>
void releaseRecord(Record** record) {
  if (!record) return;
  myrelease(*record);
  *record = nullptr;
}

// Releases what the pointer holds first, so the caller must have set it to null or to a live
// record. A record that the list does not name counts as a success.
template <class Record>
bool renewRecord(Record** record) {
  if (!record) return true;
  releaseRecord(record);
  *record = makeScratch<Record>(1).release();
  return *record != nullptr;
}

// Overwrites the whole record, so it must hold no values or names yet. The names are set
// afterwards, or the overwrite would wipe them.
void initSolution(ZEL5_Mesh* mesh, ZEL5_Sol** address, int type) {
  if (!address) return;
  ZEL5_Sol* sol = *address;
  *sol = emptySolution(type);
  ZEL5_Set_inputSolName(mesh, sol, "");
  ZEL5_Set_outputSolName(mesh, sol, "");
}

// Stops at the first failure: the records made so far stay with the caller, and the pointers after
// the failed one are not touched.
int ZEL2D_allocMeshRecords(ZEL5_Mesh** mesh, ZEL5_Sol** met, ZEL5_Sol** ls, ZEL5_Sol** disp) {
  return renewRecord(mesh) && renewRecord(met) && renewRecord(ls) && renewRecord(disp);
}

void ZEL2D_initMeshRecords(ZEL5_Mesh** mesh, ZEL5_Sol** met, ZEL5_Sol** ls, ZEL5_Sol** disp) {
  ZEL2D_bindCommonHooks();
  (*mesh)->dim = (*mesh)->ver = 2;
  ZEL2D_Init_parameters(*mesh);
  ZEL2D_Init_fileNames(*mesh, nullptr);
  initSolution(*mesh, met, ZEL5_Scalar);
  initSolution(*mesh, ls, ZEL5_Scalar);
  initSolution(*mesh, disp, ZEL5_Vector);
}

// The array's extent comes from its own table length, not from mesh.nsols. That length counts slot
// 0, so the visit takes in the slot in front of solution 1.
template <class Action>
void forEachSolution(const Records& records, Action action) {
  for (ZEL5_Sol** address : {records.met, records.disp, records.ls}) {
    if (address && *address) action(**address);
  }
  if (!records.array) return;
  for (ZEL5_Sol& sol : std::span(*records.array, tableLength(*records.array))) action(sol);
}

void freeNames(const Records& records) {
  ZEL5_Mesh* mesh = *records.mesh;
  ZEL5_freeNames(mesh, nullptr);
  forEachSolution(records, [&](ZEL5_Sol& sol) { releaseNames(*mesh, sol); });
}

void freeStructures(const Records& records) {
  ZEL5_Mesh& mesh = **records.mesh;
  freeNames(records);
  releaseTable(mesh, mesh.adjq);
  releaseTable(mesh, mesh.quads);
  forEachSolution(records, [&](ZEL5_Sol& sol) { releaseTable(mesh, sol.values); });
  ZEL5_freeCommonArrays(&mesh, nullptr);
}

}  // namespace

int ZEL2D_Init_mesh_var(va_list arguments) {
  const auto records = readRecords(arguments, "ZEL2D_Init_mesh", __func__, kCreation);
  if (!records || !ZEL2D_allocMeshRecords(records->mesh, records->met, records->ls, records->disp)) return 0;
  ZEL2D_initMeshRecords(records->mesh, records->met, records->ls, records->disp);
  return 1;
}

int ZEL2D_Free_all_var(va_list arguments) {
  const auto records = readRecords(arguments, "ZEL2D_Free_all", __func__, kRelease);
  if (!records) return 0;
  if (records->repeatsSolution) {
    printOut("\n  ## Warning: %s: ZEL2D_Free_all:\n This function can free only one structure of each type.\n",
             __func__);
    printOut(" Probable memory leak.\n");
  }
  // Tables can be released only through a mesh, so without one just the records go.
  if (*records->mesh) freeStructures(*records);
  for (ZEL5_Sol** sol : {records->met, records->disp, records->ls, records->array}) releaseRecord(sol);
  releaseRecord(records->mesh);
  return 1;
}

// Returns 1 for any well-formed list, even if the mesh pointer is null and nothing is released.
int ZEL2D_Free_structures_var(va_list arguments) {
  const auto records = readRecords(arguments, "ZEL2D_Free_structures", __func__, kRelease);
  if (records && *records->mesh) freeStructures(*records);
  return records.has_value();
}

int ZEL2D_Free_names_var(va_list arguments) {
  const auto records = readRecords(arguments, "ZEL2D_Free_names", __func__, kRelease);
  if (records && *records->mesh) freeNames(*records);
  return records.has_value();
}

int ZEL2D_Init_mesh(int begin, ...) {
  va_list arguments;
  va_start(arguments, begin);
  // Once the worker has read from the list, only va_end may be applied to it here, so the result
  // waits in a variable.
  const int result = ZEL2D_Init_mesh_var(arguments);
  va_end(arguments);
  return result;
}

int ZEL2D_Free_all(int begin, ...) {
  va_list arguments;
  va_start(arguments, begin);
  const int result = ZEL2D_Free_all_var(arguments);
  va_end(arguments);
  return result;
}

int ZEL2D_Free_structures(int begin, ...) {
  va_list arguments;
  va_start(arguments, begin);
  const int result = ZEL2D_Free_structures_var(arguments);
  va_end(arguments);
  return result;
}

int ZEL2D_Free_names(int begin, ...) {
  va_list arguments;
  va_start(arguments, begin);
  const int result = ZEL2D_Free_names_var(arguments);
  va_end(arguments);
  return result;
}

void ZEL2D_Init_parameters(ZEL5_Mesh* mesh) {
  ZEL5_initDefaultParameters(mesh);
  // Comes after the defaults so that they cannot overwrite it.
  mesh->params.fem = 1;
}

// sol may be null, as in ZEL2D_initMeshRecords, where initSolution names each solution instead.
void ZEL2D_Init_fileNames(ZEL5_Mesh* mesh, ZEL5_Sol* sol) { ZEL5_initFileNames(mesh, sol); }

int ZEL2D_Set_inputMeshName(ZEL5_Mesh* mesh, const char* name) { return ZEL5_Set_inputMeshName(mesh, name); }

int ZEL2D_Set_outputMeshName(ZEL5_Mesh* mesh, const char* name) { return ZEL5_Set_outputMeshName(mesh, name); }

int ZEL2D_Set_inputSolName(ZEL5_Mesh* mesh, ZEL5_Sol* sol, const char* name) {
  return ZEL5_Set_inputSolName(mesh, sol, name);
}

int ZEL2D_Set_outputSolName(ZEL5_Mesh* mesh, ZEL5_Sol* sol, const char* name) {
  return ZEL5_Set_outputSolName(mesh, sol, name);
}

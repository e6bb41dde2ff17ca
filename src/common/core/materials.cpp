/*
 * Maps a reference to the material that names it, and tells which side of the level set it stands
 * for. ZEL5_MultiMat_init measures the range of the references in use, allocates one code for each
 * number in that range and enters the materials one by one. The queries then turn a reference into
 * a slot, and its code into an index in params.materials and a kind. With no materials declared
 * the lookup is not consulted, and fixed side references take its place. A lookup built before a
 * material was stored does not know of it.
 */
#include "common/core/materials.h"

#include <algorithm>
#include <cstdint>
#include <span>

#include "common/core/budget.h"
#include "common/core/messages.h"

using namespace zel;

namespace {

// What a reference is to its material. Without materials, the last two are also the references of the sides.
enum Kind { kUnsplit = ZEL5_MMAT_NpSplit, kSplit = ZEL5_MMAT_Split, kExterior, kInterior, kKinds };

// The slot of a reference, counted from the lowest one. It is computed in 64 bits because the
// difference of two ints may not fit in an int.
int64_t ZEL5_InvMat_key(const ZEL5_MaterialLookup* lookup, int ref) { return int64_t{ref} - lookup->offset; }

// Packs index and kind into one number. With four kinds, index 2 and kind 3 give 4 * 3 + 3 = 15;
// reading back, 15 / 4 - 1 = 2 and 15 % 4 = 3. The added 1 keeps the code of index 0 and kind 0
// apart from 0, which marks a free slot.
int ZEL5_InvMat_code(int index, int kind) { return kKinds * (index + 1) + kind; }

// A slot outside the table counts as free as well, so queries may ask for any reference. A writer
// must not take this as leave to write there.
int ZEL5_InvMat_isFree(const ZEL5_MaterialLookup* lookup, int64_t slot) {
  return slot < 0 || slot >= lookup->size || lookup->codes[slot] == 0;
}

// The code 0 of an absent reference decodes to index 0 / 4 - 1 = -1 and kind 0, which is unsplit,
// so callers need no separate test.
int entryOf(const ZEL5_MaterialLookup* lookup, int ref) {
  const int64_t slot = ZEL5_InvMat_key(lookup, ref);
  return ZEL5_InvMat_isFree(lookup, slot) ? 0 : lookup->codes[slot];
}

// -1 for an absent reference.
int ZEL5_InvMat_getIndex(const ZEL5_MaterialLookup* lookup, int ref) { return entryOf(lookup, ref) / kKinds - 1; }

// An absent reference reads as unsplit; use the index to tell the two apart.
int ZEL5_InvMat_getType(const ZEL5_MaterialLookup* lookup, int ref) { return entryOf(lookup, ref) % kKinds; }

// The side references lead back to their material too: if material 3 splits into 10 and 11, the
// parent of 10 is 3. On failure parent is not written.
int ZEL5_InvMat_getParent(const ZEL5_Mesh* mesh, const ZEL5_MaterialLookup* lookup, int ref, int* parent) {
  const int index = ZEL5_InvMat_getIndex(lookup, ref);
  if (index < 0) {
    reportWarning(__func__, "material %d not found in table.\n", ref);
    printErr(
        "              Please ensure that you provide all mesh references in the material map\n"
        "              (that is, the whole list of surface materials in lssurf mode,\n"
        "              and the whole list of domain materials in ls mode).\n");
    return 0;
  }
  *parent = mesh->params.materials[index].ref;
  return 1;
}

// Has to run before the new code is stored, since it reads the earlier claimant from the table.
// Indices are printed from 1.
void ZEL5_InvMat_warnOverwrite(const ZEL5_MaterialLookup* lookup, int ref, int index) {
  printErr(
      "\n   ## Warning: Overwrite material reference %d (from LSReferences line %d) with another entry from "
      "LSReferences line %d.",
      ref, ZEL5_InvMat_getIndex(lookup, ref) + 1, index + 1);
  printErr(
      "\n               Check your LSReferences table: if possible, each material reference should be unique,\n"
      "                if not possible, you may encounter unexpected issues (wrong domain mapping or erroneous "
      "detection of non-manifold level-set)!\n");
}

// Enters the references of one material. Where two claim a reference, the later wins.
int ZEL5_InvMat_set(const ZEL5_Mesh* mesh, ZEL5_MaterialLookup* lookup, int index) {
  // Writes without a bounds check. The slot exists because rangeOfRefs has covered the same
  // references that are entered here; a further kind of entry must be added in both places.
  const auto enter = [&](int ref, int kind) {
    const int64_t slot = ZEL5_InvMat_key(lookup, ref);
    if (!ZEL5_InvMat_isFree(lookup, slot)) ZEL5_InvMat_warnOverwrite(lookup, ref, index);
    lookup->codes[slot] = ZEL5_InvMat_code(index, kind);
  };
  const ZEL5_Material& material = mesh->params.materials[index];
  enter(material.ref, material.split);
  // The side references of an unsplit material are not entered, whatever they hold.
  if (material.split) {
    enter(material.rin, kInterior);
    enter(material.rex, kExterior);
  }
  return 1;
}

// The span of the references seen so far. As highest starts at 0, the range reaches up to 0 at
// least, even if all references are negative.
struct RefRange {
  int lowest = INT32_MAX, highest = 0;

  void add(int ref) {
    lowest = std::min(lowest, ref);
    highest = std::max(highest, ref);
  }

  template <class Record>
  void addAll(const Record* table, int count) {
    // Entity tables count from 1, and a table that was not allocated is skipped.
    for (int k = 1; table && k <= count; ++k) add(table[k].ref);
  }

  // With references 3, 10 and 12 the size is 10, and reference 10 gets slot 7. The sum is wide so
  // that the extremes of int cannot overflow it.
  int64_t size() const { return int64_t{highest} - lowest + 1; }
};

RefRange rangeOfRefs(const ZEL5_Mesh& mesh) {
  RefRange range;
  for (const ZEL5_Material& material : std::span(mesh.params.materials, mesh.params.nmaterials)) {
    range.add(material.ref);
    if (!material.split) continue;
    range.add(material.rin);
    range.add(material.rex);
  }
  range.addAll(mesh.tetras, mesh.ne);
  range.addAll(mesh.trias, mesh.nt);
  range.addAll(mesh.edges, mesh.na);
  return range;
}

bool hasMaterials(const ZEL5_Mesh& mesh) { return mesh.params.nmaterials != 0; }

// Without materials, the sides' references are their kinds.
int kindOf(const ZEL5_Mesh& mesh, int ref) {
  return hasMaterials(mesh) ? ZEL5_InvMat_getType(&mesh.params.materialLookup, ref) : ref;
}

}  // namespace

int ZEL5_MultiMat_init(ZEL5_Mesh* mesh) {
  if (!hasMaterials(*mesh)) return 1;
  ZEL5_Params& params = mesh->params;
  if (params.nmaterialsSet < params.nmaterials) {
    printErr("\n ## Error: %s: Only %d materials out of %d have been set.\n", __func__, params.nmaterialsSet,
             params.nmaterials);
    return 0;
  }
  // At least one material is stored by now, so the range is not empty.
  const RefRange range = rangeOfRefs(*mesh);
  if (range.size() > INT32_MAX) {
    reportError(__func__, "the references from %d to %d span too wide a range.\n", range.lowest, range.highest);
    return 0;
  }

  ZEL5_MaterialLookup& lookup = params.materialLookup;
  lookup.size = 0;  // every reference is absent, should there be no table
  if (!allocateTable(*mesh, lookup.codes, range.size(), "materials lookup table")) return 0;
  lookup.offset = range.lowest;
  // Set only once the table exists, as the bounds test of the lookup relies on it. Both offset and
  // size must be in place before the first material is entered.
  lookup.size = static_cast<int>(range.size());
  for (int index = 0; index < params.nmaterials; ++index) ZEL5_InvMat_set(mesh, &lookup, index);
  return 1;
}

int ZEL5_MultiMat_getStartRef(const ZEL5_Mesh* mesh, int ref, int* parent) {
  if (hasMaterials(*mesh)) return ZEL5_InvMat_getParent(mesh, &mesh->params.materialLookup, ref, parent);
  *parent = 0;
  return 1;
}

// Looks at the material's own split flag, not at the kind of ref. A reference that is already a
// side of a split material therefore counts as split too, and gets the same two side references
// again.
int ZEL5_MultiMat_isSplit(const ZEL5_Mesh* mesh, int ref, int* refint, int* refext) {
  ZEL5_Material material{ZEL5_MMAT_Split, ref, kInterior, kExterior};
  if (hasMaterials(*mesh)) {
    const int index = ZEL5_InvMat_getIndex(&mesh->params.materialLookup, ref);
    if (index < 0) return 0;
    material = mesh->params.materials[index];
  }
  if (!material.split) return 0;
  *refint = material.rin;
  *refext = material.rex;
  return 1;
}

// The order of the two references does not matter, and the sides may belong to different
// materials. Without materials this holds just for the pair 2 and 3.
int ZEL5_MultiMat_isLsInterface(const ZEL5_Mesh* mesh, int ref1, int ref2) {
  const int kind1 = kindOf(*mesh, ref1), kind2 = kindOf(*mesh, ref2);
  return std::min(kind1, kind2) == kExterior && std::max(kind1, kind2) == kInterior;
}

// True for the reference of a split material as well as for its two side references. An absent
// reference has kind 0 and so gives false.
int ZEL5_MultiMat_isLsRef(const ZEL5_Mesh* mesh, int ref) {
  return hasMaterials(*mesh) && kindOf(*mesh, ref) != kUnsplit;
}

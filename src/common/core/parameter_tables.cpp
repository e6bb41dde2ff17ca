/*
 * Fills the tables of materials and level-set base references, one entry per call. The sizes have
 * to be declared beforehand; each setter checks for a free entry, then the reference, and only
 * then writes. Storing the last declared material also builds the lookup that the material queries
 * use.
 */
#include "common/core/parameter_tables.h"

#include <algorithm>
#include <span>

#include "common/core/materials.h"
#include "common/core/messages.h"

using namespace zel;

namespace zel {

// Tells an undeclared table from a full one, as each needs a different remedy. With 2 declared,
// calls with 0 or 1 stored pass and one with 2 is refused.
bool hasFreeEntry(const char* routine, const TableWords& words, int stored, int declared) {
  if (declared == 0) {
    reportError(routine, "You must set the number of %s with the ZEL2D_Set_iparameters function before setting %s. \n",
                words.undeclared, words.content);
    return false;
  }
  if (stored >= declared) {
    reportError(routine, "unable to set a new %s.\n    max number of %s: %d\n", words.entry, words.entries, declared);
    return false;
  }
  return true;
}

bool isValidRef(const char* routine, int ref) {
  if (ref < 0) reportError(routine, "negative references are not allowed.\n");
  return ref >= 0;
}

}  // namespace zel

namespace {

// The words follow the order of the TableWords fields, and each must fit the sentence that
// hasFreeEntry builds around it.
constexpr TableWords kMaterialWords{"material", "values in multi material structure", "material", "materials"};
constexpr TableWords kBaseRefWords{"level-set based references", "based references values", "level-set based reference",
                                   "level-set based references"};

}  // namespace

int ZEL5_Set_multiMat(ZEL5_Mesh* mesh, ZEL5_Sol*, int ref, int split, int rin, int rex) {
  ZEL5_Params& params = mesh->params;
  if (!hasFreeEntry(__func__, kMaterialWords, params.nmaterialsSet, params.nmaterials)) return 0;
  if (!isValidRef(__func__, ref)) return 0;

  const std::span stored(params.materials, params.nmaterialsSet);
  // A known reference has its record replaced and does not use up an entry: with 3 declared,
  // references 1, 1 and 2 leave one still to set. Since the free entry is checked first, a full
  // table refuses even a known reference.
  if (const auto known = std::ranges::find(stored, ref, &ZEL5_Material::ref); known != stored.end()) {
    *known = split ? ZEL5_Material{ZEL5_MMAT_Split, ref, rin, rex} : ZEL5_Material{ZEL5_MMAT_NpSplit, ref, ref, ref};
    if (isVerbose(*mesh)) reportWarning(__func__, "new materials (interior, exterior) for material of ref %d\n", ref);
    return 1;
  }

  if (split != ZEL5_MMAT_Split && split != ZEL5_MMAT_NpSplit) {
    printErr(
        "\n ## Error: %s: unexpected value for the 'split' argument. You must use the ZEL5_MMAT_Split or "
        "ZEL5_MMAT_NpSplit keywords \n",
        __func__);
    return 0;
  }
  // The new entry must be counted before the lookup is built, because ZEL5_MultiMat_init refuses a
  // table that is not complete.
  params.materials[params.nmaterialsSet++] = {static_cast<int8_t>(split), ref, rin, rex};
  // Short of the last entry this returns at once. Should building the lookup fail, the material
  // stays stored although the call returns 0.
  if (params.nmaterialsSet < params.nmaterials || ZEL5_MultiMat_init(mesh)) return 1;
  printErr("\n ## Error: %s: unable to create lookup table for multiple materials.\n", __func__);
  return 0;
}

int ZEL5_Set_lsBaseReference(ZEL5_Mesh* mesh, ZEL5_Sol*, int ref) {
  ZEL5_Params& params = mesh->params;
  // The checks run in this order and stop at the first refusal, so only one error is printed. A
  // repeated reference is not looked for and takes another entry.
  if (!hasFreeEntry(__func__, kBaseRefWords, params.nbrSet, params.nbr) || !isValidRef(__func__, ref)) return 0;
  params.lsBaseRefs[params.nbrSet++] = ref;
  return 1;
}

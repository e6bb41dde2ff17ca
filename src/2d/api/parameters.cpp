/*
 * Stores the caller's settings in the parameters of a mesh. Two entry points choose by code: plain
 * values go straight to their field through assign, while others pass through a helper that
 * checks, converts or allocates. Tables of local parameters, base references and materials take
 * two steps, first a declaration of their size through the integer setter, then one call per
 * entry. The bool results of the helpers become the 1 or 0 of the public functions.
 */
#include "zel2d/parameters.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <span>
#include <tuple>

#include "2d/store/capacities.h"
#include "common/core/budget.h"
#include "common/core/messages.h"
#include "common/core/parameter_tables.h"
#include "common/core/records.h"
#include "zel2d/common/materials.h"

using namespace zel;

namespace {

constexpr const char* kIntegerSetter = "ZEL2D_Set_iparameter";
constexpr const char* kRealSetter = "ZEL2D_Set_dparameter";

constexpr double kOff = -1.0;
constexpr double kDefaultSmallComponent = 1e-5;

// Converts to the type of the field, which may be narrower than the value. The result is always
// true, so that a case can store and return in one expression.
template <class Field, class Value>
bool assign(Field& field, Value value) {
  field = static_cast<Field>(value);
  return true;
}

bool refuseCode(const char* routine) {
  reportError(routine, "unknown type of parameter\n");
  return false;
}

bool setBudget(ZEL5_Mesh& mesh, int megabytes) {
  if (megabytes <= 0) {
    reportWarning(kIntegerSetter, "maximal memory authorized must be strictly positive.\n  Reset to default value.\n");
  }
  // Any refused size is kept as -1, which ZEL2D_Set_meshSize treats as no budget asked for.
  mesh.params.memLimitMB = megabytes > 0 ? megabytes : -1;

  // No table is resized here, so tables that exist keep their capacities.
  const std::tuple capacities{mesh.npmax, mesh.ntmax, mesh.namax};
  // The computation overwrites the three maxima, which is why they were copied by value
  // beforehand. With tables in place the old maxima return, since they describe what is really
  // allocated; the result still tells whether the budget was accepted.
  const bool fits = ZEL2D_computeMeshLimits(&mesh);
  if (mesh.points || mesh.trias || mesh.edges) std::tie(mesh.npmax, mesh.ntmax, mesh.namax) = capacities;
  return fits;
}

bool switchAngleDetection(ZEL5_Mesh& mesh, bool on) {
  releaseTable(mesh, mesh.auxTableC);
  releaseTable(mesh, mesh.bdyPoints);
  releaseTable(mesh, mesh.auxTableB);
  if (on && isVerbose(mesh)) reportWarning(kIntegerSetter, "angle detection parameter set to default value\n");
  // Switching detection on resets the angle to the default, so an angle of the caller's own must
  // be set after this call, not before.
  return assign(mesh.params.angleCos, on ? kDefaultAngleCos : kOff);
}

bool refuseMotion() {
  printErr(
      "\n  ## Error: %s \"lagrangian motion\" option unavailable (-lag):\n set the USE_VEKT CMake's flag to ON when "
      "compiling the zel3d library to enable this feature.\n",
      kIntegerSetter);
  return false;
}

struct TableKind {
  const char* name;    // in the budget's refusal
  const char* values;  // in the warning that they are replaced
  void (*release)(ZEL5_Mesh&);
};

constexpr TableKind kLocalParams{"parameters", "local parameter", releaseLocalParams};
constexpr TableKind kBaseRefs{"References", "level-set based references", releaseBaseRefs};
constexpr TableKind kMaterials{"multi material", "multi materials", releaseMaterials};

template <class Entry>
bool declareTable(ZEL5_Mesh& mesh, const TableKind& kind, Entry*& table, int32_t& declared, int count) {
  // The sign is checked before the release, so a negative count leaves the existing table
  // untouched.
  if (count < 0) {
    reportError(kIntegerSetter, "negative number of %s values (%d).\n", kind.values, count);
    return false;
  }
  if (table && isVerbose(mesh)) reportWarning(kIntegerSetter, "new %s values\n", kind.values);
  kind.release(mesh);
  // The count is stored only once the allocation has succeeded; the other order could announce
  // entries that do not exist.
  return allocateTable(mesh, table, count, kind.name, OnRefusal::exitLineOnStderr) && assign(declared, count);
}

bool declareLocalParams(ZEL5_Mesh& mesh, int count) {
  ZEL5_Params& params = mesh.params;
  if (!declareTable(mesh, kLocalParams, params.localParams, params.npar, count)) return false;
  // Entries start with the global sizes as they stand now, so changing hmin, hmax or hausd later
  // does not reach them. ZEL5_Noentity marks an entry that has not been filled.
  const ZEL5_LocalParam unset{params.hmin, params.hmax, params.hausd, INT32_MAX, ZEL5_Noentity};
  std::fill_n(params.localParams, count, unset);
  return true;
}

// Judges the bound that has just been stored.
bool isValidBound(const ZEL5_Params& params, double bound, const char* name, const char* meaning) {
  // The two bounds are compared only when both were set by the caller, so either can be given
  // first. This comes before the sign check: with hmin = 0.1 set, an hmax of -1 is reported as a
  // wrong order. A refused bound stays stored.
  if (params.hminSet && params.hmaxSet && params.hmin >= params.hmax) {
    printErr("\n  ## Error: hmin value must be strictly lower than hmax one (hmin = %lf  hmax = %lf ).\n", params.hmin,
             params.hmax);
    return false;
  }
  if (bound <= 0) {
    printErr("\n  ## Error: %s must be strictly positive (%s edge length).\n", name, meaning);
    return false;
  }
  return true;
}

bool setMinimalSize(ZEL5_Params& params, double size) {
  params.hminSet = 1;
  params.hmin = size;
  return isValidBound(params, size, "hmin", "minimal");
}

bool setMaximalSize(ZEL5_Params& params, double size) {
  params.hmaxSet = 1;
  params.hmax = size;
  return isValidBound(params, size, "hmax", "maximal");
}

bool setHausdorffDistance(ZEL5_Params& params, double distance) {
  // Tested before it is stored, so a refused distance leaves the former value. Not a number fails
  // the comparison and is refused too.
  if (distance > 0) return assign(params.hausd, distance);
  reportError(kRealSetter, "hausdorff number must be strictly positive.\n");
  return false;
}

// Angles are clamped first, so 200 degrees counts as 180. 45 degrees gives about 0.707, and 180
// gives -1, the same value as kOff.
double cornerCosine(double degrees) { return std::cos(std::clamp(degrees, 0.0, 180.0) * std::numbers::pi / 180); }

// The logarithm of the ratio is kept, not the ratio: 1.3 becomes about 0.262. Zero or a negative
// ratio has no logarithm and switches gradation off.
double storedGradation(double ratio) { return ratio > 0 ? std::log(ratio) : kOff; }

constexpr TableWords kLocalParamWords{"local parameters", "values in local parameters structure", "local parameter",
                                      "local parameters"};

bool takesLocalParams(const char* routine, int entity) {
  if (entity == ZEL5_Triangle || entity == ZEL5_Edg) return true;
  reportWarning(routine,
                "you must apply your local parameters on triangles (ZEL5_Triangle or %d) or edges (ZEL5_Edg or %d).\n",
                ZEL5_Triangle, ZEL5_Edg);
  printErr("\n  ## Unknown type of entity: ignored.\n");
  return false;
}

// Not a number is refused too: a parameter file can spell it.
bool areValidLengths(const char* routine, double hmin, double hmax, double hausd) {
  // The tests are written as negations because every ordered comparison with not a number is
  // false: hmin <= 0 would let it through. Zero is refused as well.
  const char* culprit = !(hmin > 0) ? "hmin" : !(hmax > 0) ? "hmax" : !(hausd > 0) ? "hausd" : nullptr;
  if (culprit) reportError(routine, "negative %s value is not allowed.\n", culprit);
  return !culprit;
}

}  // namespace

int ZEL2D_Set_iparameter(ZEL5_Mesh* mesh, ZEL5_Sol*, int code, int value) {
  ZEL5_Params& params = mesh->params;
  switch (code) {
    case ZEL2D_IPARAM_verbosity: return assign(params.verbosity, value);
    case ZEL2D_IPARAM_memory: return setBudget(*mesh, value);
    case ZEL2D_IPARAM_debugMode: return assign(params.debug, value);
    case ZEL2D_IPARAM_angleDetection: return switchAngleDetection(*mesh, value != 0);
    case ZEL2D_IPARAM_iso: return assign(params.iso, value);
    case ZEL2D_IPARAM_isosurf: return assign(params.isosurf, value);
    case ZEL2D_IPARAM_opnbdy: return assign(params.opnbdy, value);
    case ZEL2D_IPARAM_lag: return refuseMotion();
    case ZEL2D_IPARAM_3dMedit: return assign(params.medit3d, value);
    case ZEL2D_IPARAM_optim: return assign(params.optim, value);
    case ZEL2D_IPARAM_noinsert: return assign(params.noinsert, value);
    case ZEL2D_IPARAM_noswap: return assign(params.noswap, value);
    case ZEL2D_IPARAM_nomove: return assign(params.nomove, value);
    case ZEL2D_IPARAM_nosurf: return assign(params.nosurf, value);
    case ZEL2D_IPARAM_nreg: return assign(params.nreg, value);
    case ZEL2D_IPARAM_xreg: return assign(params.xreg, value);
    case ZEL2D_IPARAM_nsd: return assign(params.nsd, value);
    case ZEL2D_IPARAM_parameters: return declareLocalParams(*mesh, value);
    case ZEL2D_IPARAM_lsbasereferences: return declareTable(*mesh, kBaseRefs, params.lsBaseRefs, params.nbr, value);
    case ZEL2D_IPARAM_lsreferences: return declareTable(*mesh, kMaterials, params.materials, params.nmaterials, value);
    case ZEL2D_IPARAM_anisotropy: return assign(params.aniso, value);
    case ZEL2D_IPARAM_nosizreq: return assign(params.nosizreq, value);
    // The parameter is the negative of the field: 1 stores 0 in fem, and any other value stores 1.
    case ZEL2D_IPARAM_nofem: return assign(params.fem, value != 1);
    case ZEL2D_IPARAM_isoref: return assign(params.isoref, value);
    default: return refuseCode(kIntegerSetter);
  }
}

int ZEL2D_Set_dparameter(ZEL5_Mesh* mesh, ZEL5_Sol*, int code, double value) {
  ZEL5_Params& params = mesh->params;
  switch (code) {
    case ZEL2D_DPARAM_angleDetection: return assign(params.angleCos, cornerCosine(value));
    case ZEL2D_DPARAM_hmin: return setMinimalSize(params, value);
    case ZEL2D_DPARAM_hmax: return setMaximalSize(params, value);
    case ZEL2D_DPARAM_hsiz: return assign(params.hsiz, value);
    case ZEL2D_DPARAM_hausd: return setHausdorffDistance(params, value);
    case ZEL2D_DPARAM_hgrad: return assign(params.hgrad, storedGradation(value));
    case ZEL2D_DPARAM_hgradreq: return assign(params.hgradreq, storedGradation(value));
    case ZEL2D_DPARAM_ls: return assign(params.lsValue, value);
    // Zero selects the default of 1e-5; other values are stored unchecked.
    case ZEL2D_DPARAM_rmc: return assign(params.rmc, value == 0 ? kDefaultSmallComponent : value);
    default: return refuseCode(kRealSetter);
  }
}

int ZEL2D_Set_localParameter(ZEL5_Mesh* mesh, ZEL5_Sol*, int entity, int ref, double hmin, double hmax, double hausd) {
  ZEL5_Params& params = mesh->params;
  // The checks run before the table is touched, and the first to fail ends the call.
  if (!hasFreeEntry(__func__, kLocalParamWords, params.nparSet, params.npar) || !takesLocalParams(__func__, entity) ||
      !isValidRef(__func__, ref) || !areValidLengths(__func__, hmin, hmax, hausd)) {
    return 0;
  }

  const ZEL5_LocalParam entry{hmin, hmax, hausd, ref, static_cast<int8_t>(entity)};
  // Only the filled entries are searched. Entity and reference together form the key: triangles of
  // ref 3 and edges of ref 3 have separate entries, while a second call for the same pair replaces
  // the first and leaves nparSet alone.
  for (ZEL5_LocalParam& known : std::span(params.localParams, params.nparSet)) {
    if (known.entity != entity || known.ref != ref) continue;
    known = entry;
    if (isVerbose(*mesh)) {
      reportWarning(__func__, "new parameters (hausd, hmin and hmax) for entities of type %d and of ref %d\n", entity,
                    ref);
    }
    return 1;
  }
  // nparSet is both the number of filled entries and the index of the next free one, so it must be
  // below npar here.
  params.localParams[params.nparSet++] = entry;
  // takesLocalParams lets only two entities through, so whatever is not an edge is a triangle. The
  // bits add up to show which kinds have local parameters.
  params.localParamKinds |= entity == ZEL5_Edg ? ZEL2D_LOCALPAR_EDGE : ZEL2D_LOCALPAR_TRIA;
  return 1;
}

int ZEL2D_Free_localParameters(ZEL5_Mesh* mesh) {
  releaseLocalParams(*mesh);
  return 1;
}

// The table is allocated by ZEL2D_IPARAM_lsreferences, so that count must be declared before the
// first material is set.
int ZEL2D_Set_multiMat(ZEL5_Mesh* mesh, ZEL5_Sol* sol, int ref, int split, int rin, int rex) {
  return ZEL5_Set_multiMat(mesh, sol, ref, split, rin, rex);
}

// Needs the size declared through ZEL2D_IPARAM_lsbasereferences first.
int ZEL2D_Set_lsBaseReference(ZEL5_Mesh* mesh, ZEL5_Sol* sol, int ref) {
  return ZEL5_Set_lsBaseReference(mesh, sol, ref);
}

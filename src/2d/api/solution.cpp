/*
 * Stores and fetches the values of a solution, vertex by vertex or all at once, for scalars,
 * vectors and tensors given as m11, m12 and m22. The public calls pass through four shared
 * helpers, and a Family tells these the number of values per vertex and the wording of errors.
 * Setters need a solution that has been sized beforehand. The single getters move a cursor kept in
 * the solution, so successive calls walk through the vertices. Calls on an array pick a record by
 * a number from 1, and its Family by the record's type.
 */
#include "zel2d/solution.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "2d/api/access.h"
#include "common/core/budget.h"
#include "common/core/entities.h"
#include "common/core/messages.h"
#include "common/core/records.h"
#include "zel2d/common/names.h"

using namespace zel;

namespace {

// The four routines for one type of value, and where their messages differ.
struct Family {
  // Values per vertex that a routine of this family moves. A solution may hold more per vertex,
  // but not fewer.
  int width;
  const char *setOne, *setAll, *getOne, *getAll;
  const char *youOne = "you", *youAll = "you";  // how the two setters begin their demand for a size
  const char* gap = "";                         // before the advice on a position
};

constexpr Family kScalars{.width = 1,
                          .setOne = "ZEL2D_Set_scalarSol",
                          .setAll = "ZEL2D_Set_scalarSols",
                          .getOne = "ZEL2D_Get_scalarSol",
                          .getAll = "ZEL2D_Get_scalarSols",
                          .youOne = "You"};
constexpr Family kVectors{.width = 2,
                          .setOne = "ZEL2D_Set_vectorSol",
                          .setAll = "ZEL2D_Set_vectorSols",
                          .getOne = "ZEL2D_Get_vectorSol",
                          .getAll = "ZEL2D_Get_vectorSols",
                          .gap = "\n"};
constexpr Family kTensors{.width = 3,
                          .setOne = "ZEL2D_Set_tensorSol",
                          .setAll = "ZEL2D_Set_tensorSols",
                          .getOne = "ZEL2D_Get_tensorSol",
                          .getAll = "ZEL2D_Get_tensorSols",
                          .youAll = "You"};

// A solution whose np is set but whose values are not allocated counts as empty, so no later step
// follows a null pointer.
int storedCount(const ZEL5_Sol& sol) { return sol.values ? sol.np : 0; }

bool isSized(const char* routine, const char* you, const ZEL5_Sol& sol) {
  if (storedCount(sol) > 0) return true;
  reportError(routine,
              "%s must set the number of solution with the ZEL2D_Set_solSize function before setting values in "
              "solution structure \n",
              you);
  return false;
}

// A narrow routine may work on a wider solution: width 1 against a size of 3 passes and touches
// the first value of the vertex, while width 3 against a size of 1 is refused.
bool isWideEnough(const char* routine, const ZEL5_Sol& sol, int width) {
  if (width > sol.size) reportError(routine, "the solution has %d value(s) at a vertex, not %d.\n", sol.size, width);
  return width <= sol.size;
}

// Accepts 1 to np, as long as the position is below npmax. With np 10 and npmax 15, position 10
// passes, 11 gets the advice on compactness, and 15 the message on the maximum, because npmax is
// tested first.
bool isValidPosition(const Family& family, const ZEL5_Sol& sol, int pos) {
  if (pos < 1) {
    reportError(family.setOne,
                "unable to set a new solution.\n    Minimal index of the solution position must be 1.\n");
  } else if (pos >= sol.npmax) {
    reportError(family.setOne, "unable to set a new solution.\n    max number of solutions: %d\n", sol.npmax);
  } else if (pos > sol.np) {
    reportError(family.setOne,
                "attempt to set new solution at position %d. Overflow of the given number of solutions: %d\n", pos,
                sol.np);
    printErr("%s  ## Check the solution size, its compactness or the position of the solution.\n", family.gap);
  } else {
    return true;
  }
  return false;
}

bool setOne(const Family& family, ZEL5_Sol& sol, const double* values, int pos) {
  // A solution without storage is told to set its size before its position or width is judged.
  // Nothing is written unless all three checks pass.
  if (!isSized(family.setOne, family.youOne, sol) || !isValidPosition(family, sol, pos) ||
      !isWideEnough(family.setOne, sol, family.width)) {
    return false;
  }
  std::copy_n(values, family.width, valuesAt(sol, pos));
  return true;
}

bool setAll(const Family& family, ZEL5_Sol& sol, const double* values) {
  if (!isSized(family.setAll, family.youAll, sol) || !isWideEnough(family.setAll, sol, family.width)) return false;
  // The caller's array is packed by the family's width, whatever the solution's own size. For
  // vectors, vertex 3 comes from values[4] and values[5].
  for (int ip = 1; ip <= sol.np; ++ip, values += family.width) std::copy_n(values, family.width, valuesAt(sol, ip));
  return true;
}

// The values that the cursor moves on to; null, after the report, when there are none.
const double* nextValues(const Family& family, ZEL5_Sol& sol) {
  // The width is checked before the cursor moves, so a refused call does not use up a vertex. An
  // empty solution skips this check and gets the report below.
  if (storedCount(sol) > 0 && !isWideEnough(family.getOne, sol, family.width)) return nullptr;
  if (advance(sol.npCursor, storedCount(sol))) return valuesAt(sol, sol.npCursor);
  reportError(family.getOne, "unable to get solution.\n");
  printErr("     The number of call of %s function can not exceed the number of points: %d\n ", family.getOne, sol.np);
  return nullptr;
}

bool getNext(const Family& family, ZEL5_Sol& sol, std::initializer_list<double*> components) {
  const double* values = nextValues(family, sol);
  if (!values) return false;
  for (double* out : components) *out = *values++;
  return true;
}

bool getAll(const Family& family, const ZEL5_Sol& sol, double* values) {
  // Reading an empty solution succeeds and leaves the caller's array untouched, whereas setAll
  // refuses one.
  if (storedCount(sol) == 0) return true;
  if (!isWideEnough(family.getAll, sol, family.width)) return false;
  for (int ip = 1; ip <= sol.np; ++ip) values = std::copy_n(valuesAt(sol, ip), family.width, values);
  return true;
}

// The family of record i of an array; null, after a report that ends in stop, when it has none.
const Family* familyOf(const char* routine, const ZEL5_Sol* sols, int i, const char* stop) {
  // The length is taken from the array itself, so no mesh is needed to check the number. Number 1
  // is sols[0].
  const int count = static_cast<int>(tableLength(sols));
  if (i < 1 || i > count) {
    reportError(routine, "solution %d does not exist. Your solutions numbering goes from 1 to %d\n", i, count);
    return nullptr;
  }
  switch (const int type = sols[i - 1].type) {
    case ZEL5_Scalar: return &kScalars;
    case ZEL5_Vector: return &kVectors;
    case ZEL5_Tensor: return &kTensors;
    default: reportError(routine, "unexpected type of solution: %s%s\n", ZEL5_typeName(type), stop); return nullptr;
  }
}

bool nameInArray(ZEL5_Mesh* mesh, ZEL5_Sol* sol, int index) {
  // Room for the longest int with its sign, the prefix, the suffix and the final null: 18
  // characters. Index 2 gives sol_2 and sol_2.o.
  std::array<char, sizeof("sol_-2147483648.o")> input, output;
  std::snprintf(input.data(), input.size(), "sol_%d", index);
  std::snprintf(output.data(), output.size(), "sol_%d.o", index);
  return ZEL5_Set_inputSolName(mesh, sol, input.data()) && ZEL5_Set_outputSolName(mesh, sol, output.data());
}

}  // namespace

int ZEL2D_Get_solSize(const ZEL5_Mesh*, const ZEL5_Sol* sol, int* entity, int* np, int* type) {
  give(entity, ZEL5_Vertex);
  give(np, sol->np);
  // In the plane, the code of a type is also its number of values.
  give(type, sol->size >= ZEL5_Scalar && sol->size <= ZEL5_Tensor ? sol->size : ZEL5_Notype);
  return 1;
}

int ZEL2D_Set_scalarSol(ZEL5_Sol* sol, double value, int pos) { return setOne(kScalars, *sol, &value, pos); }

int ZEL2D_Set_vectorSol(ZEL5_Sol* sol, double vx, double vy, int pos) {
  return setOne(kVectors, *sol, std::array{vx, vy}.data(), pos);
}

int ZEL2D_Set_tensorSol(ZEL5_Sol* sol, double m11, double m12, double m22, int pos) {
  return setOne(kTensors, *sol, std::array{m11, m12, m22}.data(), pos);
}

int ZEL2D_Set_scalarSols(ZEL5_Sol* sol, const double* values) { return setAll(kScalars, *sol, values); }
int ZEL2D_Set_vectorSols(ZEL5_Sol* sol, const double* values) { return setAll(kVectors, *sol, values); }
int ZEL2D_Set_tensorSols(ZEL5_Sol* sol, const double* values) { return setAll(kTensors, *sol, values); }

int ZEL2D_Get_scalarSol(ZEL5_Sol* sol, double* value) { return getNext(kScalars, *sol, {value}); }
int ZEL2D_Get_vectorSol(ZEL5_Sol* sol, double* vx, double* vy) { return getNext(kVectors, *sol, {vx, vy}); }

int ZEL2D_Get_tensorSol(ZEL5_Sol* sol, double* m11, double* m12, double* m22) {
  return getNext(kTensors, *sol, {m11, m12, m22});
}

int ZEL2D_Get_scalarSols(const ZEL5_Sol* sol, double* values) { return getAll(kScalars, *sol, values); }
int ZEL2D_Get_vectorSols(const ZEL5_Sol* sol, double* values) { return getAll(kVectors, *sol, values); }
int ZEL2D_Get_tensorSols(const ZEL5_Sol* sol, double* values) { return getAll(kTensors, *sol, values); }

// Empties the record but does not free it. The values and names go first, because overwriting the
// record would lose the pointers to them.
void ZEL2D_Reset_solution(ZEL5_Mesh* mesh, ZEL5_Sol* sol) {
  if (!sol) return;
  releaseValues(*mesh, *sol);
  releaseNames(*mesh, *sol);
  *sol = emptySolution(ZEL5_Scalar);
}

// Replaces the array that the mesh counts in nsols. Each record is sized for mesh->np, not for the
// unnamed argument, so the mesh must have its vertex count beforehand; types must hold nsols
// entries. With nsols 0 the old array goes and nothing replaces it.
int ZEL2D_Set_solsAtVerticesSize(ZEL5_Mesh* mesh, ZEL5_Sol** sols, int nsols, int, const int* types) {
  if (nsols < 0) {
    reportError(__func__, "negative number of solutions (%d).\n", nsols);
    return 0;
  }
  // The pointer is read only when the mesh counts some solutions, so a first call may pass one
  // that was never set.
  if (mesh->nsols != 0 && *sols) {
    if (isVerbose(*mesh)) reportWarning(__func__, "old solutions array deletion.\n");
    ZEL5_freeSolutionArray(mesh, sols);
  }
  *sols = nullptr;
  // Zero until the table exists, so that a failed allocation leaves no count without an array.
  mesh->nsols = 0;
  if (nsols > 0 && !allocateTable(*mesh, *sols, nsols, "solutions array")) return 0;
  mesh->nsols = nsols;

  for (int i = 0; i < nsols; ++i) {
    ZEL5_Sol* sol = *sols + i;
    sol->ver = 2;
    if (!nameInArray(mesh, sol, i)) return 0;
    if (!ZEL2D_Set_solSize(mesh, sol, ZEL5_Vertex, mesh->np, types[i])) {
      reportError(__func__, "unable to set the size of the solution num %d.\n", i);
      return 0;
    }
  }
  return 1;
}

int ZEL2D_Get_solsAtVerticesSize(const ZEL5_Mesh* mesh, ZEL5_Sol* const* sols, int* nsols, int* np, int* types) {
  if (!mesh) {
    reportError(__func__, "your mesh structure must be allocated and filled\n");
    return 0;
  }
  give(nsols, mesh->nsols);
  give(np, mesh->np);
  // A caller can ask for the counts alone, then size types and call again.
  if (!types || !sols) return 1;
  // The smaller count keeps the loop inside the array when the mesh and the array disagree.
  const size_t count = std::min<size_t>(mesh->nsols, tableLength(*sols));
  for (size_t i = 0; i < count; ++i) types[i] = (*sols)[i].type;
  return 1;
}

// Errors on size, position or width carry the name of the family's own setter, since setOne
// reports them.
int ZEL2D_Set_ithSol_inSolsAtVertices(ZEL5_Sol* sols, int i, const double* values, int pos) {
  const Family* family = familyOf(__func__, sols, i, ".");
  return family && setOne(*family, sols[i - 1], values, pos);
}

int ZEL2D_Set_ithSols_inSolsAtVertices(ZEL5_Sol* sols, int i, const double* values) {
  const Family* family = familyOf(__func__, sols, i, ".");
  return family && setAll(*family, sols[i - 1], values);
}

int ZEL2D_Get_ithSol_inSolsAtVertices(ZEL5_Sol* sols, int i, double* values, int pos) {
  const Family* family = familyOf(__func__, sols, i, "");
  if (!family) return 0;
  if (pos < 1) {
    reportError(__func__, "unable to get solution.\n    Minimal index of the solution position must be 1.\n");
    return 0;
  }
  // Placing the cursor just before pos lets nextValues step onto it. The sequential getters share
  // this cursor: after a read at 4, the next ZEL2D_Get_scalarSol on this record continues with 5.
  sols[i - 1].npCursor = pos - 1;
  const double* found = nextValues(*family, sols[i - 1]);
  if (found) std::copy_n(found, family->width, values);
  return found != nullptr;
}

int ZEL2D_Get_ithSols_inSolsAtVertices(const ZEL5_Sol* sols, int i, double* values) {
  const Family* family = familyOf(__func__, sols, i, "");
  return family && getAll(*family, sols[i - 1], values);
}

int ZEL2D_Free_solutions(ZEL5_Mesh* mesh, ZEL5_Sol** sols) { return ZEL5_freeSolutionArray(mesh, sols); }

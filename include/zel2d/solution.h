/* Filling solutions and reading them back.
 *
 * A position runs from 1 to the solution's np, and lies below its capacity npmax. The array forms hold the values of
 * vertex 1 first. Setters and getters refuse a type that is wider than the record's, and then change nothing.
 *
 * The getters without a position iterate: each call gives the next vertex, and after the last comes the first again.
 * Sizing, loading and every run restart them. */
#ifndef ZEL2D_SOLUTION_H
#define ZEL2D_SOLUTION_H

#include "zel2d/types.h"

#ifdef __cplusplus
extern "C" {
#endif

/** Gives sol zeroed values of a ZEL5_SolType at np vertices, in place of those that it had. The entity must be
 * ZEL5_Vertex, and the mesh must be sized first. With np 0 it only sets the type, and drops values of another width.
 * A refusal (0) leaves sol as it was. */
int ZEL2D_Set_solSize(ZEL5_Mesh* mesh, ZEL5_Sol* sol, int entity, int np, int type);
/** Gives the entity (ZEL5_Vertex), the number of vertices with values and the ZEL5_SolType. Each of these pointers may
 * be null, and so may mesh. */
int ZEL2D_Get_solSize(const ZEL5_Mesh* mesh, const ZEL5_Sol* sol, int* entity, int* np, int* type);

/** Makes sol, which may be null, a scalar solution without values or names. */
void ZEL2D_Reset_solution(ZEL5_Mesh* mesh, ZEL5_Sol* sol);

/** Sets the size, or the level-set value, at vertex pos. */
int ZEL2D_Set_scalarSol(ZEL5_Sol* sol, double value, int pos);
/** Sets the vector at vertex pos. */
int ZEL2D_Set_vectorSol(ZEL5_Sol* sol, double vx, double vy, int pos);
/** Sets the symmetric tensor at vertex pos. */
int ZEL2D_Set_tensorSol(ZEL5_Sol* sol, double m11, double m12, double m22, int pos);

/** Sets all scalars, from np values. */
int ZEL2D_Set_scalarSols(ZEL5_Sol* sol, const double* values);
/** Sets all vectors, from 2 * np values. */
int ZEL2D_Set_vectorSols(ZEL5_Sol* sol, const double* values);
/** Sets all tensors, from 3 * np values. */
int ZEL2D_Set_tensorSols(ZEL5_Sol* sol, const double* values);

/** Gives the next scalar. */
int ZEL2D_Get_scalarSol(ZEL5_Sol* sol, double* value);
/** Gives the next vector. */
int ZEL2D_Get_vectorSol(ZEL5_Sol* sol, double* vx, double* vy);
/** Gives the next tensor. */
int ZEL2D_Get_tensorSol(ZEL5_Sol* sol, double* m11, double* m12, double* m22);

/** Gives all scalars: np values. */
int ZEL2D_Get_scalarSols(const ZEL5_Sol* sol, double* values);
/** Gives all vectors: 2 * np values. */
int ZEL2D_Get_vectorSols(const ZEL5_Sol* sol, double* values);
/** Gives all tensors: 3 * np values. */
int ZEL2D_Get_tensorSols(const ZEL5_Sol* sol, double* values);

/* An array of solutions at the vertices. Below, sols is the whole array as the library made it, and i counts its
 * solutions from 1. */

/** Makes *sols an array of nsols zeroed solutions of the given types, in place of the one that the mesh had. They are
 * sized for the mesh's vertices, whatever np says. Release the array after a failure too. */
int ZEL2D_Set_solsAtVerticesSize(ZEL5_Mesh* mesh, ZEL5_Sol** sols, int nsols, int np, const int* types);
/** Gives the number of solutions, the number of vertices, and one type for each solution. All but mesh may be null. */
int ZEL2D_Get_solsAtVerticesSize(const ZEL5_Mesh* mesh, ZEL5_Sol* const* sols, int* nsols, int* np, int* types);

/** Sets solution i at vertex pos from 1, 2 or 3 values, as its type has it. */
int ZEL2D_Set_ithSol_inSolsAtVertices(ZEL5_Sol* sols, int i, const double* values, int pos);
/** Sets solution i at all vertices. */
int ZEL2D_Set_ithSols_inSolsAtVertices(ZEL5_Sol* sols, int i, const double* values);
/** Gives the 1, 2 or 3 values of solution i at vertex pos, and moves that solution's iterating getter there. As with
 * that getter, the position after the last is the first. */
int ZEL2D_Get_ithSol_inSolsAtVertices(ZEL5_Sol* sols, int i, double* values, int pos);
/** Gives solution i at all vertices. */
int ZEL2D_Get_ithSols_inSolsAtVertices(const ZEL5_Sol* sols, int i, double* values);

/** Releases the array at *sols, which may be null, with all that it holds, and sets *sols to null. */
int ZEL2D_Free_solutions(ZEL5_Mesh* mesh, ZEL5_Sol** sols);

#ifdef __cplusplus
}
#endif

#endif

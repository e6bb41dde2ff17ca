/* Loading and saving meshes and solutions. Numbers are read and written alike in every locale.
 *
 * A reader returns 1 when it has loaded the file; 0 when no file opens, and then changes nothing; -1, after printing
 * why, when the file is damaged or memory is short. A mesh reader replaces the mesh that the record holds, and leaves
 * it empty after -1; set the memory and medit3d parameters first. No reader leaves half-read values behind.
 *
 * A writer returns 1 only when the whole file is written and closed, and otherwise 0. It leaves out the entities that
 * are not in use, and the edges that end at such a point, and numbers the others from 1. */
#ifndef ZEL2D_FILES_H
#define ZEL2D_FILES_H

#include "zel2d/types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* By extension. In both, sol may be null; a null or empty name chooses the names that the records hold. */

/** Loads a Gmsh file, or a Medit mesh and then, if there is one, its solution file. A name without a known extension is
 * a Medit name. Also returns 0 for a format that has no reader, and when the solution file of a Medit mesh, which then
 * stays loaded, is unusable. */
int ZEL2D_loadGenericMesh(ZEL5_Mesh* mesh, ZEL5_Sol* sol, const char* name);
/** Saves a Gmsh file, or else node files or a Medit mesh and then the solution file. -1 for ".vtk" and ".vtu". */
int ZEL2D_saveGenericMesh(ZEL5_Mesh* mesh, ZEL5_Sol* sol, const char* name);

/* Medit meshes. A name that holds ".meshb" is binary, one that holds ".mesh" text; any other is tried with ".meshb",
 * then with ".mesh". Keywords are whole words, and other words are passed over. A binary file must be of version 1
 * (single precision) or 2 (double precision); text numbers are read in full precision whatever the version. */

/** Loads a mesh. Clockwise triangles are turned round and negative references lose their sign. In a file with
 * triangles, a point is in use only if an element names it or it is required. */
int ZEL2D_loadMesh(ZEL5_Mesh* mesh, const char* name);
/** Saves a mesh with its corners and required entities. A binary file cannot exceed 2 GiB. */
int ZEL2D_saveMesh(ZEL5_Mesh* mesh, const char* name);

/* Medit solutions: ".sol" is text and ".solb" binary, with the keywords and versions of meshes. A mesh's name stands
 * for the solution file beside it: for "a.mesh" the readers try "a.solb", then "a.sol", and the writers make "a.sol".
 * Load the mesh first. */

/** Loads the one field of a file: a scalar or a tensor, or in Lagrangian mode a vector. */
int ZEL2D_loadMet(ZEL5_Mesh* mesh, ZEL5_Sol* sol, const char* name);
/** Replaces *sols, which is null or an array that the library made, by up to 100 fields named "sol_0", "sol_1" and so
 * on, and sets the mesh's nsols. */
int ZEL2D_loadAllSols(ZEL5_Mesh* mesh, ZEL5_Sol** sols, const char* name);
/** Saves one field. For a record without values it writes no file and returns 1. */
int ZEL2D_saveSol(ZEL5_Mesh* mesh, ZEL5_Sol* sol, const char* name);
/** Saves the mesh's nsols fields: those on vertices, then those on triangles. */
int ZEL2D_saveAllSols(ZEL5_Mesh* mesh, ZEL5_Sol** sols, const char* name);

/* Gmsh 2.2. A name that holds ".msh" is used as it is, and written in binary if it holds ".mshb"; any other is tried
 * with ".mshb", then with ".msh". Nodes must be numbered from 1 to their count. A text file's elements of higher order
 * are passed over, unless they are all its triangles and quadrilaterals; a binary file's are refused. */

/** Loads a mesh with at most one field, of a type that ZEL2D_loadMet takes, in place of the values of sol, which may be
 * null. A tensor's name must hold ":metric". */
int ZEL2D_loadMshMesh(ZEL5_Mesh* mesh, ZEL5_Sol* sol, const char* name);
/** Loads a mesh, and replaces *sols, which is null or an array that the library made, by all its fields. A tensor
 * without ":metric" in its name gets the type 4 and four values at each vertex, row by row. */
int ZEL2D_loadMshMesh_and_allData(ZEL5_Mesh* mesh, ZEL5_Sol** sols, const char* name);
/** Saves a mesh with its metric, which may be null or empty. */
int ZEL2D_saveMshMesh(ZEL5_Mesh* mesh, ZEL5_Sol* sol, const char* name);
/** Saves a mesh with its nsols fields. */
int ZEL2D_saveMshMesh_and_allData(ZEL5_Mesh* mesh, ZEL5_Sol** sols, const char* name);

/** Whether the points in use lie in the plane z = 0. In a mesh without triangles it first puts every point in use. */
int ZEL2D_2dMeshCheck(ZEL5_Mesh* mesh);

/* Node files. Each writer cuts the name (null or empty: the mesh's output name) at ".node" and appends its own
 * extension. For a mesh without the entities of a file it writes none and returns 1. */

/** Saves the ".node", ".ele", ".poly", ".edge" and ".neigh" files. */
int ZEL2D_saveTetgenMesh(ZEL5_Mesh* mesh, const char* name);
/** Saves the triangles as ".ele". */
int ZEL2D_saveEle(ZEL5_Mesh* mesh, const char* name);
/** Saves the neighbours of the triangles, -1 for none, as ".neigh". Builds the adjacency if there is none. */
int ZEL2D_saveNeigh(ZEL5_Mesh* mesh, const char* name);
/** Saves the mesh's edges as ".poly", and as ".edge" followed by those of ZEL2D_Get_numberOfNonBdyEdges. */
int ZEL2D_saveEdge(ZEL5_Mesh* mesh, const char* name);

/* Dumps for debugging: Medit text with six decimals. With packed 0 they write every point slot under its own index. */

/** Dumps the mesh under exactly this name. */
int ZEL2D_dumpMesh(ZEL5_Mesh* mesh, const char* name, int packed);
/** Dumps the size map under the name cut at ".mesh", with ".sol". */
int ZEL2D_dumpMet(const ZEL5_Mesh* mesh, const ZEL5_Sol* met, const char* name, int packed);
/** Dumps the normals of the curves under the name cut at ".mesh", with ".nor.sol". */
int ZEL2D_dumpNormals(const ZEL5_Mesh* mesh, const char* name, int packed);
/** Dumps a displacement under the name cut at ".sol", with ".disp.sol". */
int ZEL2D_dumpDisp(const ZEL5_Mesh* mesh, const ZEL5_Sol* disp, const char* name, int packed);

/* The VTK formats are unavailable: each of these says so and returns -1. */

int ZEL2D_loadVtkMesh(ZEL5_Mesh* mesh, ZEL5_Sol* sol, const char* name);
int ZEL2D_loadVtpMesh(ZEL5_Mesh* mesh, ZEL5_Sol* sol, const char* name);
int ZEL2D_loadVtuMesh(ZEL5_Mesh* mesh, ZEL5_Sol* sol, const char* name);
int ZEL2D_loadVtkMesh_and_allData(ZEL5_Mesh* mesh, ZEL5_Sol** sols, const char* name);
int ZEL2D_loadVtpMesh_and_allData(ZEL5_Mesh* mesh, ZEL5_Sol** sols, const char* name);
int ZEL2D_loadVtuMesh_and_allData(ZEL5_Mesh* mesh, ZEL5_Sol** sols, const char* name);
int ZEL2D_saveVtkMesh(ZEL5_Mesh* mesh, ZEL5_Sol* sol, const char* name);
int ZEL2D_saveVtpMesh(ZEL5_Mesh* mesh, ZEL5_Sol* sol, const char* name);
int ZEL2D_saveVtuMesh(ZEL5_Mesh* mesh, ZEL5_Sol* sol, const char* name);
int ZEL2D_saveVtkMesh_and_allData(ZEL5_Mesh* mesh, ZEL5_Sol** sols, const char* name);
int ZEL2D_saveVtpMesh_and_allData(ZEL5_Mesh* mesh, ZEL5_Sol** sols, const char* name);
int ZEL2D_saveVtuMesh_and_allData(ZEL5_Mesh* mesh, ZEL5_Sol** sols, const char* name);

#ifdef __cplusplus
}
#endif

#endif

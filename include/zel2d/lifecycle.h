/* Creating, naming and releasing the records. */
#ifndef ZEL2D_LIFECYCLE_H
#define ZEL2D_LIFECYCLE_H

#include <stdarg.h>

#include "zel2d/types.h"

#ifdef __cplusplus
extern "C" {
#endif

/** Keys of the argument lists below. A list reads ZEL5_ARG_begin, then pairs of a key and the address of the caller's
 * pointer, then ZEL5_ARG_finish. It names the mesh exactly once. */
enum ZEL5_Argument {
  ZEL5_ARG_begin = 1,
  ZEL5_ARG_ppMesh = 2,     /**< ZEL5_Mesh** */
  ZEL5_ARG_ppLs = 3,       /**< ZEL5_Sol**: a level set */
  ZEL5_ARG_ppMet = 4,      /**< ZEL5_Sol**: a size map or metric */
  ZEL5_ARG_ppDisp = 5,     /**< ZEL5_Sol**: a displacement */
  ZEL5_ARG_ppSolArray = 6, /**< ZEL5_Sol**: an array of solutions at the vertices; for releasing only */
  ZEL5_ARG_finish = 10
};

/** Creates the listed records, empty, with the default parameters and file names:
 *
 *     ZEL5_Mesh* mesh = NULL;
 *     ZEL5_Sol* met = NULL;
 *     ZEL2D_Init_mesh(ZEL5_ARG_begin, ZEL5_ARG_ppMesh, &mesh, ZEL5_ARG_ppMet, &met, ZEL5_ARG_finish);
 *
 * Each pointer must be null, or hold a record that ZEL2D_Free_structures has emptied, which is replaced. After a
 * failure ZEL2D_Free_all releases the records that were created. */
int ZEL2D_Init_mesh(int begin, ...);

/** Releases the listed records with all that they hold, and sets the caller's pointers to null. */
int ZEL2D_Free_all(int begin, ...);
/** Releases the tables and names of the listed records. The records and their counts stay: size or load them
 * anew before a run or a writer gets them. A run refuses, with the fatal status, a record whose tables are gone. */
int ZEL2D_Free_structures(int begin, ...);
/** Releases the file names of the listed records. */
int ZEL2D_Free_names(int begin, ...);

/** ZEL2D_Init_mesh, for the arguments that follow ZEL5_ARG_begin. */
int ZEL2D_Init_mesh_var(va_list arguments);
/** ZEL2D_Free_all, for the arguments that follow ZEL5_ARG_begin. */
int ZEL2D_Free_all_var(va_list arguments);
/** ZEL2D_Free_structures, for the arguments that follow ZEL5_ARG_begin. */
int ZEL2D_Free_structures_var(va_list arguments);
/** ZEL2D_Free_names, for the arguments that follow ZEL5_ARG_begin. */
int ZEL2D_Free_names_var(va_list arguments);

/** Gives every parameter and the memory budget their defaults, and drops the local parameters, base references and
 * materials. ZEL2D_Init_mesh calls it. */
void ZEL2D_Init_parameters(ZEL5_Mesh* mesh);
/** Gives the mesh and the solution, which may be null, their default file names. ZEL2D_Init_mesh calls it. */
void ZEL2D_Init_fileNames(ZEL5_Mesh* mesh, ZEL5_Sol* sol);

/** Names the file that ZEL2D_loadGenericMesh takes when it is given none; see ZEL5_Set_inputMeshName. */
int ZEL2D_Set_inputMeshName(ZEL5_Mesh* mesh, const char* name);
/** Names the file that ZEL2D_saveGenericMesh takes when it is given none; see ZEL5_Set_outputMeshName. */
int ZEL2D_Set_outputMeshName(ZEL5_Mesh* mesh, const char* name);
/** Names the solution's input file; see ZEL5_Set_inputSolName. */
int ZEL2D_Set_inputSolName(ZEL5_Mesh* mesh, ZEL5_Sol* sol, const char* name);
/** Names the solution's output file; see ZEL5_Set_outputSolName. */
int ZEL2D_Set_outputSolName(ZEL5_Mesh* mesh, ZEL5_Sol* sol, const char* name);

#ifdef __cplusplus
}
#endif

#endif

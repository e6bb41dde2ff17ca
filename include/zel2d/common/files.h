/* The parts of the file formats that every module shares. Results follow zel2d/files.h. A FILE must be open in binary
 * mode; binary tells the file's form, and swap that its byte order is not the machine's. */
#ifndef ZEL2D_COMMON_FILES_H
#define ZEL2D_COMMON_FILES_H

#include <stdio.h>

#include "zel2d/common/block.h"
#include "zel2d/types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Each gives its argument with the bytes in reverse order. */

int32_t ZEL5_swapInt(int32_t value);
int64_t ZEL5_swapLong(int64_t value);
float ZEL5_swapFloat(float value);
double ZEL5_swapDouble(double value);

/* Reading Medit solutions */

/** Opens a solution file, which must be of dimension meshDim, and reads it up to the first value at the vertices, which
 * lies at *position. After the result 1 the caller closes *file and releases *types, the ZEL5_SolType of each of the
 * *nfields fields, with myrelease. *ver is 0 for a text file. A file without values at the vertices gives
 * 0 for *np and *nfields. */
int ZEL5_openSolAndReadHeader(const char* name, int meshDim, FILE** file, int* ver, int* binary, int* swap, int* np,
                              int* dim, int* nfields, int** types, long* position, int verbosity);
/** 1 when a field of this type, on these entities, can drive the mesh's mode. Otherwise it prints why, closes the file
 * unless that is null, and returns -1. */
int ZEL5_checkMetricType(const ZEL5_Mesh* mesh, const int* type, const int* entities, FILE* file);
/** Reads the single-precision values of vertex k, for a size of 1, 3 or 6; for any other it reads nothing. Six values
 * are stored as m11, m12, m13, m22, m23, m33. 1, or -1 after a reading error. */
int ZEL5_readVertexSolFloat(ZEL5_Sol* sol, FILE* file, int binary, int swap, int k);
/** The same in double precision. */
int ZEL5_readVertexSolDouble(ZEL5_Sol* sol, FILE* file, int binary, int swap, int k);
/** Prints the type and number of a solution's values, from verbosity 4 on. */
void ZEL5_printSolInfo(const ZEL5_Mesh* mesh, const ZEL5_Sol* sol);
/** Prints the number and types of the mesh's nsols solutions, from verbosity 4 on. */
void ZEL5_printSolsInfo(const ZEL5_Mesh* mesh, ZEL5_Sol* const* sols);

/* Writing Medit solutions. The three lists give, for each of the nfields fields, its ZEL5_Entity, its ZEL5_SolType and
 * the number of values that will be written for each entity; a header lists the fields of its own kind of entity. *end
 * carries the end of the last binary block from one header to the next. A header returns 0 when that would pass 32
 * bits. The caller finds failed writes with ferror and fclose. */

/** Opens a solution file and writes it up to the first value at the vertices. It counts the points in use itself, and
 * ignores np. After the result 1 the caller closes *file. */
int ZEL5_openSolAndWriteHeader(const ZEL5_Mesh* mesh, const char* name, FILE** file, int ver, int* binary, int* end,
                               int np, int dim, int nfields, const int* entities, const int* types, const int* sizes);
/** Writes the head of the values at the triangles in use; count of the fields lie on triangles. */
int ZEL5_writeSolAtTrianglesHeader(const ZEL5_Mesh* mesh, FILE* file, int ver, int binary, int* end, int nfields,
                                   int count, const int* entities, const int* types, const int* sizes);
/** The same for the tetrahedra. */
int ZEL5_writeSolAtTetrahedraHeader(const ZEL5_Mesh* mesh, FILE* file, int ver, int binary, int* end, int nfields,
                                    int count, const int* entities, const int* types, const int* sizes);
/** Writes the values of vertex k, for a size of 1, 3 or 6; for any other it writes nothing. If metric is set, six
 * values are those of ZEL5_metricToSaveAtPoint. */
void ZEL5_writeVertexSolDouble(const ZEL5_Mesh* mesh, const ZEL5_Sol* sol, FILE* file, int binary, int k, int metric);
/** Copies the size values of point k to out. At a ridge point of an analysed surface, whose six values are sizes in the
 * ridge's frame, it gives the tensor on the ridge's first side, or zeros when the mesh has no normals. */
void ZEL5_metricToSaveAtPoint(const ZEL5_Mesh* mesh, const ZEL5_Sol* met, int k, double* out);

/* Other writers */

/** Saves a mesh of any dimension as Gmsh 2.2. With metric 1, *sols is one metric or null; with 0, the mesh's nsols
 * fields. */
int ZEL5_saveMshMesh(ZEL5_Mesh* mesh, ZEL5_Sol* const* sols, const char* name, int metric);
/** Saves the points as ".node"; the name is treated as by ZEL2D_saveTetgenMesh. */
int ZEL5_saveNode(ZEL5_Mesh* mesh, const char* name);
/** Saves all that the edge table holds, appended edges included, with the extension ".poly" or ".edge". */
int ZEL5_saveEdge(ZEL5_Mesh* mesh, const char* name, const char* extension);

#ifdef __cplusplus
}
#endif

#endif

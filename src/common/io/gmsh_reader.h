// The two passes over a Gmsh file. Between them the module allocates its tables for the counts. Each returns kLoaded,
// kNotFound or kUnreadable.
#pragma once

#include <cstdio>

#include "zel2d/types.h"

// Callers in C may declare these themselves. File positions are longs, as ftell gives them, rather than 32-bit ints,
// so that a file may pass 2 GiB.
extern "C" {

// Finds the sections. Only after kLoaded has it stored the counts and the precision in the mesh; the file is then open,
// and the caller releases *posNodeData, one position for each of the *nsols fields, with myrelease.
int ZEL5_loadMshMesh_part1(ZEL5_Mesh* mesh, const char* name, FILE** inm, long* posNodes, long* posElts,
                           long** posNodeData, int* bin, int* iswp, int* nelts, int* nsols);

// Reads nelts binary elements and adds each to the counter of its type.
int ZEL5_countBinaryElts(FILE** inm, int nelts, int iswp, int* npoint, int* na, int* nt, int* nq, int* ne, int* npr);

// Fills the zeroed tables and, unless sol or *sol is null, the records at *sol: nsols of them, and at least one. It
// always closes the file.
int ZEL5_loadMshMesh_part2(ZEL5_Mesh* mesh, ZEL5_Sol** sol, FILE** inm, long posNodes, long posElts,
                           const long* posNodeData, int bin, int iswp, int nelts, int nsols);

}  // extern "C"

/* A C program fills a mesh with its solutions, reads it all back, and gets every byte back when it frees it. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "zel2d.h"

/* A square of two triangles, and a quadrilateral on its right. */
enum { kPoints = 6, kTrias = 2, kQuads = 1, kEdges = 3 };
static const double kCoordinates[2 * kPoints] = {0, 0, 1, 0, 1, 1, 0, 1, 2, 0, 2, 1};
static const int kTriaVertices[3 * kTrias] = {1, 2, 3, 1, 3, 4};
/* Vertices are numbered from 1 and go counterclockwise: (1, 0), (2, 0), (2, 1), (1, 1). The side
   from 2 to 3 is shared with the first triangle. */
static const int kQuadVertices[4 * kQuads] = {2, 5, 6, 3};
static const int kEdgeEnds[2 * kEdges] = {1, 2, 3, 4, 4, 1};
/* One list serves every table, each taking as many entries from the front as it has items, so the
   triangles get 11 and 12. */
static const int kRefs[kPoints] = {11, 12, 13, 14, 15, 16};

/* The conditions passed here do the actual work of the program. An assert would drop those calls
   when NDEBUG is defined. */
static void require(int holds, const char* what) {
  if (holds) return;
  fprintf(stderr, "failed: %s\n", what);
  exit(EXIT_FAILURE);
}

static int same(const int* a, const int* b, size_t count) { return memcmp(a, b, count * sizeof *a) == 0; }

/* The comparison is exact, since values are expected back unrounded. Unlike a comparison of bytes,
   it takes 0 and -0 as equal. */
static int sameReals(const double* a, const double* b, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    if (a[i] != b[i]) return 0;
  }
  return 1;
}

static void setParameters(ZEL5_Mesh* mesh) {
  require(ZEL2D_Set_iparameter(mesh, NULL, ZEL2D_IPARAM_memory, 64), "memory");
  require(ZEL2D_Set_dparameter(mesh, NULL, ZEL2D_DPARAM_hmax, 0.5), "hmax");
  /* The number of local parameters is declared before the entry itself is given. The materials and
     the base references below follow the same order. */
  require(ZEL2D_Set_iparameter(mesh, NULL, ZEL2D_IPARAM_parameters, 1) &&
              ZEL2D_Set_localParameter(mesh, NULL, ZEL5_Edg, 11, 0.01, 0.1, 0.001),
          "local parameters");
  require(ZEL2D_Set_iparameter(mesh, NULL, ZEL2D_IPARAM_lsreferences, 1) &&
              ZEL2D_Set_multiMat(mesh, NULL, 11, ZEL5_MMAT_Split, 1, 2),
          "materials");
  require(
      ZEL2D_Set_iparameter(mesh, NULL, ZEL2D_IPARAM_lsbasereferences, 1) && ZEL2D_Set_lsBaseReference(mesh, NULL, 12),
      "base references");
}

static void fillMesh(ZEL5_Mesh* mesh) {
  /* The counts come first, because the setters below receive bare arrays and no lengths. */
  require(ZEL2D_Set_meshSize(mesh, kPoints, kTrias, kQuads, kEdges), "sizing the mesh");
  require(ZEL2D_Set_vertices(mesh, kCoordinates, kRefs), "setting the vertices");
  require(ZEL2D_Set_triangles(mesh, kTriaVertices, kRefs), "setting the triangles");
  require(ZEL2D_Set_quadrilaterals(mesh, kQuadVertices, kRefs), "setting the quadrilaterals");
  require(ZEL2D_Set_edges(mesh, kEdgeEnds, kRefs), "setting the edges");
  /* Marks go by number from 1, so corner 1 and required vertex 3 come back in checkMesh at
     positions 0 and 2 of the flags. */
  require(ZEL2D_Set_corner(mesh, 1) && ZEL2D_Set_requiredVertex(mesh, 3) && ZEL2D_Set_requiredTriangle(mesh, 2) &&
              ZEL2D_Set_requiredEdge(mesh, 3),
          "setting the marks");
}

static void checkMesh(const ZEL5_Mesh* mesh) {
  /* The vertex buffer is reused for all three kinds of element. Two triangles and three edges need
     6 entries each, the quadrilateral only 4. */
  int counts[4], vertices[3 * kTrias], refs[kPoints], flags[kPoints], required[kPoints];
  double coordinates[2 * kPoints];
  require(ZEL2D_Get_meshSize(mesh, counts, counts + 1, counts + 2, counts + 3) &&
              same(counts, (int[]){kPoints, kTrias, kQuads, kEdges}, 4),
          "the counts");
  require(ZEL2D_Get_vertices(mesh, coordinates, refs, flags, required) &&
              sameReals(coordinates, kCoordinates, 2 * kPoints) && same(refs, kRefs, kPoints) &&
              same(flags, (int[]){1, 0, 0, 0, 0, 0}, kPoints) && same(required, (int[]){0, 0, 1, 0, 0, 0}, kPoints),
          "the vertices");
  require(ZEL2D_Get_triangles(mesh, vertices, refs, required) && same(vertices, kTriaVertices, 3 * kTrias) &&
              same(refs, kRefs, kTrias) && same(required, (int[]){0, 1}, kTrias),
          "the triangles");
  /* Null is passed for the lists that are not wanted, here the references and the required marks. */
  require(ZEL2D_Get_quadrilaterals(mesh, vertices, NULL, NULL) && same(vertices, kQuadVertices, 4 * kQuads),
          "the quadrilaterals");
  require(ZEL2D_Get_edges(mesh, vertices, refs, NULL, required) && same(vertices, kEdgeEnds, 2 * kEdges) &&
              same(refs, kRefs, kEdges) && same(required, (int[]){0, 0, 1}, kEdges),
          "the edges");
}

static void fillAndCheckSolutions(ZEL5_Mesh* mesh, ZEL5_Sol* met, ZEL5_Sol** fields) {
  require(ZEL2D_Set_solSize(mesh, met, ZEL5_Vertex, kPoints, ZEL5_Scalar), "sizing the size map");
  for (int ip = 1; ip <= kPoints; ++ip) require(ZEL2D_Set_scalarSol(met, 0.25 * ip, ip), "setting a size");
  require(ZEL2D_Chk_meshData(mesh, met), "completeness");
  for (int ip = 1; ip <= kPoints; ++ip) {
    double size = 0;
    /* The getter takes no index and hands out the next vertex at each call, so the loop has to
       start fresh and run in order. Multiples of 0.25 are exact in binary, which allows the
       equality. */
    require(ZEL2D_Get_scalarSol(met, &size) && size == 0.25 * ip, "the sizes");
  }

  double vectors[2 * kPoints];
  /* Fields are numbered from 1. Only the second is filled, with the coordinates serving as six
     vectors, so it has to be found beside a tensor field that has three values per vertex. */
  require(ZEL2D_Set_solsAtVerticesSize(mesh, fields, 2, kPoints, (int[]){ZEL5_Tensor, ZEL5_Vector}) &&
              ZEL2D_Set_ithSols_inSolsAtVertices(*fields, 2, kCoordinates),
          "setting the fields");
  require(ZEL2D_Get_ithSols_inSolsAtVertices(*fields, 2, vectors) && sameReals(vectors, kCoordinates, 2 * kPoints),
          "the fields");
}

int main(void) {
  ZEL5_Mesh* mesh = NULL;
  ZEL5_Sol *met = NULL, *fields = NULL;
  require(ZEL2D_Init_mesh(ZEL5_ARG_begin, ZEL5_ARG_ppMesh, &mesh, ZEL5_ARG_ppMet, &met, ZEL5_ARG_finish), "creation");

  setParameters(mesh);
  fillMesh(mesh);
  checkMesh(mesh);
  fillAndCheckSolutions(mesh, met, &fields);

  require(ZEL2D_Free_solutions(mesh, &fields) && !fields, "freeing the fields");
  /* The contents go first while the mesh itself survives, which is what allows its memory counter
     to be read. The fields were freed before this, as they would otherwise still count. The last
     call then releases both structures and clears the pointers. */
  require(ZEL2D_Free_structures(ZEL5_ARG_begin, ZEL5_ARG_ppMesh, &mesh, ZEL5_ARG_ppMet, &met, ZEL5_ARG_finish) &&
              mesh->memoryUsed == 0,
          "every byte given back");
  require(
      ZEL2D_Free_all(ZEL5_ARG_begin, ZEL5_ARG_ppMesh, &mesh, ZEL5_ARG_ppMet, &met, ZEL5_ARG_finish) && !mesh && !met,
      "release");
  return EXIT_SUCCESS;
}

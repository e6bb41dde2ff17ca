/* Meshes a square, with triangles that grow from left to right, and saves it. */
#include <stdio.h>
#include <zel2d.h>

/* Describes the unit square by its corners and sides, gives each corner a target size, then
   generates and saves the mesh; main creates the records, reports the counts and frees everything. */
static int meshSquare(ZEL5_Mesh* mesh, ZEL5_Sol* sizes) {
  const double corners[] = {0, 0, 1, 0, 1, 1, 0, 1};
  const int sides[] = {1, 2, 2, 3, 3, 4, 4, 1};
  /* In the order of the corners: 0.01 at x = 0, 0.1 at x = 1. */
  const double sizeAtCorners[] = {0.01, 0.1, 0.1, 0.01};

  /* The counts come before the arrays they measure, and the first failure stops the chain. */
  return ZEL2D_Set_meshSize(mesh, 4, 0, 0, 4) /* vertices, triangles, quadrilaterals, edges */
         && ZEL2D_Set_vertices(mesh, corners, NULL)
         && ZEL2D_Set_edges(mesh, sides, NULL)
         && ZEL2D_Set_solSize(mesh, sizes, ZEL5_Vertex, 4, ZEL5_Scalar)
         && ZEL2D_Set_scalarSols(sizes, sizeAtCorners)
         && ZEL2D_Set_iparameter(mesh, sizes, ZEL2D_IPARAM_verbosity, -1)
         && ZEL2D_zel2dmesh(mesh, sizes) == ZEL5_STATUS_OK
         && ZEL2D_saveMesh(mesh, "square.mesh") == 1;
}

int main(void) {
  ZEL5_Mesh* mesh = NULL;
  ZEL5_Sol* sizes = NULL;
  const int done = ZEL2D_Init_mesh(ZEL5_ARG_begin, ZEL5_ARG_ppMesh, &mesh, ZEL5_ARG_ppMet, &sizes, ZEL5_ARG_finish)
                   && meshSquare(mesh, sizes);
  if (done) printf("square.mesh: %d vertices, %d triangles\n", mesh->np, mesh->nt);
  ZEL2D_Free_all(ZEL5_ARG_begin, ZEL5_ARG_ppMesh, &mesh, ZEL5_ARG_ppMet, &sizes, ZEL5_ARG_finish);
  return done ? 0 : 1;
}

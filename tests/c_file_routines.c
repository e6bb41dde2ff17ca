/* A C program reads a Gmsh file by its two passes and moves solution values through files, with routines that the
 * public header leaves out and that it therefore declares itself. */
#include <stdio.h>
#include <stdlib.h>

#include "zel2d.h"

/* These declarations must match the definitions by hand: a C linker compares names only and would
   accept a wrong parameter list. */
int ZEL5_loadMshMesh_part1(ZEL5_Mesh* mesh, const char* name, FILE** inm, long* posNodes, long* posElts,
                           long** posNodeData, int* bin, int* iswp, int* nelts, int* nsols);
int ZEL5_countBinaryElts(FILE** inm, int nelts, int iswp, int* npoint, int* na, int* nt, int* nq, int* ne, int* npr);
int ZEL5_loadMshMesh_part2(ZEL5_Mesh* mesh, ZEL5_Sol** sol, FILE** inm, long posNodes, long posElts,
                           const long* posNodeData, int bin, int iswp, int nelts, int nsols);
int ZEL5_checkLoadedMshMesh(ZEL5_Mesh* mesh, int nref);
int ZEL2D_readFloatSol(ZEL5_Sol* sol, FILE* file, int binary, int swap, int k);
int ZEL2D_readDoubleSol(ZEL5_Sol* sol, FILE* file, int binary, int swap, int k);
void ZEL2D_writeDoubleSol(const ZEL5_Sol* sol, FILE* file, int binary, int k, int spatial);

static const char* const kMeshName = "c_file_routines.msh";
static const char* const kScratchName = "c_file_routines.bin";

/* A unit square of two triangles, with a size at each corner. */
static const char* const kSquare =
    "$MeshFormat\n2.2 0 8\n$EndMeshFormat\n"
    "$Nodes\n4\n1 0 0 0\n2 1 0 0\n3 1 1 0\n4 0 1 0\n$EndNodes\n"
    "$Elements\n2\n1 2 2 7 7 1 2 3\n2 2 2 7 7 1 3 4\n$EndElements\n"
    "$NodeData\n1\n\"h\"\n1\n0.0\n3\n0\n1\n4\n1 0.5\n2 0.5\n3 0.5\n4 0.5\n$EndNodeData\n";

static void require(int holds, const char* what) {
  if (holds) return;
  fprintf(stderr, "failed: %s\n", what);
  exit(EXIT_FAILURE);
}

static void writeText(const char* name, const char* text) {
  /* Binary mode keeps line ends as written on every platform, so offsets into the file match the
     text. Closing is checked too, since buffered output may fail only then. */
  FILE* file = fopen(name, "wb");
  require(file && fputs(text, file) >= 0 && fclose(file) == 0, "writing a file");
}

static void loadInTwoPasses(ZEL5_Mesh* mesh, ZEL5_Sol* met) {
  FILE* file = NULL;
  long nodes = 0, elements = 0, *fields = NULL;
  /* The two format flags start at 1, the opposite of what this text file needs, so the first pass
     has to write them. */
  int binary = 1, swap = 1, nelts = 0, nsols = 0;
  writeText(kMeshName, kSquare);
  const int surveyed =
      ZEL5_loadMshMesh_part1(mesh, kMeshName, &file, &nodes, &elements, &fields, &binary, &swap, &nelts, &nsols);
  require(surveyed == 1 && file && !binary && !swap && nelts == 2 && nsols == 1 && mesh->np == 4 && mesh->nt == 2,
          "the first pass");
  /* The first pass only leaves its counts in the mesh. The tables are sized from them before the
     second pass goes back to the recorded offsets and fills them. */
  require(ZEL2D_Set_meshSize(mesh, mesh->np, mesh->nt, 0, 0), "sizing the tables");
  /* Tables count from 1 but vertices and coordinates within an item from 0, so these are the last
     vertex of the second triangle and the height of node 3. */
  require(ZEL5_loadMshMesh_part2(mesh, &met, &file, nodes, elements, fields, binary, swap, nelts, nsols) == 1 &&
              mesh->trias[2].v[2] == 4 && mesh->points[3].c[1] == 1 && met->np == 4 && met->values[4] == 0.5,
          "the second pass");
  /* The first pass hands over this array of offsets, and the second takes it as const, so it is
     released here once both are done. */
  myrelease(fields);
  require(ZEL5_checkLoadedMshMesh(mesh, 0) == 1, "the check after reading");
  remove(kMeshName);
}

static void countBlocks(void) {
  /* One block of two triangles: its type, count and number of tags, then number, two tags and vertices of each. */
  static const int kBlock[] = {2, 2, 2, 1, 7, 7, 1, 2, 3, 2, 7, 7, 1, 3, 4};
  int counts[6] = {0};
  FILE* file = fopen(kScratchName, "w+b");
  require(file && fwrite(kBlock, sizeof kBlock, 1, file) == 1, "writing the elements");
  /* C requires a repositioning between writing and reading on the same stream. It also brings the
     reader to the first element. */
  rewind(file);
  /* The counters follow the parameter order: points, na, nt, nq, ne, npr. Both elements must land
     in the third, and the other five must stay 0. */
  require(ZEL5_countBinaryElts(&file, 2, 0, counts, counts + 1, counts + 2, counts + 3, counts + 4, counts + 5) == 1 &&
              counts[2] == 2 && counts[0] + counts[1] + counts[3] + counts[4] + counts[5] == 0,
          "counting binary elements");
  fclose(file);
}

/* The size of vertex 1 goes to vertex 2 through a text file and to vertex 3 through a binary one. */
static void moveValues(ZEL5_Sol* met) {
  const float single = 0.25F;
  met->values[1] = 0.125;
  for (int binary = 0; binary <= 1; ++binary) {
    /* Opening with w+ empties the file, so nothing from the round before, or from countBlocks, can
       be read by mistake. */
    FILE* file = fopen(kScratchName, "w+b");
    require(file != NULL, "opening a scratch file");
    ZEL2D_writeDoubleSol(met, file, binary, 1, 0);
    rewind(file);
    /* The target held 0.5 from the mesh file, so the check cannot pass unless the value was read.
       0.125 is exact in binary and short in decimal, hence the equality. */
    require(ZEL2D_readDoubleSol(met, file, binary, 0, 2 + binary) == 1 && met->values[2 + binary] == 0.125,
            "values in double precision");
    fclose(file);
  }
  FILE* file = fopen(kScratchName, "w+b");
  require(file && fwrite(&single, sizeof single, 1, file) == 1, "writing a single-precision value");
  rewind(file);
  /* The float is widened to double as it is stored, and 0.25 survives this exactly. */
  require(ZEL2D_readFloatSol(met, file, 1, 0, 4) == 1 && met->values[4] == 0.25, "values in single precision");
  fclose(file);
  remove(kScratchName);
}

int main(void) {
  ZEL5_Mesh* mesh = NULL;
  ZEL5_Sol* met = NULL;
  require(ZEL2D_Init_mesh(ZEL5_ARG_begin, ZEL5_ARG_ppMesh, &mesh, ZEL5_ARG_ppMet, &met, ZEL5_ARG_finish), "creation");
  loadInTwoPasses(mesh, met);
  countBlocks();
  /* This relies on loadInTwoPasses having given the size map its four entries. */
  moveValues(met);
  require(
      ZEL2D_Free_all(ZEL5_ARG_begin, ZEL5_ARG_ppMesh, &mesh, ZEL5_ARG_ppMet, &met, ZEL5_ARG_finish) && !mesh && !met,
      "release");
  return EXIT_SUCCESS;
}

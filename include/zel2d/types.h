/* The records and codes that every part of the interface shares. */
#ifndef ZEL2D_TYPES_H
#define ZEL2D_TYPES_H

#include <stddef.h>
#include <stdint.h>

/** Kinds of entity. */
enum ZEL5_Entity { ZEL5_Noentity, ZEL5_Vertex, ZEL5_Edg, ZEL5_Triangle, ZEL5_Tetrahedron };

/** Types of solution. In 2-D they take 1, 2 and 3 values; a tensor is stored as m11, m12, m22. */
enum ZEL5_SolType { ZEL5_Notype, ZEL5_Scalar, ZEL5_Vector, ZEL5_Tensor };

/** File formats. */
enum ZEL5_Format {
  ZEL5_FMT_MeditASCII,  /**< .mesh */
  ZEL5_FMT_MeditBinary, /**< .meshb */
  ZEL5_FMT_GmshASCII,   /**< .msh */
  ZEL5_FMT_GmshBinary,  /**< .mshb */
  ZEL5_FMT_VtkPvtp,     /**< .pvtp */
  ZEL5_FMT_VtkPvtu,     /**< .pvtu */
  ZEL5_FMT_VtkVtu,      /**< .vtu */
  ZEL5_FMT_VtkVtp,      /**< .vtp */
  ZEL5_FMT_VtkVtk,      /**< .vtk */
  ZEL5_FMT_Tetgen,      /**< .node */
  ZEL5_FMT_Unknown
};

/** Whether the level set cuts a material. */
enum ZEL5_MaterialSplit { ZEL5_MMAT_NpSplit, ZEL5_MMAT_Split };

/** Bits of ZEL5_Params.localParamKinds. */
enum ZEL2D_LocalParamKind { ZEL2D_LOCALPAR_TRIA = 2, ZEL2D_LOCALPAR_EDGE = 8 };

/** Bits of the tags of points, edges, and the sides of triangles and quadrilaterals. */
enum ZEL5_Tag {
  KT_REFERENCE = 0x1,    /**< on a curve between two references */
  KT_RIDGE = 0x2,        /**< on the boundary of the domain */
  KT_REQUIRED = 0x4,     /**< must stay as it is */
  KT_NONMANIFOLD = 0x8,  /**< more than two curves meet here */
  KT_BDY = 0x10,         /**< on a boundary of any kind */
  KT_CORNER = 0x20,      /**< the curve is not smooth here */
  KT_NOSURF = 0x40,      /**< required for this run only */
  KT_OPNBDY = 0x80,      /**< on a curve inside one reference */
  KT_OLDPARBDY = 0x800,  /**< once on a boundary between partitions */
  KT_PARBDYBDY = 0x1000, /**< on a boundary between partitions that is also a true boundary */
  KT_PARBDY = 0x2000,    /**< on a boundary between partitions */
  KT_REMOVED = 0x4000    /**< a point that is not in use */
};

/** A point; in use while its tag is below KT_REMOVED. */
typedef struct ZEL5_MeshPoint {
  double c[3];     /**< coordinates */
  double n[3];     /**< unit normal of a point on a curve */
  int32_t ref;     /**< reference */
  int32_t extra;   /**< index into bdyPoints (surface routines only) */
  int32_t aux;     /**< next free slot; the new number while packing or writing */
  int32_t stamp;   /**< scratch: compared with the mesh's stamp, or a small state */
  int32_t count;   /**< scratch: a counter or marker */
  int16_t tag;     /**< ZEL5_Tag bits */
  int8_t passMark; /**< scratch of the gradation and the Delaunay kernel */
} ZEL5_MeshPoint;

/** A triangle; in use while v[0] is positive. Side i lies opposite vertex i. */
typedef struct ZEL5_MeshTriangle {
  double quality;    /**< last quality computed, not normalised */
  int32_t v[3];      /**< vertices, counter-clockwise; v[2] is the next free slot of a free one */
  int32_t ref;       /**< reference; a negative one keeps the triangle out of the remeshing */
  int32_t stamp;     /**< scratch: compared with the mesh's stamp */
  int32_t mark;      /**< scratch: sub-domain colour, or the mark of the motion */
  int32_t edg[3];    /**< references of the sides */
  int32_t splitMask; /**< scratch: bit i is set when side i is to be split */
  int16_t tag[3];    /**< ZEL5_Tag bits of the sides */
} ZEL5_MeshTriangle;

/** A boundary or reference edge; in use while a is not 0. */
typedef struct ZEL5_MeshEdge {
  int32_t a, b;   /**< ends; b is the next free slot of a free one */
  int32_t ref;    /**< reference */
  int32_t origin; /**< after a run: 3 * triangle + side, or 4 * quadrilateral + side */
  int16_t tag;    /**< ZEL5_Tag bits */
} ZEL5_MeshEdge;

/** A quadrilateral; in use while v[0] is positive. Its sides join the vertices 0-1, 0-3, 1-2 and 2-3. */
typedef struct ZEL5_MeshQuad {
  int32_t v[4];   /**< vertices */
  int32_t ref;    /**< reference */
  int32_t edg[4]; /**< references of the sides */
  int16_t tag[4]; /**< ZEL5_Tag bits of the sides */
} ZEL5_MeshQuad;

/** A tetrahedron of the common layer. A 2-D mesh has none. */
typedef struct ZEL5_MeshTetra {
  double quality;
  int32_t v[4];
  int32_t ref;
} ZEL5_MeshTetra;

/** A prism of the common layer. A 2-D mesh has none. */
typedef struct ZEL5_MeshPrism {
  int32_t v[6];
  int32_t ref;
} ZEL5_MeshPrism;

/** The surface normals on the two sides of a ridge point (surface routines only). */
typedef struct ZEL5_BdyPoint {
  double n1[3], n2[3];
} ZEL5_BdyPoint;

/** Sizes that hold on the edges or the triangles of one reference. */
typedef struct ZEL5_LocalParam {
  double hmin, hmax, hausd;
  int32_t ref;   /**< INT32_MAX while the entry is not set */
  int8_t entity; /**< ZEL5_Edg or ZEL5_Triangle; 0 while the entry is not set */
} ZEL5_LocalParam;

/** What the level-set discretisation does with one reference. */
typedef struct ZEL5_Material {
  int8_t split; /**< a ZEL5_MaterialSplit */
  int32_t ref;  /**< the material's own reference */
  int32_t rin;  /**< given to its part on the negative side */
  int32_t rex;  /**< given to its part on the positive side */
} ZEL5_Material;

/** Finds the material of a reference: codes[ref - offset] is 4 * (material index + 1) + kind, or 0 for none. */
typedef struct ZEL5_MaterialLookup {
  int32_t offset;
  int32_t size;
  int32_t* codes;
} ZEL5_MaterialLookup;

/** The options of a mesh. Change them through the setters of zel2d/parameters.h. */
typedef struct ZEL5_Params {
  ZEL5_LocalParam* localParams;      /**< npar entries */
  double angleCos;                   /**< cosine of the corner angle; -1 when detection is off */
  double hmin, hmax, hsiz;           /**< minimal, maximal and constant size; -1 when not given */
  double hgrad, hgradreq;            /**< logarithms of the gradations; -1 when off */
  double hausd;                      /**< Hausdorff distance */
  double bboxMin[3], bboxMax[3];     /**< bounding box, written by the scaling */
  double delta;                      /**< largest extent of that box */
  double lsValue;                    /**< the level to discretise */
  double rmc;                        /**< area fraction under which components are removed; off unless positive */
  int32_t* lsBaseRefs;               /**< nbr entries */
  int32_t isoref;                    /**< reference of the discretised level */
  int32_t nsd;                       /**< the sub-domain to keep; 0 for all */
  int32_t memLimitMB;                /**< the budget asked for; -1 when not given */
  int32_t npar, nparSet;             /**< local parameters declared, and stored so far */
  int32_t nbr, nbrSet;               /**< base references declared, and stored so far */
  int32_t opnbdy;                    /**< keep curves that lie inside one reference */
  int32_t medit3d;                   /**< 3-D Medit files: 0 no, 1 output, 2 input and output, 3 input */
  int32_t nmaterialsSet, nmaterials; /**< materials stored so far, and declared */
  int32_t verbosity;                 /**< -1 to 10 */
  int8_t nreg, xreg;                 /**< smooth the normals, the positions of the curves */
  int8_t debug;                      /**< more messages, and consistency checks */
  int8_t badQuality;                 /**< set when a quality report meets a triangle below 0.2 */
  int8_t iso, isosurf;               /**< level-set mode: in the domain, on its boundary */
  int8_t fem, femActive;             /**< no inner edge may join two boundary points; the copy that a run takes */
  int8_t lag;                        /**< Lagrangian mode; off while negative */
  uint8_t localParamKinds;           /**< ZEL2D_LocalParamKind bits */
  int8_t hminSet, hmaxSet;           /**< the caller gave the bound */
  int8_t aniso;                      /**< build an anisotropic size map */
  int8_t optim;                      /**< keep the sizes of the given mesh */
  int8_t noinsert, noswap, nomove;   /**< switch an operator off */
  int8_t nosurf;                     /**< leave the curves as they are */
  int8_t nosizreq;                   /**< required edges impose no size on their ends */
  int8_t tagsAssigned;               /**< this run has moved the edges' tags onto the sides */
  ZEL5_Material* materials;          /**< nmaterials entries */
  ZEL5_MaterialLookup materialLookup;
} ZEL5_Params;

/** A mesh. Its tables are indexed from 1; slot 0 is scratch. */
typedef struct ZEL5_Mesh {
  size_t memoryLimit, memoryUsed;                 /**< bytes that the tables may take, and take now */
  double growthFactor;                            /**< a full table grows by this fraction */
  int32_t ver;                                    /**< precision in files: 1 single, 2 double */
  int32_t dim;                                    /**< 2 */
  int32_t npCursor, ntCursor, naCursor, neCursor; /**< where the iterating getters stand */
  int32_t np, na, nt, ne;                         /**< highest point, edge, triangle and tetrahedron */
  int32_t npmax, namax, ntmax;                    /**< capacities */
  int32_t nq, npr;                                /**< numbers of quadrilaterals and prisms */
  int32_t nsols;                                  /**< records in the array of solutions at the vertices */
  int32_t stamp;                                  /**< raised by each pass that marks entities */
  int32_t saveDefaults;                           /**< set by the option -default */
  int32_t nBdyPoints;                             /**< records in bdyPoints */
  int32_t nReoriented;                            /**< triangles that were given clockwise */
  int32_t npFree, ntFree, naFree;                 /**< heads of the free lists; 0 when empty */
  int32_t* adja;                                  /**< at 3 * (k - 1) + 1 + i: 3 * neighbour + its side, or 0 */
  void* auxTableA;                                /**< for other modules of the common layer, as are B and C */
  int32_t* adjq;                                  /**< like adja, for quadrilaterals; negative next to a triangle */
  ZEL5_MeshPoint* points;
  ZEL5_BdyPoint* bdyPoints;
  ZEL5_MeshTetra* tetras;
  void* auxTableB;
  ZEL5_MeshPrism* prisms;
  ZEL5_MeshTriangle* trias;
  ZEL5_MeshQuad* quads;
  ZEL5_MeshEdge* edges;
  void* auxTableC;
  ZEL5_Params params;
  char *namein, *nameout; /**< file names */
} ZEL5_Mesh;

/** Values at the vertices of a mesh: a size map, a metric, a level set or a displacement. */
typedef struct ZEL5_Sol {
  int32_t ver;            /**< precision in files: 1 single, 2 double */
  int32_t dim;            /**< 2 */
  int32_t np;             /**< vertices with values; 0 when the record is empty */
  int32_t npmax;          /**< capacity */
  int32_t npCursor;       /**< where the iterating getters stand */
  int32_t size;           /**< values for each vertex */
  int32_t type;           /**< a ZEL5_SolType */
  int32_t entities;       /**< 0 or ZEL5_Vertex for values at the vertices */
  double* values;         /**< those of vertex k start at size * k; counted against the mesh's budget */
  char *namein, *nameout; /**< file names */
} ZEL5_Sol;

#endif

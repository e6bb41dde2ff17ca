/* The options of a run. They stay with the mesh from one run to the next. No function here uses its sol, which may be
 * null. */
#ifndef ZEL2D_PARAMETERS_H
#define ZEL2D_PARAMETERS_H

#include "zel2d/types.h"

#ifdef __cplusplus
extern "C" {
#endif

/** The codes of ZEL2D_Set_iparameter (IPARAM) and ZEL2D_Set_dparameter (DPARAM). A switch takes 0 or 1, and is off
 * unless its default is given. */
enum ZEL2D_Param {
  ZEL2D_IPARAM_verbosity = 0,         /**< -1 (silent) to 10; default 1 */
  ZEL2D_IPARAM_memory = 1,            /**< the budget in MB; by default, or when not positive, half the machine's */
  ZEL2D_IPARAM_debugMode = 2,         /**< switch: more messages, and consistency checks */
  ZEL2D_IPARAM_angleDetection = 3,    /**< switch: find corners, at 45 degrees; default 1 */
  ZEL2D_IPARAM_iso = 4,               /**< switch: discretise a level set in the domain */
  ZEL2D_IPARAM_isosurf = 5,           /**< switch: discretise a level set on the boundary only */
  ZEL2D_IPARAM_opnbdy = 6,            /**< switch: keep the edges that lie inside one reference */
  ZEL2D_IPARAM_lag = 7,               /**< Lagrangian motion; always refused */
  ZEL2D_IPARAM_3dMedit = 8,           /**< 3-D Medit files: 0 no, 1 output, 2 input and output, 3 input */
  ZEL2D_IPARAM_optim = 9,             /**< switch: improve the mesh and keep its sizes */
  ZEL2D_IPARAM_noinsert = 10,         /**< switch: neither insert nor remove points */
  ZEL2D_IPARAM_noswap = 11,           /**< switch: swap no edges */
  ZEL2D_IPARAM_nomove = 12,           /**< switch: move no points */
  ZEL2D_IPARAM_nosurf = 13,           /**< switch: leave the curves as they are */
  ZEL2D_IPARAM_nreg = 14,             /**< switch: smooth the normals of the curves */
  ZEL2D_IPARAM_xreg = 15,             /**< switch: smooth the positions of the curves */
  ZEL2D_IPARAM_nsd = 16,              /**< the reference to keep (but see ZEL2D_zel2dmesh); 0, the default, keeps all */
  ZEL2D_IPARAM_parameters = 17,       /**< declares so many calls of ZEL2D_Set_localParameter */
  ZEL2D_IPARAM_lsbasereferences = 18, /**< declares so many calls of ZEL2D_Set_lsBaseReference */
  ZEL2D_IPARAM_lsreferences = 19,     /**< declares so many calls of ZEL2D_Set_multiMat */
  ZEL2D_IPARAM_anisotropy = 20,       /**< switch: build an anisotropic size map */
  ZEL2D_IPARAM_nosizreq = 21,         /**< switch: required edges impose no size on their ends */
  ZEL2D_DPARAM_angleDetection = 22,   /**< a curve that turns by more has a corner; 0 to 180 degrees, default 45 */
  ZEL2D_DPARAM_hmin = 23,             /**< the minimal edge length: positive, and below hmax */
  ZEL2D_DPARAM_hmax = 24,             /**< the maximal edge length: positive, and above hmin */
  ZEL2D_DPARAM_hsiz = 25,             /**< a constant edge length */
  ZEL2D_DPARAM_hausd = 26,            /**< how far the mesh may stray from the curves: positive, default 0.01 */
  ZEL2D_DPARAM_hgrad = 27,            /**< the ratio of neighbouring sizes; default 1.3, off when not positive */
  ZEL2D_DPARAM_hgradreq = 28,         /**< the same next to required entities; default 2.3 */
  ZEL2D_DPARAM_ls = 29,               /**< the level to discretise; default 0 */
  ZEL2D_DPARAM_rmc = 30,              /**< removes level-set components below this share of the area; 0 means 1e-5 */
  ZEL2D_IPARAM_nofem = 31,            /**< switch: an inner edge may join two boundary points */
  ZEL2D_IPARAM_isoref = 32            /**< the reference of the discretised level, and of it alone; default 10 */
};

/* ZEL2D_IPARAM_isoref: before it cuts, ZEL2D_zel2dls takes this reference off every edge and point, so that an earlier
 * cut is forgotten. A wall or an interface of the caller's with that reference loses it too (a warning counts the
 * boundary edges that do): give the cut a reference of its own. */

/** Sets an integer parameter. Declaring a table discards its entries, and after a refusal for want of memory none is
 * declared; a negative count changes nothing. Set the budget before the mesh is sized or loaded: later it limits only
 * what is allocated from then on, and fails when the mesh would not have fitted. Below 39 MB,
 * ZEL2D_Set_meshSize may refuse even a mesh that fits. */
int ZEL2D_Set_iparameter(ZEL5_Mesh* mesh, ZEL5_Sol* sol, int code, int value);

/** Sets a real parameter. A refused hmin or hmax is stored all the same: set a valid one before the run. */
int ZEL2D_Set_dparameter(ZEL5_Mesh* mesh, ZEL5_Sol* sol, int code, double value);

/** Gives the edges (entity ZEL5_Edg) or the triangles (ZEL5_Triangle) of one reference their own size bounds and
 * Hausdorff distance, all positive. Declare the number of entries first, with ZEL2D_IPARAM_parameters. Giving an entity
 * and a reference again replaces their entry, as long as the table is not full. */
int ZEL2D_Set_localParameter(ZEL5_Mesh* mesh, ZEL5_Sol* sol, int entity, int ref, double hmin, double hmax,
                             double hausd);

/** Drops the local parameters. */
int ZEL2D_Free_localParameters(ZEL5_Mesh* mesh);

/** Stores a material; see ZEL5_Set_multiMat. Declare their number first, with ZEL2D_IPARAM_lsreferences. */
int ZEL2D_Set_multiMat(ZEL5_Mesh* mesh, ZEL5_Sol* sol, int ref, int split, int rin, int rex);

/** Stores a base reference; see ZEL5_Set_lsBaseReference, which also says when base references act. Declare their
 * number first, with ZEL2D_IPARAM_lsbasereferences. */
int ZEL2D_Set_lsBaseReference(ZEL5_Mesh* mesh, ZEL5_Sol* sol, int ref);

#ifdef __cplusplus
}
#endif

#endif

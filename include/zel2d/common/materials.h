/* The materials and base references of the level-set discretisation. */
#ifndef ZEL2D_COMMON_MATERIALS_H
#define ZEL2D_COMMON_MATERIALS_H

#include "zel2d/types.h"

#ifdef __cplusplus
extern "C" {
#endif

/** Stores one of the declared materials. The entities of reference ref, which is not negative, are cut when split is
 * ZEL5_MMAT_Split, and then take rin on the negative side and rex on the positive side. Giving a reference again
 * updates its material, as long as the table is not full. The materials take effect with the last one, and may be set
 * before the mesh is loaded. sol is not used and may be null. */
int ZEL5_Set_multiMat(ZEL5_Mesh* mesh, ZEL5_Sol* sol, int ref, int split, int rin, int rex);

/** Stores one of the declared base references. They act only in the removal of small components, which runs with
 * ZEL2D_DPARAM_rmc set (off by default): a component of the negative side is then removed, however large, unless it
 * touches an edge of such a reference. Without rmc they change nothing. sol is not used and may be null. */
int ZEL5_Set_lsBaseReference(ZEL5_Mesh* mesh, ZEL5_Sol* sol, int ref);

/** 1 when one reference is that of a negative side and the other that of a positive side, of whichever materials;
 * else 0. Without materials these are 3 and 2. */
int ZEL5_MultiMat_isLsInterface(const ZEL5_Mesh* mesh, int ref1, int ref2);

/** 1 when ref is a split material's own reference or that of one of its sides; else 0. */
int ZEL5_MultiMat_isLsRef(const ZEL5_Mesh* mesh, int ref);

#ifdef __cplusplus
}
#endif

#endif

/* Taking the curve of an earlier level-set discretisation out of the edge table. */
#ifndef ZEL2D_COMMON_ISO_EDGES_H
#define ZEL2D_COMMON_ISO_EDGES_H

#include "zel2d/types.h"

#ifdef __cplusplus
extern "C" {
#endif

/** Deletes the edges whose reference has the magnitude isoref, except ridges, and untags the ends of them all. The last
 * edges fill the holes, negative references become positive, and the table shrinks to the new count. 0 when it cannot
 * be shrunk; the edges are deleted all the same. */
int ZEL5_deleteIsoEdges(ZEL5_Mesh* mesh);
/** Takes KT_REQUIRED and KT_CORNER off both ends of an edge that is in use. */
void ZEL5_untagEdgeEnds(ZEL5_Mesh* mesh, const ZEL5_MeshEdge* edge);
/** Whether the slot is empty, or holds an edge that ZEL5_deleteIsoEdges deletes. */
int ZEL5_isRemovableIsoEdge(const ZEL5_Mesh* mesh, const ZEL5_MeshEdge* edge);

#ifdef __cplusplus
}
#endif

#endif

/* A hash table keyed on an unordered pair of vertex numbers, which must be positive. Its items are counted against the
 * mesh's budget. Release them, after a failure too, with
 *
 *     mesh->memoryUsed -= myrelease(hash.items);
 */
#ifndef ZEL2D_COMMON_EDGE_HASH_H
#define ZEL2D_COMMON_EDGE_HASH_H

#include "zel2d/common/block.h"
#include "zel2d/types.h"

#ifdef __cplusplus
extern "C" {
#endif

/** One stored edge or face. */
typedef struct ZEL5_EdgeHashItem {
  int32_t a, b;  /**< smallest and largest vertex; a is 0 in an empty item */
  int32_t next;  /**< next item of the bucket; 0 for none */
  int32_t value; /**< what was stored */
  int32_t aux;   /**< ZEL5_hashFace: the sum of the vertices; ZEL5_zelHashTria: the sides that met the edge */
} ZEL5_EdgeHashItem;

/** The first items are the heads of the buckets; the others take the overflow, and grow in number as needed. */
typedef struct ZEL5_EdgeHash {
  int32_t nbucket;          /**< number of heads */
  int32_t last;             /**< index of the last item */
  int32_t freeHead;         /**< first free overflow item; all that follow it are free too */
  ZEL5_EdgeHashItem* items; /**< last + 1 items */
} ZEL5_EdgeHash;

/** Makes an empty table of hsiz + 1 buckets and hmax + 3 items, for 0 <= hsiz <= hmax. */
int ZEL5_hashCreate(ZEL5_Mesh* mesh, ZEL5_EdgeHash* hash, int hsiz, int hmax);

/** Stores a value for the edge. An edge that is present keeps its value, which is no failure. */
int ZEL5_hashEdge(ZEL5_Mesh* mesh, ZEL5_EdgeHash* hash, int a, int b, int value);
/** The value of the edge; 0 when it is absent or the table has no items. */
int ZEL5_hashFind(const ZEL5_EdgeHash* hash, int a, int b);
/** Overwrites the value of the edge; 0, silently, when it is absent. */
int ZEL5_hashSetValue(ZEL5_EdgeHash* hash, int a, int b, int value);
/** Adds the bits of tag to the value of the edge, which is stored when it is new. Returns that value; 0 on failure. */
int ZEL5_hashAddEdgeTag(ZEL5_Mesh* mesh, ZEL5_EdgeHash* hash, int a, int b, int16_t tag);

/** Returns the value of the face when it is present; else stores value and returns -1. 0 on failure. One table holds
 * either edges or faces. */
int ZEL5_hashFace(ZEL5_Mesh* mesh, ZEL5_EdgeHash* hash, int a, int b, int c, int value);

/** Builds the triangle adjacency in adja, which must hold 3 * ntmax + 5 zeros, and leaves in hash, which it creates,
 * the first side (3 * triangle + side) of every edge. It takes duplicated triangles out of use, and tags KT_NONMANIFOLD
 * the sides and ends of edges that more than two triangles share. Of those the first two are linked; with preferIso, a
 * later one whose reference is isoref or negative takes the place of the second. Sides tagged KT_PARBDY without
 * KT_PARBDYBDY are not linked. After a failure the table has no items. */
int ZEL5_zelHashTria(ZEL5_Mesh* mesh, int32_t* adja, ZEL5_EdgeHash* hash, int preferIso);

#ifdef __cplusplus
}
#endif

#endif

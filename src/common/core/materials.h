// The lookup from a reference to its material. A reference that has no entry, or lies beyond the lookup's range, is
// absent: it has no parent and is not split.
#pragma once

#include "zel2d/common/materials.h"

extern "C" {

// Builds the lookup, in place of an earlier one, once all declared materials are stored.
int ZEL5_MultiMat_init(ZEL5_Mesh* mesh);

// The own reference of the material that ref belongs to; 0 without materials. Fails, with a warning, for an absent one.
int ZEL5_MultiMat_getStartRef(const ZEL5_Mesh* mesh, int ref, int* parent);

// Whether the level set cuts the entities of ref. Only then are the references of the negative and the positive side
// written. Without materials everything is cut, into 3 and 2.
int ZEL5_MultiMat_isSplit(const ZEL5_Mesh* mesh, int ref, int* refint, int* refext);

}  // extern "C"

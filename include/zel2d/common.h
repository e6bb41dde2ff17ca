/* The routines of the common layer that are there for callers. They know nothing of the 2-D module, and some serve
 * surface and volume meshes only. */
#ifndef ZEL2D_COMMON_H
#define ZEL2D_COMMON_H

#include "zel2d/common/algebra2d.h"
#include "zel2d/common/algebra3d.h"
#include "zel2d/common/debugging.h"
#include "zel2d/common/edge_hash.h"
#include "zel2d/common/files.h"
#include "zel2d/common/gradation.h"
#include "zel2d/common/hooks.h"
#include "zel2d/common/iso_edges.h"
#include "zel2d/common/materials.h"
#include "zel2d/common/matrices.h"
#include "zel2d/common/names.h"
#include "zel2d/common/self_tests.h"
#include "zel2d/common/surface.h"
#include "zel2d/common/truncation3d.h"
#include "zel2d/common/vectors.h"

#endif

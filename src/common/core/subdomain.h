// The three steps, in their order, that keep one sub-domain. A module lends them its own release routines.
#pragma once

#include "zel2d/types.h"

extern "C" {

// Takes every point out of use, and clears its stamp.
void ZEL5_markPointsUnused(ZEL5_Mesh* mesh);

// Releases the triangles whose reference is not nsd. The vertices of all triangles, kept or not, get the stamp 1.
void ZEL5_deleteOtherDomains(ZEL5_Mesh* mesh, int nsd, int (*releaseTria)(ZEL5_Mesh*, int));

// Takes the vertices of the elements back into use, with the required points that no triangle had, and releases the
// unused points at the end of the table.
void ZEL5_keepUsedPoints(ZEL5_Mesh* mesh, int (*releasePoint)(ZEL5_Mesh*, int));

}  // extern "C"

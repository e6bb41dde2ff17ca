// What must be true of any mesh, judged without the library's own code.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>

#include "zel2d/types.h"

namespace zel::test {

// The first defect found, or an empty text: a vertex that is not in use, an area that is not positive, a side that two
// triangles run through in the same direction, or an adjacency (when there is one) that does not match the sides.
std::string defectOf(const ZEL5_Mesh& mesh);

// The area of the triangles, all or of one reference.
double areaOf(const ZEL5_Mesh& mesh, std::optional<int> ref = {});

// The length of the sides that only one triangle has. A hanging node adds to it.
double perimeterOf(const ZEL5_Mesh& mesh);

// Vertices less sides plus triangles: the number of pieces less the number of holes. A hanging node lowers it.
int eulerCharacteristicOf(const ZEL5_Mesh& mesh);

// Sides of a mesh, each as the pair of its ends, the smaller first.
using Sides = std::set<std::pair<int, int>>;

// The edges of the reference, each once, however often the edge table lists it.
Sides edgesOf(const ZEL5_Mesh& mesh, int ref);

// The sides between a triangle of one reference and a triangle of the other.
Sides sidesBetween(const ZEL5_Mesh& mesh, int ref, int otherRef);

// For each end of an edge of the reference, how many such edges meet there. An edge listed twice counts once.
std::map<int, int> edgesMeetingAt(const ZEL5_Mesh& mesh, int ref);

// For each point, the most of the sides that meet there within one fan of its triangles, those that the sides at the
// point join. A point where the domain touches itself has more than one fan.
std::map<int, int> sidesMeetingInOneFan(const ZEL5_Mesh& mesh, const Sides& sides);

// Whether some triangle has a side between the two points.
bool hasSide(const ZEL5_Mesh& mesh, int a, int b);

}  // namespace zel::test

/*
 * Reads the elements of a Gmsh file into mesh tables whose sizes were counted beforehand. Text
 * files go through readLine, one element at a time, and binary ones through readBlock, where a
 * header covers several elements; both end in readElement, which stores, drops or passes over the
 * element by its type. A tally for each table keeps this pass within the earlier count. finish
 * must come last: it checks the tallies and cuts the tables from which elements were dropped.
 */
#include "common/io/gmsh_elements.h"

#include <algorithm>
#include <cstdlib>

#include "common/core/budget.h"
#include "common/core/messages.h"
#include "common/io/gmsh_format.h"

namespace zel::gmsh {
namespace {

struct Element {
  int ref = 0;
  std::array<int, kMostElementNodes> nodes{};
};

template <class Record>
void assign(Record& record, const Element& element) {
  // The length of the record's own v decides how many nodes are copied, so the unused rest of the
  // array is ignored.
  std::copy_n(element.nodes.begin(), std::size(record.v), record.v);
  record.ref = element.ref;
}

void assign(ZEL5_MeshEdge& edge, const Element& element) {
  edge.a = element.nodes[0];
  edge.b = element.nodes[1];
  edge.ref = element.ref;
  edge.tag |= KT_REFERENCE;
}

// How far the table of one type has been filled. In a damaged file this pass may not meet what the first counted.
struct Tally {
  int counted;
  int stored = 0, dropped = 0;

  bool isComplete() const { return stored + dropped == counted; }
};

template <class Record>
bool shrink(ZEL5_Mesh& mesh, Record*& table, int stored, const char* name) {
  if (stored == 0) releaseTable(mesh, table);
  // One more than the stored count, because store fills from index 1 and leaves entry 0 unused.
  return stored == 0 || resizeTable(mesh, table, stored + size_t{1}, name, OnRefusal::exitLineOnStderr);
}

class ElementReader {
 public:
  ElementReader(RecordReader& in, ZEL5_Mesh& mesh) : in_(in), mesh_(mesh) {}

  bool readLine(int position) {
    int type = 0, tags = 0;
    if (!in_.skipInts(1) || !in_.read(type) || !in_.read(tags)) return false;
    if (tags < kLeastElementTags) {
      reportError(in_.routine(), "elt %d (type %d): Expected at least 2 tags (%d given).\n", position, type, tags);
      return false;
    }
    if (!readElement(type, tags)) return false;
    // In a text file an unknown type is harmless, as finishLine passes over its nodes; readBlock
    // must refuse it, since the length of its elements is unknown. The type is tested first, so
    // that known elements do not use up the single warning.
    if (static Once once; nodeCountOf(type) == 0 && once.first()) {
      reportWarning(in_.routine(), "unexpected type for at least 1 element: element %d, type %d\n", position, type);
    }
    in_.finishLine();
    return true;
  }

  // Adds the block's elements to done.
  bool readBlock(int& done, int total) {
    int type = 0, count = 0, tags = 0;
    if (!in_.read(type)) return false;
    if (nodeCountOf(type) == 0) {
      reportError(in_.routine(), "unexpected type of element (%d)\n", type);
      return false;
    }
    if (!in_.read(count) || !in_.read(tags)) return false;
    if (tags < kLeastElementTags) {
      reportError(in_.routine(), "Expected at least 2 tags per element (%d given).\n", tags);
      return false;
    }
    // The total also bounds the block: with 8 of 10 elements done, a block of 5 yields 2.
    for (; count > 0 && done < total; --count) {
      in_.enter(kElements, ++done);
      if (!in_.skipInts(1) || !readElement(type, tags)) return false;
    }
    return true;
  }

  bool finish() {
    for (const Tally& tally : {edges_, trias_, quads_, tetras_, prisms_}) {
      if (!tally.isComplete()) return refuseMiscount();
    }
    if (trias_.dropped != 0) {
      if (!shrink(mesh_, mesh_.trias, trias_.stored, "triangles")) return false;
      // The table now ends at the last stored triangle, so the count, the limit and the cursor
      // must all agree with it.
      mesh_.nt = mesh_.ntmax = mesh_.ntCursor = trias_.stored;
      mesh_.ntFree = 0;
    }
    if (edges_.dropped != 0) {
      if (!shrink(mesh_, mesh_.edges, edges_.stored, "edges")) return false;
      mesh_.na = mesh_.namax = mesh_.naCursor = edges_.stored;
      mesh_.naFree = 0;
    }
    return true;
  }

 private:
  bool readElement(int type, int tags) {
    Element element;
    // The first tag is the reference, and the others are passed over to reach the nodes.
    if (!in_.read(element.ref) || !in_.skipInts(tags - 1)) return false;
    if (!in_.readIndices(std::span(element.nodes).first(nodeCountOf(type)), "node", mesh_.np)) return false;
    // Taken before the sign is dropped, so 10 and -10 both match an isoref of 10. llabs works in a
    // wider type, where even the smallest int has an absolute value.
    const bool isOnLevel = mesh_.params.iso && std::llabs(element.ref) == mesh_.params.isoref;
    switch (type) {
      case kEdge: return isOnLevel ? drop(edges_) : store(element, mesh_.edges, edges_);
      case kTriangle: return isOnLevel && mesh_.dim == 3 ? drop(trias_) : store(element, mesh_.trias, trias_);
      case kQuadrilateral: return store(element, mesh_.quads, quads_);
      // When ne is 0 the tally is complete from the start and store would refuse the file, so the
      // element is only read past.
      case kTetrahedron: return mesh_.ne > 0 ? store(element, mesh_.tetras, tetras_) : in_.dropSign(element.ref);
      case kPrism: return mesh_.npr > 0 ? store(element, mesh_.prisms, prisms_) : in_.dropSign(element.ref);
      case kPoint: return setPointReference(element);
      default: return true;
    }
  }

  template <class Record>
  bool store(Element& element, Record* table, Tally& tally) {
    // Tested before the write, so that no record lands beyond the counted ones.
    if (tally.isComplete()) return refuseMiscount();
    if (!in_.dropSign(element.ref)) return false;
    assign(table[++tally.stored], element);
    return true;
  }

  bool setPointReference(Element& element) {
    if (!in_.dropSign(element.ref)) return false;
    mesh_.points[element.nodes[0]].ref = element.ref;
    return true;
  }

  bool drop(Tally& tally) {
    if (tally.isComplete()) return refuseMiscount();
    ++tally.dropped;
    return true;
  }

  bool refuseMiscount() const { return in_.refuse("an element up to here is incomplete"); }

  RecordReader& in_;
  ZEL5_Mesh& mesh_;
  // These start from the counts in the mesh, so the counts must be set before the reader is made,
  // and mesh_ must stay declared above them to be bound first.
  Tally edges_{mesh_.na}, trias_{mesh_.nt}, quads_{mesh_.nq}, tetras_{mesh_.ne}, prisms_{mesh_.npr};
};

}  // namespace

bool readElements(RecordReader& in, ZEL5_Mesh& mesh, int count) {
  ElementReader reader(in, mesh);
  if (!in.encoding.binary) {
    return in.readEntries(kElements, count, [&](int entry) { return reader.readLine(entry - 1); }) && reader.finish();
  }
  // readBlock moves done forward itself; a block without elements leaves it as it is, and the next
  // header is read.
  for (int done = 0; done < count;) {
    if (!reader.readBlock(done, count)) return false;
  }
  return reader.finish();
}

}  // namespace zel::gmsh

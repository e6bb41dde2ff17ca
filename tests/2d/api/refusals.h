// Calls that must fail, say why, and leave the records as they were.
#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "common/core/blocks.h"
#include "support/console.h"
#include "support/fixtures.h"

namespace zel::test {

struct Refusal {
  std::function<int()> call;
  const char* message;
};

// The bytes of the records, and of the start of their tables: the rest is spare capacity.
inline std::string snapshot(const Model& model) {
  const ZEL5_Mesh& mesh = *model.mesh;
  std::string bytes;
  for (const void* block : std::initializer_list<const void*>{
           &mesh, mesh.points, mesh.trias, mesh.quads, mesh.edges, mesh.params.localParams, mesh.params.materials,
           mesh.params.lsBaseRefs, model.met, model.met->values, model.disp, model.disp->values}) {
    if (block) bytes.append(static_cast<const char*>(block), std::min<size_t>(blockBytes(block), 4096));
  }
  return bytes;
}

inline void expectRefusals(const Model& model, const std::vector<Refusal>& refusals) {
  const std::string before = snapshot(model);
  for (const auto& [call, message] : refusals) {
    SCOPED_TRACE(message);
    const Outcome outcome = outcomeOf(call);
    EXPECT_EQ(outcome.result, 0);
    EXPECT_THAT(outcome.err, HasSubstr(message));
    ASSERT_TRUE(snapshot(model) == before);
  }
}

}  // namespace zel::test

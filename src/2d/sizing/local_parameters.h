// Looking up the local parameters. How the entries found combine with the global bounds is each caller's own rule.
#pragma once

#include "zel2d/types.h"

namespace zel {

// The first entry for that kind of entity and that reference; null when there is none.
inline const ZEL5_LocalParam* findLocalParam(const ZEL5_Params& params, ZEL5_Entity entity, int ref) {
  for (int i = 0; i < params.npar; ++i) {
    if (params.localParams[i].entity == entity && params.localParams[i].ref == ref) return &params.localParams[i];
  }
  return nullptr;
}

}  // namespace zel

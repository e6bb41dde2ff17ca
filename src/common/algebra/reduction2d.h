// Two metrics of the plane in a basis that makes both diagonal, on values.
#pragma once

#include "common/algebra/eigen2d.h"

namespace zel {

// Which of two metrics changed, or are to be rebuilt.
constexpr int kFirstChanged = 1, kSecondChanged = 2;

// The eigenvalues that the mesh's size bounds allow.
struct EigenvalueBounds {
  explicit EigenvalueBounds(const ZEL5_Params& params)
      : lower(eigenvalueOfSize(params.hmax)), upper(eigenvalueOfSize(params.hmin)) {}

  double lower, upper;
};

}  // namespace zel

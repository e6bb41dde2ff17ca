/*
 * Reverses the bytes of a number, so 0x01020304 becomes 0x04030201 and a second call restores it.
 * The bit casts carry floating-point values over without converting them.
 */
#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>

#include "zel2d/common/files.h"

namespace {

template <class Number>
Number reversed(Number value) {
  auto bytes = std::bit_cast<std::array<std::byte, sizeof value>>(value);
  std::ranges::reverse(bytes);
  return std::bit_cast<Number>(bytes);
}

}  // namespace

int32_t ZEL5_swapInt(int32_t value) { return reversed(value); }
int64_t ZEL5_swapLong(int64_t value) { return reversed(value); }
float ZEL5_swapFloat(float value) { return reversed(value); }
double ZEL5_swapDouble(double value) { return reversed(value); }

/*
 * Judges computed bases by the dot products of their rows: the worst deviation over all rows or
 * pairs of rows goes to Checks::small, which compares it with one tight tolerance and prints a
 * failure.
 */
#include "common/algebra/self_test.h"

#include "zel2d/common/vectors.h"

namespace zel {
namespace {

constexpr double kDirectionTolerance = 1e-15;

double absoluteDot(int n, const double* a, const double* b) {
  double product;
  ZEL5_dotprod(n, a, b, &product);
  return std::abs(product);
}

// Unlike std::max, it keeps an error that is not a number.
double worse(double a, double b) { return std::isnan(b) || b > a ? b : a; }

}  // namespace

// Expects unit rows: a row and its opposite have the absolute product 1 and so the error 0.
bool Checks::parallel(const char* what, int n, const double* expected, const double* computed) const {
  double error = 0.0;
  for (int i = 0; i < n; ++i) error = worse(error, 1.0 - absoluteDot(n, expected + n * i, computed + n * i));
  return small(what, error, kDirectionTolerance);
}

// Pairs with j > i suffice, since the product is symmetric.
bool Checks::orthogonal(const char* what, int n, const double* computed) const {
  double error = 0.0;
  for (int i = 0; i < n; ++i)
    for (int j = i + 1; j < n; ++j) error = worse(error, absoluteDot(n, computed + n * i, computed + n * j));
  return small(what, error, kDirectionTolerance);
}

}  // namespace zel

#include "platform/core/Trig.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>

namespace engine {
namespace {

constexpr double kPiD = 3.14159265358979323846;
constexpr double kHalfPiD = kPiD / 2;
// pi/2 as a 33-bit head and its tail: k * kHalfPiHead is exact for the k of game angles.
constexpr double kHalfPiHead = 1.57079632673412561417e+00;
constexpr double kHalfPiTail = 6.07710050650619224932e-11;

// p(x) = c[0] x^(N-1) + ... + c[N-1], by Horner's rule.
template <size_t N>
double Horner(double x, const double (&c)[N]) {
  double p = c[0];
  for (size_t i = 1; i < N; ++i) p = p * x + c[i];
  return p;
}

// Taylor series on |r| <= pi/4; the first term left out is below 2^-53 of the result.
double SinSeries(double r) {
  static constexpr double kTerms[] = {
      -1.0 / 1307674368000.0, 1.0 / 6227020800.0, -1.0 / 39916800.0, 1.0 / 362880.0,
      -1.0 / 5040.0,          1.0 / 120.0,        -1.0 / 6.0,        1.0};  // -1/15! ... 1
  return r * Horner(r * r, kTerms);
}

double CosSeries(double r) {
  static constexpr double kTerms[] = {1.0 / 20922789888000.0,
                                      -1.0 / 87178291200.0,
                                      1.0 / 479001600.0,
                                      -1.0 / 3628800.0,
                                      1.0 / 40320.0,
                                      -1.0 / 720.0,
                                      1.0 / 24.0,
                                      -1.0 / 2.0,
                                      1.0};  // 1/16! ... 1
  return Horner(r * r, kTerms);
}

// x = k * pi/2 + r with |r| <= pi/4; the quadrant is k mod 4.
int Reduce(double x, double& r) {
  if (std::fabs(x) > 1e9) x = std::fmod(x, 2 * kPiD);  // exact; far beyond any game angle
  const double k = std::nearbyint(x * (2 / kPiD));
  r = (x - k * kHalfPiHead) - k * kHalfPiTail;
  return static_cast<int>(static_cast<int64_t>(k) & 3);
}

// atan(t) for 0 <= t <= 1: two half-angle steps bring t below tan(pi/16), where 12 terms of
// the series leave out less than 2^-54.
double AtanUnit(double t) {
  double u = t / (1.0 + std::sqrt(1.0 + t * t));
  u = u / (1.0 + std::sqrt(1.0 + u * u));
  static constexpr double kTerms[] = {-1.0 / 23, 1.0 / 21, -1.0 / 19, 1.0 / 17, -1.0 / 15, 1.0 / 13,
                                      -1.0 / 11, 1.0 / 9,  -1.0 / 7,  1.0 / 5,  -1.0 / 3,  1.0};
  const double p = Horner(u * u, kTerms);
  return 4.0 * (u * p);
}

double Atan2D(double y, double x) {
  if (std::isnan(x) || std::isnan(y)) return std::numeric_limits<double>::quiet_NaN();
  const bool neg_y = std::signbit(y), neg_x = std::signbit(x);
  double a;
  if (y == 0) {
    a = neg_x ? kPiD : 0.0;
  } else if (std::isinf(x) && std::isinf(y)) {
    a = neg_x ? 3 * kPiD / 4 : kPiD / 4;
  } else if (std::isinf(x)) {
    a = neg_x ? kPiD : 0.0;
  } else if (x == 0 || std::isinf(y)) {
    a = kHalfPiD;
  } else {
    const double ax = std::fabs(x), ay = std::fabs(y);
    a = ay <= ax ? AtanUnit(ay / ax) : kHalfPiD - AtanUnit(ax / ay);
    if (neg_x) a = kPiD - a;
  }
  return neg_y ? -a : a;
}

}  // namespace

float Sin(float radians) {
  if (!std::isfinite(radians)) return std::numeric_limits<float>::quiet_NaN();
  double r;
  switch (Reduce(radians, r)) {
    case 0:
      return static_cast<float>(SinSeries(r));
    case 1:
      return static_cast<float>(CosSeries(r));
    case 2:
      return static_cast<float>(-SinSeries(r));
    default:
      return static_cast<float>(-CosSeries(r));
  }
}

float Cos(float radians) {
  if (!std::isfinite(radians)) return std::numeric_limits<float>::quiet_NaN();
  double r;
  switch (Reduce(radians, r)) {
    case 0:
      return static_cast<float>(CosSeries(r));
    case 1:
      return static_cast<float>(-SinSeries(r));
    case 2:
      return static_cast<float>(-CosSeries(r));
    default:
      return static_cast<float>(SinSeries(r));
  }
}

float Atan2(float y, float x) { return static_cast<float>(Atan2D(y, x)); }

float Acos(float c) {
  if (std::isnan(c)) return c;
  const double d = c < -1.0f ? -1.0 : c > 1.0f ? 1.0 : c;
  return static_cast<float>(Atan2D(std::sqrt((1.0 - d) * (1.0 + d)), d));
}

}  // namespace engine

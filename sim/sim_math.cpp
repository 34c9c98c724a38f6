#include "sim/sim_math.h"

#include <cmath>
#include <limits>

namespace {
constexpr double HalfPi = 1.57079632679489661923;
constexpr double Pi = 3.14159265358979323846;
constexpr double QuarterPi = 0.78539816339744830962;
constexpr double TanEighthPi = 0.41421356237309504880;
constexpr double TwoOverPi = 0.63661977236758134308;
// pi / 2 in three parts, the first two of 33 significant bits, so that k times either is
// exact for every quadrant count k below 2^20 and the reduced angle keeps its precision.
constexpr double HalfPi1 = 1.57079632673412561417e+00;
constexpr double HalfPi2 = 6.07710050630396597660e-11;
constexpr double HalfPi3 = 2.02226624879595063154e-21;

// Taylor series on |r| <= pi / 4: the first omitted term is below 1e-13 of the value.
double SinPoly(double r) {
    const double r2 = r * r;
    return r * (1.0 + r2 * (-1.0 / 6 + r2 * (1.0 / 120 + r2 * (-1.0 / 5040 + r2 * (1.0 / 362880 +
               r2 * (-1.0 / 39916800 + r2 * (1.0 / 6227020800.0)))))));
}
double CosPoly(double r) {
    const double r2 = r * r;
    return 1.0 + r2 * (-0.5 + r2 * (1.0 / 24 + r2 * (-1.0 / 720 + r2 * (1.0 / 40320 +
           r2 * (-1.0 / 3628800 + r2 * (1.0 / 479001600.0 + r2 * (-1.0 / 87178291200.0)))))));
}

// x = k pi / 2 + r with |r| <= pi / 4 (a little more for huge x); returns k mod 4.
int Reduce(double x, double& r) {
    const double k = std::nearbyint(x * TwoOverPi);
    r = ((x - k * HalfPi1) - k * HalfPi2) - k * HalfPi3;
    return static_cast<int>(static_cast<long long>(std::fmod(k, 4.0) + 4.0) & 3);
}

// Arc tangent of a finite t with |t| <= tan(pi / 8): t / (1 + sqrt(1 + t^2)) halves the
// angle, after which the series converges within a dozen terms.
double AtanSmall(double t) {
    const double h = t / (1.0 + std::sqrt(1.0 + t * t));
    const double h2 = h * h;
    double sum = 0.0;
    for (int n = 23; n >= 1; n -= 2) sum = 1.0 / n - h2 * sum;
    return 2.0 * h * sum;
}

// Arc tangent of any double.
double Atan(double t) {
    if (std::isnan(t)) return t;
    const double a = std::fabs(t);
    // Past 1 the angle is pi / 2 less that of the reciprocal (which is 0 for infinity).
    const double b = a > 1.0 ? 1.0 / a : a;
    double v = b > TanEighthPi ? QuarterPi + AtanSmall((b - 1.0) / (b + 1.0)) : AtanSmall(b);
    if (a > 1.0) v = HalfPi - v;
    return t < 0.0 ? -v : v;
}
}  // namespace

float SimSin(float x) {
    if (!std::isfinite(x)) return std::numeric_limits<float>::quiet_NaN();
    if (x == 0.0f) return x;  // keeps the sign of zero
    double r;
    switch (Reduce(x, r)) {
    case 0: return static_cast<float>(SinPoly(r));
    case 1: return static_cast<float>(CosPoly(r));
    case 2: return static_cast<float>(-SinPoly(r));
    default: return static_cast<float>(-CosPoly(r));
    }
}

float SimCos(float x) {
    if (!std::isfinite(x)) return std::numeric_limits<float>::quiet_NaN();
    double r;
    switch (Reduce(x, r)) {
    case 0: return static_cast<float>(CosPoly(r));
    case 1: return static_cast<float>(-SinPoly(r));
    case 2: return static_cast<float>(-CosPoly(r));
    default: return static_cast<float>(SinPoly(r));
    }
}

float SimAcos(float x) {
    if (!(x >= -1.0f && x <= 1.0f)) return std::numeric_limits<float>::quiet_NaN();
    if (x == -1.0f) return static_cast<float>(Pi);
    // acos x = 2 atan sqrt((1 - x) / (1 + x)), exact in its terms for a float x.
    const double d = x;
    return static_cast<float>(2.0 * Atan(std::sqrt((1.0 - d) / (1.0 + d))));
}

float SimAtan2(float y, float x) {
    if (std::isnan(x) || std::isnan(y)) return std::numeric_limits<float>::quiet_NaN();
    const bool yNegative = std::signbit(y);
    double angle;
    if (std::isinf(x) && std::isinf(y)) {
        angle = x > 0.0f ? QuarterPi : 3.0 * QuarterPi;
    } else if (x == 0.0f || std::isinf(y)) {
        // Straight up or down; on the x axis itself the sign of zero says which side.
        angle = y == 0.0f ? (std::signbit(x) ? Pi : 0.0) : HalfPi;
    } else {
        // |y / x| in double is exact enough for any pair of floats (no overflow).
        const double a = Atan(std::fabs(static_cast<double>(y) / static_cast<double>(x)));
        angle = x > 0.0f ? a : Pi - a;
    }
    return static_cast<float>(yNegative ? -angle : angle);
}

float SimMax(float a, float b) { return a >= b || std::isnan(b) ? a : b; }

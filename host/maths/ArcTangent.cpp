// atan, atan2, asin and acos under their C names (see Trigonometry.cpp for why), all through one
// kernel: the angle of a ratio of two non-negative pairs, from a table at j/64 and a short series.
#include <bit>
#include <cstdint>

#include "maths/DoubleDouble.h"
#include "maths/Tables.h"

namespace maths {
namespace {

// atan t for 0 <= t <= 1: atan(j/64) + atan((t - j/64) / (1 + t j/64)).
Double2 AtanToOne(Double2 t) {
    const int j = int(t.hi * 64.0 + 0.5);
    const double a = double(j) * 0x1p-6;
    Double2 u = TwoSum(t.hi - a, t.lo);  // the difference is exact
    if (j != 0) {
        const Double2 ta = TwoProduct(t.hi, a);
        const Double2 below = QuickTwoSum(1.0, ta.hi);
        u = Divide(u, QuickTwoSum(below.hi, below.lo + ta.lo + t.lo * a));
    }
    const double u2 = u.hi * u.hi;
    const double series = u.hi * u2 * (-0x1.5555555555555p-2 + u2 * (0x1.999999999999ap-3 +
                          u2 * (-0x1.2492492492492p-3 + u2 * (0x1.c71c71c71c71cp-4 - u2 * 0x1.745d1745d1746p-4))));
    const Double2& at = kAtanOfSixtyFourths[j];
    const Double2 head = TwoSum(at.hi, u.hi);
    return QuickTwoSum(head.hi, head.lo + at.lo + u.lo + series);
}

Double2 Subtract(Double2 a, Double2 b) { return Add(a, Negate(b)); }

// atan(y / x) for y, x >= 0, not both 0, within 2^60 of each other or one of them 0.
Double2 AngleOf(Double2 y, Double2 x) {
    if (y.hi > x.hi) return Subtract(kHalfPi, AtanToOne(Divide(x, y)));
    return AtanToOne(Divide(y, x));
}

bool IsNan(double x) { return x != x; }
bool IsInfinite(double x) { return __builtin_fabs(x) > 0x1.fffffffffffffp1023; }
double WithSignOf(double value, double sign) { return __builtin_signbit(sign) ? -value : value; }

// 1 - x^2 for 0 <= x <= 1, exact.
Double2 OneLessSquare(double x) {
    const Double2 square = TwoProduct(x, x);
    const Double2 d = TwoSum(1.0, -square.hi);
    return QuickTwoSum(d.hi, d.lo - square.lo);
}

}  // namespace
}  // namespace maths

using maths::Double2;
using maths::Round;

extern "C" {

double atan(double x) {
    if (maths::IsNan(x)) return x + x;
    const double ax = __builtin_fabs(x);
    if (ax < 0x1p-27) return x;
    if (ax > 0x1p60) return maths::WithSignOf(maths::kHalfPi.hi, x);
    return maths::WithSignOf(Round(maths::AngleOf({ax, 0.0}, {1.0, 0.0})), x);
}

double atan2(double y, double x) {
    if (maths::IsNan(x) || maths::IsNan(y)) return x + y;
    const double ay = __builtin_fabs(y), ax = __builtin_fabs(x);
    const bool left = __builtin_signbit(x);  // the angle lies over pi/2, towards pi
    Double2 angle;
    if (ay == 0.0) {
        angle = left ? maths::kPi : Double2{0.0, 0.0};
    } else if (maths::IsInfinite(ay)) {
        angle = maths::IsInfinite(ax) ? (left ? maths::kThreeQuarterPi : maths::kQuarterPi)
                                      : maths::kHalfPi;
    } else if (ax == 0.0) {
        angle = maths::kHalfPi;
    } else if (maths::IsInfinite(ax) || maths::Exponent(ax) - maths::Exponent(ay) > 60) {
        // atan of a ratio this small is the ratio itself, even where it underflows.
        const double ratio = maths::IsInfinite(ax) ? 0.0 : ay / ax;
        angle = left ? maths::Subtract(maths::kPi, {ratio, 0.0}) : Double2{ratio, 0.0};
    } else if (maths::Exponent(ay) - maths::Exponent(ax) > 60) {
        angle = maths::kHalfPi;
    } else {
        double sy = ay, sx = ax;
        if (ay > ax) maths::ScaleNearOne(sy, sx);
        else maths::ScaleNearOne(sx, sy);
        angle = maths::AngleOf({sy, 0.0}, {sx, 0.0});
        if (left) angle = maths::Subtract(maths::kPi, angle);
    }
    return maths::WithSignOf(Round(angle), y);
}

double asin(double x) {
    const double ax = __builtin_fabs(x);
    if (!(ax <= 1.0)) return (x - x) / (x - x);  // nan, also for nan
    if (ax < 0x1p-27) return x;
    if (ax == 1.0) return maths::WithSignOf(maths::kHalfPi.hi, x);
    return maths::WithSignOf(Round(maths::AngleOf({ax, 0.0}, maths::SquareRoot(maths::OneLessSquare(ax)))), x);
}

double acos(double x) {
    const double ax = __builtin_fabs(x);
    if (!(ax <= 1.0)) return (x - x) / (x - x);
    if (x == 1.0) return 0.0;
    if (x == -1.0) return Round(maths::kPi);
    const Double2 angle = maths::AngleOf(maths::SquareRoot(maths::OneLessSquare(ax)), {ax, 0.0});
    return Round(x < 0 ? maths::Subtract(maths::kPi, angle) : angle);
}

}  // extern "C"

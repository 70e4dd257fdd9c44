// atan, atan2, asin and acos under their C names (see Trigonometry.cpp for why). atan and atan2
// go through the angle of a ratio of two non-negative pairs, from a table at j/64 and a short
// series; asin and acos through asin's series about j/64 up to 1/2, and beyond through
// acos x = 2 asin sqrt((1 - x) / 2). Each has a cheaper evaluation first, kept only where it
// surely rounds as the careful one does (as in Trigonometry.cpp).
#include <bit>
#include <cstdint>

#include "maths/DoubleDouble.h"
#include "maths/Tables.h"

namespace maths {
namespace {

// atan(y / x) for 0 <= y <= x, x > 0: atan(a) + atan((y - a x) / (x + a y)) for a = j/64 near
// y / x, whose first part is in the table and whose second is small enough for a short series.
Double2 AtanOfRatioToOne(Double2 y, Double2 x) {
    const int j = int(y.hi / x.hi * 64.0 + 0.5);
    const double a = double(j) * 0x1p-6;
    Double2 u;
    if (j == 0) {
        u = Divide(y, x);
    } else {
        const Double2 ax = ShortProduct(a, x.hi), ay = ShortProduct(a, y.hi);
        const Double2 above = TwoSum(y.hi - ax.hi, y.lo - ax.lo - a * x.lo);  // the difference is exact
        const Double2 below = TwoSum(x.hi, ay.hi);
        u = Divide(above, QuickTwoSum(below.hi, below.lo + ay.lo + x.lo + a * y.lo));
    }
    const double u2 = u.hi * u.hi;
    const double series = u.hi * u2 * (-0x1.5555555555555p-2 + u2 * (0x1.999999999999ap-3 +
                          u2 * (-0x1.2492492492492p-3 + u2 * (0x1.c71c71c71c71cp-4 - u2 * 0x1.745d1745d1746p-4))));
    const Double2& at = kAtanOfSixtyFourths[j];
    const Double2 head = TwoSum(at.hi, u.hi);
    return QuickTwoSum(head.hi, head.lo + at.lo + u.lo + series);
}

// The fast atan(y / x), likewise, for whole doubles (y.lo = x.lo = 0): j found without a
// conversion to integer; a has at most 7 bits, so its products with x's and y's heads of 46 bits
// are exact; the quotient's short head times the denominator's too, and the series stops at u^9.
Double2 FastAtanOfRatioToOne(Double2 y, Double2 x) {
    constexpr double kRoundingShift = 0x1.8p52;
    const double shifted = y.hi / x.hi * 64.0 + kRoundingShift;  // j in the last bits
    const int j = int(std::bit_cast<std::uint64_t>(shifted) & 127);
    const double a = (shifted - kRoundingShift) * 0x1p-6;
    const Double2 xs = SplitOff<7>(x.hi), ys = SplitOff<7>(y.hi);
    const double aboveHead = y.hi - a * xs.hi;  // exact, or too small for its error to count
    const double aboveRest = -(a * xs.lo);
    const Double2 below = QuickTwoSum(x.hi, a * ys.hi);
    const double belowLo = below.lo + a * ys.lo;
    const double reciprocal = 1.0 / below.hi;
    const double q = SplitOff<27>((aboveHead + aboveRest) * reciprocal).hi;
    const Double2 bs = SplitOff<26>(below.hi);
    const double remainder = (((aboveHead - q * bs.hi) - q * bs.lo) + aboveRest) - q * belowLo;
    const Double2 u = QuickTwoSum(q, remainder * reciprocal);
    const double u2 = u.hi * u.hi, u4 = u2 * u2;
    const double series = u.hi * u2 * ((-0x1.5555555555555p-2 + u2 * 0x1.999999999999ap-3) +
                                       u4 * (-0x1.2492492492492p-3 + u2 * 0x1.c71c71c71c71cp-4));
    const Double2& at = kAtanOfSixtyFourths[j];
    const Double2 head = QuickTwoSum(at.hi, u.hi);  // |u| <= 1/128 < atan(1/64), or at = 0
    return QuickTwoSum(head.hi, head.lo + at.lo + u.lo + series);
}

Double2 Subtract(Double2 a, Double2 b) { return Add(a, Negate(b)); }

// atan(y / x) for y, x >= 0, not both 0, within 2^60 of each other or one of them 0.
template <Double2 (*AtanOf)(Double2, Double2)>
Double2 AngleOf(Double2 y, Double2 x) {
    if (y.hi > x.hi) return Subtract(kHalfPi, AtanOf(x, y));
    return AtanOf(y, x);
}

// atan2's angle for y, x scaled near 1, x on the left or the right.
template <Double2 (*AtanOf)(Double2, Double2)>
Double2 LeftOrRightAngle(double y, double x, bool left) {
    const Double2 angle = AngleOf<AtanOf>({y, 0.0}, {x, 0.0});
    return left ? Subtract(kPi, angle) : angle;
}

constexpr double kFastAtanError = 0x1p-63;

bool IsNan(double x) { return x != x; }
bool IsInfinite(double x) { return __builtin_fabs(x) > 0x1.fffffffffffffp1023; }
double WithSignOf(double value, double sign) { return __builtin_signbit(sign) ? -value : value; }

// asin s for 0 <= s <= 1/2: the table's series about j/64, in d = s - j/64.
Double2 AsinToHalf(Double2 s) {
    const int j = int(s.hi * 64.0 + 0.5);
    const AsinSeries& about = kAsinAboutSixtyFourths[j];
    const double d = s.hi - double(j) * 0x1p-6;  // exact
    double higher = about.higher[10];
    for (int k = 9; k >= 0; --k) higher = about.higher[k] + d * higher;
    const Double2 linear = TwoProduct(about.slope.hi, d);
    const Double2 head = TwoSum(about.value.hi, linear.hi);
    return QuickTwoSum(head.hi, head.lo + linear.lo + about.value.lo + about.slope.lo * d + d * d * higher +
                                    s.lo * (about.slope.hi + 2.0 * about.higher[0] * d));
}

Double2 Twice(Double2 a) { return {2.0 * a.hi, 2.0 * a.lo}; }

// The fast asin s for 0 <= s <= 1/2: the same series, its product with the slope exact from the
// slope's short head, the rest in parallel parts instead of one long chain.
Double2 FastAsinToHalf(Double2 s) {
    const int j = int(s.hi * 64.0 + 0.5);
    const AsinSeries& about = kAsinAboutSixtyFourths[j];
    const ShortHead& slope = kAsinSlopeHeads[j];
    const double d = s.hi - double(j) * 0x1p-6;  // exact
    const Double2 ds = SplitOff<27>(d);
    const double* h = about.higher;
    const double d2 = d * d, d4 = d2 * d2;
    const double higher = (h[0] + d * h[1]) + d2 * (h[2] + d * h[3]) +
                          d4 * ((h[4] + d * h[5]) + d2 * (h[6] + d * h[7]) + d4 * (h[8] + d * h[9]));
    const Double2 head = QuickTwoSum(about.value.hi, slope.head * ds.hi);  // exact product; the value is the larger
    return QuickTwoSum(head.hi, head.lo + about.value.lo + slope.head * ds.lo + (slope.rest + about.slope.lo) * d +
                                    d2 * higher + s.lo * (about.slope.hi + 2.0 * h[0] * d));
}

// asin |x| and acos x from an asin of [0, 1/2], for |x| < 1.
template <Double2 (*AsinOf)(Double2)>
Double2 HalfAcos(double ax) { return AsinOf(SquareRoot({(1.0 - ax) * 0.5, 0.0})); }  // exact halving

template <Double2 (*AsinOf)(Double2)>
Double2 AsinAngle(double ax) {
    return ax <= 0.5 ? AsinOf({ax, 0.0}) : Subtract(kHalfPi, Twice(HalfAcos<AsinOf>(ax)));
}

template <Double2 (*AsinOf)(Double2)>
Double2 AcosAngle(double x) {
    const double ax = __builtin_fabs(x);
    if (ax <= 0.5) {
        const Double2 asin = AsinOf({ax, 0.0});
        return x < 0 ? Add(kHalfPi, asin) : Subtract(kHalfPi, asin);
    }
    const Double2 twice = Twice(HalfAcos<AsinOf>(ax));
    return x < 0 ? Subtract(kPi, twice) : twice;
}

constexpr double kFastAsinError = 0x1p-63;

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
    double angle;
    if (!maths::RoundsSurely(maths::AngleOf<maths::FastAtanOfRatioToOne>({ax, 0.0}, {1.0, 0.0}), maths::kFastAtanError, angle)) {
        angle = Round(maths::AngleOf<maths::AtanOfRatioToOne>({ax, 0.0}, {1.0, 0.0}));
    }
    return maths::WithSignOf(angle, x);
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
        double rounded;
        if (!maths::RoundsSurely(maths::LeftOrRightAngle<maths::FastAtanOfRatioToOne>(sy, sx, left), maths::kFastAtanError, rounded)) {
            rounded = Round(maths::LeftOrRightAngle<maths::AtanOfRatioToOne>(sy, sx, left));
        }
        return maths::WithSignOf(rounded, y);
    }
    return maths::WithSignOf(Round(angle), y);
}

double asin(double x) {
    const double ax = __builtin_fabs(x);
    if (!(ax <= 1.0)) return (x - x) / (x - x);  // nan, also for nan
    if (ax < 0x1p-27) return x;
    if (ax == 1.0) return maths::WithSignOf(maths::kHalfPi.hi, x);
    double angle;
    if (!maths::RoundsSurely(maths::AsinAngle<maths::FastAsinToHalf>(ax), maths::kFastAsinError, angle)) {
        angle = Round(maths::AsinAngle<maths::AsinToHalf>(ax));
    }
    return maths::WithSignOf(angle, x);
}

double acos(double x) {
    const double ax = __builtin_fabs(x);
    if (!(ax <= 1.0)) return (x - x) / (x - x);
    if (x == 1.0) return 0.0;
    if (x == -1.0) return Round(maths::kPi);
    double angle;
    if (maths::RoundsSurely(maths::AcosAngle<maths::FastAsinToHalf>(x), maths::kFastAsinError, angle)) return angle;
    return Round(maths::AcosAngle<maths::AsinToHalf>(x));
}

}  // extern "C"

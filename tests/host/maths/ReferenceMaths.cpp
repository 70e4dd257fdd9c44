// The host's maths routines as they were before their fast paths, kept only to prove that the
// fast ones give the same bits: correctly rounded but for about one call in several thousand.
// Built without contraction into fused multiply-adds, like the host's.
#include "ReferenceMaths.h"

#include <bit>
#include <cstdint>

#include "maths/DoubleDouble.h"
#include "maths/Tables.h"

// Trigonometry
namespace maths {
namespace {

struct Reduced {
    Double2 r;     // in [-pi/4, pi/4], give or take a few ulps
    int quarter;  // x = quarter * pi/2 + r, modulo 2 pi
};

// Far from zero, pi/2 is known to too few bits for subtraction: x * 2/pi is worked out in
// integers against 2/pi's bits, as many of them as x's exponent makes count.
Reduced ReduceLarge(double x) {
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(x);
    const std::uint64_t mantissa = (bits & ((1ULL << 52) - 1)) | (1ULL << 52);
    const int exponent = int((bits >> 52) & 0x7ff) - 1075;  // x = mantissa * 2^exponent
    // Words whose bits all land on multiples of 4 quarter turns are left out; four more words
    // leave over 60 good bits below the 128 taken after the point.
    const int first = exponent >= 66 ? (exponent - 66) / 64 + 1 : 0;
    using U128 = unsigned __int128;
    std::uint64_t limb[5] = {};  // mantissa times the four words, least significant first
    for (int k = 0; k < 4; ++k) {
        const U128 p = U128(mantissa) * kTwoOverPiBits[first + 3 - k];
        const U128 sum = U128(limb[k]) + std::uint64_t(p);
        limb[k] = std::uint64_t(sum);
        limb[k + 1] = std::uint64_t((sum >> 64) + (p >> 64));
    }
    const int point = 64 * (first + 4) - exponent;  // the index of the limbs' bit that weighs 1
    auto bitsAt = [&](int from) -> std::uint64_t {  // 64 bits starting at bit `from` (>= 0)
        const int word = from / 64, offset = from % 64;
        const std::uint64_t high = word + 1 < 5 ? limb[word + 1] : 0;
        return offset == 0 ? limb[word] : (limb[word] >> offset) | (high << (64 - offset));
    };
    // Two bits of whole quarter turns and 128 of fraction.
    int quarter = int(bitsAt(point) & 3);
    std::uint64_t fracHigh = bitsAt(point - 64);
    std::uint64_t fracLow = bitsAt(point - 128);
    // Round to the nearest quarter turn: a fraction of a half or more counts from the next.
    const bool negative = fracHigh >> 63;
    if (negative) {
        ++quarter;
        fracLow = ~fracLow + 1;
        fracHigh = ~fracHigh + (fracLow == 0 ? 1 : 0);
    }
    const double high = double(fracHigh);
    const auto highError = std::int64_t(fracHigh - std::uint64_t(high));
    const Double2 turns = QuickTwoSum(high * 0x1p-64, double(highError) * 0x1p-64 + double(fracLow) * 0x1p-128);
    const Double2 r0 = TwoProduct(turns.hi, kHalfPi.hi);
    Double2 r = QuickTwoSum(r0.hi, r0.lo + turns.hi * kHalfPi.lo + turns.lo * kHalfPi.hi);
    if (negative) r = Negate(r);
    if (x < 0) return {Negate(r), (4 - quarter) & 3};
    return {r, quarter & 3};
}

Reduced Reduce(double x) {
    const double ax = __builtin_fabs(x);
    if (ax <= 0x1.921fb54442d18p-1) return {{x, 0.0}, 0};
    if (ax >= 0x1p20) return ReduceLarge(x);
    constexpr double kRoundingShift = 0x1.8p52;
    const double k = (x * kTwoOverPi + kRoundingShift) - kRoundingShift;
    // k * part is exact for the first three parts; the first difference cancels exactly.
    const double first = x - k * kHalfPiPart1;
    const Double2 second = TwoSum(first, -k * kHalfPiPart2);
    const Double2 third = TwoSum(second.hi, -k * kHalfPiPart3);
    const Double2 r = TwoSum(third.hi, third.lo + second.lo - k * kHalfPiPart4);
    return {r, int(std::int64_t(k) & 3)};
}

struct Split {
    int j;
    double t;  // r's head less j/64: exact
    const SinCos* at;
};

Split SplitAtSixtyFourths(double head) {
    const int j = int(head * 64.0 + 0.5);
    return {j, head - double(j) * 0x1p-6, &kSinCosOfSixtyFourths[j]};
}

// sin t - t and cos t - 1 for |t| <= 1/128.
double SinLessT(double t, double t2) {
    return t * t2 * (-0x1.5555555555555p-3 + t2 * (0x1.1111111111111p-7 + t2 * (-0x1.a01a01a01a01ap-13 + t2 * 0x1.71de3a556c734p-19)));
}
double CosLessOne(double t2) {
    return t2 * (-0.5 + t2 * (0x1.5555555555555p-5 + t2 * (-0x1.6c16c16c16c17p-10 + t2 * 0x1.a01a01a01a01ap-16)));
}

// sin r for 0 <= r <= pi/4 (plus a few ulps): sin(a + t + lo) for a = j/64, to first order in lo.
Double2 SinOfReduced(Double2 r) {
    const Split s = SplitAtSixtyFourths(r.hi);
    const double t2 = s.t * s.t;
    const Double2& sa = s.at->sin;
    const Double2& ca = s.at->cos;
    const Double2 m = TwoProduct(ca.hi, s.t);
    const Double2 head = TwoSum(sa.hi, m.hi);
    const double tail = head.lo + m.lo + sa.lo + sa.hi * CosLessOne(t2) +
                        ca.hi * SinLessT(s.t, t2) + ca.lo * s.t + r.lo * (ca.hi - sa.hi * s.t);
    return QuickTwoSum(head.hi, tail);
}

// cos r for 0 <= r <= pi/4 (plus a few ulps), likewise.
Double2 CosOfReduced(Double2 r) {
    const Split s = SplitAtSixtyFourths(r.hi);
    const double t2 = s.t * s.t;
    const Double2& sa = s.at->sin;
    const Double2& ca = s.at->cos;
    const Double2 m = TwoProduct(sa.hi, s.t);
    const Double2 head = TwoSum(ca.hi, -m.hi);
    const double tail = head.lo - m.lo + ca.lo + ca.hi * CosLessOne(t2) -
                        sa.hi * SinLessT(s.t, t2) - sa.lo * s.t - r.lo * (sa.hi + ca.hi * s.t);
    return QuickTwoSum(head.hi, tail);
}

// sin(r + quarter pi/2) before its last rounding; cos is the sin a quarter turn on.
Double2 SinOfQuarters(const Reduced& red, int quarter) {
    const bool negative = red.r.hi < 0;
    const Double2 ar = negative ? Negate(red.r) : red.r;
    Double2 v;
    if (quarter & 1) {
        v = CosOfReduced(ar);
    } else {
        v = SinOfReduced(ar);
        if (negative) v = Negate(v);
    }
    return (quarter & 2) ? Negate(v) : v;
}

bool IsTiny(double x) { return __builtin_fabs(x) < 0x1p-27; }  // sin x rounds to x, cos x to 1
bool IsFinite(double x) { return __builtin_fabs(x) <= 0x1.fffffffffffffp1023; }

}  // namespace
}  // namespace maths

using maths::Round;

namespace reference {

double Sin(double x) {
    if (maths::IsTiny(x)) return x;
    if (!maths::IsFinite(x)) return x - x;
    const maths::Reduced red = maths::Reduce(x);
    return Round(maths::SinOfQuarters(red, red.quarter));
}

double Cos(double x) {
    if (maths::IsTiny(x)) return 1.0;
    if (!maths::IsFinite(x)) return x - x;
    const maths::Reduced red = maths::Reduce(x);
    return Round(maths::SinOfQuarters(red, red.quarter + 1));
}

void Sincos(double x, double* s, double* c) {
    if (maths::IsTiny(x)) {
        *s = x;
        *c = 1.0;
    } else if (!maths::IsFinite(x)) {
        *s = *c = x - x;
    } else {
        const maths::Reduced red = maths::Reduce(x);
        *s = Round(maths::SinOfQuarters(red, red.quarter));
        *c = Round(maths::SinOfQuarters(red, red.quarter + 1));
    }
}

double Tan(double x) {
    if (maths::IsTiny(x)) return x;
    if (!maths::IsFinite(x)) return x - x;
    const maths::Reduced red = maths::Reduce(x);
    return Round(maths::Divide(maths::SinOfQuarters(red, red.quarter), maths::SinOfQuarters(red, red.quarter + 1)));
}

}  // namespace reference

// ArcTangent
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

Double2 Subtract(Double2 a, Double2 b) { return Add(a, Negate(b)); }

// atan(y / x) for y, x >= 0, not both 0, within 2^60 of each other or one of them 0.
Double2 AngleOf(Double2 y, Double2 x) {
    if (y.hi > x.hi) return Subtract(kHalfPi, AtanOfRatioToOne(x, y));
    return AtanOfRatioToOne(y, x);
}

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

// asin of sqrt((1 - |x|) / 2), for 1/2 < |x| < 1: half of acos |x|.
Double2 HalfAcos(double ax) { return AsinToHalf(SquareRoot({(1.0 - ax) * 0.5, 0.0})); }  // exact halving

}  // namespace
}  // namespace maths

using maths::Double2;
using maths::Round;

namespace reference {

double Atan(double x) {
    if (maths::IsNan(x)) return x + x;
    const double ax = __builtin_fabs(x);
    if (ax < 0x1p-27) return x;
    if (ax > 0x1p60) return maths::WithSignOf(maths::kHalfPi.hi, x);
    return maths::WithSignOf(Round(maths::AngleOf({ax, 0.0}, {1.0, 0.0})), x);
}

double Atan2(double y, double x) {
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

double Asin(double x) {
    const double ax = __builtin_fabs(x);
    if (!(ax <= 1.0)) return (x - x) / (x - x);  // nan, also for nan
    if (ax < 0x1p-27) return x;
    if (ax == 1.0) return maths::WithSignOf(maths::kHalfPi.hi, x);
    const Double2 angle = ax <= 0.5 ? maths::AsinToHalf({ax, 0.0}) : maths::Subtract(maths::kHalfPi, maths::Twice(maths::HalfAcos(ax)));
    return maths::WithSignOf(Round(angle), x);
}

double Acos(double x) {
    const double ax = __builtin_fabs(x);
    if (!(ax <= 1.0)) return (x - x) / (x - x);
    if (x == 1.0) return 0.0;
    if (x == -1.0) return Round(maths::kPi);
    if (ax <= 0.5) {
        const Double2 asin = maths::AsinToHalf({ax, 0.0});
        return Round(x < 0 ? maths::Add(maths::kHalfPi, asin) : maths::Subtract(maths::kHalfPi, asin));
    }
    const Double2 twice = maths::Twice(maths::HalfAcos(ax));
    return Round(x < 0 ? maths::Subtract(maths::kPi, twice) : twice);
}

}  // namespace reference

// ExpAndLog
namespace maths {
namespace {

constexpr double kInfinity = __builtin_inf();
constexpr double kNan = __builtin_nan("");

// Where exp overflows, and where it rounds to zero.
constexpr double kExpOverflow = 0x1.62e42fefa39efp+9;     // ln(2^1024), rounded down
constexpr double kExpUnderflow = -0x1.74910d52d3052p+9;  // ln(2^-1075), rounded up

struct Scaled {
    Double2 m;  // in [0.7, 1.5)
    int exponent;
};

// e^x for |x.hi| <= 746, as m * 2^exponent.
Scaled ExpOf(Double2 x) {
    constexpr double kRoundingShift = 0x1.8p52;
    const double k = (x.hi * kLog2eTimes128 + kRoundingShift) - kRoundingShift;
    const Double2 r = TwoSum(x.hi - k * kLn2Over128Part1, x.lo - k * kLn2Over128Part2);  // the first difference is exact
    const double h = r.hi;
    const double expLessOneAndH = h * h * (0.5 + h * (0x1.5555555555555p-3 + h * (0x1.5555555555555p-5 +
                                  h * (0x1.1111111111111p-7 + h * (0x1.6c16c16c16c17p-10 + h * 0x1.a01a01a01a01ap-13))))) +
                                  r.lo * (1.0 + h);
    const auto steps = std::int64_t(k);
    const Double2& t = kTwoToSteps[steps & 127];
    // t (1 + h + rest), its largest terms exactly.
    const Double2 th = TwoProduct(t.hi, h);
    const Double2 head = QuickTwoSum(t.hi, th.hi);
    const double tail = head.lo + th.lo + t.hi * expLessOneAndH + t.lo * (1.0 + h + expLessOneAndH);
    return {QuickTwoSum(head.hi, tail), int(steps >> 7)};
}

// log(1 + r) for |r.hi| <= 1/128.
Double2 LogOnePlusSmall(Double2 r) {
    const double h = r.hi;
    const Double2 square = TwoProduct(h, h);
    const double cubeOn = h * square.hi * (0x1.5555555555555p-2 - h * (0.25 - h * (0x1.999999999999ap-3 -
                          h * (0x1.5555555555555p-3 - h * (0x1.2492492492492p-3 - h * (0.125 -
                          h * (0x1.c71c71c71c71cp-4 - h * (0x1.999999999999ap-4 - h * (0x1.745d1745d1746p-4 -
                          h * 0x1.5555555555555p-4)))))))));
    const Double2 head = QuickTwoSum(h, -0.5 * square.hi);
    return QuickTwoSum(head.hi, head.lo - 0.5 * square.lo + cubeOn + r.lo * (1.0 - h));
}

// log x for finite x > 0.
Double2 LogOf(double x) {
    if (x > 1.0 - 0x1p-7 && x < 1.0 + 0x1p-7) return LogOnePlusSmall({x - 1.0, 0.0});  // exact difference
    int e = 0;
    if (x < 0x1p-1022) {
        x *= 0x1p54;
        e = -54;
    }
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(x);
    e += int(bits >> 52) - 1023;
    const double m = std::bit_cast<double>((bits & ((1ULL << 52) - 1)) | (1023ULL << 52));
    const LogEntry& entry = kLogOfReciprocals[(bits >> 45) & 127];
    const Double2 mc = TwoProduct(m, entry.reciprocal);
    const Double2 small = LogOnePlusSmall(TwoSum(mc.hi - 1.0, mc.lo));  // the difference is exact
    const Double2 scale = TwoSum(e * kLn2Part1, entry.minusLog.hi);      // e * part is exact
    const Double2 sum = TwoSum(scale.hi, small.hi);
    return QuickTwoSum(sum.hi, sum.lo + scale.lo + e * kLn2Part2 + entry.minusLog.lo + small.lo);
}

double Finish(Scaled s) {
    if (s.exponent >= -1022) return Scale(Round(s.m), s.exponent);
    // Below the normal numbers the grid of doubles is coarser than the pair's head: the pair is
    // rounded to it at once (rounding to 53 bits first could round twice the wrong way).
    const double grid = PowerOfTwo(-1074 - s.exponent);
    const double shift = 0x1.8p52 * grid;
    double onGrid = (s.m.hi + shift) - shift;
    const double rest = (s.m.hi - onGrid) + s.m.lo;
    if (rest > 0.5 * grid) onGrid += grid;
    if (rest < -0.5 * grid) onGrid -= grid;
    return Scale(onGrid, s.exponent);  // exact
}

bool IsOddInteger(double y) {
    if (__builtin_fabs(y) >= 0x1p53) return false;  // every double from here on is even
    const auto whole = std::int64_t(y);
    return double(whole) == y && (whole & 1) != 0;
}

bool IsInteger(double y) {
    return __builtin_fabs(y) >= 0x1p52 || double(std::int64_t(y)) == y;
}

// pow's answers where x or y is 0, infinite or nan, or x is negative; false where none applies.
bool SpecialPower(double x, double y, double& result) {
    const double ax = __builtin_fabs(x), ay = __builtin_fabs(y);
    if (y == 0.0 || x == 1.0) {
        result = 1.0;
    } else if (x != x || y != y) {
        result = x + y;
    } else if (ay == kInfinity) {
        result = ax == 1.0 ? 1.0 : ((ax < 1.0) == (y < 0) ? kInfinity : 0.0);
    } else if (x == 0.0 || ax == kInfinity) {
        const bool large = (x == 0.0) == (y < 0);
        const double magnitude = large ? kInfinity : 0.0;
        result = __builtin_signbit(x) && IsOddInteger(y) ? -magnitude : magnitude;
    } else if (x < 0 && !IsInteger(y)) {
        result = kNan;
    } else {
        return false;
    }
    return true;
}

}  // namespace
}  // namespace maths

namespace reference {

double Exp(double x) {
    if (x != x) return x + x;
    if (x > maths::kExpOverflow) return maths::kInfinity;
    if (x < maths::kExpUnderflow) return 0.0;
    if (__builtin_fabs(x) < 0x1p-54) return 1.0 + x;
    return maths::Finish(maths::ExpOf({x, 0.0}));
}

double Log(double x) {
    if (x != x) return x + x;
    if (x < 0) return maths::kNan;
    if (x == 0.0) return -maths::kInfinity;
    if (x == maths::kInfinity) return x;
    return maths::Round(maths::LogOf(x));
}

double Log1p(double x) {
    if (x != x) return x + x;
    if (x < -1.0) return maths::kNan;
    if (x == -1.0) return -maths::kInfinity;
    if (x == maths::kInfinity) return x;
    if (__builtin_fabs(x) < 0x1p-54) return x;
    // 1 + x exactly as a pair; the pair's small part d = lo / hi adds log(1 + d), all of whose
    // first two terms count where x is near 2^-52.
    const maths::Double2 onePlus = maths::TwoSum(1.0, x);
    const maths::Double2 log = maths::LogOf(onePlus.hi);
    const maths::Double2 d = maths::Divide({onePlus.lo, 0.0}, {onePlus.hi, 0.0});
    const maths::Double2 sum = maths::TwoSum(log.hi, d.hi);
    return sum.hi + (sum.lo + log.lo + d.lo - 0.5 * d.hi * d.hi);
}

double Pow(double x, double y) {
    double special;
    if (maths::SpecialPower(x, y, special)) return special;
    const bool negative = x < 0 && maths::IsOddInteger(y);
    const maths::Double2 log = maths::LogOf(__builtin_fabs(x));
    const double head = y * log.hi;
    double magnitude;
    if (head > maths::kExpOverflow + 1.0) {
        magnitude = maths::kInfinity;
    } else if (head < maths::kExpUnderflow - 1.0) {
        magnitude = 0.0;
    } else {
        const maths::Double2 product = maths::TwoProduct(y, log.hi);
        const maths::Double2 z = maths::QuickTwoSum(product.hi, product.lo + y * log.lo);
        magnitude = z.hi > maths::kExpOverflow ? maths::kInfinity
                    : z.hi < maths::kExpUnderflow ? 0.0 : maths::Finish(maths::ExpOf(z));
    }
    return negative ? -magnitude : magnitude;
}

}  // namespace reference

// Hypot
double reference::Hypot(double x, double y) {
    double big = __builtin_fabs(x), small = __builtin_fabs(y);
    constexpr double kInfinity = __builtin_inf();
    if (big == kInfinity || small == kInfinity) return kInfinity;  // even beside a nan
    if (big != big || small != small) return x + y;
    if (big < small) {
        const double swap = big;
        big = small;
        small = swap;
    }
    if (small == 0.0) return big;
    const int e = maths::Exponent(big);
    if (e - maths::Exponent(small) > 60) return big + small;  // the square of small is lost in big's
    double b = big, s = small;
    const int shift = maths::ScaleNearOne(b, s);
    const maths::Double2 bb = maths::TwoProduct(b, b), ss = maths::TwoProduct(s, s);
    const maths::Double2 head = maths::TwoSum(bb.hi, ss.hi);
    const maths::Double2 sum = maths::QuickTwoSum(head.hi, head.lo + bb.lo + ss.lo);
    const double root = maths::Round(maths::SquareRoot(sum));
    return maths::Scale(root, shift);
}

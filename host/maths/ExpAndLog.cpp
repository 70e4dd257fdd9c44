// exp, log, log1p and pow under their C names (see Trigonometry.cpp for why). exp splits its
// argument as k ln2/128 + r and takes 2^(k/128) from a table; log takes the mantissa m times a
// table's c near 1/m. Both carry their result as a pair of doubles, which pow chains together.
#include <bit>
#include <cstdint>

#include "maths/DoubleDouble.h"
#include "maths/Tables.h"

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

extern "C" {

double exp(double x) {
    if (x != x) return x + x;
    if (x > maths::kExpOverflow) return maths::kInfinity;
    if (x < maths::kExpUnderflow) return 0.0;
    if (__builtin_fabs(x) < 0x1p-54) return 1.0 + x;
    return maths::Finish(maths::ExpOf({x, 0.0}));
}

double log(double x) {
    if (x != x) return x + x;
    if (x < 0) return maths::kNan;
    if (x == 0.0) return -maths::kInfinity;
    if (x == maths::kInfinity) return x;
    return maths::Round(maths::LogOf(x));
}

double log1p(double x) {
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

double pow(double x, double y) {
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

}  // extern "C"

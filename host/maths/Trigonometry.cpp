// sin, cos, sincos and tan under their C names, so that every part of the process (the program,
// this library and the modules it loads) gets the same bits on every processor. The argument is
// brought into [-pi/4, pi/4] as a pair of doubles, then split as j/64 + t: the table holds sin
// and cos of j/64, short series give those of t. A cheaper evaluation comes first; where its
// error bound leaves the rounding in doubt (about one call in 700) the careful one decides, so
// the bits are those of the careful one everywhere.
#include <bit>
#include <cstdint>

#include "maths/DoubleDouble.h"
#include "maths/Tables.h"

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

// The fast evaluation: sin and cos of |r| <= pi/4 (plus a few ulps) as j/64 + t + lo, where the
// table's short heads make the product with t's short head exact; the rest is rounded in small
// terms, within 2^-63 of the result's size.
struct Near {
    const SinCos* at;
    const SinCosHeads* heads;
    Double2 t;  // head + rest
    double whole, sinLessT, cosLessOne, lo;
};

[[gnu::always_inline]] inline Near NearSixtyFourth(Double2 r) {
    constexpr double kRoundingShift = 0x1.8p52;
    const double shifted = r.hi * 64.0 + kRoundingShift;  // j in the last bits
    const int j = int(std::bit_cast<std::uint64_t>(shifted) & 63);
    const double t = r.hi - (shifted - kRoundingShift) * 0x1p-6;  // exact
    const double t2 = t * t;
    // The series to t^7 and t^6: the next terms are below 2^-70 of the result.
    const double sinLessT = t * t2 * (-0x1.5555555555555p-3 + t2 * (0x1.1111111111111p-7 + t2 * -0x1.a01a01a01a01ap-13));
    const double cosLessOne = t2 * (-0.5 + t2 * (0x1.5555555555555p-5 + t2 * -0x1.6c16c16c16c17p-10));
    return {&kSinCosOfSixtyFourths[j], &kSinCosHeadsOfSixtyFourths[j], SplitOff<27>(t), t, sinLessT, cosLessOne, r.lo};
}

[[gnu::always_inline]] inline Double2 SinNear(const Near& n) {
    const Double2& sa = n.at->sin;
    const Double2& ca = n.at->cos;
    const Double2 head = QuickTwoSum(sa.hi, n.heads->cos.head * n.t.hi);  // exact product; |sa| is the larger
    const double tail = head.lo + sa.lo + n.heads->cos.head * n.t.lo + (n.heads->cos.rest + ca.lo) * n.whole +
                        sa.hi * n.cosLessOne + ca.hi * n.sinLessT + n.lo * (ca.hi - sa.hi * n.whole);
    return QuickTwoSum(head.hi, tail);
}

[[gnu::always_inline]] inline Double2 CosNear(const Near& n) {
    const Double2& sa = n.at->sin;
    const Double2& ca = n.at->cos;
    const Double2 head = QuickTwoSum(ca.hi, -(n.heads->sin.head * n.t.hi));
    const double tail = head.lo + ca.lo - n.heads->sin.head * n.t.lo - (n.heads->sin.rest + sa.lo) * n.whole +
                        ca.hi * n.cosLessOne - sa.hi * n.sinLessT - n.lo * (sa.hi + ca.hi * n.whole);
    return QuickTwoSum(head.hi, tail);
}

[[gnu::always_inline]] inline Double2 FastSinOfReduced(Double2 r) { return SinNear(NearSixtyFourth(r)); }
[[gnu::always_inline]] inline Double2 FastCosOfReduced(Double2 r) { return CosNear(NearSixtyFourth(r)); }

constexpr double kFastError = 0x1p-63;  // measured: 2^-66

// sin(r + quarter pi/2) before its last rounding; cos is the sin a quarter turn on.
template <Double2 (*SinOf)(Double2), Double2 (*CosOf)(Double2)>
Double2 SinOfQuarters(const Reduced& red, int quarter) {
    const bool negative = red.r.hi < 0;
    const Double2 ar = negative ? Negate(red.r) : red.r;
    Double2 v;
    if (quarter & 1) {
        v = CosOf(ar);
    } else {
        v = SinOf(ar);
        if (negative) v = Negate(v);
    }
    return (quarter & 2) ? Negate(v) : v;
}

// The fast evaluation where it surely rounds the same, else the slow one.
double SinOfTurn(const Reduced& red, int quarter) {
    double result;
    if (RoundsSurely(SinOfQuarters<FastSinOfReduced, FastCosOfReduced>(red, quarter), kFastError, result)) return result;
    return Round(SinOfQuarters<SinOfReduced, CosOfReduced>(red, quarter));
}

// sin and cos together: one split, one pair of series.
void SinCosOf(const Reduced& red, double* s, double* c) {
    const bool negative = red.r.hi < 0;
    const Near n = NearSixtyFourth(negative ? Negate(red.r) : red.r);
    const Double2 sinR = negative ? Negate(SinNear(n)) : SinNear(n);
    const Double2 cosR = CosNear(n);
    // sin(r + quarter pi/2) and cos(r + quarter pi/2), quarter by quarter
    const Double2 turned[4][2] = {{sinR, cosR}, {cosR, Negate(sinR)}, {Negate(sinR), Negate(cosR)}, {Negate(cosR), sinR}};
    const Double2* pair = turned[red.quarter];
    if (!RoundsSurely(pair[0], kFastError, *s)) *s = Round(SinOfQuarters<SinOfReduced, CosOfReduced>(red, red.quarter));
    if (!RoundsSurely(pair[1], kFastError, *c)) *c = Round(SinOfQuarters<SinOfReduced, CosOfReduced>(red, red.quarter + 1));
}

bool IsTiny(double x) { return __builtin_fabs(x) < 0x1p-27; }  // sin x rounds to x, cos x to 1
bool IsFinite(double x) { return __builtin_fabs(x) <= 0x1.fffffffffffffp1023; }

}  // namespace
}  // namespace maths

using maths::Round;

extern "C" {

double sin(double x) {
    if (maths::IsTiny(x)) return x;
    if (!maths::IsFinite(x)) return x - x;
    const maths::Reduced red = maths::Reduce(x);
    return maths::SinOfTurn(red, red.quarter);
}

double cos(double x) {
    if (maths::IsTiny(x)) return 1.0;
    if (!maths::IsFinite(x)) return x - x;
    const maths::Reduced red = maths::Reduce(x);
    return maths::SinOfTurn(red, red.quarter + 1);
}

void sincos(double x, double* s, double* c) {
    if (maths::IsTiny(x)) {
        *s = x;
        *c = 1.0;
    } else if (!maths::IsFinite(x)) {
        *s = *c = x - x;
    } else {
        const maths::Reduced red = maths::Reduce(x);
        maths::SinCosOf(red, s, c);
    }
}

double tan(double x) {
    if (maths::IsTiny(x)) return x;
    if (!maths::IsFinite(x)) return x - x;
    const maths::Reduced red = maths::Reduce(x);
    using maths::SinOfReduced, maths::CosOfReduced;
    return Round(maths::Divide(maths::SinOfQuarters<SinOfReduced, CosOfReduced>(red, red.quarter),
                               maths::SinOfQuarters<SinOfReduced, CosOfReduced>(red, red.quarter + 1)));
}

}  // extern "C"

// A number carried as two doubles, hi + lo, and the few operations on such pairs the maths
// routines need. Everything is plain double arithmetic with one rounding per operation (the
// folder is built without contraction into fused multiply-adds), so every x86-64 and aarch64
// processor gets the same bits.
#pragma once

#include <bit>
#include <cstdint>

namespace maths {

struct Double2 {
    double hi;
    double lo;
};

// a + b exactly.
inline Double2 TwoSum(double a, double b) {
    const double s = a + b;
    const double bPart = s - a;
    return {s, (a - (s - bPart)) + (b - bPart)};
}

// a + b exactly, for |a| >= |b| (or a == 0).
inline Double2 QuickTwoSum(double a, double b) {
    const double s = a + b;
    return {s, b - (s - a)};
}

// a * b exactly, for |a|, |b| < 2^995 and products that do not underflow.
inline Double2 TwoProduct(double a, double b) {
    constexpr double kSplitter = 134217729.0;  // 2^27 + 1
    const double ca = kSplitter * a, cb = kSplitter * b;
    const double aHi = ca - (ca - a), bHi = cb - (cb - b);
    const double aLo = a - aHi, bLo = b - bHi;
    const double p = a * b;
    return {p, ((aHi * bHi - p) + aHi * bLo + aLo * bHi) + aLo * bLo};
}

// a * b exactly as an unnormalised pair, for a short a (at most 26 significant bits).
inline Double2 ShortProduct(double a, double b) {
    constexpr double kSplitter = 134217729.0;  // 2^27 + 1
    const double cb = kSplitter * b;
    const double bHi = cb - (cb - b);
    return {a * bHi, a * (b - bHi)};
}

inline Double2 Negate(Double2 a) { return {-a.hi, -a.lo}; }

// a + b for sums that do not cancel most of their digits.
inline Double2 Add(Double2 a, Double2 b) {
    const Double2 s = TwoSum(a.hi, b.hi);
    return QuickTwoSum(s.hi, s.lo + a.lo + b.lo);
}

// One division: the quotient's head from the reciprocal, then the remainder that head leaves.
inline Double2 Divide(Double2 a, Double2 b) {
    const double reciprocal = 1.0 / b.hi;
    const double q = a.hi * reciprocal;
    const Double2 back = TwoProduct(q, b.hi);
    return QuickTwoSum(q, (((a.hi - back.hi) - back.lo) + a.lo - q * b.lo) * reciprocal);
}

inline Double2 SquareRoot(Double2 a) {
    const double s = __builtin_sqrt(a.hi);
    const Double2 square = TwoProduct(s, s);
    return QuickTwoSum(s, (((a.hi - square.hi) - square.lo) + a.lo) / (s + s));
}

inline double Round(Double2 a) { return a.hi + a.lo; }

// Whether every number within |a| relativeError of a rounds to the same double, which goes into
// result: then a's last bits cannot change it, and it is the true value correctly rounded
// wherever a's error is within that bound.
inline bool RoundsSurely(Double2 a, double relativeError, double& result) {
    const double bound = __builtin_fabs(a.hi) * relativeError;
    result = a.hi + (a.lo + bound);
    return result == a.hi + (a.lo - bound);
}

// x as head + rest exactly, the head of at most 53 - bits bits (for |x| < 2^995).
template <int bits>
inline Double2 SplitOff(double x) {
    constexpr double kSplitter = double((1ULL << bits) + 1);
    const double c = kSplitter * x;
    const double head = c - (c - x);
    return {head, x - head};
}

// 2^e for -1022 <= e <= 1023.
inline double PowerOfTwo(int e) { return std::bit_cast<double>(std::uint64_t(e + 1023) << 52); }

// v * 2^e with one rounding where the result is a normal number (two below that).
inline double Scale(double v, int e) {
    if (e > 1023) return v * PowerOfTwo(1023) * PowerOfTwo(e - 1023);
    if (e < -1022) return v * PowerOfTwo(e + 1000) * PowerOfTwo(-1000);
    return v * PowerOfTwo(e);
}

// The exponent of a finite, nonzero x: x = m * 2^e with 1 <= |m| < 2.
inline int Exponent(double x) {
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(x) & 0x7fffffffffffffffULL;
    if (bits >= (1ULL << 52)) return int(bits >> 52) - 1023;
    return std::bit_width(bits) - 1075;  // subnormal
}

// Brings a and b near 1 by the same power of two, 2^-e, where a is the larger (finite, nonzero);
// returns e. The largest and smallest numbers take two steps, so that each factor is normal.
inline int ScaleNearOne(double& a, double& b) {
    const int e = Exponent(a);
    const double first = e > 1000 ? 0x1p-600 : e < -1000 ? 0x1p600 : 1.0;
    const int rest = e > 1000 ? e - 600 : e < -1000 ? e + 600 : e;
    a = a * first * PowerOfTwo(-rest);
    b = b * first * PowerOfTwo(-rest);
    return e;
}

}  // namespace maths

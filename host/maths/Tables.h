// The constants and tables the maths routines share, computed to far more digits than a double
// holds and split into pairs (scripts/make_maths_tables.py writes Tables.cpp).
#pragma once

#include <cstdint>

#include "maths/DoubleDouble.h"

namespace maths {

extern const Double2 kPi;
extern const Double2 kHalfPi;
extern const Double2 kQuarterPi;
extern const Double2 kThreeQuarterPi;
extern const Double2 kLn2;
extern const double kTwoOverPi;
// pi/2 and ln 2 as sums of parts short enough that a small integer times a part is exact.
extern const double kHalfPiPart1, kHalfPiPart2, kHalfPiPart3, kHalfPiPart4;
extern const double kLn2Part1, kLn2Part2;
extern const double kLn2Over128Part1, kLn2Over128Part2;
extern const double kLog2eTimes128;

struct SinCos {
    Double2 sin;
    Double2 cos;
};
constexpr int kSinCosEntries = 51;
extern const SinCos kSinCosOfSixtyFourths[kSinCosEntries];  // at j/64

// The heads of those sines and cosines as a short head (26 bits) and the rest, so that a product
// with a number of 27 bits is exact without splitting at run time.
struct ShortHead {
    double head;
    double rest;
};
struct SinCosHeads {
    ShortHead sin;
    ShortHead cos;
};
extern const SinCosHeads kSinCosHeadsOfSixtyFourths[kSinCosEntries];

constexpr int kAtanEntries = 65;
extern const Double2 kAtanOfSixtyFourths[kAtanEntries];  // at j/64, 0 <= j <= 64

// asin(j/64 + d) = value + slope d + higher[0] d^2 + ... + higher[10] d^12, for |d| <= 1/128.
struct AsinSeries {
    Double2 value;
    Double2 slope;
    double higher[11];
};
constexpr int kAsinEntries = 33;
extern const AsinSeries kAsinAboutSixtyFourths[kAsinEntries];
extern const ShortHead kAsinSlopeHeads[kAsinEntries];  // of each slope's head

// For mantissas m in [1 + i/128, 1 + (i+1)/128): c near 1/m, and -log c.
struct LogEntry {
    double reciprocal;
    Double2 minusLog;
};
constexpr int kLogEntries = 128;
extern const LogEntry kLogOfReciprocals[kLogEntries];

constexpr int kExpEntries = 128;
extern const Double2 kTwoToSteps[kExpEntries];  // 2^(j/128)

// 2/pi's bits after the point, 64 to a word, most significant first.
constexpr int kTwoOverPiWords = 20;
extern const std::uint64_t kTwoOverPiBits[kTwoOverPiWords];

}  // namespace maths

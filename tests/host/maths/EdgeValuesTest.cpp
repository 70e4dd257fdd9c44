// The process's maths functions at zeros, infinities, nans, subnormals and the edges of their
// domains, bit for bit (the sign of a zero counts; any nan is a nan).
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "CallByName.h"

namespace {

// Serve both as arguments and as expected answers; a nan answer matches any nan result, whatever
// its sign or payload.
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
// Most small-argument cases expect it back unchanged (sin, tan, asin, atan, log1p, and hypot
// beside 0.0), and cos of it is expected to be exactly 1.0.
constexpr double kTiny = 0x0.0000000000001p-1022;  // the smallest subnormal
// Written in hex so that each expected angle is one exact double, as a bit-for-bit comparison
// needs; kThreeQuarterPi is atan2's answer for y = infinity, x = -infinity.
constexpr double kPi = 0x1.921fb54442d18p+1;
constexpr double kHalfPi = 0x1.921fb54442d18p+0;
constexpr double kQuarterPi = 0x1.921fb54442d18p-1;
constexpr double kThreeQuarterPi = 0x1.2d97c7f3321d2p+1;

// One call and its exact answer; one-argument functions get y = 0, which CallByName does not pass
// on to them.
struct Case {
    const char* function;
    double x, y;
    double expected;
};

const Case kCases[] = {
    {"sin", 0.0, 0, 0.0}, {"sin", -0.0, 0, -0.0}, {"sin", kInf, 0, kNan}, {"sin", -kInf, 0, kNan},
    {"sin", kNan, 0, kNan}, {"sin", kTiny, 0, kTiny}, {"sin", -1e-300, 0, -1e-300},
    {"cos", 0.0, 0, 1.0}, {"cos", -0.0, 0, 1.0}, {"cos", kInf, 0, kNan}, {"cos", kNan, 0, kNan}, {"cos", kTiny, 0, 1.0},
    {"tan", -0.0, 0, -0.0}, {"tan", kInf, 0, kNan}, {"tan", kTiny, 0, kTiny},
    {"asin", -0.0, 0, -0.0}, {"asin", 1.0, 0, kHalfPi}, {"asin", -1.0, 0, -kHalfPi}, {"asin", 1.0 + 0x1p-52, 0, kNan},
    {"asin", -kInf, 0, kNan}, {"asin", kNan, 0, kNan}, {"asin", kTiny, 0, kTiny},
    {"acos", 1.0, 0, 0.0}, {"acos", -1.0, 0, kPi}, {"acos", 0.0, 0, kHalfPi}, {"acos", -0.0, 0, kHalfPi},
    {"acos", -1.0 - 0x1p-52, 0, kNan}, {"acos", kInf, 0, kNan}, {"acos", kNan, 0, kNan},
    {"atan", -0.0, 0, -0.0}, {"atan", kInf, 0, kHalfPi}, {"atan", -kInf, 0, -kHalfPi}, {"atan", kNan, 0, kNan},
    {"atan", kTiny, 0, kTiny}, {"atan", 1.0, 0, kQuarterPi},
    {"atan2", 0.0, 0.0, 0.0}, {"atan2", -0.0, 0.0, -0.0}, {"atan2", 0.0, -0.0, kPi}, {"atan2", -0.0, -0.0, -kPi},
    {"atan2", 0.0, -1.0, kPi}, {"atan2", -0.0, -1.0, -kPi}, {"atan2", 1.0, 0.0, kHalfPi}, {"atan2", -1.0, -0.0, -kHalfPi},
    {"atan2", kInf, kInf, kQuarterPi}, {"atan2", kInf, -kInf, kThreeQuarterPi}, {"atan2", -kInf, -kInf, -kThreeQuarterPi},
    {"atan2", kInf, 5.0, kHalfPi}, {"atan2", 1.0, kInf, 0.0}, {"atan2", -1.0, -kInf, -kPi}, {"atan2", kNan, 1.0, kNan},
    {"atan2", 1.0, kNan, kNan}, {"atan2", kTiny, 1e300, 0.0}, {"atan2", kTiny, kTiny, kQuarterPi},
    {"atan2", 1e300, kTiny, kHalfPi},
    {"exp", 0.0, 0, 1.0}, {"exp", -0.0, 0, 1.0}, {"exp", kInf, 0, kInf}, {"exp", -kInf, 0, 0.0}, {"exp", kNan, 0, kNan},
    {"exp", 710.0, 0, kInf}, {"exp", -746.0, 0, 0.0}, {"exp", 1.0, 0, 0x1.5bf0a8b145769p+1},
    {"log", 1.0, 0, 0.0}, {"log", 0.0, 0, -kInf}, {"log", -0.0, 0, -kInf}, {"log", -1.0, 0, kNan}, {"log", kInf, 0, kInf},
    {"log", -kInf, 0, kNan}, {"log", kNan, 0, kNan}, {"log", 0x1p-1074, 0, -0x1.74385446d71c3p+9},
    {"log1p", 0.0, 0, 0.0}, {"log1p", -0.0, 0, -0.0}, {"log1p", -1.0, 0, -kInf}, {"log1p", -1.5, 0, kNan},
    {"log1p", kInf, 0, kInf}, {"log1p", kNan, 0, kNan}, {"log1p", kTiny, 0, kTiny}, {"log1p", -kTiny, 0, -kTiny},
    {"pow", kNan, 0.0, 1.0}, {"pow", 1.0, kNan, 1.0}, {"pow", kNan, 1.0, kNan}, {"pow", 2.0, kNan, kNan},
    {"pow", -1.0, kInf, 1.0}, {"pow", -1.0, -kInf, 1.0}, {"pow", 0.5, kInf, 0.0}, {"pow", 0.5, -kInf, kInf},
    {"pow", 2.0, kInf, kInf}, {"pow", 2.0, -kInf, 0.0}, {"pow", 0.0, -1.0, kInf}, {"pow", -0.0, -1.0, -kInf},
    {"pow", -0.0, -2.0, kInf}, {"pow", -0.0, 3.0, -0.0}, {"pow", -0.0, 2.0, 0.0}, {"pow", 0.0, 0.5, 0.0},
    {"pow", -kInf, 3.0, -kInf}, {"pow", -kInf, 2.0, kInf}, {"pow", -kInf, -3.0, -0.0}, {"pow", -kInf, -2.0, 0.0},
    {"pow", kInf, -1.0, 0.0}, {"pow", kInf, 0.5, kInf}, {"pow", -2.0, 0.5, kNan}, {"pow", -2.0, 3.0, -8.0},
    {"pow", -2.0, 0x1p53, kInf}, {"pow", -0.5, 0x1p53 + 2.0, 0.0}, {"pow", 2.0, 1024.0, kInf},
    {"pow", -2.0, 1025.0, -kInf}, {"pow", 2.0, -1075.0, 0.0}, {"pow", 2.0, 0.5, 0x1.6a09e667f3bcdp+0},
    {"pow", 1e300, 1e300, kInf}, {"pow", 1e-300, 1e300, 0.0}, {"pow", 4.0, 0.5, 2.0}, {"pow", 10.0, 22.0, 1e22},
    {"hypot", kInf, kNan, kInf}, {"hypot", kNan, -kInf, kInf}, {"hypot", kNan, 1.0, kNan}, {"hypot", -3.0, 4.0, 5.0},
    {"hypot", 0.0, -0.0, 0.0}, {"hypot", -0.0, -0.0, 0.0}, {"hypot", 1e308, 1e308, 1.4142135623730951e+308},
    {"hypot", 0x1.fffffffffffffp+1023, 0x1.fffffffffffffp+1023, kInf}, {"hypot", kTiny, 0.0, kTiny},
    {"hypot", 1.0, 1e-20, 1.0},
};

// Runs every table entry and reports each mismatch without stopping at the first.
TEST(MathsEdgeValues, EachFunctionAnswersAsTheCLibraryDoesAtTheEdges) {
    for (const Case& c : kCases) {
        volatile double x = c.x, y = c.y;  // to be sure the call is made, not worked out in advance
        const double got = CallByName(c.function, x, y);
        // memcmp compares all eight bytes, so +0.0 and -0.0 differ, as sin(-0.0) must give -0.0;
        // nan answers are checked only with isnan because nan bits may vary.
        const bool same = std::isnan(c.expected) ? std::isnan(got) : std::memcmp(&got, &c.expected, sizeof got) == 0;
        // std::hexfloat takes effect before got, so got and the expected value print in hex, while
        // the arguments before it print in the default format.
        EXPECT_TRUE(same) << c.function << "(" << c.x << ", " << c.y << ") = " << std::hexfloat << got << ", not "
                          << c.expected;
    }
}

// sincos has no CallByName entry, so it is called directly; both outputs start at 0 so that an
// output left unwritten fails the check.
TEST(MathsEdgeValues, SincosOfNanAndInfinityIsNan) {
    for (const double x : {kNan, kInf, -kInf}) {
        double s = 0, c = 0;
        volatile double v = x;
        sincos(v, &s, &c);
        EXPECT_TRUE(std::isnan(s) && std::isnan(c)) << x;
    }
}

}  // namespace

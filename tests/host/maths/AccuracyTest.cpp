// The process's maths functions (the host's own) against long double and against true values:
// within half an ulp and a hair everywhere, the nearest double nearly always.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "CallByName.h"

namespace {

// |got - reference| in units in the last place of the double nearest the reference.
double UlpError(double got, long double reference) {
    const double nearest = static_cast<double>(reference);
    int exponent = 0;
    std::frexp(nearest, &exponent);
    const long double ulp = std::fabs(nearest) < 0x1p-1022 ? 0x1p-1074L : std::ldexp(1.0L, exponent - 53);
    return static_cast<double>(std::fabs(static_cast<long double>(got) - reference) / ulp);
}

struct Range {
    const char* name;
    double (*ours)(double, double);
    long double (*reference)(long double, long double);
    double from, to;          // the first argument
    double secondFrom, secondTo;  // the second, where there is one
    bool logarithmic;         // arguments spread evenly over their logarithms
};

#define ONE(f) [](double x, double) { return f(x); }, [](long double x, long double) { return f##l(x); }
#define TWO(f) [](double x, double y) { return f(x, y); }, [](long double x, long double y) { return f##l(x, y); }

const Range kRanges[] = {
    {"sin", ONE(sin), -10, 10, 0, 0, false},
    {"sin far out", ONE(sin), 1e6, 1e300, 0, 0, true},
    {"cos", ONE(cos), -10, 10, 0, 0, false},
    {"cos far out", ONE(cos), 1e6, 1e300, 0, 0, true},
    {"tan", ONE(tan), -10, 10, 0, 0, false},
    {"asin", ONE(asin), -1, 1, 0, 0, false},
    {"acos", ONE(acos), -1, 1, 0, 0, false},
    {"atan", ONE(atan), -50, 50, 0, 0, false},
    {"exp", ONE(exp), -745, 709, 0, 0, false},
    {"exp near 0", ONE(exp), -1, 1, 0, 0, false},
    {"log", ONE(log), 1e-320, 1e308, 0, 0, true},
    {"log near 1", ONE(log), 0.9, 1.1, 0, 0, false},
    {"log1p", ONE(log1p), -0.999, 100, 0, 0, false},
    {"log1p small", ONE(log1p), 1e-20, 1e-3, 0, 0, true},
    {"atan2", TWO(atan2), -10, 10, -10, 10, false},
    {"pow", TWO(pow), 0.01, 100, -5, 5, false},
    {"pow far", TWO(pow), 0.5, 2, -900, 900, false},
    {"hypot", TWO(hypot), -1e3, 1e3, -1e3, 1e3, false},
};

double Draw(std::mt19937_64& random, double from, double to, bool logarithmic) {
    if (!logarithmic) return std::uniform_real_distribution<double>(from, to)(random);
    return std::exp(std::uniform_real_distribution<double>(std::log(from), std::log(to))(random));
}

TEST(MathsAccuracy, EachFunctionIsWithinHalfAnUlpAndNearlyAlwaysTheNearestDouble) {
    constexpr int kDraws = 20000;
    for (const Range& range : kRanges) {
        SCOPED_TRACE(range.name);
        std::mt19937_64 random(7);
        double worst = 0;
        int notNearest = 0;
        for (int i = 0; i < kDraws; ++i) {
            const double x = Draw(random, range.from, range.to, range.logarithmic);
            const double y = Draw(random, range.secondFrom, range.secondTo, false);
            const double got = range.ours(x, y);
            const long double reference = range.reference(x, y);
            worst = std::max(worst, UlpError(got, reference));
            // Long double has 11 bits more: where it lands that close to a halfway point it
            // cannot tell the nearest double either.
            if (got != static_cast<double>(reference)) ++notNearest;
        }
        EXPECT_LT(worst, 0.502);
        EXPECT_LT(notNearest, kDraws / 500);
    }
}

// The true values rounded to the nearest double, worked out to 3000 bits: arguments whose
// reduction or scaling is hard, results at the ends of the range of doubles.
struct Hard {
    const char* function;
    double x, y;
    double expected;
};

const Hard kHardCases[] = {
    {"sin", 0x1.0f0cf064dd592p+73, 0, -0x1.b453ab76bf397p-1},
    {"cos", 0x1.0f0cf064dd592p+73, 0, 0x1.0be2cef01c8f4p-1},
    {"sin", 0x1.fffffffffffffp+1023, 0, 0x1.452fc98b34e97p-8},
    {"cos", 0x1.fffffffffffffp+1023, 0, -0x1.fffe62ecfab75p-1},
    {"tan", 0x1.921fb54442d18p+0, 0, 0x1.d02967c31cdb5p+53},
    {"sin", 0x1.6ac5b262ca1ffp+849, 0, 0x1.0000000000000p+0},
    {"cos", 0x1.6ac5b262ca1ffp+849, 0, -0x1.14ae72e6ba22fp-61},
    {"sin", 0x1.e848000000000p+19, 0, -0x1.6664b2568d867p-2},
    {"tan", 0x1.7e43c8800759cp+996, 0, 0x1.6be411f37ac77p+0},
    {"exp", 0x1.62e3d70a3d70ap+9, 0, 0x1.fe9ce5c4c52b4p+1023},
    {"exp", -0x1.748cccccccccdp+9, 0, 0x0.0000000000001p-1022},
    {"exp", -0x1.7200000000000p+9, 0, 0x0.0000000000055p-1022},
    {"log", 0x0.0000000000001p-1022, 0, -0x1.74385446d71c3p+9},
    {"log", 0x1.fffffffffffffp+1023, 0, 0x1.62e42fefa39efp+9},
    {"log", 0x1.fffffffffffffp-1, 0, -0x1.0000000000000p-53},
    {"log1p", -0x1.0000000000000p-1, 0, -0x1.62e42fefa39efp-1},
    {"log1p", 0x1.c000000000000p-52, 0, 0x1.bfffffffffffep-52},
    {"pow", 0x1.0000000000000p+1, -0x1.0c80000000000p+10, 0x0.0000000000001p-1022},
    {"pow", 0x1.4000000000000p+3, 0x1.3400000000000p+8, 0x1.1ccf385ebc8a0p+1023},
    {"pow", -0x1.4000000000000p+1, 0x1.8000000000000p+1, -0x1.f400000000000p+3},
    {"pow", 0x1.0000000000000p-1, 0x1.0ca0000000000p+10, 0x0.0000000000001p-1022},
    {"atan", 0x1.2a05f20000000p+33, 0, 0x1.921fb543d4de0p+0},
    {"atan2", 0x1.56e1fc2f8f359p-997, -0x1.7e43c8800759cp+996, 0x1.921fb54442d18p+1},
    {"atan2", -0x1.8000000000000p+1, -0x1.0000000000000p+2, -0x1.3fc176b7a8560p+1},
    {"asin", 0x1.fffffffffffffp-1, 0, 0x1.921fb50442d18p+0},
    {"acos", -0x1.fffffffffffffp-1, 0, 0x1.921fb52442d18p+1},
    {"acos", 0x1.70ef54646d497p-57, 0, 0x1.921fb54442d18p+0},
    {"hypot", 0x1.0000000000000p+1023, 0x1.0000000000000p+1023, 0x1.6a09e667f3bcdp+1023},
    {"hypot", 0x0.0000000000003p-1022, 0x0.0000000000004p-1022, 0x0.0000000000005p-1022},
    {"hypot", 0x0.012688b70e62bp-1022, 0x0.001d74124e3d1p-1022, 0x0.012800c7e35b3p-1022},
};

TEST(MathsAccuracy, HardArgumentsGetTheNearestDouble) {
    for (const Hard& c : kHardCases) {
        // volatile: the compiler would work these out itself, to the last bit, and skip the call
        volatile double x = c.x, y = c.y;
        EXPECT_EQ(CallByName(c.function, x, y), c.expected) << c.function << "(" << std::hexfloat << c.x << ", " << c.y << ")";
    }
}

TEST(MathsAccuracy, SincosGivesSinAndCos) {
    std::mt19937_64 random(3);
    for (int i = 0; i < 1000; ++i) {
        const double x = Draw(random, -1e3, 1e3, false);
        double s = 0, c = 0;
        sincos(x, &s, &c);
        EXPECT_EQ(s, std::sin(x));
        EXPECT_EQ(c, std::cos(x));
    }
}

}  // namespace

// The process's maths functions (the host's own) against their earlier, slower versions kept in
// ReferenceMaths.cpp, over random arguments in each function's usual and hard ranges: any
// difference in the bits is a change a networked game or a saved replay would see.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "ReferenceMaths.h"

namespace same_bits {

// f(x) or f(x, y) into out[0], and sincos's cosine into out[1].
using Call = void (*)(double x, double y, double out[2]);

// One named slice of argument space for one function, pairing the process's call with the
// reference one so Differences can run both on the same draws.
struct Range {
    const char* name;
    // Both have the same signature; one-output functions write only out[0], and out[1] stays at
    // the zero Differences starts it with.
    Call ours, reference;
    double from, to;
    // One-argument ranges give 0 and 0 here; a y is still drawn for them and passed to calls that
    // ignore it.
    double secondFrom, secondTo;  // the second argument, where there is one
    // Draw then takes exp of a uniform draw between log(from) and log(to), so each decade gets an
    // equal share: 1e-9 to 1 gives each of nine decades about a ninth of the draws.
    bool logarithmic;             // both spread evenly over their logarithms
    // Only a logarithmic draw reads this; the three ranges passing false keep every x and y
    // positive.
    bool eitherSign = true;       // of a logarithmic spread
};

// Expands to two captureless lambdas separated by a comma, filling ours then reference in the
// Range's aggregate initialiser; each converts to Call, and its double parameter selects the
// double overload of the std function.
#define SAME_BITS_ONE(f, F) [](double x, double, double out[2]) { out[0] = f(x); }, \
                            [](double x, double, double out[2]) { out[0] = reference::F(x); }
#define SAME_BITS_TWO(f, F) [](double x, double y, double out[2]) { out[0] = f(x, y); }, \
                            [](double x, double y, double out[2]) { out[0] = reference::F(x, y); }

// Built once, on first call, as a function-local static and handed out by reference thereafter.
inline const std::vector<Range>& Ranges() {
    static const std::vector<Range> ranges = {
        {"sin", SAME_BITS_ONE(std::sin, Sin), -10, 10, 0, 0, false},
        {"sin near 0", SAME_BITS_ONE(std::sin, Sin), 1e-9, 1, 0, 0, true},
        {"sin far", SAME_BITS_ONE(std::sin, Sin), 10, 1e22, 0, 0, true},
        {"cos", SAME_BITS_ONE(std::cos, Cos), -10, 10, 0, 0, false},
        {"cos near 0", SAME_BITS_ONE(std::cos, Cos), 1e-9, 1, 0, 0, true},
        {"cos far", SAME_BITS_ONE(std::cos, Cos), 10, 1e22, 0, 0, true},
        {"sincos", [](double x, double, double out[2]) { sincos(x, &out[0], &out[1]); },
         [](double x, double, double out[2]) { reference::Sincos(x, &out[0], &out[1]); }, -1e3, 1e3, 0, 0, false},
        {"sincos wide", [](double x, double, double out[2]) { sincos(x, &out[0], &out[1]); },
         [](double x, double, double out[2]) { reference::Sincos(x, &out[0], &out[1]); }, 1e-9, 1e9, 0, 0, true},
        {"tan", SAME_BITS_ONE(std::tan, Tan), -10, 10, 0, 0, false},
        {"tan wide", SAME_BITS_ONE(std::tan, Tan), 1e-9, 1e9, 0, 0, true},
        {"asin", SAME_BITS_ONE(std::asin, Asin), -1, 1, 0, 0, false},
        {"asin near 0", SAME_BITS_ONE(std::asin, Asin), 1e-9, 1, 0, 0, true},
        {"asin near 1", SAME_BITS_ONE(std::asin, Asin), 1 - 1e-6, 1, 0, 0, false},
        {"acos", SAME_BITS_ONE(std::acos, Acos), -1, 1, 0, 0, false},
        {"acos near 0", SAME_BITS_ONE(std::acos, Acos), 1e-9, 1, 0, 0, true},
        {"acos near -1", SAME_BITS_ONE(std::acos, Acos), -1, -1 + 1e-6, 0, 0, false},
        {"atan", SAME_BITS_ONE(std::atan, Atan), -10, 10, 0, 0, false},
        {"atan wide", SAME_BITS_ONE(std::atan, Atan), 1e-9, 1e18, 0, 0, true},
        {"atan2", SAME_BITS_TWO(std::atan2, Atan2), -1e3, 1e3, -1e3, 1e3, false},
        {"atan2 wide", SAME_BITS_TWO(std::atan2, Atan2), 1e-200, 1e200, 1e-200, 1e200, true},
        {"exp", SAME_BITS_ONE(std::exp, Exp), -20, 20, 0, 0, false},
        {"exp whole range", SAME_BITS_ONE(std::exp, Exp), -745.2, 709.8, 0, 0, false},
        {"exp near 0", SAME_BITS_ONE(std::exp, Exp), 1e-18, 1e-2, 0, 0, true},
        {"exp subnormal", SAME_BITS_ONE(std::exp, Exp), -745.2, -707, 0, 0, false},
        {"log", SAME_BITS_ONE(std::log, Log), 1e-3, 1e4, 0, 0, false},
        {"log wide", SAME_BITS_ONE(std::log, Log), 1e-320, 1e308, 0, 0, true, false},
        {"log near 1", SAME_BITS_ONE(std::log, Log), 0.99, 1.01, 0, 0, false},
        {"log1p", SAME_BITS_ONE(std::log1p, Log1p), -0.5, 10, 0, 0, false},
        {"log1p wide", SAME_BITS_ONE(std::log1p, Log1p), 1e-20, 1e300, 0, 0, true, false},
        {"log1p small", SAME_BITS_ONE(std::log1p, Log1p), 1e-20, 1, 0, 0, true},
        {"pow", SAME_BITS_TWO(std::pow, Pow), 0.01, 100, -3, 3, false},
        {"pow far", SAME_BITS_TWO(std::pow, Pow), 0.5, 2, -900, 900, false},
        {"pow wide", SAME_BITS_TWO(std::pow, Pow), 1e-30, 1e30, 1e-3, 30, true, false},
        {"hypot", SAME_BITS_TWO(std::hypot, Hypot), -1e3, 1e3, -1e3, 1e3, false},
        {"hypot wide", SAME_BITS_TWO(std::hypot, Hypot), 1e-300, 1e300, 1e-300, 1e300, true},
    };
    return ranges;
}

#undef SAME_BITS_ONE
#undef SAME_BITS_TWO

inline double Draw(std::mt19937_64& random, double from, double to, const Range& range) {
    if (!range.logarithmic) return std::uniform_real_distribution<double>(from, to)(random);
    const double magnitude = std::exp(std::uniform_real_distribution<double>(std::log(from), std::log(to))(random));
    // eitherSign is tested first, so a random bit is taken for the sign only when it is true;
    // ranges passing false consume one fewer number per draw.
    return range.eitherSign && (random() & 1) != 0 ? -magnitude : magnitude;
}

// The arguments of one mismatch and both full outputs, for printing.
struct Difference {
    double x, y;
    double ours[2], reference[2];
};

// The arguments, of `count` drawn, on which ours and the reference differ in any bit.
inline std::vector<Difference> Differences(const Range& range, long count, std::uint64_t seed) {
    // A fixed seed replays the same arguments for the same range and count on every run.
    std::mt19937_64 random(seed);
    std::vector<Difference> found;
    for (long i = 0; i < count; ++i) {
        // Zero-initialised so both out[1] slots match for one-output functions.
        Difference d{};
        d.x = Draw(random, range.from, range.to, range);
        d.y = Draw(random, range.secondFrom, range.secondTo, range);
        range.ours(d.x, d.y, d.ours);
        range.reference(d.x, d.y, d.reference);
        // Compares both outputs, 16 bytes in all: unlike the edge-value test, nans with different
        // bits and zeros of different sign count as differences here.
        if (std::memcmp(d.ours, d.reference, sizeof d.ours) != 0) found.push_back(d);
    }
    // Empty when every draw matched; what to do with any found is left to the caller.
    return found;
}

}  // namespace same_bits

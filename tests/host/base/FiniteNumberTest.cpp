// The number every reader of the host takes: which words are numbers, and what each means.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "base/FiniteNumber.h"

namespace {

using host::NumberProblem;
using host::ParseFiniteNumber;

// Sentinel written into the output before each call, so a refused word can be seen to leave the
// output exactly as it was.
constexpr double kUntouched = 12345.5;

// Compares bit patterns rather than using ==, so -0.0 is told apart from 0.0 and a denormal has to
// match exactly.
bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(FiniteNumber, WordsAndWhatTheyRead) {
    struct Case {
        std::string_view text;
        NumberProblem problem;
        double value;  // kUntouched where refused
    };
    // denorm_min is about 4.94e-324, so "4e-324" rounds up to it, while "2e-324" lies below half
    // of it, would round to zero, and is expected as OutOfRange.
    const double smallestDenormal = std::numeric_limits<double>::denorm_min();
    // Exact zeros such as "0e99999" are accepted, but a nonzero word that would read as zero or
    // infinity is OutOfRange; "1e400x" shows the range problem reported ahead of the trailing
    // letter.
    const Case cases[] = {
        {"0", NumberProblem::None, 0},
        {"-12", NumberProblem::None, -12},
        {"+12", NumberProblem::None, 12},
        {"+.5", NumberProblem::None, 0.5},
        {"5.", NumberProblem::None, 5},
        {"-0", NumberProblem::None, -0.0},
        {"00012", NumberProblem::None, 12},
        {"1E3", NumberProblem::None, 1000},
        {"1.5e-3", NumberProblem::None, 0.0015},
        {"+1e+3", NumberProblem::None, 1000},
        {"0e99999", NumberProblem::None, 0},
        {"0.1000000000000000055511151231257827", NumberProblem::None, 0.1},
        {"1.7976931348623157e308", NumberProblem::None, std::numeric_limits<double>::max()},
        {"4e-324", NumberProblem::None, smallestDenormal},
        {"1e-320", NumberProblem::None, 1e-320},
        // Not numbers: the whole word must be one, in decimal.
        {"", NumberProblem::NotANumber, kUntouched},
        {std::string_view(), NumberProblem::NotANumber, kUntouched},
        {"+", NumberProblem::NotANumber, kUntouched},
        {"-", NumberProblem::NotANumber, kUntouched},
        {".", NumberProblem::NotANumber, kUntouched},
        {"e5", NumberProblem::NotANumber, kUntouched},
        {"1e", NumberProblem::NotANumber, kUntouched},
        {" 5", NumberProblem::NotANumber, kUntouched},
        {"5 ", NumberProblem::NotANumber, kUntouched},
        {"\t5", NumberProblem::NotANumber, kUntouched},
        {"5\n", NumberProblem::NotANumber, kUntouched},
        {"0x10", NumberProblem::NotANumber, kUntouched},
        {"0x1p3", NumberProblem::NotANumber, kUntouched},
        {"5abc", NumberProblem::NotANumber, kUntouched},
        {"1,5", NumberProblem::NotANumber, kUntouched},
        {"1_000", NumberProblem::NotANumber, kUntouched},
        {"1.2.3", NumberProblem::NotANumber, kUntouched},
        {"+-1", NumberProblem::NotANumber, kUntouched},
        {"++1", NumberProblem::NotANumber, kUntouched},
        {"-+1", NumberProblem::NotANumber, kUntouched},
        {"--1", NumberProblem::NotANumber, kUntouched},
        {std::string_view("5\0", 2), NumberProblem::NotANumber, kUntouched},
        // Numbers, but not finite ones.
        {"nan", NumberProblem::NotANumber, kUntouched},
        {"NaN", NumberProblem::NotANumber, kUntouched},
        {"nan(1)", NumberProblem::NotANumber, kUntouched},
        {"inf", NumberProblem::NotANumber, kUntouched},
        {"-Infinity", NumberProblem::NotANumber, kUntouched},
        {"+inf", NumberProblem::NotANumber, kUntouched},
        // Beyond a double, at either end.
        {"1e400", NumberProblem::OutOfRange, kUntouched},
        {"-1e400", NumberProblem::OutOfRange, kUntouched},
        {"+1e400", NumberProblem::OutOfRange, kUntouched},
        {"1.7976931348623159e308", NumberProblem::OutOfRange, kUntouched},
        {"1e-400", NumberProblem::OutOfRange, kUntouched},
        {"2e-324", NumberProblem::OutOfRange, kUntouched},
        {"1e400x", NumberProblem::OutOfRange, kUntouched},
    };
    // Each case starts from kUntouched, so a refusal that writes anything fails the bit check
    // below.
    for (const Case& c : cases) {
        // Labels any failure with the word being read, including the empty and embedded-NUL ones.
        SCOPED_TRACE(std::string(c.text));
        double value = kUntouched;
        EXPECT_EQ(ParseFiniteNumber(c.text, value), c.problem);
        // Streams the value read so a mismatch shows what came back.
        EXPECT_TRUE(SameBits(value, c.value)) << value;
    }
}

// Saved scenarios and replays write the shortest text that reads back to the same double; any
// finite double, of any size and sign, has to.
TEST(FiniteNumber, ShortestTextReadsBackToTheSameBits) {
    // Fixed seed, so every run checks the same 100000 doubles.
    std::mt19937_64 random(7);
    for (int i = 0; i < 100000; ++i) {
        // A random 64-bit pattern covers both signs, every exponent, denormals and zeros alike.
        const std::uint64_t bits = random();
        double written = 0;
        std::memcpy(&written, &bits, sizeof written);
        // Patterns with all exponent bits set are NaN or infinity, which the parser refuses by
        // design, so they are skipped.
        if (!std::isfinite(written)) continue;
        // The longest shortest-form text of a double, such as "-2.2250738585072014e-308", is 24
        // characters, well within 32.
        char text[32];
        // to_chars with no format gives the shortest text that reads back to the same double; it
        // writes no terminator, so the length comes from the returned pointer.
        const auto end = std::to_chars(text, text + sizeof text, written).ptr;
        double read = 0;
        ASSERT_EQ(ParseFiniteNumber(std::string_view(text, end - text), read), NumberProblem::None) << text;
        ASSERT_TRUE(SameBits(read, written)) << std::string(text, end);
    }
}

}  // namespace

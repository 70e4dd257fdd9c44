// The one reading of a number in the host's text: scenarios, meshes, key scripts, replays and the
// program's options all take the same words as numbers.
#pragma once

#include <string_view>

namespace host {

enum class NumberProblem {
    None,
    NotANumber,
    OutOfRange,  // a number, but too large or too near zero for a double
};

// The whole text must be a decimal number a double holds: an optional sign, digits with an optional
// point, an optional exponent, as in -12, +0.5, .5, 1e-3. Whitespace, hexadecimal, commas, nan and
// inf are not numbers. On success sets value (to the nearest double, denormals included);
// otherwise leaves it alone.
NumberProblem ParseFiniteNumber(std::string_view text, double& value);

}  // namespace host

#include "FiniteNumber.h"

#include <charconv>
#include <cmath>

namespace host {

NumberProblem ParseFiniteNumber(std::string_view text, double& value) {
    // from_chars takes a '-' but not the '+' people write too; "+-1" stays refused.
    if (text.starts_with('+') && !text.substr(1).starts_with('-')) text.remove_prefix(1);
    double parsed = 0;
    const auto [stop, ec] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    // Before the check for what follows, so "1e999x" is out of range, as meshes have always said.
    if (ec == std::errc::result_out_of_range) return NumberProblem::OutOfRange;
    if (ec != std::errc() || stop != text.data() + text.size() || !std::isfinite(parsed)) return NumberProblem::NotANumber;
    value = parsed;
    return NumberProblem::None;
}

}  // namespace host

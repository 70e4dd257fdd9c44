// The maths function of a name, for tables of cases.
#pragma once

#include <cmath>
#include <string>

// f(x) or, for atan2, pow and hypot, f(x, y).
inline double CallByName(const std::string& function, double x, double y) {
    if (function == "sin") return std::sin(x);
    if (function == "cos") return std::cos(x);
    if (function == "tan") return std::tan(x);
    if (function == "asin") return std::asin(x);
    if (function == "acos") return std::acos(x);
    if (function == "atan") return std::atan(x);
    if (function == "atan2") return std::atan2(x, y);
    if (function == "exp") return std::exp(x);
    if (function == "log") return std::log(x);
    if (function == "log1p") return std::log1p(x);
    if (function == "pow") return std::pow(x, y);
    return std::hypot(x, y);
}

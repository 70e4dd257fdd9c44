// What every layer of the host shares: its error type.
#pragma once

#include <stdexcept>

namespace host {

// A problem the host cannot carry on from, with a message for the user.
struct Error : std::runtime_error {
    using std::runtime_error::runtime_error;
};

}  // namespace host

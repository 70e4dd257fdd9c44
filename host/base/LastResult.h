// The result of a costly pure function for the argument it was last given. Modules read a
// vessel's pitch, bank, heading and orientation several times a step from one unchanged state;
// the same bits in give the same bits out, so nothing a module sees changes.
#pragma once

#include <cstring>
#include <type_traits>

namespace host {

template <class Argument, class Result>
class LastResult {
    static_assert(std::is_trivially_copyable_v<Argument>, "arguments are compared bit for bit");

public:
    template <class Compute>
    const Result& Get(const Argument& argument, Compute compute) {
        if (!known || std::memcmp(&argument, &last, sizeof(Argument)) != 0) {
            result = compute(argument);
            last = argument;
            known = true;
        }
        return result;
    }

private:
    Argument last{};
    Result result{};
    bool known = false;
};

}  // namespace host

// Preloaded into a player's program (LD_PRELOAD), ahead of the host library: cos with its last bit
// flipped, a machine whose maths differs, so that its game falls out of step with the server's.
#include <dlfcn.h>

#include <bit>
#include <cstdint>

extern "C" double cos(double x) {
    static const auto next = reinterpret_cast<double (*)(double)>(dlsym(RTLD_NEXT, "cos"));
    return std::bit_cast<double>(std::bit_cast<std::uint64_t>(next(x)) ^ 1);
}

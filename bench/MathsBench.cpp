// The host's maths routines beside libm's, per call, over arguments in each function's usual
// range; libm's are reached through dlopen, past the host library that takes their names.
// `maths_bench --differences N` instead counts, over N arguments a function, the results whose
// bits differ from libm's on this processor, and `maths_bench --same-bits N` checks, over N
// arguments a range, that the host's routines give the bits of their earlier versions.
#include <dlfcn.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "SameBits.h"

namespace {

// A function of one argument or of two.
struct Function {
    double (*one)(double) = nullptr;
    double (*two)(double, double) = nullptr;
    double operator()(double x, double y) const { return one != nullptr ? one(x) : two(x, y); }
};

struct Subject {
    const char* name;
    Function ours;  // through the process's lookup, which finds the host library's
    double from, to, secondFrom, secondTo;
};

const Subject kSubjects[] = {
    {"sin", {sin}, -10, 10, 0, 0},       {"cos", {cos}, -10, 10, 0, 0},
    {"tan", {tan}, -1.5, 1.5, 0, 0},     {"asin", {asin}, -1, 1, 0, 0},
    {"acos", {acos}, -1, 1, 0, 0},       {"atan", {atan}, -10, 10, 0, 0},
    {"atan2", {nullptr, atan2}, -1e3, 1e3, -1e3, 1e3}, {"exp", {exp}, -20, 20, 0, 0},
    {"log", {log}, 1e-3, 1e4, 0, 0},     {"log1p", {log1p}, -0.5, 10, 0, 0},
    {"pow", {nullptr, pow}, 0.01, 100, -3, 3}, {"hypot", {nullptr, hypot}, -1e3, 1e3, -1e3, 1e3},
};

// libm's function of the same name as ours.
struct Libm {
    void* handle = dlopen("libm.so.6", RTLD_NOW | RTLD_LOCAL);
    Function Get(const Subject& s) const {
        void* f = handle != nullptr ? dlsym(handle, s.name) : nullptr;
        if (f == nullptr) {
            std::fprintf(stderr, "maths_bench: libm has no %s\n", s.name);
            std::exit(1);
        }
        if (s.ours.one != nullptr) return {reinterpret_cast<double (*)(double)>(f)};
        return {nullptr, reinterpret_cast<double (*)(double, double)>(f)};
    }
};

std::vector<double> Arguments(double from, double to, int count, unsigned seed) {
    std::mt19937_64 random(seed);
    std::uniform_real_distribution<double> draw(from, to);
    std::vector<double> values(count);
    for (double& v : values) v = draw(random);
    return values;
}

void Run(benchmark::State& state, Function f, const Subject& s) {
    const std::vector<double> xs = Arguments(s.from, s.to, 1024, 1), ys = Arguments(s.secondFrom, s.secondTo, 1024, 2);
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(f(xs[i], ys[i]));
        i = (i + 1) & 1023;
    }
}

int CountDifferences(long count) {
    const Libm libm;
    for (const Subject& s : kSubjects) {
        const Function theirs = libm.Get(s);
        std::mt19937_64 random(11);
        std::uniform_real_distribution<double> drawX(s.from, s.to), drawY(s.secondFrom, s.secondTo);
        long differ = 0;
        for (long i = 0; i < count; ++i) {
            const double x = drawX(random), y = drawY(random);
            const double a = s.ours(x, y), b = theirs(x, y);
            differ += std::memcmp(&a, &b, sizeof a) != 0;
        }
        std::printf("%-6s [%g, %g]: %ld of %ld differ from libm's (%.4f%%)\n", s.name, s.from, s.to, differ, count,
                    100.0 * double(differ) / double(count));
    }
    return 0;
}

// Nonzero where any bit differs; each difference is shown with the true value's neighbours, as
// far as long double tells them, to say which routine rounded right.
int CountSameBits(long count) {
    long total = 0;
    for (const same_bits::Range& range : same_bits::Ranges()) {
        const auto differences = same_bits::Differences(range, count, 17);
        std::printf("%-16s %ld of %ld differ from the earlier routines\n", range.name, long(differences.size()), count);
        for (std::size_t i = 0; i < differences.size() && i < 5; ++i) {
            const same_bits::Difference& d = differences[i];
            std::printf("    x = %a, y = %a: %a (now) against %a (before)\n", d.x, d.y, d.ours[0], d.reference[0]);
        }
        total += long(differences.size());
    }
    return total == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--differences") return CountDifferences(std::atol(argv[2]));
    if (argc == 3 && std::string(argv[1]) == "--same-bits") return CountSameBits(std::atol(argv[2]));
    const Libm libm;
    for (const Subject& s : kSubjects) {
        benchmark::RegisterBenchmark((std::string("ours/") + s.name).c_str(), Run, s.ours, s);
        benchmark::RegisterBenchmark((std::string("libm/") + s.name).c_str(), Run, libm.Get(s), s);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}

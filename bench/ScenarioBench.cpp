// How long loading and saving a scenario takes as the number of fighters grows.
#include <benchmark/benchmark.h>

#include <string>

#include "core/Host.h"
#include "scenario/Scenario.h"

namespace {

// Builds scenario text for `fighters` Corvex vessels: F0 is placed by latitude, longitude and
// altitude, and each later one is placed relative to the one before it, on team i % 3, targeting
// F0. For example, 3 gives F0, F1 on team 1 and F2 on team 2; 0 or 1 gives F0 alone.
std::string Formation(int fighters) {
    std::string text = "VESSEL F0:Corvex\n  LATITUDE 46.5\n  LONGITUDE 7.5\n  ALTITUDE 3000\n  AIRSPEED 180\nEND\n";
    for (int i = 1; i < fighters; ++i)
        text += "VESSEL F" + std::to_string(i) + ":Corvex\n  RELATIVE F" + std::to_string(i - 1) +
                " 50 0 -30\n  TEAM " + std::to_string(i % 3) + "\n  AIMODE 1\n  TARGET F0\nEND\n";
    return text;
}

host::Host& Fresh() {
    host::Host& host = host::Host::Instance();
    host.Reset();
    host.modules.SetSearchPath({CORVEX_MODULE_DIR});
    return host;
}

void LoadScenario(benchmark::State& state) {
    const std::string text = Formation(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // The reset stays outside the timing, so only LoadScenarioText is measured.
        state.PauseTiming();
        host::Host& host = Fresh();
        state.ResumeTiming();
        host::scenario::LoadScenarioText(host, text, "bench.scn");
    }
    // Counts bytes of scenario text loaded, so the rate reads as text parsed per second.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void SaveScenario(benchmark::State& state) {
    // Loads once, before the loop; each iteration only writes the same host back out as text, and
    // the summed output sizes give the bytes processed.
    host::Host& host = Fresh();
    host::scenario::LoadScenarioText(host, Formation(static_cast<int>(state.range(0))), "bench.scn");
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::vector<std::string> warnings;
        bytes += host::scenario::ScenarioText(host, warnings).size();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}

// The 10, 100 and 1000 fighter runs show how the times grow with the count.
BENCHMARK(LoadScenario)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(SaveScenario)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

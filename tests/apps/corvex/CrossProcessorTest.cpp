// A game's bits do not depend on the processor's features: the C library picks its maths
// routines by them (vector and fused multiply-add variants), so the process uses the host's own,
// which the program and the modules it loads reach under the C library's names.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "Command.h"

namespace {

namespace fs = std::filesystem;

// The C library's processor features taken away, as on a processor without them.
const char* const kNarrowed = "GLIBC_TUNABLES=glibc.cpu.hwcaps=-AVX2,-FMA,-FMA4,-AVX,-AVX512F,-AVX512VL,-AVX512DQ ";

std::string Contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Battle {
    std::string endState;
    std::string events;
};

Battle Fly(const std::string& environment, const std::string& tag) {
    const fs::path dir = fs::path(::testing::TempDir()) / ("cross-processor-" + tag);
    fs::create_directories(dir);
    const CommandOutcome run = RunCommand(environment + CORVEX_PROGRAM + " " + CORVEX_DATA +
                                          "/scenarios/skirmish.scn --headless -t 60 -o " + (dir / "end.scn").string() +
                                          " --event-log " + (dir / "events.jsonl").string());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    Battle battle{Contents(dir / "end.scn"), Contents(dir / "events.jsonl")};
    fs::remove_all(dir);
    return battle;
}

TEST(CrossProcessor, ABattleEndsTheSameWithTheProcessorsFeaturesNarrowed) {
    const Battle normal = Fly("", "normal");
    const Battle narrowed = Fly(kNarrowed, "narrowed");
    ASSERT_FALSE(normal.endState.empty());
    ASSERT_NE(normal.events.find("\"destroyed\""), std::string::npos) << "a battle in which nothing happens shows little";
    EXPECT_TRUE(normal.endState == narrowed.endState) << "the end states differ";
    EXPECT_TRUE(normal.events == narrowed.events) << "the event logs differ";
}

TEST(CrossProcessor, TheProgramAndTheFighterModuleCallTheHostsMaths) {
    const CommandOutcome run = RunCommand(std::string("LD_DEBUG=bindings LD_BIND_NOW=1 ") + CORVEX_PROGRAM + " " +
                                          CORVEX_DATA + "/scenarios/duel.scn --headless -t 0.1 --no-save");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    int bindings = 0;
    std::istringstream lines(run.output);
    for (std::string line; std::getline(lines, line);) {
        // binding file CALLER [0] to CALLEE [0]: normal symbol `sin' [GLIBC_2.2.5]
        for (const char* name : {"sin", "cos", "sincos", "tan", "asin", "acos", "atan2", "exp", "log", "log1p", "pow",
                                 "hypot"}) {
            if (line.find("symbol `" + std::string(name) + "'") == std::string::npos) continue;
            if (line.find("/corvex [0] to ") == std::string::npos && line.find("/Corvex.so [0] to ") == std::string::npos)
                continue;
            ++bindings;
            EXPECT_NE(line.find("/libskyhost.so [0]: normal symbol"), std::string::npos) << line;
        }
    }
    EXPECT_GE(bindings, 10) << run.output.substr(0, 2000);
}

}  // namespace

// Seeded battles flown by autopilots for 600 s at each skill: how long the fighters stayed in the
// air, how many crashed, what their guns did and how fast it all ran. A timed command that prints
// its figures:
//
//     build/bin/battle_bench [--time S] [--skill N] [--battle NAME] [--write-scenarios DIR] (--help)
//     build/bin/battle_bench --ladder 10 --time 300    (the skill ladder)
#include <cmath>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>
#include <fmt/core.h>

#include "BattleSetup.h"
#include "BattleStory.h"
#include "Ladder.h"
#include "core/Host.h"
#include "scenario/Scenario.h"

namespace {

// One battle's make-up: `teams` sides of `perTeam` fighters each; `name` is both the --battle
// choice and the stem of the scenario file name.
struct BattleShape {
    const char* name;
    int teams, perTeam;
};

// Fighter counts of 16, 32, 64 and 256; the table and the scenario files go through them in this
// order at each skill.
constexpr BattleShape kBattles[] = {{"8v8", 2, 8}, {"4 teams of 8", 4, 8}, {"32v32", 2, 32}, {"128v128", 2, 128}};

// Teams come in from around a circle 5 km across over open country, each a loose formation, all
// at full thrust towards the middle.
std::string BattleScenario(const BattleShape& shape, int skill, unsigned seed) {
    // A generator seeded here gives the same placement from the same seed; the seed is also
    // written into the ENVIRONMENT block.
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> jitter(-1, 1);
    std::string text = fmt::format("ENVIRONMENT\n  SEED {}\nEND\n", seed);
    for (int team = 0; team < shape.teams; ++team) {
        // Teams sit evenly round the circle: with 4 teams the bearings are 0, 90, 180 and 270
        // degrees, each 2500 m out from the middle.
        const double bearing = 2 * M_PI * team / shape.teams;
        for (int i = 0; i < shape.perTeam; ++i) {
            // Beyond ±300 m of jitter, fighters fall on a grid four wide at 120 m spacing: fighter
            // i = 5 gets 120 m north (5 % 4) and 120 m east (5 / 4).
            const double north = std::cos(bearing) * 2500 + jitter(rng) * 300 + (i % 4) * 120;
            const double east = std::sin(bearing) * 2500 + jitter(rng) * 300 + (i / 4) * 120;
            // The bearing turned through 180 degrees points at the middle, give or take 20
            // degrees; adding 360 keeps the fmod argument positive, so a team on bearing 90 heads
            // about 270.
            const double heading = std::fmod(bearing * 180 / M_PI + 180 + jitter(rng) * 20 + 360, 360);
            // Altitude 2500 m ± 700; teams and fighters are numbered from 1.
            text += bench::FighterBlock(team + 1, i + 1, skill, north, east, 2500 + jitter(rng) * 700, heading);
        }
    }
    return text;
}

struct Figures {
    corvex::BattleTotals totals;
    double simSeconds, cpuSeconds;
    int fighters;
};

// The seed depends on the shape but not the skill, so every skill flies the same placement of a
// battle; 32v32 adds 2 * 100 + 32 = 232 to the base.
std::string SeededScenario(const BattleShape& shape, int skill) {
    return BattleScenario(shape, skill, 20261212u + static_cast<unsigned>(shape.teams * 100 + shape.perTeam));
}

// Resets the shared host before and after, so each battle starts with none of the last one's
// vessels.
Figures Fly(const BattleShape& shape, int skill, double seconds) {
    host::Host& host = host::Host::Instance();
    host.Reset();
    host.modules.SetSearchPath({CORVEX_MODULE_DIR});
    corvex::BattleStory story;
    // The story listens before the scenario loads, so the vessel creations the load makes can
    // reach it.
    story.Listen(host.events);
    host::scenario::LoadScenarioText(host, SeededScenario(shape, skill), "battle.scn");
    // Processor time counts only the stepping, not the scenario load.
    const double began = bench::CpuSeconds();
    // Rounded up so at least `seconds` are flown; simSeconds reports steps times step, which can
    // exceed the request by less than one step.
    const auto steps = static_cast<long>(std::ceil(seconds / host.clock.step));
    for (long i = 0; i < steps; ++i) {
        host.Step();
        story.Sample(host, host.clock.step);
    }
    Figures f{story.Totals(), static_cast<double>(steps) * host.clock.step, bench::CpuSeconds() - began,
              shape.teams * shape.perTeam};
    // The figures were copied out above, so this reset loses nothing the table needs.
    host.Reset();
    return f;
}

// Spaces become hyphens: "4 teams of 8" at skill 2 gives "4-teams-of-8-skill2.scn".
std::string FileName(const BattleShape& shape, int skill) {
    std::string name = shape.name;
    for (char& c : name)
        if (c == ' ') c = '-';
    return fmt::format("{}-skill{}.scn", name, skill);
}

// The battles as scenario files, to fly them in the window or through the program.
int WriteScenarios(const std::string& dir, int onlySkill, const std::string& onlyBattle) {
    for (int skill = 0; skill <= 3; ++skill) {
        if (onlySkill >= 0 && skill != onlySkill) continue;
        for (const BattleShape& shape : kBattles) {
            if (!onlyBattle.empty() && onlyBattle != shape.name) continue;
            const std::string path = dir + "/" + FileName(shape, skill);
            std::ofstream out(path);
            out << SeededScenario(shape, skill);
            // A file that failed to open also fails the flush; the first failure ends the run with
            // 1, and files already written stay.
            if (!out.flush()) {
                fmt::print(stderr, "battle_bench: cannot write {}\n", path);
                return 1;
            }
            fmt::print("{}\n", path);
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    double seconds = 600;
    // -1 means every skill; --skill narrows it to one of 0 to 3.
    int onlySkill = -1;
    std::string onlyBattle, scenarioDir;
    CLI::App app{"Seeded battles flown by autopilots at each skill, with what they cost"};
    app.add_option("--time", seconds, "Simulated seconds of each battle")->check(CLI::Range(1.0, 1e6))->capture_default_str();
    app.add_option("--skill", onlySkill, "Only this skill")->check(CLI::Range(0, 3));
    std::vector<std::string> names;
    for (const BattleShape& shape : kBattles) names.emplace_back(shape.name);
    app.add_option("--battle", onlyBattle, "Only this battle")->check(CLI::IsMember(names));
    int ladderBattles = 0;
    app.add_option("--ladder", ladderBattles,
                   "Instead: the skill ladder, this many 4 v 4 battles for each pair of skills")
        ->check(CLI::Range(1, 1000));
    std::string ladderPairs;
    app.add_option("--pairs", ladderPairs, "With --ladder: only these pairs of skills, e.g. 32,21");
    app.add_option("--write-scenarios", scenarioDir, "Write the battles as scenario files into this directory instead");
    CLI11_PARSE(app, argc, argv);
    // --write-scenarios comes before --ladder and the table, and takes no notice of --time.
    if (!scenarioDir.empty()) return WriteScenarios(scenarioDir, onlySkill, onlyBattle);
    // The ladder uses --time and --pairs but not --skill or --battle.
    if (ladderBattles > 0) {
        ladder::PrintLadder(stdout, seconds, ladderBattles, ladderPairs);
        return 0;
    }
    fmt::print("{:<14} {:>5} {:>9} {:>8} {:>10} {:>11} {:>7} {:>9}\n", "battle", "skill", "above 50m", "crashes",
               "gun kills", "first kill", "shots", "x real");
    for (int skill = 0; skill <= 3; ++skill) {
        if (onlySkill >= 0 && skill != onlySkill) continue;
        for (const BattleShape& shape : kBattles) {
            if (!onlyBattle.empty() && onlyBattle != shape.name) continue;
            const Figures f = Fly(shape, skill, seconds);
            const auto& t = f.totals;
            // The share above 50 m is 0 when no time was in play, first kill shows "-" when
            // firstKill is negative, and x real is simulated over processor seconds.
            fmt::print("{:<14} {:>5} {:>8.1f}% {:>8} {:>10} {:>11} {:>7} {:>8.0f}x\n", shape.name, skill,
                       t.timeInPlay > 0 ? 100 * t.timeAbove50 / t.timeInPlay : 0.0, t.crashes, t.gunKills,
                       t.firstKill >= 0 ? fmt::format("{:.1f} s", t.firstKill) : "-", t.shots,
                       f.simSeconds / f.cpuSeconds);
            // Flushed each row so a battle's figures show as soon as it ends.
            std::fflush(stdout);
        }
    }
    return 0;
}

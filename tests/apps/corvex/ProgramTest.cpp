// The corvex program end to end: runs, saves, and refuses bad input with a message and an exit code.
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Command.h"

namespace {

using Outcome = CommandOutcome;

namespace fs = std::filesystem;

// A program that hangs is stopped, and fails the test, instead of hanging the test.
Outcome RunProgram(const std::string& arguments) {
    return RunCommand("timeout -k 5 60 " + std::string(CORVEX_PROGRAM) + " " + arguments);
}

std::string Data(const char* name) { return std::string(CORVEX_APP_TEST_DATA) + "/" + name; }

TEST(Program, RunsTheDefaultScenarioAndSavesAnEndStateItCanRunAgain) {
    const std::string saved = ::testing::TempDir() + "/program-end.scn";
    const Outcome first = RunProgram("-t 2 -o " + saved);
    ASSERT_EQ(first.exitCode, 0) << first.output;
    EXPECT_NE(first.output.find("skirmish.scn: 5 vessels at t = 0 s"), std::string::npos) << first.output;
    EXPECT_NE(first.output.find("ran 2.00 s of simulated time in 256 steps"), std::string::npos) << first.output;
    EXPECT_NE(first.output.find("saved the end state to " + saved), std::string::npos) << first.output;

    const Outcome second = RunProgram(saved + " -t 1 --no-save");
    ASSERT_EQ(second.exitCode, 0) << second.output;
    EXPECT_NE(second.output.find("5 vessels at t = 2 s"), std::string::npos) << second.output;
    std::filesystem::remove(saved);
}

TEST(Program, ScriptedKeysReachTheFocusFighterAndTheLogSaysSo) {
    const std::string log = ::testing::TempDir() + "/program-events.jsonl";
    const Outcome run = RunProgram("-t 2 --no-save --key 1:Space --event-log " + log);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("on screen: LIVES: 4"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("bullet (Pellix) appears"), std::string::npos) << run.output;
    std::ifstream in(log);
    std::string line, all;
    while (std::getline(in, line)) all += line + "\n";
    EXPECT_NE(all.find(R"("event":"key","key":"Space","code":57,"down":true,"vessel":{"id":5,"name":"Player")"),
              std::string::npos)
        << all;
    // The shell is made inside the player's key callback.
    EXPECT_NE(all.find(R"("event":"created","vessel":{"id":6,"name":"bullet","class":"Pellix"},)"
                       R"("during":{"id":5,"name":"Player","class":"Corvex"})"),
              std::string::npos)
        << all;
    std::filesystem::remove(log);
}

std::string Contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A fresh folder of files for one test, removed after it.
class ProgramFiles : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::path(::testing::TempDir()) / ("corvex-program-" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string File(const std::string& name, const std::string& text) {
        fs::create_directories((dir / name).parent_path());
        std::ofstream(dir / name, std::ios::binary) << text;
        return (dir / name).string();
    }
    std::string Fifo(const std::string& name) {
        EXPECT_EQ(mkfifo((dir / name).c_str(), 0600), 0);
        return (dir / name).string();
    }

    fs::path dir;
};

const char* const kFighter = "VESSEL P:Corvex\n  ALTITUDE 1000\n  AIRSPEED 150\nEND\n";

// Every bad input ends the program before the run with a message, a non-zero exit and nothing of
// the user's destroyed.
TEST_F(ProgramFiles, BadInputExitsWithAMessageBeforeTheRun) {
    const std::string scenario = File("game.scn", kFighter);
    const std::string keys = File("keys.txt", "1 Space\n");
    const std::string fifo = Fifo("pipe");
    const std::string log = (dir / "events.jsonl").string();
    const std::string longName = (dir / (std::string(300, 'a') + ".scn")).string();
    fs::create_directories(dir / "folder");
    fs::create_symlink(scenario, dir / "link.scn");
    const std::string brokenMeshes = (dir / "broken").string();
    File("broken/ShuttlePB.obj", "v 0 0 0\nv nan 0 0\nv 0 1 0\nf 1 2 3\n");
    const std::string underground = File("underground.scn", "VESSEL P:Corvex\n  POS 0 0 0\nEND\n");
    auto unchanged = [&](const std::string& file, const std::string& text) {
        return [=] { EXPECT_EQ(Contents(file), text) << file; };
    };
    auto stillAFifo = [&] { EXPECT_TRUE(fs::is_fifo(fifo)); };
    auto noLog = [&] { EXPECT_FALSE(fs::exists(log)); };

    struct Case {
        std::string arguments;
        std::string message;
        std::function<void()> after = [] {};
    };
    std::vector<Case> cases = {
        {Data("bad-altitude.scn") + " --no-save", Data("bad-altitude.scn") + ":5: ALTITUDE expects a number, got '3OOO'"},
        {Data("no-such.scn") + " --no-save", Data("no-such.scn") + ": cannot open"},
        {"-t -5", "-t"},
        {"--bogus", "--bogus"},
        {"--time 1 --until-stopped", "excludes"},
        {"-o " + Data("bad-altitude.scn") + "/x.scn -t 0", "cannot write"},
        {"-t 0 --no-save --key 1:Spacebar", "Spacebar"},
        {"-t 0 --no-save --event-log /nonexistent-dir/events.jsonl", "cannot write the event log"},
        // Outputs replace only what they may, and never an input.
        {scenario + " -o " + fifo, "is not a regular file", stillAFifo},
        {scenario + " -o " + (dir / "folder").string(), "is a directory, not a file"},
        {scenario + " --no-save --event-log " + scenario, "would overwrite the scenario", unchanged(scenario, kFighter)},
        {scenario + " --no-save --event-log " + (dir / "link.scn").string(), "would overwrite the scenario",
         unchanged(scenario, kFighter)},
        {scenario + " -o " + keys + " --keys " + keys, "would overwrite the key script", unchanged(keys, "1 Space\n")},
        {scenario + " -o " + log + " --event-log " + log, "are the same file"},
        {Data("bad-altitude.scn") + " --no-save --event-log " + log, "ALTITUDE expects a number", noLog},
        // What keeps a save from being written is known before the run.
        {scenario + " -t 30 -o " + longName, "file name is longer than"},
        {scenario + " -t 30 -o /proc/corvex-save.scn", "cannot write in the folder /proc"},
        // Numbers that are no numbers, files that never end.
        {scenario + " --no-save -t nan", "not a finite number"},
        {scenario + " --no-save --width nan", "--width"},
        {fifo + " --no-save", fifo + ": not a regular file", stillAFifo},
        {scenario + " --no-save --keys " + fifo, fifo + ": not a regular file", stillAFifo},
        // Places the physics cannot start from; meshes that are broken.
        {underground + " --no-save", underground + ":2: POS puts the vessel's centre 6371000 m below the ground"},
        {scenario + " --no-save --meshes " + brokenMeshes, brokenMeshes + "/ShuttlePB.obj:2: 'nan' is not a number"},
    };
    // A device node of our own, where the system lets us make one: a copy of /dev/null.
    const fs::path device = dir / "null";
    if (mknod(device.c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0)
        cases.push_back({scenario + " -o " + device.string(), "is not a regular file",
                         [=] { EXPECT_TRUE(fs::is_character_file(device)); }});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        const Outcome outcome = RunProgram(c.arguments);
        EXPECT_NE(outcome.exitCode, 0);
        EXPECT_NE(outcome.output.find(c.message), std::string::npos) << outcome.output;
        EXPECT_EQ(outcome.output.find("ran "), std::string::npos) << "ran before refusing:\n" << outcome.output;
        c.after();
    }
}

// A huge word of the input is cut in the message that names it, which still says where it stands.
TEST_F(ProgramFiles, AHugeNameIsCutInItsMessage) {
    const std::string huge(60000, 'x');
    const std::string fighter = "VESSEL P:Corvex\n  ALTITUDE 1000\nEND\n";
    const std::string focus = File("focus.scn", fighter + "FOCUS " + huge + "\n");
    const std::string vesselClass = File("class.scn", "VESSEL P:" + huge + "\nEND\n");
    const std::string destroy = File("destroy.scn", "MISSION\n  DESTROY NAME " + huge + "\nEND\n" + fighter);
    const std::string longPath = (dir / (huge + ".scn")).string();
    const struct {
        std::string arguments, where;
    } cases[] = {
        {focus + " -t 1 --no-save", focus + ":4: FOCUS names no vessel 'xxx"},
        {vesselClass + " -t 1 --no-save", vesselClass + ":1: invalid vessel class name 'xxx"},
        {destroy + " -t 1 --no-save", destroy + ":2: no fighter is called 'xxx"},
        {"-t " + huge + " --no-save", "--time"},
        {"--join " + huge + " --autopilot --no-save", "is not HOST:PORT"},
        {longPath + " -t 1 --no-save", (dir / "xxx").string()},
        {focus + " -t 1 -o " + longPath, (dir / "xxx").string()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        const Outcome outcome = RunProgram(c.arguments);
        EXPECT_NE(outcome.exitCode, 0);
        EXPECT_NE(outcome.output.find(c.where), std::string::npos) << outcome.output.substr(0, 2000);
        EXPECT_LT(outcome.output.size(), 600u) << outcome.output.substr(0, 2000);
    }
}

// Two runs under way at once on the same default save each keep a file of their own and name it.
TEST_F(ProgramFiles, TwoRunsAtOnceEachKeepTheirOwnDefaultSave) {
    // Each line out as it is printed, to be waited for (the sanitizers' runtime would object to
    // stdbuf's library loaded ahead of it).
    const std::string run = "timeout -k 5 60 env ASAN_OPTIONS=verify_asan_link_order=0 stdbuf -oL " +
                            std::string(CORVEX_PROGRAM) + " " + CORVEX_DATA "/scenarios/duel.scn --until-stopped";
    // Both have loaded before either saves; a stop request ends each run with its save.
    RunCommand("bash -c 'cd " + dir.string() + " || exit 9; " + run + " > a.out 2>&1 & a=$!; " + run +
               " > b.out 2>&1 & b=$!; for i in $(seq 600); do grep -q \"vessels at t\" a.out && "
               "grep -q \"vessels at t\" b.out && break; sleep 0.05; done; kill -TERM $a $b; wait'");
    std::vector<std::string> saved;
    for (const char* out : {"a.out", "b.out"}) {
        const std::string text = Contents(dir / out);
        const std::string said = "saved the end state to ";
        const std::size_t at = text.find(said);
        ASSERT_NE(at, std::string::npos) << text;
        saved.push_back(text.substr(at + said.size(), text.find('\n', at) - at - said.size()));
        EXPECT_NE(Contents(dir / saved.back()).find("VESSEL "), std::string::npos) << saved.back();
    }
    std::sort(saved.begin(), saved.end());
    EXPECT_EQ(saved, (std::vector<std::string>{"out/duel-end-2.scn", "out/duel-end.scn"}));
}

TEST_F(ProgramFiles, WhatOnlyWarnsStillRuns) {
    const std::string scenario = File("game.scn", kFighter);
    struct Case {
        std::string arguments;
        std::string warning;
    };
    const Case cases[] = {
        {File("empty.scn", "# nothing yet\n") + " -t 1 --no-save", "empty.scn: warning: no vessels"},
        // A mesh a vessel asks for that is not there: the vessel flies unseen.
        {scenario + " -t 1 --no-save --meshes " + dir.string(), (dir / "ShuttlePB.obj").string() + ": mesh file not found"},
        // A saved game goes on where it stopped: saving over the scenario that ran is asked for.
        {scenario + " -t 1 -o " + scenario, "saved the end state to " + scenario},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        const Outcome outcome = RunProgram(c.arguments);
        EXPECT_EQ(outcome.exitCode, 0) << outcome.output;
        EXPECT_NE(outcome.output.find(c.warning), std::string::npos) << outcome.output;
        EXPECT_NE(outcome.output.find("ran 1.00 s"), std::string::npos) << outcome.output;
    }
}

TEST_F(ProgramFiles, SaveThroughALinkReplacesTheFileAndKeepsTheLink) {
    const std::string scenario = File("game.scn", kFighter);
    fs::create_symlink(scenario, dir / "link.scn");
    const Outcome outcome = RunProgram(scenario + " -t 1 -o " + (dir / "link.scn").string());
    ASSERT_EQ(outcome.exitCode, 0) << outcome.output;
    EXPECT_TRUE(fs::is_symlink(dir / "link.scn"));
    EXPECT_NE(Contents(scenario).find("TIME 1"), std::string::npos) << Contents(scenario);
}

// Ctrl-C ends the run after its step and saves, with the status a shell expects of an interrupt.
TEST(Program, AnInterruptedRunExitsWithTheInterruptStatus) {
    // A background job starts with SIGINT ignored until the program handles it: send it until the
    // program has ended (is gone or a zombie).
    const Outcome outcome = RunCommand("timeout -k 5 60 sh -c '" + std::string(CORVEX_PROGRAM) +
                                       " --until-stopped --no-save & pid=$!; while :; do sleep 0.5; "
                                       "s=$(cut -d\" \" -f3 /proc/$pid/stat 2>/dev/null); "
                                       "if [ -z \"$s\" ] || [ \"$s\" = Z ]; then break; fi; kill -INT $pid; done; "
                                       "wait $pid'");
    EXPECT_EQ(outcome.exitCode, 130) << outcome.output;
    EXPECT_NE(outcome.output.find("(stopped)"), std::string::npos) << outcome.output;
}

}  // namespace

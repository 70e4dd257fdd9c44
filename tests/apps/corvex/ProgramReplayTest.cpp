// The corvex program records a game, replays it, and resumes it where it ended, as a player runs it.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "Command.h"
#include "io/ReplayFile.h"

namespace {

// The program's path and data folder come in as build definitions, so the tests run whichever
// binary and scenarios the build points them to.
const std::string kProgram = CORVEX_PROGRAM;
const std::string kSkirmish = std::string(CORVEX_DATA) + "/scenarios/skirmish.scn";

// Each test gets a fresh folder holding the key script. Every run writes its outputs there under a
// name of its own, so two runs can be compared file by file.
class ProgramReplay : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id in the folder's name keeps two test processes running at once out of each
        // other's files.
        dir = std::filesystem::path(::testing::TempDir()) / ("corvex-replay-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        // Shots, target changes and smoke in both halves of the game, and keys just either side
        // of the 60 s mark: 59.99 s is due in the step that starts at 59.992 s, the last one
        // before it; 59.995 s in the first one after it. Space is held across it too.
        std::ofstream(Path("pilot.keys")) << "5 Space\n30 N\n45 Space\n56 Space press\n59.99 M\n59.995 N\n"
                                             "62 Space release\n75 N\n90 Space\n100 M press\n101 M release\n";
    }
    // Removes the folder and everything made in it, the fifo included.
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::string Path(const std::string& name) const { return (dir / name).string(); }
    // Reads the whole file as bytes. A file that cannot be opened reads as an empty string, with
    // no error.
    static std::string Contents(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    CommandOutcome Corvex(const std::string& arguments) const { return RunCommand(kProgram + " " + arguments); }
    // The end state and event log of a run, after which they are named.
    std::string Outputs(const std::string& name) const {
        // Begins with a space so it can be appended to any argument list; Outputs("whole") gives "
        // -o <dir>/whole.scn --event-log <dir>/whole.jsonl".
        return " -o " + Path(name + ".scn") + " --event-log " + Path(name + ".jsonl");
    }
    // Run a's files must not be empty, so two runs that both failed to write cannot pass as equal.
    // EXPECT_TRUE on == reports only the two names, not the contents of both files.
    void ExpectSameOutputs(const std::string& a, const std::string& b) const {
        const std::string endA = Contents(Path(a + ".scn")), logA = Contents(Path(a + ".jsonl"));
        ASSERT_FALSE(endA.empty());
        ASSERT_FALSE(logA.empty());
        EXPECT_TRUE(endA == Contents(Path(b + ".scn"))) << a << " and " << b << " end in different states";
        EXPECT_TRUE(logA == Contents(Path(b + ".jsonl"))) << a << " and " << b << " have different event logs";
    }

    std::filesystem::path dir;
};

TEST_F(ProgramReplay, AReplayEndsWhereTheRecordedGameEnded) {
    const CommandOutcome recorded = Corvex(kSkirmish + " -t 20 --keys " + Path("pilot.keys") + " --record " +
                                           Path("game.replay") + Outputs("recorded"));
    ASSERT_EQ(recorded.exitCode, 0) << recorded.output;
    EXPECT_NE(recorded.output.find("recorded the game to " + Path("game.replay")), std::string::npos);
    // No -t and no keys: a plain replay takes its length and its keys from the recording, and
    // refuses both as options.
    const CommandOutcome replayed = Corvex("--replay " + Path("game.replay") + Outputs("replayed"));
    ASSERT_EQ(replayed.exitCode, 0) << replayed.output;
    EXPECT_NE(replayed.output.find("replayed 20.00 s"), std::string::npos) << replayed.output;
    ExpectSameOutputs("recorded", "replayed");
    const std::string replay = Contents(Path("game.replay"));
    // The key at 5 s is written as step 640, which is 128 steps a second (5 × 128 = 640).
    EXPECT_NE(replay.find("\n640 KEY Space down  # t = 5.000 s\n"), std::string::npos) << replay;
    EXPECT_NE(replayed.output.find("the end state matches the recorded one"), std::string::npos) << replayed.output;
    // The story is told of the replayed game as of the recorded one.
    EXPECT_NE(replayed.output.find("airborne 100.0% of the time"), std::string::npos) << replayed.output;
}

// The autopilot the recording ran with flies on after the resume: --autopilot hands it the fighter
// only where it does not fly it already.
TEST_F(ProgramReplay, AResumedAutopilotGameEndsWhereAnUnbrokenOneEnds) {
    // The unbroken 40 s run is the reference that the record-then-resume pair must reproduce byte
    // for byte.
    const CommandOutcome whole = Corvex(kSkirmish + " -t 40 --autopilot" + Outputs("whole"));
    ASSERT_EQ(whole.exitCode, 0) << whole.output;
    const CommandOutcome half =
        Corvex(kSkirmish + " -t 20 --autopilot --no-save --record " + Path("half.replay"));
    ASSERT_EQ(half.exitCode, 0) << half.output;
    const CommandOutcome resumed =
        Corvex("--replay " + Path("half.replay") + " --resume -t 20 --autopilot" + Outputs("resumed"));
    ASSERT_EQ(resumed.exitCode, 0) << resumed.output;
    ExpectSameOutputs("whole", "resumed");
}

TEST_F(ProgramReplay, AResumedGameEndsWhereAnUnbrokenOneEnds) {
    const std::string keys = " --keys " + Path("pilot.keys");
    const CommandOutcome whole = Corvex(kSkirmish + " -t 120" + keys + Outputs("whole"));
    ASSERT_EQ(whole.exitCode, 0) << whole.output;
    // Space is pressed at 56 s and released at 62 s, so the key is held across the 60 s break
    // between the recording and the resume.
    const CommandOutcome half = Corvex(kSkirmish + " -t 60 --no-save" + keys + " --record " + Path("half.replay"));
    ASSERT_EQ(half.exitCode, 0) << half.output;
    // The resume is handed the same key script as the unbroken run, not only its second half.
    const CommandOutcome resumed = Corvex("--replay " + Path("half.replay") + " --resume -t 60" + keys + Outputs("resumed"));
    ASSERT_EQ(resumed.exitCode, 0) << resumed.output;
    // The reported time counts the replayed 60 s together with the 60 s flown after them.
    EXPECT_NE(resumed.output.find("ran 120.00 s of simulated time"), std::string::npos) << resumed.output;
    ExpectSameOutputs("whole", "resumed");
}

// A replay that plays to another end state than it was recorded with is not the game recorded: it
// fails, and a resume does not go on from it.
TEST_F(ProgramReplay, AReplayThatMissesItsRecordedEndStateFails) {
    const CommandOutcome recorded = Corvex(kSkirmish + " -t 2 --no-save --record " + Path("game.replay"));
    ASSERT_EQ(recorded.exitCode, 0) << recorded.output;
    host::Replay replay = host::ReadReplay(Path("game.replay"));
    // Flipping the lowest bit makes the recorded end state one the replay cannot reach. ReplayText
    // then writes the altered replay back out as a file.
    replay.endState ^= 1;
    std::ofstream(Path("other.replay")) << host::ReplayText(replay);
    const std::string differs = Path("other.replay") + ": the end state differs from the recorded one";
    const CommandOutcome replayed = Corvex("--replay " + Path("other.replay") + " --no-save");
    EXPECT_NE(replayed.exitCode, 0) << replayed.output;
    EXPECT_NE(replayed.output.find(differs), std::string::npos) << replayed.output;
    const CommandOutcome resumed = Corvex("--replay " + Path("other.replay") + " --resume -t 5 --no-save");
    EXPECT_NE(resumed.exitCode, 0) << resumed.output;
    EXPECT_NE(resumed.output.find(differs), std::string::npos) << resumed.output;
    // Only the 2 recorded seconds ran: the resume stops at the mismatch instead of flying the 5 s
    // it asked for.
    EXPECT_NE(resumed.output.find("ran 2.00 s of simulated time"), std::string::npos) << resumed.output;
}

TEST_F(ProgramReplay, BadReplaysAndOptionsSayWhatIsWrong) {
    std::ofstream(Path("cut.replay")) << "CORVEX REPLAY 1\nSCENARIO\n> ENVIRONMENT\n> END\nEND SCENARIO\n3 KEY Q down\n";
    std::ofstream(Path("ok.replay")) << "CORVEX REPLAY 1\nSCENARIO\n> ENVIRONMENT\n> END\nEND SCENARIO\nEND 10\n";
    const std::string fighter = "SCENARIO\n> VESSEL P:Corvex\n>   ALTITUDE 1000\n> END\nEND SCENARIO\n";
    std::ofstream(Path("endless.replay")) << "CORVEX REPLAY 1\n" << fighter << "END 1000000000000\n";
    // A fifo would block a plain open for reading. The program must refuse it as not a regular
    // file rather than wait on it.
    ASSERT_EQ(mkfifo(Path("pipe.replay").c_str(), 0600), 0);
    const struct {
        std::string arguments, message;
    } cases[] = {
        {"--replay " + Path("cut.replay"), Path("cut.replay") + ":6: no END line"},
        {"--replay " + Path("ok.replay") + " --key 1:Q", "--key and --keys go with --replay only after --resume"},
        {"--replay " + Path("ok.replay") + " --autopilot", "--autopilot goes with --replay only after --resume"},
        {"--replay " + Path("ok.replay") + " -t 5", "--time and --until-stopped go with --replay only after --resume"},
        {"--resume", "--resume requires --replay"},
        {kSkirmish + " -t 1 --record " + Path("ok.replay") + "/game.replay", "cannot write the replay " + Path("ok.replay") + "/game.replay"},
        {"--replay " + Path("ok.replay") + " --event-log " + Path("ok.replay"), "the event log would overwrite the replay"},
        {"--replay " + Path("ok.replay") + " " + kSkirmish, "excludes"},
        {"--replay " + Path("missing.replay"), "missing.replay"},
        {"--replay " + Path("pipe.replay"), Path("pipe.replay") + ": not a regular file"},
        {"--replay /dev/zero", "/dev/zero: not a regular file"},
        {"--replay " + Path("ok.replay"), Path("ok.replay") + ":3: the scenario has no vessels"},
        {"--replay " + Path("endless.replay"), Path("endless.replay") + ":7: 1000000000000 steps last longer than"},
    };
    for (const auto& c : cases) {
        // Every case adds --no-save. A run that hangs on a fifo or /dev/zero is stopped after 60
        // s, with SIGKILL 5 s later, and then fails on its missing message.
        const CommandOutcome run = RunCommand("timeout -k 5 60 " + kProgram + " " + c.arguments + " --no-save");
        EXPECT_NE(run.exitCode, 0) << c.arguments;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << c.arguments << "\n" << run.output;
    }
}

}  // namespace

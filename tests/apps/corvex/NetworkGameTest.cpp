// Networked games of the program on loopback: a server and two headless players (one on the
// autopilot, one on a key script) end in the same state byte for byte, straight and through a
// proxy that delays, jitters, loses and duplicates datagrams; a player of another build is refused;
// a player who comes to the game under way, is killed and comes back ends in the same state too;
// a player whose maths differs stops the game, and both machines save their state at the step.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "Command.h"

namespace {

namespace fs = std::filesystem;

// A shell step that waits up to 30 s for a text to show in a file (a program's output).
std::string WaitFor(const std::string& text, const std::string& file) {
    return "for i in $(seq 600); do grep -q \"" + text + "\" " + file + " && break; sleep 0.05; done; ";
}

class NetworkGame : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::path(::testing::TempDir()) / ("corvex-net-" + std::to_string(getpid()) + "-" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        std::ofstream(dir / "bob.keys") << "0.5 N\n1 Space press\n2.5 Space release\n3 M\n";
    }
    void TearDown() override { fs::remove_all(dir); }

    // A port of its own for each test of each run, so runs side by side do not meet.
    int Port(int offset) const {
        static const int base = 20000 + static_cast<int>(getpid() % 2000) * 16;
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        return base + static_cast<int>(std::hash<std::string>{}(name) % 4) * 4 + offset;
    }

    // The server and two players; each one's output in DIR/<who>.out and its exit status printed.
    CommandOutcome Play(int serverPort, int joinPort, const std::string& seconds, const std::string& before = "") {
        const std::string program = CORVEX_PROGRAM;
        const std::string join = " --join 127.0.0.1:" + std::to_string(joinPort);
        return RunCommand("bash -c 'cd " + dir.string() + " || exit 9; " + before + program + " --serve " CORVEX_DATA
                          "/scenarios/skirmish.scn --port " + std::to_string(serverPort) + " --players 2 -t " + seconds +
                          " -o server.scn --record server.replay > server.out 2>&1 & s=$!; " + program + join +
                          " --name Ann --autopilot -o ann.scn > ann.out 2>&1 & a=$!; " +
                          // Ann first, so she has slot 0 and the scenario's own fighter.
                          WaitFor("Ann joined", "server.out") + program + join +
                          " --name Bob --keys bob.keys -o bob.scn > bob.out 2>&1 & b=$!; "
                          "wait $s; echo server $?; wait $a; echo ann $?; wait $b; echo bob $?; "
                          // A proxy started before would hold the output open for ever.
                          "if [ -n \"$p\" ]; then kill $p; fi'");
    }

    void ExpectTheSameEndEverywhere(const CommandOutcome& played) {
        EXPECT_NE(played.output.find("server 0\nann 0\nbob 0"), std::string::npos)
            << played.output << FileText(dir / "server.out") << FileText(dir / "ann.out") << FileText(dir / "bob.out");
        const std::string server = FileText(dir / "server.scn");
        ASSERT_NE(server.find("VESSEL Bob:Corvex"), std::string::npos) << server;
        EXPECT_EQ(FileText(dir / "ann.scn"), server);
        EXPECT_EQ(FileText(dir / "bob.scn"), server);
        EXPECT_NE(FileText(dir / "bob.out").find("flying Bob"), std::string::npos);
        // Each player hears who is in and the round trips.
        EXPECT_NE(FileText(dir / "ann.out").find("players: Ann (slot 0) "), std::string::npos) << FileText(dir / "ann.out");
        EXPECT_NE(FileText(dir / "ann.out").find("Bob (slot 1) "), std::string::npos);
        EXPECT_EQ(FileText(dir / "server.out").find("differs"), std::string::npos);
        // The server's recording holds the players' inputs by slot (Bob's keys land only if the server
        // is not through its 6 s before his client reaches them) and replays offline to the same bytes.
        const std::string replay = FileText(dir / "server.replay");
        EXPECT_NE(replay.find(" S0 KEY A down"), std::string::npos) << replay.substr(replay.find("END SCENARIO"));
        const CommandOutcome replayed = RunCommand(std::string(CORVEX_PROGRAM) + " --replay " + (dir / "server.replay").string() +
                                                   " -o " + (dir / "replayed.scn").string());
        EXPECT_NE(replayed.output.find("the end state matches the recorded one"), std::string::npos) << replayed.output;
        EXPECT_EQ(FileText(dir / "replayed.scn"), server);
    }

    fs::path dir;
};

TEST_F(NetworkGame, OverLoopbackEveryMachineEndsInTheSameState) {
    ExpectTheSameEndEverywhere(Play(Port(0), Port(0), "6"));
}

TEST_F(NetworkGame, ThroughALossyLaggingLinkEveryMachineEndsInTheSameState) {
    const int server = Port(0), proxy = Port(1);
    const std::string start = std::string(CORVEX_IMPAIR_PROXY) + " " + std::to_string(proxy) + " " +
                              std::to_string(server) +
                              " --delay 35 --jitter 10 --loss 0.02 --burst 3 --duplicate 0.01 --seed 7 & p=$!; ";
    const CommandOutcome played = Play(server, proxy, "6", start);
    ExpectTheSameEndEverywhere(played);
}

// A player who comes seconds after the server opened (a machine slow to start) has the keys it
// presses from the game's first step on land, every one.
TEST_F(NetworkGame, APlayerWhoComesLongAfterTheServerOpenedHasItsFirstKeysLand) {
    std::ofstream(dir / "early.keys") << "0 N\n0.1 M\n0.2 N\n";
    const std::string program = CORVEX_PROGRAM;
    const std::string port = std::to_string(Port(0));
    const std::string join = program + " --join 127.0.0.1:" + port;
    const CommandOutcome played = RunCommand(
        "bash -c 'cd " + dir.string() + " || exit 9; " + program + " --serve " CORVEX_DATA "/scenarios/skirmish.scn --port " +
        port + " --players 2 -t 3 --no-save --record server.replay > server.out 2>&1 & s=$!; " + join +
        " --name Ann --autopilot --no-save > ann.out 2>&1 & a=$!; " +
        // Late after Ann is in: a server slow to open would otherwise seat whoever reaches it first.
        WaitFor("Ann joined", "server.out") + "sleep 4; " + join +
        " --name Bob --keys early.keys --no-save > bob.out 2>&1; echo bob $?; wait $s; echo server $?; wait $a; echo ann $?'");
    const std::string bob = FileText(dir / "bob.out");
    ASSERT_NE(played.output.find("bob 0\nserver 0\nann 0"), std::string::npos) << played.output << bob << FileText(dir / "server.out");
    EXPECT_NE(bob.find("(6 inputs)"), std::string::npos) << bob;
    const std::string replay = FileText(dir / "server.replay");
    EXPECT_NE(replay.find(" S1 KEY N down"), std::string::npos) << replay.substr(replay.find("END SCENARIO"));
    EXPECT_NE(replay.find(" S1 KEY M down"), std::string::npos);
}

// Random datagrams, half-valid ENet ones and junk over ENet before and after a good Hello, at a
// live server: it keeps running and closing steps, and its player ends in its state. (The
// million of README's figure is bench/net_bench.sh flood.)
TEST_F(NetworkGame, AFloodOfJunkDatagramsLeavesTheServerPlayingInStep) {
    const std::string program = CORVEX_PROGRAM;
    const std::string port = std::to_string(Port(0));
    const CommandOutcome played = RunCommand(
        "bash -c 'cd " + dir.string() + " || exit 9; " + program + " --serve " CORVEX_DATA "/scenarios/skirmish.scn --port " +
        port + " --players 1 -t 600 -o server.scn > server.out 2>&1 & s=$!; " + program + " --join 127.0.0.1:" + port +
        " --name Ann --autopilot -o ann.scn > ann.out 2>&1 & a=$!; " +
        WaitFor("Ann flies", "server.out") + CORVEX_NET_FLOOD " " + port +
        " " + program + " --count 20000 > flood.out 2>&1; echo flood $?; kill -0 $s && echo alive; kill -INT $s; "
        "wait $s; wait $a; echo ann $?'");
    const std::string server = FileText(dir / "server.out");
    ASSERT_NE(played.output.find("flood 0\nalive\nann 0"), std::string::npos)
        << played.output << FileText(dir / "flood.out") << server << FileText(dir / "ann.out");
    EXPECT_EQ(FileText(dir / "ann.scn"), FileText(dir / "server.scn"));
    EXPECT_EQ(server.find("differs from the server's at step"), std::string::npos) << server;
    EXPECT_NE(server.find("refused peer"), std::string::npos);
}

// A player whose server is lost keeps the game as it stood where -o asks, says how it ended, and
// exits as a failed game does.
TEST_F(NetworkGame, APlayerWhoseServerIsLostSavesTheStateAsItStood) {
    const std::string program = CORVEX_PROGRAM;
    const std::string port = std::to_string(Port(0));
    const CommandOutcome played = RunCommand(
        "bash -c 'cd " + dir.string() + " || exit 9; " + program + " --serve " CORVEX_DATA "/scenarios/skirmish.scn --port " +
        port + " --players 1 -t 600 --no-save > server.out 2>&1 & s=$!; " + program + " --join 127.0.0.1:" + port +
        " --name Ann --autopilot -o ann.scn > ann.out 2>&1 & a=$!; " + WaitFor("vessels at t = ", "ann.out") +
        "kill -9 $s; wait $a; echo ann $?'");
    const std::string ann = FileText(dir / "ann.out");
    EXPECT_NE(played.output.find("ann 1"), std::string::npos) << played.output << ann;
    EXPECT_NE(ann.find("the game broke off at t = "), std::string::npos) << ann;
    EXPECT_NE(ann.find("(the server hung up); saving the state as it stood"), std::string::npos) << ann;
    EXPECT_NE(ann.find("saved the end state to ann.scn"), std::string::npos) << ann;
    EXPECT_NE(FileText(dir / "ann.scn").find("VESSEL Player:Corvex"), std::string::npos);
}

TEST_F(NetworkGame, APlayerOfAnotherBuildIsRefused) {
    fs::copy(CORVEX_MODULE_DIR_FOR_COPY, dir / "modules");
    std::ofstream(dir / "modules" / "Corvex.so", std::ios::app) << "changed";
    const std::string program = CORVEX_PROGRAM;
    const std::string port = std::to_string(Port(0));
    const CommandOutcome played = RunCommand(
        "bash -c 'cd " + dir.string() + " || exit 9; " + program + " --serve " CORVEX_DATA "/scenarios/skirmish.scn --port " +
        port + " --players 1 -t 1 --no-save > server.out 2>&1 & s=$!; " + program + " --join 127.0.0.1:" + port +
        " --modules modules --autopilot; echo other $?; " + program + " --join 127.0.0.1:" + port +
        " --autopilot > good.out 2>&1; echo same $?; wait $s; echo server $?'");
    EXPECT_NE(played.output.find("corvex: refused by the server: its build differs from the server's"), std::string::npos)
        << played.output;
    EXPECT_NE(played.output.find("other 1\nsame 0\nserver 0"), std::string::npos) << played.output << FileText(dir / "server.out");
    EXPECT_NE(FileText(dir / "server.out").find("refused peer"), std::string::npos);
}

TEST_F(NetworkGame, APlayerOutOfStepStopsTheGameAndBothStatesAreSaved) {
    const std::string program = CORVEX_PROGRAM;
    const std::string port = std::to_string(Port(0));
    // The sanitizers' runtime would object to a library loaded ahead of it.
    const CommandOutcome played = RunCommand(
        "bash -c 'cd " + dir.string() + " || exit 9; " + program + " --serve " CORVEX_DATA "/scenarios/skirmish.scn --port " +
        port + " --players 1 -t 10 --no-save > server.out 2>&1 & s=$!; ASAN_OPTIONS=verify_asan_link_order=0 LD_PRELOAD=" +
        CORVEX_OFF_BY_AN_ULP + " " + program + " --join 127.0.0.1:" + port +
        " --name Ann --autopilot > ann.out 2>&1; echo ann $?; wait $s; echo server $?'");
    const std::string server = FileText(dir / "server.out"), ann = FileText(dir / "ann.out");
    const std::string::size_type at = server.find("differs from the server's at step ");
    ASSERT_NE(at, std::string::npos) << played.output << server << ann;
    const std::string step = server.substr(at + 34, server.find(' ', at + 34) - (at + 34));
    const fs::path serverState = fs::path("out") / ("desync-" + step + "-server.scn");
    const fs::path annState = fs::path("out") / ("desync-" + step + "-Ann.scn");
    EXPECT_NE(server.find("the server's state at step " + step + " is in " + serverState.string()), std::string::npos) << server;
    EXPECT_NE(ann.find("the server's state at step " + step + " is in " + serverState.string()), std::string::npos) << ann;
    EXPECT_NE(ann.find("this machine's state at step " + step + " is in " + annState.string()), std::string::npos) << ann;
    const std::string serverText = FileText(dir / serverState), annText = FileText(dir / annState);
    EXPECT_NE(serverText.find("VESSEL Player:Corvex"), std::string::npos) << serverText.substr(0, 500);
    EXPECT_NE(annText.find("VESSEL Player:Corvex"), std::string::npos) << annText.substr(0, 500);
    EXPECT_NE(serverText, annText);
}

// Bob comes a second into the game, is killed, and comes back to his slot once the server has
// handed his fighter to the autopilot; his keys after that land on his fighter again. The game
// lasts long enough for all that; a program built with the sanitizers takes seconds to start.
constexpr int kLateGame = kSanitized ? 90 : 30;

TEST_F(NetworkGame, APlayerWhoComesLateIsKilledAndComesBackEndsInTheSameState) {
    // Pressed well before the end: a client on a loaded machine runs some seconds behind the
    // server, and a key it sends after the server's last step lands in no game.
    std::ofstream(dir / "late.keys") << kLateGame * 3 / 4 << " Space press\n" << kLateGame * 3 / 4 + 1 << " Space release\n";
    const std::string program = CORVEX_PROGRAM;
    const std::string port = std::to_string(Port(0));
    const std::string join = program + " --join 127.0.0.1:" + port;
    const CommandOutcome played = RunCommand(
        "bash -c 'cd " + dir.string() + " || exit 9; " + program + " --serve " CORVEX_DATA "/scenarios/skirmish.scn --port " +
        port + " --players 1 --slots 3 -t " + std::to_string(kLateGame) + " -o server.scn --record server.replay > server.out 2>&1 & s=$!; " + join +
        " --name Ann --autopilot -o ann.scn > ann.out 2>&1 & a=$!; " + WaitFor("Ann flies", "server.out") + "sleep 1; " +
        join + " --name Bob --keys late.keys > first.out 2>&1 & b=$!; " + WaitFor("caught up", "first.out") +
        "sleep 0.5; kill -9 $b; " + WaitFor("Bob left", "server.out") + join +
        " --name Bob --keys late.keys -o bob.scn > bob.out 2>&1 & b=$!; "
        "wait $s; echo server $?; wait $a; echo ann $?; wait $b; echo bob $?'");
    const std::string server = FileText(dir / "server.out");
    ASSERT_NE(played.output.find("server 0\nann 0\nbob 0"), std::string::npos)
        << played.output << server << FileText(dir / "bob.out") << FileText(dir / "first.out");
    EXPECT_EQ(FileText(dir / "ann.scn"), FileText(dir / "server.scn"));
    EXPECT_EQ(FileText(dir / "bob.scn"), FileText(dir / "server.scn"));
    EXPECT_NE(FileText(dir / "bob.out").find("flying Bob"), std::string::npos) << FileText(dir / "bob.out");
    // Seated at one step, left at another, back at a third, the autopilot handed on in between: every
    // machine applies each at its step, and so does the recording replayed.
    std::uint64_t joined = 0, left = 0, back = 0;
    std::istringstream lines(server);
    for (std::string line; std::getline(lines, line);) {
        std::sscanf(line.c_str(), "Bob joined the game under way at step %lu", &joined);
        std::sscanf(line.c_str(), "Bob left at step %lu", &left);
        std::sscanf(line.c_str(), "Bob is back at step %lu", &back);
    }
    ASSERT_GT(joined, 0u) << server;
    ASSERT_GT(left, joined) << server;
    ASSERT_GT(back, left) << server;
    // Killed half a second after it caught up, its fighter goes to the autopilot within 5 s of that
    // (the catching up takes seconds under the sanitizers, while the server's clock runs on).
    const std::string first = FileText(dir / "first.out");
    std::uint64_t playedForward = 0, caughtUpMs = 0;
    const std::size_t caught = first.find("caught up with the game under way: ");
    ASSERT_NE(caught, std::string::npos) << first;
    ASSERT_EQ(std::sscanf(first.c_str() + caught, "caught up with the game under way: %lu steps in %lu ms",
                          &playedForward, &caughtUpMs),
              2)
        << first;
    const std::uint64_t killed = joined + (caughtUpMs + 500) * 128 / 1000;
    EXPECT_LT(left, killed + 128u * 5) << server << first;
    const std::string replay = FileText(dir / "server.replay");
    EXPECT_NE(replay.find(std::to_string(joined) + " S1 JOIN"), std::string::npos);
    EXPECT_NE(replay.find(std::to_string(left) + " S1 KEY A down"), std::string::npos);
    EXPECT_NE(replay.find(std::to_string(back) + " S1 KEY A down"), std::string::npos);
    EXPECT_NE(replay.find(" S1 KEY Space down"), std::string::npos);
    const CommandOutcome replayed = RunCommand(program + " --replay " + (dir / "server.replay").string() + " -o " +
                                               (dir / "replayed.scn").string());
    EXPECT_NE(replayed.output.find("the end state matches the recorded one"), std::string::npos) << replayed.output;
}

}  // namespace

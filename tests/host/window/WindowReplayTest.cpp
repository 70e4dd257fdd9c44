// A game played in the window, with scripted keys, replays headless and in the window to the same
// end state.
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>
#include <regex>
#include <sstream>

#include <gtest/gtest.h>

#include "Command.h"
#include "io/ReplayFile.h"

namespace {

const std::string kProgram = CORVEX_PROGRAM;
const std::string kSkirmish = std::string(CORVEX_SCENARIO_DIR) + "/skirmish.scn";

bool HasXdotool() { return std::system("command -v xdotool >/dev/null 2>&1") == 0; }

std::filesystem::path TestDir(const std::string& name) {
    const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / (name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// Under its own X server: the program in the background, then the player's keys (xdotool's words)
// into its window, then a wait for the program to end.
std::string WithKeys(const std::filesystem::path& dir, const std::string& commandLine, const std::string& keys) {
    return "XDG_CONFIG_HOME=" + (dir / "config").string() + " ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 1024x768x24' sh -c '" +
           commandLine + " & pid=$!; w=$(xdotool search --sync --name \"Corvex air combat\" | head -1); " +
           "xdotool windowfocus --sync $w; " + keys + "; wait $pid'";
}

// Shell words that wait for the window's title to say the screen is up (the command's time limit
// ends a wait that never comes).
std::string WaitForTitle(const std::string& screen) {
    return "xdotool search --sync --name \"^Corvex air combat - " + screen + "$\" >/dev/null";
}

// Shell words that wait (at most a minute) for the game's recording to be written out with steps
// played in it: the game is under way.
std::string WaitForRecordedSteps(const std::filesystem::path& file) {
    return "for i in $(seq 600); do grep -qs \"^END [1-9]\" " + file.string() + " && break; sleep 0.1; done";
}

std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

// The camera keys a player presses in the window are in the recording and come again, in their
// place among the game's own lines, when it is replayed.
TEST(WindowReplay, ViewKeysReplayToTheSameEventLog) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0 || !HasXdotool())
        GTEST_SKIP() << "xvfb-run or xdotool is not installed";
    const std::filesystem::path dir = TestDir("corvex-window-views");
    const CommandOutcome played = RunCommand(WithKeys(
        dir,
        kProgram + " " + kSkirmish + " --window --width 320 --height 200 --time 6 --record " + (dir / "game.replay").string() +
            " -o " + (dir / "played.scn").string() + " --event-log " + (dir / "played.jsonl").string(),
        WaitForRecordedSteps(dir / "game.replay") + "; xdotool key c; sleep 0.3; xdotool key v; sleep 0.3; xdotool key v; sleep 0.3; "
        "xdotool click 4; sleep 0.2; xdotool click 5 click 5; sleep 0.3; xdotool key b; sleep 0.2; xdotool key F1"));
    ASSERT_EQ(played.exitCode, 0) << played.output;
    const CommandOutcome replayed = RunCommand(kProgram + " --replay " + (dir / "game.replay").string() + " -o " +
                                               (dir / "replayed.scn").string() + " --event-log " +
                                               (dir / "replayed.jsonl").string());
    ASSERT_EQ(replayed.exitCode, 0) << replayed.output;
    const std::string live = FileText(dir / "played.jsonl");
    EXPECT_GE(Count(live, "\"event\":\"camera\""), 4u) << "the view keys did not reach the window\n" << played.output;
    EXPECT_GE(Count(FileText(dir / "game.replay"), " VIEW "), 4u);
    EXPECT_TRUE(live == FileText(dir / "replayed.jsonl")) << "the replay logs another game";
    EXPECT_TRUE(FileText(dir / "played.scn") == FileText(dir / "replayed.scn"));
    std::filesystem::remove_all(dir);
}

// The sanitized program runs a window several times slower: its game lasts longer and the keys wait.
constexpr int kSlower = kSanitized ? 4 : 1;

// A restart from the menu closes the game's recording, whole, and records the next game to a file
// of its own; each replays to its own end.
TEST(WindowReplay, ARestartClosesTheRecordingAndStartsANewOne) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0 || !HasXdotool())
        GTEST_SKIP() << "xvfb-run or xdotool is not installed";
    const std::filesystem::path dir = TestDir("corvex-window-restart");
    const CommandOutcome played = RunCommand(WithKeys(
        dir,
        kProgram + " " + kSkirmish + " --window --width 320 --height 200 --time " + std::to_string(4 * kSlower) +
            " --no-save --record " + (dir / "game.replay").string(),
        // Restart, the menu's second button, where it stands in a 320 x 200 window, once the first
        // game has been recorded a while and the menu is open.
        WaitForRecordedSteps(dir / "game.replay") + "; xdotool key Escape; " + WaitForTitle("menu") +
            "; xdotool mousemove --window $w 160 87 click 1"));
    ASSERT_EQ(played.exitCode, 0) << played.output;
    for (const char* name : {"game.replay", "game-2.replay"}) {
        SCOPED_TRACE(name);
        const std::filesystem::path file = dir / name;
        ASSERT_TRUE(std::filesystem::exists(file)) << played.output;
        const host::Replay replay = host::ReadReplay(file);
        EXPECT_TRUE(replay.endStateKnown);
        EXPECT_GT(replay.steps, 0u);
        const CommandOutcome replayed = RunCommand(kProgram + " --replay " + file.string() + " --no-save");
        EXPECT_EQ(replayed.exitCode, 0) << replayed.output;
        EXPECT_NE(replayed.output.find("the end state matches the recorded one"), std::string::npos) << replayed.output;
    }
    // The second game ran the whole --time; the first was cut short by the restart.
    EXPECT_LT(host::ReadReplay(dir / "game.replay").steps, host::ReadReplay(dir / "game-2.replay").steps);
    std::filesystem::remove_all(dir);
}

// A window game's recording is written out as it goes: a kill leaves a whole replay of all but
// the last moments, which plays.
TEST(WindowReplay, AKilledWindowGameLeavesAWholeRecording) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    const std::filesystem::path dir = TestDir("corvex-window-kill");
    const std::filesystem::path replay = dir / "game.replay", pidFile = dir / "pid";
    const std::string command = "XDG_CONFIG_HOME=" + (dir / "config").string() +
                                " ASAN_OPTIONS=detect_leaks=0 timeout -k 10 300 xvfb-run -a -s '-screen 0 1024x768x24' sh -c '" + kProgram +
                                " " + kSkirmish + " --window --width 320 --height 200 --no-save --record " +
                                replay.string() + " & echo $! > " + pidFile.string() + "; wait' >/dev/null 2>&1 &";
    ASSERT_EQ(std::system(("env -u DISPLAY " + command).c_str()), 0);
    auto waitFor = [](const std::function<bool()>& done) {
        for (int tries = 0; tries < 600 && !done(); ++tries) std::this_thread::sleep_for(std::chrono::milliseconds(100));
        return done();
    };
    ASSERT_TRUE(waitFor([&] { return std::filesystem::exists(replay); })) << "no recording written while playing";
    const std::uint64_t first = host::ReadReplay(replay).steps;
    ASSERT_TRUE(waitFor([&] { return host::ReadReplay(replay).steps > first; })) << "the recording was not written again";
    pid_t pid = 0;
    std::ifstream(pidFile) >> pid;
    ASSERT_GT(pid, 0);
    ::kill(pid, SIGKILL);
    waitFor([&] { return ::kill(pid, 0) != 0; });
    const host::Replay left = host::ReadReplay(replay);
    EXPECT_TRUE(left.endStateKnown);
    EXPECT_GT(left.steps, first);
    const CommandOutcome replayed = RunCommand(kProgram + " --replay " + replay.string() + " --no-save");
    EXPECT_EQ(replayed.exitCode, 0) << replayed.output;
    EXPECT_NE(replayed.output.find("the end state matches the recorded one"), std::string::npos) << replayed.output;
    std::filesystem::remove_all(dir);
}

TEST(WindowReplay, AWindowGameReplaysToTheSameEnd) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    const std::filesystem::path dir =
        std::filesystem::path(::testing::TempDir()) / ("corvex-window-replay-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "pilot.keys") << "1 Space\n1.5 N\n2 M\n";
    const std::string program = CORVEX_PROGRAM;
    const std::string skirmish = std::string(CORVEX_SCENARIO_DIR) + "/skirmish.scn";
    const std::string inXvfb = "XDG_CONFIG_HOME=" + (dir / "config").string() +
                               " ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 1024x768x24' ";

    const CommandOutcome played =
        RunCommand(inXvfb + program + " " + skirmish + " --window --width 320 --height 200 --time 3 --keys " +
                   (dir / "pilot.keys").string() + " --record " + (dir / "game.replay").string() + " -o " +
                   (dir / "played.scn").string() + " --event-log " + (dir / "played.jsonl").string());
    ASSERT_EQ(played.exitCode, 0) << played.output;
    const CommandOutcome headless =
        RunCommand(program + " --replay " + (dir / "game.replay").string() + " -o " + (dir / "headless.scn").string() +
                   " --event-log " + (dir / "headless.jsonl").string());
    ASSERT_EQ(headless.exitCode, 0) << headless.output;
    // Watched from where a recording key would have started it: the steps before are played unseen.
    // Edited by hand, it goes back to the version without the END line's proof.
    std::string replay = std::regex_replace(FileText(dir / "game.replay"), std::regex(" INPUTS .* STATE [0-9a-f]+"), "");
    replay.replace(0, replay.find('\n'), "CORVEX REPLAY 1");
    replay.insert(replay.find("\nSCENARIO\n") + 1, "WATCH FROM 200\n");
    std::ofstream(dir / "watched.replay") << replay;
    const CommandOutcome watched =
        RunCommand(inXvfb + program + " --replay " + (dir / "watched.replay").string() +
                   " --window --width 320 --height 200 -o " + (dir / "watched.scn").string());
    ASSERT_EQ(watched.exitCode, 0) << watched.output;

    const std::string end = FileText(dir / "played.scn");
    EXPECT_FALSE(end.empty());
    EXPECT_TRUE(end == FileText(dir / "headless.scn")) << "the headless replay ends elsewhere";
    EXPECT_NE(headless.output.find("the end state matches the recorded one"), std::string::npos) << headless.output;
    EXPECT_TRUE(FileText(dir / "played.jsonl") == FileText(dir / "headless.jsonl"))
        << "the headless replay logs another game";
    EXPECT_TRUE(end == FileText(dir / "watched.scn")) << "the replay watched in the window ends elsewhere";
    EXPECT_NE(FileText(dir / "game.replay").find(" KEY N down"), std::string::npos);
    // The window wrote the player's settings where they belong.
    EXPECT_TRUE(std::filesystem::exists(dir / "config" / "corvex" / "settings.toml")) << played.output;
    std::filesystem::remove_all(dir);
}

}  // namespace

// A game played in the window, with scripted keys, replays headless and in the window to the same
// end state.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include <gtest/gtest.h>

#include "Command.h"

namespace {

std::string Contents(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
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
    std::string replay = std::regex_replace(Contents(dir / "game.replay"), std::regex(" INPUTS .* STATE [0-9a-f]+"), "");
    replay.replace(0, replay.find('\n'), "CORVEX REPLAY 1");
    replay.insert(replay.find("\nSCENARIO\n") + 1, "WATCH FROM 200\n");
    std::ofstream(dir / "watched.replay") << replay;
    const CommandOutcome watched =
        RunCommand(inXvfb + program + " --replay " + (dir / "watched.replay").string() +
                   " --window --width 320 --height 200 -o " + (dir / "watched.scn").string());
    ASSERT_EQ(watched.exitCode, 0) << watched.output;

    const std::string end = Contents(dir / "played.scn");
    EXPECT_FALSE(end.empty());
    EXPECT_TRUE(end == Contents(dir / "headless.scn")) << "the headless replay ends elsewhere";
    EXPECT_NE(headless.output.find("the end state matches the recorded one"), std::string::npos) << headless.output;
    EXPECT_TRUE(Contents(dir / "played.jsonl") == Contents(dir / "headless.jsonl"))
        << "the headless replay logs another game";
    EXPECT_TRUE(end == Contents(dir / "watched.scn")) << "the replay watched in the window ends elsewhere";
    EXPECT_NE(Contents(dir / "game.replay").find(" KEY N down"), std::string::npos);
    // The window wrote the player's settings where they belong.
    EXPECT_TRUE(std::filesystem::exists(dir / "config" / "corvex" / "settings.toml")) << played.output;
    std::filesystem::remove_all(dir);
}

}  // namespace

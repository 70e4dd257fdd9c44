// A player flying in the window in a networked game: its keys and stick travel as the game's inputs
// of its slot, its chat line reaches the others and none of its letters the game, and the server, a
// headless player and the window's machine end in the same bytes, though the window looks through
// its own fighter and not the game's focus.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "Command.h"

namespace {

namespace fs = std::filesystem;

TEST(NetworkWindow, ThePlayerInTheWindowFliesItsSlotInStepWithEveryMachine) {
    // The server keeps real time; a sanitized window draws at a fraction of it and never catches up.
    if (kSanitized) GTEST_SKIP() << "a sanitized window cannot keep pace with a real-time server";
    if (std::system("command -v xvfb-run >/dev/null && command -v xdotool >/dev/null") != 0)
        GTEST_SKIP() << "xvfb-run or xdotool is not installed";
    const fs::path dir = fs::path(::testing::TempDir()) / ("corvex-netwindow-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string program = CORVEX_PROGRAM;
    const std::string port = std::to_string(23000 + getpid() % 2000 * 4);
    // Ann first, so she has slot 0 and the game's focus; Win, in the window, holds the stick back
    // for a second and fires.
    std::ofstream(dir / "play.sh")
        << "cd " << dir.string() << " || exit 9\n"
        << "export XDG_CONFIG_HOME=" << (dir / "config").string() << " XDG_DATA_HOME=" << (dir / "data").string()
        << " ASAN_OPTIONS=detect_leaks=0\n"
        << program << " --serve " CORVEX_SCENARIO_DIR "/skirmish.scn --port " << port
        << " --players 2 -t 8 -o server.scn --record server.replay > server.out 2>&1 & s=$!\n"
        << program << " --join 127.0.0.1:" << port << " --name Ann --autopilot -o ann.scn > ann.out 2>&1 & a=$!\n"
        << "for i in $(seq 200); do grep -q 'Ann joined' server.out && break; sleep 0.05; done\n"
        << "cat > window.sh <<'END'\n"
        << program << " --join 127.0.0.1:" << port
        << " --name Win --width 320 --height 240 --mute -o win.scn > win.out 2>&1 & w=$!\n"
        << "id=$(xdotool search --sync --name 'Corvex air combat' | head -1)\n"
        << "xdotool windowfocus --sync $id; xdotool keydown Down; sleep 1; xdotool keyup Down; xdotool key space\n"
        // The title says when the chat line is open, and when it is gone again.
        << "title() { xdotool search --sync --name \"^Corvex air combat$1\\$\" >/dev/null; }\n"
        << "xdotool key t; title ' - chat'; xdotool type --delay 50 'no wait'; xdotool key Escape; title ''\n"
        << "xdotool key t; title ' - chat'; xdotool type --delay 50 'nab 1'; xdotool key Return; title ''\n"
        << "xdotool keydown Tab; sleep 0.3; xdotool keyup Tab\n"
        << "wait $w\n"
        << "END\n"
        << "xvfb-run -a -s '-screen 0 800x600x24' sh window.sh; echo win $?\n"
        << "wait $s; echo server $?; wait $a; echo ann $?\n";
    const CommandOutcome played = RunCommand("bash " + (dir / "play.sh").string());
    const std::string server = FileText(dir / "server.scn"), replay = FileText(dir / "server.replay");
    ASSERT_NE(played.output.find("win 0\nserver 0\nann 0"), std::string::npos)
        << played.output << FileText(dir / "server.out") << FileText(dir / "win.out") << FileText(dir / "ann.out");
    ASSERT_NE(server.find("VESSEL Win:Corvex"), std::string::npos) << server;
    EXPECT_EQ(FileText(dir / "win.scn"), server);
    EXPECT_EQ(FileText(dir / "ann.scn"), server);
    EXPECT_NE(server.find("FOCUS Player"), std::string::npos);
    // The chat line said reached everyone, and its letters (N among them) none of the game.
    EXPECT_NE(FileText(dir / "ann.out").find("Win: nab 1"), std::string::npos) << FileText(dir / "ann.out");
    EXPECT_EQ(FileText(dir / "server.out").find("no wait"), std::string::npos);
    EXPECT_EQ(replay.find(" S1 KEY N "), std::string::npos);
    // The stick and the fire key landed as Win's slot's inputs, on every machine alike.
    const std::string inputs = replay.substr(replay.find("END SCENARIO"));
    EXPECT_NE(inputs.find(" S1 PITCH "), std::string::npos) << inputs.substr(0, 2000);
    EXPECT_NE(inputs.find(" S1 KEY Space down"), std::string::npos) << inputs.substr(0, 2000);
    const CommandOutcome replayed =
        RunCommand(program + " --headless --replay " + (dir / "server.replay").string() + " -o " + (dir / "replayed.scn").string());
    EXPECT_NE(replayed.output.find("the end state matches the recorded one"), std::string::npos) << replayed.output;
    fs::remove_all(dir);
}

}  // namespace

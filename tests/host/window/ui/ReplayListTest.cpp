// The start screen's replays: newest first, each with its date and the scenario it began from.
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "window/ui/ReplayList.h"

namespace {

namespace fs = std::filesystem;

// The directory also holds a folder named like a replay and a text file with a FROM line; both
// must be left out. The three replays are dated 30, 1 and 5 hours back, so newest first is
// skirmish-2, odd, duel-1.
TEST(ReplayList, NewestFirstWithDateAndScenario) {
    const fs::path dir = fs::path(::testing::TempDir()) / ("corvex-replay-list-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "folder.replay");  // not a file
    std::ofstream(dir / "notes.txt") << "FROM x.scn\n";
    const struct {
        const char* name;
        const char* header;
        int hoursAgo;
    } files[] = {{"duel-1.replay", "CORVEX REPLAY 2\r\n# a comment\r\nFROM data/scenarios/duel.scn\r\nSEED 1 0\r\n", 30},
                 {"skirmish-2.replay", "CORVEX REPLAY 2\nFROM out/quick-battle.scn\nSEED 1 0\nSCENARIO\n", 1},
                 {"odd.replay", "CORVEX REPLAY 2\nSEED 1 0\nSCENARIO\n> FROM nowhere.scn\n", 5}};
    // One "now" is taken for all three files, so their ages differ by exactly the hours given.
    const auto now = fs::file_time_type::clock::now();
    for (const auto& f : files) {
        std::ofstream(dir / f.name) << f.header;
        // The time is set after the file is written, because writing would otherwise make every
        // file as new as now.
        fs::last_write_time(dir / f.name, now - std::chrono::hours(f.hoursAgo));
    }
    const std::vector<host::ReplayEntry> list = host::ListReplays(dir);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(fs::path(list[0].path).filename(), "skirmish-2.replay");
    EXPECT_EQ(fs::path(list[1].path).filename(), "odd.replay");
    EXPECT_EQ(fs::path(list[2].path).filename(), "duel-1.replay");
    // The scenario shown is the stem of the FROM path, so out/quick-battle.scn gives quick-battle.
    // duel-1's CRLF endings and its comment line still give duel.
    EXPECT_EQ(list[0].scenario, "quick-battle");
    EXPECT_EQ(list[1].scenario, "?") << "a FROM inside the scenario is the scenario's";
    EXPECT_EQ(list[2].scenario, "duel");
    // The expected date is made the same way the list must make it: the file clock is turned into
    // system time, then into local time, then formatted to the minute.
    const std::time_t written = std::chrono::system_clock::to_time_t(
        std::chrono::file_clock::to_sys(fs::last_write_time(dir / "duel-1.replay")));
    char expected[32];
    std::strftime(expected, sizeof expected, "%Y-%m-%d %H:%M", std::localtime(&written));
    EXPECT_EQ(list[2].saved, expected);
    // A missing directory gives an empty list rather than an error.
    EXPECT_TRUE(host::ListReplays(dir / "none").empty());
    fs::remove_all(dir);
}

}  // namespace

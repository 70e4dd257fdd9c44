// The campaign as the autopilot flies it: every mission ends with its verdict as the last line,
// and the first is won with the autopilot and lost with nobody at the stick.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "Command.h"

namespace {

const std::filesystem::path kCampaign = std::filesystem::path(CORVEX_DATA) / "campaign";

// Trailing newlines are stripped first so the last printed line is returned, not an empty one;
// with no newline left, rfind gives npos, npos + 1 wraps to 0, and the whole text is returned.
std::string LastLine(const std::string& output) {
    std::string text = output;
    while (!text.empty() && text.back() == '\n') text.pop_back();
    return text.substr(text.rfind('\n') + 1);
}

CommandOutcome Fly(const std::filesystem::path& mission, const std::string& options) {
    // Every run is headless and saves nothing; an empty options string leaves nobody flying the
    // fighter.
    return RunCommand(std::string(CORVEX_PROGRAM) + " " + mission.string() + " --headless --no-save " + options);
}

TEST(Campaign, HasEightMissionsOrMoreAndTheAutopilotWinsEach) {
    int missions = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kCampaign)) {
        // Only .scn files are flown and counted, so other files in the folder do not count towards
        // the eight.
        if (entry.path().extension() != ".scn") continue;
        ++missions;
        // Names the mission file in any failure reported within this iteration.
        SCOPED_TRACE(entry.path().string());
        const CommandOutcome run = Fly(entry.path(), "--autopilot");
        ASSERT_EQ(run.exitCode, 0) << run.output;
        const std::string last = LastLine(run.output);
        // An rfind from position 0 tests a prefix: the last line must begin with "mission ".
        EXPECT_EQ(last.rfind("mission ", 0), 0u) << run.output;
        EXPECT_NE(last.find(": success"), std::string::npos) << run.output;
        EXPECT_NE(run.output.find("MISSION ACCOMPLISHED"), std::string::npos);
    }
    EXPECT_GE(missions, 8);
}

TEST(Campaign, TheFirstMissionIsLostWithNobodyAtTheStick) {
    const CommandOutcome run = Fly(kCampaign / "01-first-light.scn", "");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(LastLine(run.output).rfind("mission First Light: failure (", 0), 0u) << run.output;
    EXPECT_NE(run.output.find("MISSION FAILED"), std::string::npos);
}

TEST(Campaign, TheFirstMissionIsWonWithTheAutopilotAndTheDebriefCountsTheKill) {
    const CommandOutcome run = Fly(kCampaign / "01-first-light.scn", "--autopilot");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(LastLine(run.output), "mission First Light: success");
    EXPECT_NE(run.output.find("Shoot down Raider: done"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Kills 1\n"), std::string::npos) << run.output;
}

TEST(Campaign, ABadMissionLineStopsTheProgramNamingFileAndLine) {
    const std::string path = ::testing::TempDir() + "/bad-mission.scn";
    {
        std::FILE* f = std::fopen(path.c_str(), "w");
        std::fputs("MISSION\n  SURVIVE soon\nEND\nVESSEL P:Corvex\n  ALTITUDE 1000\nEND\n", f);
        std::fclose(f);
    }
    const CommandOutcome run = Fly(path, "");
    std::filesystem::remove(path);
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.output.find(path + ":2: SURVIVE expects seconds"), std::string::npos) << run.output;
    // No "vessels at t =" line shows the program stopped before it reported any vessels.
    EXPECT_EQ(run.output.find("vessels at t ="), std::string::npos) << run.output;
}

}  // namespace

// The player's files as the menus change them: a setting written back with every comment kept and
// read by the next game, and the pilot record written whole.
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "window/settings/PilotRecord.h"
#include "window/settings/SettingEdit.h"
#include "window/settings/Settings.h"

namespace {

std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct EditCase {
    const char* section;
    const char* key;
    const char* value;
    const char* after;
};

TEST(SettingEdit, ChangesOnlyTheValueAndKeepsCommentsOrderAndNewSections) {
    const std::string before =
        "# mine\n[sound]\nvolume = 0.8   # 0 to 1\n\n[hud]\n# my colour\ncolour = \"#59FF73\"\n";
    const EditCase cases[] = {
        {"sound", "volume", "0.25", "# mine\n[sound]\nvolume = 0.25   # 0 to 1\n\n[hud]\n# my colour\ncolour = \"#59FF73\"\n"},
        {"hud", "colour", "\"#FFC833\"", "# mine\n[sound]\nvolume = 0.8   # 0 to 1\n\n[hud]\n# my colour\ncolour = \"#FFC833\"\n"},
        {"hud", "scale", "2", "# mine\n[sound]\nvolume = 0.8   # 0 to 1\n\n[hud]\n# my colour\ncolour = \"#59FF73\"\nscale = 2\n"},
        {"sound", "muted", "true", "# mine\n[sound]\nvolume = 0.8   # 0 to 1\nmuted = true\n\n[hud]\n# my colour\ncolour = \"#59FF73\"\n"},
        {"window", "full_screen", "true", "# mine\n[sound]\nvolume = 0.8   # 0 to 1\n\n[hud]\n# my colour\ncolour = \"#59FF73\"\n\n[window]\nfull_screen = true\n"},
    };
    for (const EditCase& c : cases) {
        SCOPED_TRACE(std::string(c.section) + "." + c.key);
        EXPECT_EQ(host::EditSetting(before, c.section, c.key, c.value), c.after);
    }
}

TEST(SettingEdit, AKeyReboundInTheMenuFliesTheNextGameAndTheDefaultFilesCommentsStay) {
    const std::filesystem::path path = std::filesystem::path(::testing::TempDir()) / "rebind" / "settings.toml";
    std::filesystem::remove_all(path.parent_path());
    host::LoadSettings(path);  // the first game writes the defaults
    host::SaveSetting(path, "controls", "pitch_up", "[\"W\"]");
    host::SaveSetting(path, "sound", "volume", "0.3");
    const std::string text = Read(path);
    EXPECT_NE(text.find("volume = 0.3   # 0 to 1\n"), std::string::npos) << text;
    EXPECT_NE(text.find("# The window's own controls, each a list of physical keys"), std::string::npos) << text;
    EXPECT_NE(text.find("pitch_up = [\"W\"]\n"), std::string::npos) << text;

    const host::SettingsLoad next = host::LoadSettings(path);
    EXPECT_TRUE(next.messages.empty()) << next.messages.front();
    EXPECT_EQ(next.settings.volume, 0.3);
    EXPECT_EQ(host::ControlOf(next.settings.bindings, SDL_SCANCODE_W), host::WindowControl::PitchUp);
    EXPECT_NE(host::ControlOf(next.settings.bindings, SDL_SCANCODE_DOWN), host::WindowControl::PitchUp);
    EXPECT_FALSE(std::filesystem::exists(path.string() + ".new"));
    std::filesystem::remove_all(path.parent_path());
}

TEST(PilotRecord, MissionsAddUpOpenTheCampaignInOrderAndRaiseTheRank) {
    host::PilotRecord r;
    EXPECT_EQ(host::Rank(r), "Cadet");
    host::PlayerScore score;
    score.kills = 2;
    score.shots = 20;
    score.hits = 2;
    score.losses = 1;
    host::AddMission(r, score, false, 1);
    EXPECT_EQ(r.campaignOpen, 1);  // lost: nothing opens
    host::AddMission(r, score, true, 1);
    EXPECT_EQ(r.campaignOpen, 2);
    host::AddMission(r, score, true, 5);  // a quick battle or an old mission won again opens nothing new
    host::AddMission(r, score, true, 0);
    EXPECT_EQ(r.campaignOpen, 6);
    EXPECT_EQ(r.missionsFlown, 4);
    EXPECT_EQ(r.missionsWon, 3);
    EXPECT_EQ(r.kills, 8);
    EXPECT_EQ(r.losses, 4);
    EXPECT_DOUBLE_EQ(r.Accuracy(), 0.1);
    EXPECT_EQ(host::Rank(r), "Flying Officer");
}

TEST(PilotRecord, IsWrittenWholeAndReadBackAndADamagedOneIsNamed) {
    const std::filesystem::path path = std::filesystem::path(::testing::TempDir()) / "pilot" / "pilot.toml";
    std::filesystem::remove_all(path.parent_path());
    EXPECT_EQ(host::LoadPilotRecord(path).record.missionsFlown, 0);  // a new pilot
    host::PilotRecord r;
    r.missionsFlown = 3;
    r.kills = 7;
    r.campaignOpen = 4;
    host::SavePilotRecord(path, r);
    EXPECT_FALSE(std::filesystem::exists(path.string() + ".new"));
    const host::PilotRecordLoad back = host::LoadPilotRecord(path);
    EXPECT_TRUE(back.messages.empty());
    EXPECT_EQ(back.record.missionsFlown, 3);
    EXPECT_EQ(back.record.kills, 7);
    EXPECT_EQ(back.record.campaignOpen, 4);

    std::ofstream(path) << "kills = -4\nmissions_won = 2\n";
    const host::PilotRecordLoad bad = host::LoadPilotRecord(path);
    ASSERT_EQ(bad.messages.size(), 1u);
    EXPECT_EQ(bad.messages[0], path.string() + ":1: kills must be a whole number from 0 to 1000000; 0 is used");
    EXPECT_EQ(bad.record.missionsWon, 2);
    std::filesystem::remove_all(path.parent_path());
}

TEST(PilotRecord, AFolderThatCannotBeWrittenLeavesNoFileAndSaysWhere) {
    const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "pilot-dir";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "pilot.toml");  // a folder where the file should be
    try {
        host::SavePilotRecord(dir / "pilot.toml", {});
        ADD_FAILURE() << "saved over a folder";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find((dir / "pilot.toml").string()), std::string::npos) << e.what();
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "pilot.toml.new"));
    std::filesystem::remove_all(dir);
}

}  // namespace

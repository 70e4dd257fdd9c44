// The player's files as the menus change them: a setting written back with every comment kept and
// read by the next game, and the pilot record written whole, added to by each window in turn, and
// never written over where it could not be read.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

#include "base/Error.h"
#include "window/settings/PilotRecordFile.h"
#include "window/settings/SettingEdit.h"
#include "window/settings/Settings.h"

namespace {

namespace fs = std::filesystem;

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

// A value over several lines is replaced whole, its neighbours' comments kept; what a multi-line
// string holds is no setting, however it looks.
TEST(SettingEdit, AValueOverLinesIsOneValue) {
    const EditCase cases[] = {
        {"controls", "pitch_up", "[\"I\"]", "[controls]\n# mine\npitch_up = [\"I\"]   # was two\nmenu = [\"Escape\"]\n"},
        {"controls", "menu", "[]", "[controls]\n# mine\npitch_up = [\n  \"Up\",\n  \"W\",\n]   # was two\nmenu = []\n"},
        {"controls", "pause", "[\"P\"]",
         "[controls]\n# mine\npitch_up = [\n  \"Up\",\n  \"W\",\n]   # was two\nmenu = [\"Escape\"]\npause = [\"P\"]\n"},
    };
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(host::EditSetting("[controls]\n# mine\npitch_up = [\n  \"Up\",\n  \"W\",\n]   # was two\nmenu = [\"Escape\"]\n",
                                    c.section, c.key, c.value),
                  c.after);
    }
    EXPECT_EQ(host::EditSetting("[sound]\nnote = \"\"\"\nmuted = false\n[hud]\n\"\"\"\n[hud]\n", "sound", "muted", "true"),
              "[sound]\nnote = \"\"\"\nmuted = false\n[hud]\n\"\"\"\nmuted = true\n[hud]\n");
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
    ASSERT_EQ(bad.messages.size(), 2u);
    EXPECT_EQ(bad.messages[0], path.string() + ":1: kills must be a whole number from 0 to 1000000; 0 is used");
    EXPECT_NE(bad.messages[1].find("kept as " + path.string() + ".bad-"), std::string::npos) << bad.messages[1];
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

// A fresh folder for one test's player files, removed after it.
class PlayerFolder : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::path(::testing::TempDir()) / ("corvex-player-" + std::string(test->name()) + "-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        record = dir / "pilot.toml";
        settings = dir / "settings.toml";
    }
    void TearDown() override { fs::remove_all(dir); }

    // The damaged records kept beside the record, with what each holds if it is a file.
    std::map<std::string, std::string> KeptAside() const {
        std::map<std::string, std::string> kept;
        for (const fs::directory_entry& e : fs::directory_iterator(dir)) {
            const std::string name = e.path().filename().string();
            if (name.starts_with("pilot.toml.bad-")) kept[name] = e.is_regular_file() && !e.is_symlink() ? Read(e.path()) : "";
        }
        return kept;
    }

    fs::path dir, record, settings;
};

host::PlayerScore Kills(int kills) {
    host::PlayerScore score;
    score.kills = kills;
    return score;
}

// Should a reader wait on the FIFO after all, a writer comes and goes after a while, so the test
// ends (and fails) rather than hangs.
class FifoRescue {
public:
    explicit FifoRescue(const fs::path& fifo)
        : watcher([this, fifo] {
              std::unique_lock lock(mutex);
              if (wake.wait_for(lock, std::chrono::seconds(10), [this] { return done; })) return;
              const int fd = open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
              if (fd >= 0) close(fd);
          }) {}
    ~FifoRescue() {
        {
            std::lock_guard lock(mutex);
            done = true;
        }
        wake.notify_all();
        watcher.join();
    }

private:
    std::mutex mutex;
    std::condition_variable wake;
    bool done = false;
    std::thread watcher;
};

// 40 missions and 120 kills in a file one byte, one line or one value has spoilt: the file is kept
// as it was beside the record, the player told where, and only then a new record begun.
TEST_F(PlayerFolder, ADamagedPilotRecordIsKeptAsideBeforeANewOneIsBegun) {
    const struct {
        const char* damage;
        std::string text;
        int line;        // where the first problem is
        int flownAfter;  // what a new record keeps of it, with one mission added
    } cases[] = {
        {"a garbage byte", "missions_flown = 40\nkills = 12\x01" "0\n", 2, 1},
        {"a key twice", "missions_flown = 40\nkills = 120\nkills = 121\n", 3, 1},
        {"a wrong type", "missions_flown = 40\nkills = \"120\"\n", 2, 41},
        {"cut short", "missions_flown = 40\nkills =", 2, 1},
        {"out of range", "missions_flown = 40\nkills = 1000001\n", 2, 41},
        {"an unknown key", "missions_flown = 40\nkils = 120\n", 2, 41},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.damage);
        for (const auto& kept : KeptAside()) fs::remove(dir / kept.first);
        std::ofstream(record, std::ios::binary) << c.text;
        const host::PilotRecordLoad load = host::LoadPilotRecord(record);
        ASSERT_GE(load.messages.size(), 2u);
        EXPECT_EQ(load.messages[0].rfind(record.string() + ":" + std::to_string(c.line) + ": ", 0), 0u) << load.messages[0];
        const std::map<std::string, std::string> kept = KeptAside();
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(kept.begin()->second, c.text);
        EXPECT_NE(load.messages.back().find("kept as " + (dir / kept.begin()->first).string()), std::string::npos)
            << load.messages.back();

        const host::PilotRecordLoad after = host::RecordMission(record, Kills(2), false, 0);
        EXPECT_TRUE(after.messages.empty()) << after.messages.front();
        EXPECT_EQ(after.record.missionsFlown, c.flownAfter);
        EXPECT_EQ(after.record.kills, 2);
        EXPECT_EQ(KeptAside(), kept);
    }
}

// A record damaged again, even within the same second, is kept beside the first, not over it; and
// a mission ending on a record damaged since the game began keeps it aside too.
TEST_F(PlayerFolder, EveryDamagedRecordIsKeptUnderANameOfItsOwn) {
    const std::string texts[] = {"missions_flown = 40\nkills = 120\n\x01", "missions_flown = 41\nkills = 121\n\x02",
                                 "missions_flown = 42\nkills = 122\n\x03"};
    std::ofstream(record, std::ios::binary) << texts[0];
    host::LoadPilotRecord(record);
    std::ofstream(record, std::ios::binary) << texts[1];
    host::LoadPilotRecord(record);
    std::ofstream(record, std::ios::binary) << texts[2];
    const host::PilotRecordLoad mission = host::RecordMission(record, Kills(1), true, 0);
    EXPECT_FALSE(mission.messages.empty());
    EXPECT_EQ(mission.record.missionsFlown, 1);
    std::vector<std::string> held;
    for (const auto& [name, text] : KeptAside()) held.push_back(text);
    std::sort(held.begin(), held.end());
    EXPECT_EQ(held, std::vector<std::string>(std::begin(texts), std::end(texts)));
}

// A FIFO, an endless device or a runaway file where a player file should be is refused at once,
// named, and never read without end nor written over.
TEST_F(PlayerFolder, WhatIsNoPlayerFileIsRefusedWithoutWaitingOnIt) {
    const struct {
        const char* what;
        std::function<void(const fs::path&)> make;
        std::string problem;
    } cases[] = {
        {"a FIFO", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); },
         "not a regular file (a FIFO, a device or a socket), not "},
        {"a link to /dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
         "not a regular file (a FIFO, a device or a socket), not "},
        {"2 MiB", [](const fs::path& p) { std::ofstream(p) << "# " << std::string(2 << 20, 'x') << "\n"; },
         "larger than 1 MiB, not "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir);
        fs::create_directories(dir);

        c.make(record);
        {
            const FifoRescue rescue(record);
            const host::PilotRecordLoad load = host::LoadPilotRecord(record);
            ASSERT_FALSE(load.messages.empty());
            EXPECT_EQ(load.messages[0], record.string() + ": " + c.problem + "a pilot record");
        }
        EXPECT_EQ(KeptAside().size(), 1u);

        c.make(settings);
        const fs::file_status before = fs::symlink_status(settings);
        {
            const FifoRescue rescue(settings);
            try {
                host::SaveSetting(settings, "sound", "muted", "true");
                ADD_FAILURE() << "saved a setting over " << c.what;
            } catch (const host::Error& e) {
                EXPECT_EQ(std::string(e.what()), settings.string() + ": " + c.problem + "a settings file");
            }
        }
        EXPECT_EQ(fs::symlink_status(settings).type(), before.type());
    }
}

// Every count written is one the reader takes back: adding stops at the reader's limit.
TEST(PilotRecord, CountsStopWhereTheReaderTakesThemBack) {
    const std::filesystem::path path = std::filesystem::path(::testing::TempDir()) / "pilot-full" / "pilot.toml";
    std::filesystem::remove_all(path.parent_path());
    host::PilotRecord r;
    r.missionsFlown = r.missionsWon = r.kills = r.losses = r.shots = r.hits = host::kMostOfACount - 1;
    host::PlayerScore score;
    score.kills = score.losses = score.shots = score.hits = 5;
    host::AddMission(r, score, true, host::kMostOfACount);
    host::AddMission(r, score, true, 0);
    for (int count : {r.missionsFlown, r.missionsWon, r.kills, r.losses, r.shots, r.hits, r.campaignOpen})
        EXPECT_EQ(count, host::kMostOfACount);
    host::SavePilotRecord(path, r);
    const host::PilotRecordLoad back = host::LoadPilotRecord(path);
    EXPECT_TRUE(back.messages.empty()) << back.messages.front();
    EXPECT_EQ(back.record, r);
    std::filesystem::remove_all(path.parent_path());
}

// Two windows on one record: each mission is added to the record as the other left it. A flies 3,
// B 1, and the record holds all 44, not B's 41.
TEST_F(PlayerFolder, TwoWindowsOnOneRecordKeepEveryMission) {
    std::ofstream(record) << "missions_flown = 40\nkills = 120\n";
    const host::PilotRecordLoad a = host::LoadPilotRecord(record), b = host::LoadPilotRecord(record);
    ASSERT_EQ(a.record.missionsFlown, 40);
    ASSERT_EQ(b.record.missionsFlown, 40);
    for (int i = 0; i < 3; ++i) host::RecordMission(record, Kills(2), true, 0);
    const host::PilotRecordLoad afterB = host::RecordMission(record, Kills(1), false, 0);
    EXPECT_EQ(afterB.record.missionsFlown, 44);
    EXPECT_EQ(afterB.record.missionsWon, 3);
    EXPECT_EQ(afterB.record.kills, 127);
    EXPECT_EQ(host::LoadPilotRecord(record).record, afterB.record);
}

// Missions ending at the same moment in two programs take turns on the record, so none is lost.
TEST_F(PlayerFolder, MissionsEndingAtOnceAreAllKept) {
    constexpr int kEach = 40;
    const auto fly = [&] {
        for (int i = 0; i < kEach; ++i) host::RecordMission(record, Kills(1), false, 0);
    };
    std::thread other(fly);
    fly();
    other.join();
    const host::PilotRecordLoad load = host::LoadPilotRecord(record);
    EXPECT_TRUE(load.messages.empty()) << load.messages.front();
    EXPECT_EQ(load.record.missionsFlown, 2 * kEach);
    EXPECT_EQ(load.record.kills, 2 * kEach);
}

// Valid files the settings page used to break: a section header with a comment, a value over
// several lines. The next game reads every setting, the changed one and all the others.
TEST_F(PlayerFolder, TheSettingsPageKeepsEveryValidFileValid) {
    const struct {
        const char* what;
        std::string text;
        const char *section, *key, *value;
    } cases[] = {
        {"a commented header", "[sound]   # my sound\nvolume = 0.5\n[hud]\nscale = 2\n", "sound", "muted", "true"},
        {"a key list over lines, rebound",
         "[controls]\npitch_up = [\n  \"Up\",   # the arrow\n  \"Keypad 8\",\n]\npitch_down = [\"W\"]\n[sound]\nvolume = 0.5\n",
         "controls", "pitch_up", "[\"I\"]"},
        {"a key list over lines, one added after it",
         "[controls]\npitch_down = [\n  \"W\",\n]\n[sound]\nvolume = 0.5\n", "controls", "pitch_up", "[\"I\"]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::ofstream(settings) << c.text;
        const host::SettingsLoad before = host::LoadSettings(settings);
        ASSERT_TRUE(before.messages.empty()) << before.messages.front();
        host::SaveSetting(settings, c.section, c.key, c.value);
        const host::SettingsLoad after = host::LoadSettings(settings);
        EXPECT_TRUE(after.messages.empty()) << after.messages.front() << "\n" << Read(settings);
        host::Settings expected = before.settings;
        const std::string key = c.key;
        if (key == "muted") expected.muted = true;
        if (key == "pitch_up") {
            std::erase_if(expected.bindings.controls, [](const auto& b) { return b.second == host::WindowControl::PitchUp; });
            expected.bindings.controls[SDL_SCANCODE_I] = host::WindowControl::PitchUp;
        }
        EXPECT_EQ(after.settings.muted, expected.muted);
        EXPECT_EQ(after.settings.volume, expected.volume);
        EXPECT_EQ(after.settings.hudScale, expected.hudScale);
        EXPECT_EQ(after.settings.bindings.controls, expected.bindings.controls);
    }
}

// A change that would leave the file unreadable, or change what else it says, is not written: the
// player's file stays as it was and the error says why.
TEST_F(PlayerFolder, AChangeThatWouldBreakTheSettingsFileIsRefusedAndTheFileKept) {
    const struct {
        const char* what;
        std::string text;
        std::string error;  // how it begins, after the file's name
    } cases[] = {
        {"a section written inline", "sound = { volume = 0.5 }\n", ":3: "},
        {"a file that is no TOML", "[sound\nvolume = 0.5\n", ":1: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::ofstream(settings) << c.text;
        try {
            host::SaveSetting(settings, "sound", "muted", "true");
            ADD_FAILURE() << "written:\n" << Read(settings);
        } catch (const host::Error& e) {
            EXPECT_EQ(std::string(e.what()).rfind(settings.string() + c.error, 0), 0u) << e.what();
            EXPECT_NE(std::string(e.what()).find("sound.muted = true"), std::string::npos) << e.what();
        }
        EXPECT_EQ(Read(settings), c.text);
    }
}

}  // namespace

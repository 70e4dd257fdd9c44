// What the program writes survives a kill at any moment and a full disk: each output is either the
// file that was there before or a complete new one, and a write that fails is told.
#include <signal.h>
#include <spawn.h>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "Command.h"
#include "base/Error.h"
#include "io/ReplayFile.h"
#include "scenario/Document.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

const std::string kProgram = CORVEX_PROGRAM;
const std::string kSkirmish = std::string(CORVEX_DATA) + "/scenarios/skirmish.scn";
const std::string kOld = "# the previous run's file\n";

std::string Contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<fs::path> Temporaries(const fs::path& dir) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().filename().string().starts_with(".corvex-")) found.push_back(entry.path());
    return found;
}

// The old file, or a whole new one that reads back.
void ExpectOldOrWhole(const fs::path& file, const std::function<void(const std::string&)>& read) {
    const std::string text = Contents(file);
    if (text == kOld) return;
    try {
        read(text);
    } catch (const std::exception& e) {
        ADD_FAILURE() << file << " is neither the old file nor a whole new one: " << e.what() << "\n" << text;
    }
}

void ReadLog(const std::string& text) {
    if (text.empty() || text.back() != '\n') throw host::Error("the log ends inside a line");
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) 
        if (!nlohmann::json::accept(line)) throw host::Error("not a JSON line: " + line);
}

class OutputSafety : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::path(::testing::TempDir()) / ("corvex-outputs-" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        if (!mounted.empty()) umount(mounted.c_str());
        fs::remove_all(dir);
    }

    void WriteOld(const fs::path& file) { std::ofstream(file, std::ios::binary) << kOld; }

    fs::path dir, mounted;
};

// Starts the program and kills it after `delay`.
void RunAndKill(const std::vector<std::string>& arguments, std::chrono::microseconds delay) {
    std::vector<char*> argv;
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    std::this_thread::sleep_for(delay);
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
}

TEST_F(OutputSafety, AKillAtAnyMomentLeavesEachOutputOldOrWhole) {
    const fs::path save = dir / "end.scn", replay = dir / "game.replay", log = dir / "events.jsonl";
    for (const fs::path& file : {save, replay, log}) WriteOld(file);
    std::mt19937 random(25);
    for (int kill = 0; kill < 50; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        // Most runs end about when they are killed, so the kill meets the final writes; every
        // fifth plays on past the second at which a recording is written out as far as it goes.
        const bool playsOn = kill % 5 == 4;
        std::vector<std::string> arguments = {kProgram, kSkirmish, "--headless", "--key", "5:Space", "-o", save.string(),
                                              "--record", replay.string(), "--event-log", log.string()};
        if (playsOn) {
            arguments.push_back("--until-stopped");
        } else {
            arguments.push_back("-t");
            arguments.push_back("90");
        }
        RunAndKill(arguments, std::chrono::microseconds(playsOn ? 1050000 + random() % 300000 : random() % 350000));
        ExpectOldOrWhole(save, [](const std::string& text) { host::scenario::ParseDocument(text, "save"); });
        ExpectOldOrWhole(replay, [](const std::string& text) { host::ParseReplay(text, "replay"); });
        ExpectOldOrWhole(log, ReadLog);
    }
    // The next run in the folder clears what the killed ones left, and replaces the outputs. (How
    // many kills met a write depends on the machine's speed: under the sanitizers none may.)
    const CommandOutcome run = RunCommand(kProgram + " " + kSkirmish + " -t 1 -o " + save.string() + " --record " +
                                          replay.string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(Temporaries(dir).empty()) << Temporaries(dir).front();
    EXPECT_NE(Contents(save), kOld);
    EXPECT_NE(Contents(replay), kOld);
}

// A disk with no room: the outputs on it are refused with their names and a non-zero exit, the
// files they would have replaced stay, and the recording aimed at a healthy disk is written all
// the same.
TEST_F(OutputSafety, AFullDiskLosesNothingAndSaysWhatWasNotWritten) {
    const fs::path full = dir / "full";
    fs::create_directories(full);
    if (mount("corvex-test", full.c_str(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "cannot mount a small tmpfs here (needs root): " << std::strerror(errno);
    mounted = full;
    const fs::path save = full / "end.scn", log = full / "events.jsonl", replay = dir / "game.replay";
    WriteOld(save);
    // Every page of the disk taken.
    {
        std::ofstream filler(full / "filler", std::ios::binary);
        const std::string page(4096, 'x');
        while (filler << page && filler.flush()) {
        }
    }
    const CommandOutcome run = RunCommand(kProgram + " " + kSkirmish + " -t 20 --key 5:Space --key 9:Space -o " +
                                          save.string() + " --event-log " + log.string() + " --record " +
                                          replay.string());
    EXPECT_NE(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find(save.string() + ": cannot write: No space left on device"), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find(log.string() + ": cannot write: No space left on device"), std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find("saved the end state"), std::string::npos) << run.output;
    EXPECT_EQ(Contents(save), kOld);
    EXPECT_FALSE(fs::exists(log));
    EXPECT_NO_THROW(host::ParseReplay(Contents(replay), "replay"));
    EXPECT_TRUE(Temporaries(full).empty()) << Temporaries(full).front();
}

}  // namespace

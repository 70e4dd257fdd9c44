// The window's sound, rendered to a file through SDL's disk audio driver and measured: a shot
// and the explosion it causes are heard, and muting silences everything. Opening the machine's
// own output says at most one line.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include "Command.h"

namespace {

constexpr int kRate = 44100;

// Of this run alone: other checkouts on the machine may run the same test at once.
std::filesystem::path TempFile(const std::string& name) {
    return std::filesystem::temp_directory_path() / ("corvex-audio-test-" + std::to_string(::getpid()) + name);
}

bool HaveXvfb() { return std::system("command -v xvfb-run >/dev/null 2>&1") == 0; }

std::vector<float> RunAndRecord(const std::string& extra, const std::filesystem::path& events) {
    const std::filesystem::path raw = TempFile(".raw");
    std::filesystem::remove(raw);
    // Settings of its own, not the user's.
    const std::filesystem::path config = TempFile("-config");
    const CommandOutcome run = RunCommand(
        "XDG_CONFIG_HOME=" + config.string() + " ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=" + raw.string() +
        " xvfb-run -a -s '-screen 0 1024x768x24' " CORVEX_PROGRAM " --no-save " CORVEX_WINDOW_TEST_DATA
        "/gunnery.scn --window --no-assist --time 5 --width 160 --height 120 --key 2:Space --event-log " +
        events.string() + " " + extra);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    std::ifstream file(raw, std::ios::binary);
    std::vector<float> samples;
    float sample = 0;
    while (file.read(reinterpret_cast<char*>(&sample), sizeof sample)) samples.push_back(sample);
    std::filesystem::remove(raw);
    std::filesystem::remove_all(config);
    return samples;
}

float Peak(const std::vector<float>& samples, double from, double to) {
    float peak = 0;
    const std::size_t begin = std::min(samples.size(), static_cast<std::size_t>(from * kRate));
    const std::size_t end = std::min(samples.size(), static_cast<std::size_t>(to * kRate));
    for (std::size_t i = begin; i < end; ++i) peak = std::max(peak, std::abs(samples[i]));
    return peak;
}

std::string Slurp(const std::filesystem::path& path) {
    std::ifstream file(path);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TEST(Audio, AShotAndItsExplosionAreHeardAndMuteSilencesThem) {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    const std::filesystem::path events = TempFile(".jsonl");

    const std::vector<float> heard = RunAndRecord("", events);
    ASSERT_GT(heard.size(), static_cast<std::size_t>(2 * kRate)) << "seconds of float samples at 44.1 kHz";
    const std::string log = Slurp(events);
    ASSERT_NE(log.find("\"class\":\"Pellix\""), std::string::npos) << "the shot was fired\n" << log;
    ASSERT_NE(log.find("\"event\":\"deleted\",\"vessel\":{\"id\":2"), std::string::npos) << "and hit\n" << log;
    // The sound starts before the simulation, which never runs ahead of real time, so the shot at
    // 2 s of simulated time comes after 1.5 s of sound.
    const float engine = Peak(heard, 0.5, 1.5), loudest = Peak(heard, 0.0, 10);
    EXPECT_GT(engine, 0.01f) << "the engine runs";
    EXPECT_GT(loudest, 3 * engine) << "the shot and the explosion stand out over the engine";

    const std::vector<float> muted = RunAndRecord("--mute", events);
    ASSERT_GT(muted.size(), static_cast<std::size_t>(2 * kRate));
    EXPECT_EQ(Peak(muted, 0, 10), 0.0f);
    std::filesystem::remove(events);
}

TEST(Audio, OpeningTheOutputSaysAtMostOneLineAndNothingOfAlsa) {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    const std::filesystem::path config = TempFile("-config");
    for (const char* extra : {"", " --mute"}) {
        SCOPED_TRACE(extra);
        // The error stream alone, with SDL choosing the output as it would for a player.
        const CommandOutcome run = RunCommand(
            "env -u SDL_AUDIODRIVER XDG_CONFIG_HOME=" + config.string() +
            " ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 1024x768x24' " CORVEX_PROGRAM
            " --no-save " CORVEX_WINDOW_TEST_DATA "/gunnery.scn --window --time 0.2 --width 160 --height 120" +
            std::string(extra) + " 2>&1 >/dev/null");
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(run.output.find("ALSA lib"), std::string::npos) << run.output;
        EXPECT_LE(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
    }
    std::filesystem::remove_all(config);
}

}  // namespace

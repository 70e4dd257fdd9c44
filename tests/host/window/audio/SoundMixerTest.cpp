// The synthesised sounds are heard, follow the throttle, and mute and volume silence them.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "window/audio/SoundMixer.h"

namespace {

// Renders the next `seconds` of sound, which moves the mixer on in time, and returns its root mean
// square; calls that ignore the result only let time pass.
double Rms(host::SoundMixer& mixer, double seconds) {
    std::vector<float> samples(static_cast<std::size_t>(seconds * host::kSampleRate));
    mixer.Render(samples.data(), static_cast<int>(samples.size()));
    double sum = 0;
    for (const float s : samples) sum += static_cast<double>(s) * s;
    return std::sqrt(sum / static_cast<double>(samples.size()));
}

TEST(SoundMixer, EachSoundIsHeardAndNothingIsSilence) {
    host::SoundMixer quiet;
    // A mixer with nothing started renders exact zeros, not just quiet.
    EXPECT_EQ(Rms(quiet, 0.5), 0.0);
    for (const host::SoundKind kind :
         {host::SoundKind::Gun, host::SoundKind::Burst, host::SoundKind::Hit, host::SoundKind::Explosion}) {
        host::SoundMixer mixer;
        mixer.Play(kind, 1);
        EXPECT_GT(Rms(mixer, 0.05), 0.05) << static_cast<int>(kind);
        // Two unmeasured seconds let each one-shot sound run out, so the next tenth of a second
        // must be exactly silent.
        Rms(mixer, 2);
        EXPECT_EQ(Rms(mixer, 0.1), 0.0) << "and ends: " << static_cast<int>(kind);
    }
}

TEST(SoundMixer, MuteAndVolumeZeroSilenceEverything) {
    for (const bool mute : {true, false}) {
        host::SoundMixer mixer;
        mixer.SetEngine(true, 1);
        mixer.SetWarning(true);
        mixer.Play(host::SoundKind::Explosion, 1);
        // Mute or volume zero comes after the engine, warning and explosion have started, so it
        // must silence sounds already under way.
        if (mute) mixer.SetMuted(true);
        else mixer.SetVolume(0);
        EXPECT_EQ(Rms(mixer, 0.3), 0.0) << (mute ? "muted" : "volume 0");
    }
}

TEST(SoundMixer, TheEngineGrowsLouderWithTheThrottle) {
    host::SoundMixer idle, full;
    idle.SetEngine(true, 0.1);
    full.SetEngine(true, 1);
    const double idleRms = Rms(idle, 0.5), fullRms = Rms(full, 0.5);
    EXPECT_GT(idleRms, 0.01);
    EXPECT_GT(fullRms, 1.5 * idleRms);
    full.SetEngine(false, 1);
    Rms(full, 0.1);  // fades out
    // Only the second tenth after switching off is required to be silent.
    EXPECT_EQ(Rms(full, 0.1), 0.0);
}

// Sign changes a second over the first tenth of a second: the pitch a warning starts on.
double Crossings(host::SoundMixer& mixer) {
    // A tone of f Hz changes sign about 2f times a second: 100 changes in these 0.1 s give 1000 a
    // second, a tone near 500 Hz.
    std::vector<float> samples(host::kSampleRate / 10);
    mixer.Render(samples.data(), static_cast<int>(samples.size()));
    int changes = 0;
    for (std::size_t i = 1; i < samples.size(); ++i) changes += (samples[i - 1] < 0) != (samples[i] < 0);
    return changes * 10.0;
}

TEST(SoundMixer, EachWarningSoundsWhileOn) {
    for (const bool tail : {false, true}) {
        host::SoundMixer mixer;
        // One lambda drives whichever warning this pass tests, so both share the same checks.
        const auto set = [&](bool on) { tail ? mixer.SetTailWarning(on) : mixer.SetWarning(on); };
        set(true);
        EXPECT_GT(Rms(mixer, 1), 0.1) << (tail ? "tail" : "pull up");
        set(false);
        Rms(mixer, 0.6);  // a beep under way finishes
        EXPECT_EQ(Rms(mixer, 0.5), 0.0) << (tail ? "tail" : "pull up");
    }
}

TEST(SoundMixer, TheTailWarningIsPitchedApartFromThePullUp) {
    host::SoundMixer pullUp, tail;
    pullUp.SetWarning(true);
    tail.SetTailWarning(true);
    // More than 1.3 times the crossings means the tail warning starts on a clearly higher pitch.
    EXPECT_GT(Crossings(tail), 1.3 * Crossings(pullUp));
}

TEST(PullUp, WarnsWhenTheGroundIsCloseAtTheRateOfDescent) {
    const struct {
        double altitude, verticalSpeed;
        bool warn;
    } cases[] = {
        {3000, -100, false}, {500, -100, true}, {590, -100, true}, {610, -100, false},
        {20, -0.5, false},   {20, 5, false},    {50, -10, true},   {std::nan(""), -50, false},
    };
    // At 100 m/s of descent the warning switches on between 610 and 590 m; a slow sink, a climb or
    // an unknown (NaN) altitude never warns.
    for (const auto& c : cases)
        EXPECT_EQ(host::PullUpNeeded(c.altitude, c.verticalSpeed), c.warn) << c.altitude << " m at " << c.verticalSpeed;
}

TEST(Loudness, FallsWithDistanceBeyondTheNearRange) {
    // Within the near range of 100 m a sound is at full loudness; beyond, it falls as that range
    // over the distance, 100 / 400 = 0.25, and reaches 0 at infinity.
    EXPECT_EQ(host::LoudnessAt(10, 100), 1.0);
    EXPECT_NEAR(host::LoudnessAt(400, 100), 0.25, 1e-12);
    EXPECT_EQ(host::LoudnessAt(INFINITY, 100), 0.0);
}

}  // namespace

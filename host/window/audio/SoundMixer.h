// The game's sounds, made by the program: an engine that follows the throttle, the gun, bursts
// and explosions, the pull-up warning and the tail warning, mixed into mono samples. Plain data and no device,
// so it can be heard through any audio output or measured in a test.
#pragma once

#include <cstdint>
#include <vector>

namespace host {

constexpr int kSampleRate = 44100;

enum class SoundKind { Gun, Burst, Hit, Explosion };

class SoundMixer {
public:
    // Engine: running or not, and its throttle 0..1 (the pitch and loudness follow it).
    void SetEngine(bool running, double throttle);
    void SetWarning(bool on) { warning_ = on; }
    // A hostile on the tail: a warbling tone, unlike the pull-up beeps.
    void SetTailWarning(bool on) { tailWarning_ = on; }
    void SetVolume(double volume);  // 0..1, of everything
    void SetMuted(bool muted) { muted_ = muted; }
    bool muted() const { return muted_; }
    // Starts a sound at a loudness 0..1 (its distance already counted in).
    void Play(SoundKind kind, double loudness);

    // The next samples, -1..1; silence while muted, though sounds go on in time.
    void Render(float* out, int count);

private:
    struct Voice {
        SoundKind kind;
        double loudness;
        int age = 0;  // samples played
        float low = 0;  // its noise filtered
    };
    float Sample(Voice& voice);
    float Noise();

    std::vector<Voice> voices_;
    bool engineRunning_ = false, warning_ = false, tailWarning_ = false, muted_ = false;
    double throttle_ = 0, volume_ = 0.8;
    double enginePhase_ = 0, engineGain_ = 0, warningPhase_ = 0;
    long long warningAge_ = 0;
    double tailPhase_ = 0;
    long long tailAge_ = 0;
    float engineLow_ = 0;
    std::uint32_t noise_ = 12345;
};

// The pull-up warning: the ground closer than kPullUpSeconds at the present rate of descent.
constexpr double kPullUpSeconds = 6;
bool PullUpNeeded(double altitude, double verticalSpeed);

// A sound's loudness at a distance from the listener, 1 within `near` metres.
double LoudnessAt(double distance, double near);

}  // namespace host

/*
 * Synthesises every sound sample by sample, without recorded audio. Render sums a continuous
 * engine tone, the pull-up beeps, the tail warble and the one-shot voices that Play has queued,
 * then soft-clips the result. The setters only store state that Render reads on its next call.
 * Voices age one sample each time they are rendered and are removed at the end of a buffer once
 * their length has passed. The engine's roar and each voice draw on one shared noise generator, so
 * the order of rendering changes the noise each of them gets.
 */
#include "SoundMixer.h"

#include <algorithm>
#include <cmath>

namespace host {

namespace {

constexpr double kTwoPi = 2 * M_PI;

// Length, in seconds, of each kind of sound.
double DurationOf(SoundKind kind) {
    switch (kind) {
        case SoundKind::Gun: return 0.09;
        case SoundKind::Burst: return 0.35;
        case SoundKind::Hit: return 0.6;
        case SoundKind::Explosion: return 2.0;
    }
    // An unknown kind lasts nothing and is removed after its first buffer.
    return 0;
}

constexpr std::size_t kMaxVoices = 48;  // a sky full of guns stays a roar, not a pile of voices

}  // namespace

void SoundMixer::SetEngine(bool running, double throttle) {
    engineRunning_ = running;
    // NaN or infinity gives 0, and 1.3 gives 1.
    throttle_ = std::isfinite(throttle) ? std::clamp(throttle, 0.0, 1.0) : 0;
}

void SoundMixer::SetVolume(double volume) { volume_ = std::isfinite(volume) ? std::clamp(volume, 0.0, 1.0) : 0; }

void SoundMixer::Play(SoundKind kind, double loudness) {
    // The negated test also drops NaN, as well as sounds too faint to hear.
    if (!(loudness > 0.002)) return;
    if (voices_.size() >= kMaxVoices) {
        // The quietest gives way.
        auto quietest = std::min_element(voices_.begin(), voices_.end(),
                                         [](const Voice& a, const Voice& b) { return a.loudness < b.loudness; });
        // On a tie the existing voice is kept and the new one is dropped.
        if (quietest->loudness >= loudness) return;
        voices_.erase(quietest);
    }
    voices_.push_back({kind, std::min(loudness, 1.0)});
}

float SoundMixer::Noise() {
    // A linear congruential step that wraps modulo 2^32 through the unsigned type; the top 24 bits
    // divided by 2^23, less 1, give a value in [-1, 1).
    noise_ = noise_ * 1664525u + 1013904223u;
    return static_cast<float>(noise_ >> 8) / 8388608.0f - 1.0f;
}

float SoundMixer::Sample(Voice& v) {
    const double t = static_cast<double>(v.age++) / kSampleRate;
    const float noise = Noise();
    switch (v.kind) {
        case SoundKind::Gun: {
            // A sharp crack over a short thump.
            v.low += 0.35f * (noise - v.low);
            const double crack = std::exp(-t / 0.012), thump = std::exp(-t / 0.03);
            return static_cast<float>(0.8 * v.low * crack + 0.5 * std::sin(kTwoPi * 110 * t) * thump);
        }
        case SoundKind::Burst: {
            v.low += 0.12f * (noise - v.low);
            return static_cast<float>(1.6 * v.low * std::exp(-t / 0.08));
        }
        case SoundKind::Hit: {
            v.low += 0.08f * (noise - v.low);
            return static_cast<float>(2.2 * v.low * std::exp(-t / 0.15) + 0.5 * std::sin(kTwoPi * 70 * t) * std::exp(-t / 0.2));
        }
        case SoundKind::Explosion: {
            // A deep rumble that rolls away.
            v.low += 0.03f * (noise - v.low);
            // The envelope rises over about 10 ms and then decays with a 0.55 s time constant.
            const double envelope = (1 - std::exp(-t / 0.01)) * std::exp(-t / 0.55);
            return static_cast<float>(4.5 * v.low * envelope + 0.6 * std::sin(kTwoPi * 45 * t) * envelope);
        }
    }
    return 0;
}

void SoundMixer::Render(float* out, int count) {
    // A step of 1/2205 per sample, so going from silence to the full-throttle gain of 0.32 takes
    // about 706 samples, about 16 ms.
    const double gainStep = 1.0 / (0.05 * kSampleRate);  // the engine swells and fades over 50 ms
    for (int i = 0; i < count; ++i) {
        const double target = engineRunning_ ? 0.10 + 0.22 * throttle_ : 0;
        engineGain_ += std::clamp(target - engineGain_, -gainStep, gainStep);
        // The pitch runs from 55 Hz at idle to 150 Hz at full throttle.
        const double frequency = 55 + 95 * throttle_;
        enginePhase_ = std::fmod(enginePhase_ + frequency / kSampleRate, 1.0);
        engineLow_ += 0.05f * (Noise() - engineLow_);
        // A buzzing saw and its octave, with the roar of the exhaust.
        const double saw = 2 * enginePhase_ - 1, octave = 2 * std::fmod(2 * enginePhase_, 1.0) - 1;
        double mix = engineGain_ * (0.45 * saw + 0.25 * octave + (1.5 + 2 * throttle_) * engineLow_);

        // Turned off mid-cycle, the warning keeps counting up to the next multiple of 22050; off
        // at age 30000, it runs on to 44100.
        if (warning_ || warningAge_ % (kSampleRate / 2) != 0) {
            // Beeps of 0.25 s every half second; a beep under way finishes.
            const bool beeping = warningAge_ % (kSampleRate / 2) < kSampleRate / 4;
            warningPhase_ = std::fmod(warningPhase_ + 880.0 / kSampleRate, 1.0);
            if (beeping) mix += 0.25 * (warningPhase_ < 0.5 ? 1 : -1);
            ++warningAge_;
        }
        // 26460 samples make the 0.6 s cycle and 3675 samples the 1/12 s swap; the tone sounds for
        // the first 17640 samples.
        constexpr int kTailCycle = kSampleRate * 3 / 5, kTailSwap = kSampleRate / 12;
        if (tailWarning_ || tailAge_ % kTailCycle != 0) {
            // Warbles of 0.4 s every 0.6 s, swapping between two high pitches: nothing else sounds so.
            const bool sounding = tailAge_ % kTailCycle < kSampleRate * 2 / 5;
            const double pitch = (tailAge_ / kTailSwap) % 2 == 0 ? 1300 : 950;
            tailPhase_ = std::fmod(tailPhase_ + pitch / kSampleRate, 1.0);
            if (sounding) mix += 0.22 * std::sin(kTwoPi * tailPhase_);
            ++tailAge_;
        }
        for (Voice& v : voices_) mix += v.loudness * Sample(v);
        const double sample = muted_ ? 0 : volume_ * mix;
        out[i] = static_cast<float>(std::tanh(sample));  // loud moments saturate instead of wrapping
    }
    // This runs once per buffer, so a voice can play up to a buffer past its length.
    std::erase_if(voices_, [](const Voice& v) { return v.age >= DurationOf(v.kind) * kSampleRate; });
}

bool PullUpNeeded(double altitude, double verticalSpeed) {
    // Only a descent faster than 1 m/s counts, and values that are not finite never warn.
    if (!std::isfinite(altitude) || !std::isfinite(verticalSpeed) || verticalSpeed >= -1) return false;
    // Sinking at 50 m/s, it warns below 300 m.
    return altitude < -verticalSpeed * kPullUpSeconds;
}

double LoudnessAt(double distance, double near) {
    if (!std::isfinite(distance)) return 0;
    // With a near of 150 m, a sound 600 m away has loudness 0.25; anything closer than near gets
    // 1.
    return near / std::max(near, distance);
}

}  // namespace host

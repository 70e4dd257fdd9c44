/*
 * Plays the game's sound through SDL: the constructor opens one 44.1 kHz mono float output whose
 * callback, Fill, runs on SDL's audio thread and asks the SoundMixer for samples. Once a frame,
 * Update reads the focus vessel's main throttle, fuel, pull-up and tail threats, and hands them
 * and the frame's events to the same mixer. Because Fill and Update share the mixer, every change
 * to it is made with the device locked. When the audio subsystem or device fails, problem_ keeps
 * SDL's message, and Update and ToggleMute do nothing.
 */
#include "Sound.h"

#include <SDL2/SDL.h>
#include <alsa/asoundlib.h>

#include "core/Host.h"
#include "hud/TailWarning.h"
#include "physics/Frames.h"
#include "window/view/Camera.h"
#include "window/view/ShotEffects.h"

namespace host {

namespace {

// Within this many metres a sound is heard at full loudness; beyond, it falls with distance.
double NearOf(SoundEventKind kind) {
    switch (kind) {
        case SoundEventKind::Shot: return 60;
        case SoundEventKind::Burst: return 150;
        case SoundEventKind::Hit: return 250;
        case SoundEventKind::Explosion: return 500;
    }
    // A value outside the four kinds gets 1 metre, so its loudness falls as 1/distance beyond a
    // metre.
    return 1;
}

SoundKind SoundOf(SoundEventKind kind) {
    switch (kind) {
        case SoundEventKind::Shot: return SoundKind::Gun;
        case SoundEventKind::Burst: return SoundKind::Burst;
        case SoundEventKind::Hit: return SoundKind::Hit;
        case SoundEventKind::Explosion: return SoundKind::Explosion;
    }
    return SoundKind::Burst;
}

// Averages the main group's thrust levels; levels 1 and 0.5 give 0.75. Indices out of range are
// skipped but still count in the divisor. It is fuelled if any valid thruster has no tank or a
// tank with mass left; an empty group gives 0, unfuelled.
double MainThrottle(const VesselRecord& rec, bool& fuelled) {
    const std::vector<int>& group = rec.def.groups[THGROUP_MAIN];
    double sum = 0;
    fuelled = false;
    for (const int index : group) {
        if (index < 0 || index >= static_cast<int>(rec.body.def.thrusters.size())) continue;
        const Thruster& thruster = rec.body.def.thrusters[index];
        sum += thruster.level;
        fuelled = fuelled || thruster.tank < 0 || rec.body.def.tanks[thruster.tank].mass > 0;
    }
    return group.empty() ? 0 : sum / static_cast<double>(group.size());
}

// ALSA writes what it could not open (a card, a plug-in) straight to the error stream, some eight
// lines on a machine without a sound card; SDL opens the output through the same library, and what
// matters it reports itself, once.
void QuietAlsa(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

Sound::Sound(double volume, bool muted) {
    mixer_.SetVolume(volume);
    mixer_.SetMuted(muted);
    // Set before SDL opens the output through ALSA, so those messages are already dropped.
    snd_lib_error_set_handler(QuietAlsa);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        problem_ = SDL_GetError();
        return;
    }
    SDL_AudioSpec want{};
    want.freq = kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 1024;
    want.callback = Fill;
    want.userdata = this;
    SDL_AudioSpec have{};
    // With no changes allowed, SDL converts to exactly the wanted format, so Fill can treat the
    // stream as mono floats.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        problem_ = SDL_GetError();
        // The subsystem was started, so it is stopped here to keep starts and stops paired; the
        // destructor skips this when device_ is 0.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    // Devices open paused; from here on Fill runs on SDL's thread.
    SDL_PauseAudioDevice(device_, 0);
}

Sound::~Sound() {
    if (device_ == 0) return;
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void Sound::Fill(void* self, Uint8* stream, int bytes) {
    // The byte count becomes a sample count; 4096 bytes are 1024 floats.
    static_cast<Sound*>(self)->mixer_.Render(reinterpret_cast<float*>(stream), bytes / static_cast<int>(sizeof(float)));
}

void Sound::Update(const Host& host, const Eye& eye, const std::vector<SoundEvent>& events) {
    if (device_ == 0) return;
    const VesselRecord* focus = host.view.focus ? host.vessels.Find(host.view.focus) : nullptr;
    bool fuelled = false, warning = false, tailWarning = false;
    double throttle = 0;
    if (focus && !focus->deleted) {
        throttle = MainThrottle(*focus, fuelled);
        const glm::dvec3 up = physics::HorizonToGlobal(focus->body.state.pos)[1];
        warning = !focus->body.state.landed && PullUpNeeded(physics::Altitude(focus->body.state.pos), glm::dot(focus->body.state.vel, up));
        tailWarning = TailThreat(host.vessels.InOrder(), *focus) != nullptr;
    }
    // The vessel is read before locking so the audio thread waits only while the mixer's state
    // changes.
    SDL_LockAudioDevice(device_);
    mixer_.SetEngine(fuelled, throttle);
    mixer_.SetWarning(warning);
    mixer_.SetTailWarning(tailWarning);
    for (const SoundEvent& event : events)
        mixer_.Play(SoundOf(event.kind), LoudnessAt(glm::length(event.pos - eye.pos), NearOf(event.kind)));
    SDL_UnlockAudioDevice(device_);
}

void Sound::ToggleMute() {
    if (device_ == 0) return;
    SDL_LockAudioDevice(device_);
    mixer_.SetMuted(!mixer_.muted());
    SDL_UnlockAudioDevice(device_);
}

}  // namespace host

// The game's sounds played on the computer's audio output, following the focus vessel and what
// happens around the eye. Without an audio device the game plays on in silence.
#pragma once

#include <string>
#include <vector>

#include <SDL2/SDL_audio.h>

#include "SoundMixer.h"

namespace host {

class Host;
struct Eye;
struct SoundEvent;

class Sound {
public:
    // volume 0..1. Opens SDL's default audio output (SDL_AUDIODRIVER chooses another, e.g. "disk").
    Sound(double volume, bool muted);
    ~Sound();
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    bool playing() const { return device_ != 0; }
    const std::string& problem() const { return problem_; }  // why there is no sound

    // Once a frame: the focus vessel's engine and warning, and the frame's events as heard at the eye.
    void Update(const Host& host, const Eye& eye, const std::vector<SoundEvent>& events);
    void ToggleMute();

private:
    static void Fill(void* self, Uint8* stream, int bytes);

    SoundMixer mixer_;
    SDL_AudioDeviceID device_ = 0;
    std::string problem_;
};

}  // namespace host

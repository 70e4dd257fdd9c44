// What the host observed, for logs and tests: vessels coming and going, on-screen text, view.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "HostTypes.h"

namespace host {

struct Event {
    // MeshesCleared: a vessel's look was wiped (as a wreck's is), and in whose callback.
    // Message: a line the host tells the player about the battle, in `name`.
    // Log: a line a module wrote to the host's log, in `name`.
    // GameOver: the game said it is over; the message line tells the player.
    enum class Kind {
        VesselCreated, VesselDeleted, AnnotationText, FocusChanged, CameraChanged, KeyDelivered, MeshesCleared, Message,
        Log, FlightCommanded, GameOver
    };
    Kind kind;
    double time = 0;
    OBJHANDLE vessel = nullptr;
    OBJHANDLE during = nullptr;  // the vessel in whose callback this happened, if any
    std::string name;            // vessel name, or the annotation's or log line's text
    std::string className;
    int value = 0;               // camera mode, key code, flight axis
    bool down = false;           // a key pressed rather than released
    bool repeat = false;         // a held key's repeat, which the keyboard makes by itself
    double distance = 0;         // the camera's distance factor
    double level = 0;            // a flight control's level
    int slot = -1;               // a networked player's slot whose input this is; -1: the focus's
};

class EventBus {
public:
    using Listener = std::function<void(const Event&)>;
    void Subscribe(Listener l) { listeners.push_back(std::move(l)); }
    void Clear() { listeners.clear(); }
    void Emit(const Event& e) const {
        for (const auto& l : listeners) l(e);
    }

private:
    std::vector<Listener> listeners;
};

}  // namespace host

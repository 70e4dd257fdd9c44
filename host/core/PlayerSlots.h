// The fighters of a networked game's players, one slot each: each slot has its own keys (and the
// repeats of its held fire key) and flight controls, handed to the slot's fighter whatever has the
// focus. A fighter that a slot's fighter makes in its own step (the respawn after a loss), or that
// replaces it under its name with a '*' (a loss to another's shell), becomes the slot's.
//
//     host::PlayerSlots slots;
//     slots.Listen(host);
//     slots.Add(host, host.vessels.FindByName("Player")->handle);
//     slots.Key(host, 0, OAPI_KEY_SPACE, true);   // between two steps
//     slots.Repeats(host);                        // once a step, after its keys
//     host.Step();
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "HostTypes.h"
#include "Keyboard.h"
#include "io/FlightCommand.h"

namespace host {

class Host;

class PlayerSlots {
public:
    // Follows the slots' fighters through the host's events from now on.
    void Listen(Host& host);
    // Returns the new slot's number.
    int Add(const Host& host, OBJHANDLE fighter);
    int Count() const { return static_cast<int>(state->slots.size()); }
    OBJHANDLE Fighter(int slot) const { return state->slots.at(static_cast<std::size_t>(slot)).fighter; }

    void Key(Host& host, int slot, DWORD key, bool down);
    void Command(Host& host, int slot, const FlightCommand& command);
    // The held keys' repeats of every slot due in this step.
    void Repeats(Host& host);
    // The autopilot takes the slot's fighter, for all its lives, and its keys are let go.
    void HandToAutopilot(Host& host, int slot);
    // The player is back: the autopilot lets go of the slot's fighter.
    void TakeBack(Host& host, int slot);

private:
    struct Slot {
        OBJHANDLE fighter = nullptr;
        std::string name;  // the fighter's, for a replacement that takes it with a '*'
        Keyboard keys;
    };
    struct State {
        std::vector<Slot> slots;
    };
    std::shared_ptr<State> state = std::make_shared<State>();  // shared with the event listener
};

}  // namespace host

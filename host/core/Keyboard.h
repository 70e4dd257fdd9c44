// Buffered keyboard input. Key events wait in time order until the step at whose start they fall
// due, so live key presses (due at once) and scripted ones (due later) travel the same way.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <vector>

#include "HostTypes.h"
#include "KeyCodes.h"
#include "io/KeyEvent.h"

namespace host {

class Host;

class Keyboard {
public:
    // A held key that repeats is pressed again every this many steps (64 times a second), as a
    // desktop repeats a held key, so that a held fire key fires at the gun's own rate. The repeats
    // follow from the held key and the step alone: a replay regenerates them rather than keeping them.
    static constexpr std::uint32_t kRepeatSteps = 2;
    // Only fire repeats; a toggle repeated would flicker on and off.
    static constexpr std::array<DWORD, 1> kRepeatingKeys{OAPI_KEY_SPACE};

    // Events of equal time stay in the order they were pushed in.
    void Push(const KeyEvent& event);
    // Takes out the earliest event due at time now, and applies it to the key state.
    bool PopDue(double now, KeyEvent& event);
    // Call once a step, after the step's due events: the repeating keys whose repeat falls in this
    // step, in kRepeatingKeys order. A key pressed in step s repeats in steps s + 2, s + 4, ...
    const std::vector<DWORD>& StepRepeats();
    bool Empty() const { return pending.empty(); }
    // One byte per key code; 0x80 set while the key is down. Handed to the vessel key callbacks.
    char* State() { return state.data(); }
    // No keys pending, none down.
    void Clear();

private:
    std::deque<KeyEvent> pending;
    std::array<char, OAPI_KEY_STATE_SIZE> state{};
    std::array<std::uint32_t, OAPI_KEY_STATE_SIZE> stepsHeld{};  // since the key's last press
    std::vector<DWORD> repeatsDue;  // kept between steps, so a step allocates nothing
};

// Hands each key event due by the host's clock to the input-focus vessel's clbkConsumeBufferedKey,
// then the repeats of held keys. A key the vessel does not consume (it returns 0) would go on to
// the host's own controls; the host binds none of its own yet. With no focus vessel the key goes
// nowhere.
void DeliverDueKeys(Host& host);

struct VesselRecord;
// Hands one key to a vessel (none: the key goes nowhere) with the key state it sees, and tells the
// event bus, as the input of a networked player's slot (-1: the focus's).
void DeliverKey(Host& host, VesselRecord* rec, DWORD key, bool down, bool repeat, char* keyState, int slot);

}  // namespace host

/*
 * Key events wait in a deque kept sorted by time; PopDue takes them out once due and updates the
 * per-key state and held-step count, StepRepeats derives repeats from that count, and
 * DeliverDueKeys drains the due events, then the repeats, each to whichever vessel has the focus
 * at that moment.
 */
#include "Keyboard.h"

#include <algorithm>
#include <cmath>

#include "Host.h"
#include "Vessel.h"

namespace host {

void Keyboard::Push(const KeyEvent& event) {
    // An event without a usable time is due at once rather than never.
    KeyEvent e = event;
    // NaN sorts as -infinity, to the front of the queue, where any clock time makes it due.
    if (std::isnan(e.time)) e.time = -INFINITY;
    // upper_bound places the event after every queued one of equal time: pushing 2 into 1, 2, 2, 3
    // puts it before the 3.
    auto at = std::upper_bound(pending.begin(), pending.end(), e.time,
                               [](double t, const KeyEvent& queued) { return t < queued.time; });
    pending.insert(at, e);
}

bool Keyboard::PopDue(double now, KeyEvent& event) {
    // Only the front can be due, as the queue is sorted; one event per call.
    if (pending.empty() || pending.front().time > now) return false;
    event = pending.front();
    pending.pop_front();
    // A key code beyond the state table is still returned, but changes no state.
    if (event.key < state.size()) {
        state[event.key] = event.down ? static_cast<char>(0x80) : 0;
        // A fresh press restarts the count, so repeats are timed from the latest press.
        if (event.down) stepsHeld[event.key] = 0;
    }
    return true;
}

const std::vector<DWORD>& Keyboard::StepRepeats() {
    repeatsDue.clear();
    for (DWORD key : kRepeatingKeys) {
        if (!(state[key] & 0x80)) continue;
        // Pressed in step s, the count reads 0 in that step, 1 in s + 1 and 2 in s + 2, the first
        // repeat.
        const std::uint32_t held = stepsHeld[key]++;
        if (held > 0 && held % kRepeatSteps == 0) repeatsDue.push_back(key);
    }
    return repeatsDue;
}

void Keyboard::Clear() {
    pending.clear();
    state.fill(0);
    stepsHeld.fill(0);
}

void DeliverKey(Host& host, VesselRecord* rec, DWORD key, bool down, bool repeat, char* keyState, int slot) {
    // A deleted or instanceless vessel counts as none: the event is still told, but no callback
    // runs.
    if (rec && (rec->deleted || !rec->instance)) rec = nullptr;
    Event e{Event::Kind::KeyDelivered, host.clock.Now(), rec ? rec->handle : nullptr, nullptr,
            rec ? rec->name : std::string(), rec ? rec->className : std::string(), static_cast<int>(key)};
    e.down = down;
    e.repeat = repeat;
    e.slot = slot;
    host.events.Emit(e);
    if (!rec) return;
    // Set around the callback so events it causes name this vessel.
    host.inCallbackOf = rec->handle;
    rec->instance->clbkConsumeBufferedKey(key, down, keyState);
    host.inCallbackOf = nullptr;
}

namespace {

void Deliver(Host& host, DWORD key, bool down, bool repeat) {
    // Looked up afresh for every key: a key callback may move the focus or delete its vessel.
    DeliverKey(host, host.vessels.Find(host.view.focus), key, down, repeat, host.keyboard.State(), -1);
}

}  // namespace

void DeliverDueKeys(Host& host) {
    KeyEvent key;
    while (host.keyboard.PopDue(host.clock.Now(), key)) Deliver(host, key.key, key.down, false);
    // After the due events, so a release popped in this step clears the key before repeats are
    // checked.
    for (DWORD repeated : host.keyboard.StepRepeats()) Deliver(host, repeated, true, true);
}

}  // namespace host

/*
 * Keeps one slot per networked player, each with a fighter handle, that fighter's name and its own
 * keyboard state. Keys and commands go straight to the slot's fighter through DeliverKey and
 * CommandVessel, whatever has the focus. A listener on the host's events moves a slot to a new
 * fighter of the same class. The new fighter must be made in the old one's step or be named after
 * it with a '*'. The listener and the object share the slots through a shared pointer.
 */
#include "PlayerSlots.h"

#include "FlightControl.h"
#include "Host.h"

namespace host {

void PlayerSlots::Listen(Host& host) {
    host.events.Subscribe([state = state, &host](const Event& e) {
        if (e.kind != Event::Kind::VesselCreated) return;
        for (Slot& slot : state->slots) {
            // Either link is enough, and the first matching slot takes the new vessel.
            if (e.during != slot.fighter && e.name != slot.name + "*") continue;
            const VesselRecord* made = host.vessels.Find(e.vessel);
            const VesselRecord* old = host.vessels.Find(slot.fighter);
            // A shell fired is made in the fighter's step too: only a fighter of its class takes over.
            if (!made || (old && old->className != made->className)) continue;
            slot.fighter = e.vessel;
            // The name moves on too, so the next replacement must carry this name plus '*', e.g.
            // "Player*" and then "Player**".
            slot.name = e.name;
            return;
        }
    });
}

int PlayerSlots::Add(const Host& host, OBJHANDLE fighter) {
    Slot slot;
    slot.fighter = fighter;
    // An unknown handle leaves the name empty.
    if (const VesselRecord* rec = host.vessels.Find(fighter)) slot.name = rec->name;
    state->slots.push_back(std::move(slot));
    return Count() - 1;
}

void PlayerSlots::Key(Host& host, int slot, DWORD key, bool down) {
    Slot& s = state->slots.at(static_cast<std::size_t>(slot));
    // Each key passes through the slot's own queue, and whatever the queue reports due at the
    // current time is delivered with the slot's key state.
    s.keys.Push({host.clock.Now(), key, down});
    KeyEvent due;
    while (s.keys.PopDue(host.clock.Now(), due))
        DeliverKey(host, host.vessels.Find(s.fighter), due.key, due.down, false, s.keys.State(), slot);
}

void PlayerSlots::Command(Host& host, int slot, const FlightCommand& command) {
    if (VesselRecord* rec = host.vessels.Find(state->slots.at(static_cast<std::size_t>(slot)).fighter))
        CommandVessel(host, *rec, command, slot);
}

void PlayerSlots::Repeats(Host& host) {
    for (std::size_t i = 0; i < state->slots.size(); ++i) {
        Slot& s = state->slots[i];
        // Each repeat is delivered as a key down with the repeat flag set.
        for (DWORD key : s.keys.StepRepeats())
            DeliverKey(host, host.vessels.Find(s.fighter), key, true, true, s.keys.State(), static_cast<int>(i));
    }
}

void PlayerSlots::HandToAutopilot(Host& host, int slot) {
    Slot& s = state->slots.at(static_cast<std::size_t>(slot));
    // A held repeating key (high bit of its state set) is released first, so the autopilot does
    // not inherit a held fire key.
    for (DWORD key : Keyboard::kRepeatingKeys)
        if (s.keys.State()[key] & 0x80) Key(host, slot, key, false);
    const VesselRecord* rec = host.vessels.FindLive(s.fighter);
    // The fighter's A key toggles its autopilot, which keeps it for every life after.
    if (rec && !rec->autopilot) Key(host, slot, OAPI_KEY_A, true);
}

void PlayerSlots::TakeBack(Host& host, int slot) {
    const VesselRecord* rec = host.vessels.FindLive(state->slots.at(static_cast<std::size_t>(slot)).fighter);
    // Nothing to do if the fighter is gone or the player already flies it; pressing and releasing
    // A toggles the autopilot off.
    if (!rec || !rec->autopilot) return;
    Key(host, slot, OAPI_KEY_A, true);
    Key(host, slot, OAPI_KEY_A, false);
}

}  // namespace host

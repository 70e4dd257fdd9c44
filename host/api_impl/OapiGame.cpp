// oapi functions through which a game tells the host what its vessels mean.
#include "HostAPI.h"
#include "core/Host.h"

namespace {

host::Host& H() { return host::Host::Instance(); }

host::VesselRecord* Live(OBJHANDLE h) { return H().vessels.FindLive(h); }

}  // namespace

// Each of these three setters does nothing when FindLive rejects the handle, so a stale or deleted
// vessel is passed over without any report.
void oapiSetVesselTeam(OBJHANDLE hVessel, int team) {
    if (host::VesselRecord* rec = Live(hVessel)) rec->team = team;
}

void oapiSetVesselProjectile(OBJHANDLE hVessel) {
    if (host::VesselRecord* rec = Live(hVessel)) rec->projectile = true;
}

void oapiSetVesselAutopilot(OBJHANDLE hVessel, bool on) {
    if (host::VesselRecord* rec = Live(hVessel)) rec->autopilot = on;
}

void oapiEndGame() {
    host::Host& host = H();
    // The flag makes the call idempotent: only the first call emits GameOver, and every later call
    // returns before any event is built.
    if (host.gameOver) return;
    host.gameOver = true;
    host.events.Emit({host::Event::Kind::GameOver, host.clock.Now(), nullptr, host.inCallbackOf, {}, {}, 0});
}

// The fighter's team, which fighters count as enemies, and stepping through them in the host's
// vessel order.
#include <cstdio>
#include <cstring>

#include "Corvex.h"

namespace {

bool IsFighterClass(const VESSEL* vessel) {
    const char* className = vessel ? vessel->GetClassNameA() : nullptr;
    return className && std::strcmp(className, "Corvex") == 0;
}

}  // namespace

Corvex* FighterOf(OBJHANDLE vessel) {
    VESSEL* v = vessel ? oapiGetVesselInterface(vessel) : nullptr;
    // Every vessel of the class is an instance of this module.
    return IsFighterClass(v) ? static_cast<Corvex*>(v) : nullptr;
}

void Corvex::AnnounceTeam() const {
    char line[32];
    std::snprintf(line, sizeof line, "team %d", team);
    oapiWriteLog(line, GetHandle());
    oapiSetVesselTeam(GetHandle(), team);
}

bool Corvex::IsHostile(OBJHANDLE vessel) const {
    // A target read from a scenario may name any vessel; only fighters can be read as one.
    const Corvex* other = FighterOf(vessel);
    if (!other || other->team == team) return false;
    return other->destroyed != 1;
}

void Corvex::SelectNextFighter() {
    const OBJHANDLE own = GetHandle();
    OBJHANDLE first = nullptr;
    bool seen = false, picked = false;
    const DWORD count = oapiGetVesselCount();
    for (DWORD i = 0; i < count; ++i) {
        const OBJHANDLE h = oapiGetVesselByIndex(static_cast<int>(i));
        if (h == own) continue;
        // An index past a list that changed gives no interface: skip it.
        if (!IsFighterClass(oapiGetVesselInterface(h))) continue;
        if (!first) first = h;
        if (seen && !picked) {
            target = h;
            picked = true;
        } else if (target == h) {
            seen = true;
        }
    }
    if (!(seen && picked)) target = first;
}

void Corvex::SelectNextHostile() {
    // Stepping fighter by fighter would look at every vessel once per step: one walk finds the
    // first hostile after the target, else the first one from the start, the target included.
    const OBJHANDLE own = GetHandle();
    OBJHANDLE first = nullptr, afterTarget = nullptr;
    bool seen = false;
    const DWORD count = oapiGetVesselCount();
    for (DWORD i = 0; i < count && !afterTarget; ++i) {
        const OBJHANDLE h = oapiGetVesselByIndex(static_cast<int>(i));
        if (h == own || !IsFighterClass(oapiGetVesselInterface(h))) continue;
        const bool hostile = IsHostile(h);
        if (seen && hostile) afterTarget = h;
        if (!first && hostile) first = h;
        if (h == target) seen = true;
    }
    target = afterTarget ? afterTarget : first;
}

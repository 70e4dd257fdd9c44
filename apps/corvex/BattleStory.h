// The story of a battle as the host saw it: per fighter and per team, shots, kills by gunfire,
// crashes, losses, accuracy and time in the air.
//
// Shots are the shells a fighter's own step created. A fighter writes "team N" to the host's log
// when it enters play and "destroyed" when it is; destroyed inside its own step is a crash,
// inside a shell's step a gun kill for the fighter that fired that shell.
#pragma once

#include <climits>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "core/Host.h"

namespace corvex {

struct FighterRecord {
    OBJHANDLE handle = nullptr;
    std::string name;
    int team = INT_MIN;  // unknown until the fighter says
    int shots = 0, gunKills = 0, friendlyKills = 0;
    int crashes = 0, shotDown = 0, otherLosses = 0;
    double timeInPlay = 0, timeAirborne = 0, timeAbove50 = 0;  // s
    bool inPlay = true;
    int Losses() const { return crashes + shotDown + otherLosses; }
};

struct BattleTotals {
    int fighters = 0, shots = 0, gunKills = 0, friendlyKills = 0, crashes = 0, losses = 0;
    double timeInPlay = 0, timeAirborne = 0, timeAbove50 = 0;
    double firstKill = -1;  // simulation time, -1 for none
};

class BattleStory {
public:
    void Listen(host::EventBus& events);
    // After each step: time in play, in the air and above 50 m of every fighter still fighting.
    void Sample(const host::Host& host, double dt);

    BattleTotals Totals() const;
    const std::vector<FighterRecord>& Fighters() const { return fighters; }
    void Print(std::FILE* out) const;

private:
    FighterRecord* Find(OBJHANDLE h);
    void OnLog(const host::Event& e);

    std::vector<FighterRecord> fighters;  // in order of appearance
    std::map<OBJHANDLE, std::size_t> index;
    std::map<OBJHANDLE, OBJHANDLE> shooterOf;  // shell -> fighter that fired it
    double firstKill = -1;
};

}  // namespace corvex

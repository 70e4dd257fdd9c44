// The NR23 heavy cannon behind the MFD mode of that name: armed, fired and charged through the
// mode's keys, it fires a shell from the vessel whose MFD shows it.
#pragma once

#include "HostTypes.h"

namespace nr23 {

constexpr double kMuzzleSpeed = 850;         // m/s, the fighter's muzzle speed with the cannon MFD open
constexpr int kRounds = 80;                  // a fighter's belt
constexpr double kRoundsPerMinute = 800;     // the cannon's own rate of fire
constexpr VECTOR3 kMuzzle{0, 1, 12};         // m, in the vessel's frame

struct Cannon {
    OBJHANDLE vessel = nullptr;  // whose belt this is; another vessel gets a full one
    bool armed = false;
    int rounds = kRounds;
    int shots = 0;    // since the counter was last reset
    int charges = 0;  // times the pneumatic charger was worked
    double lastShot = -1e9;
};

// The mode's keys: 1 arms, 2 fires, 3 resets the shot counter, minus works the charger.
bool ConsumeKey(Cannon& cannon, OBJHANDLE vessel, DWORD key);
// Draws the cannon's state on a size x size MFD.
void DrawDisplay(const Cannon& cannon, HDC hdc, int size);
// The labels of the MFD's buttons, the left side from the top; null past the last.
const char* ButtonLabel(int button);

}  // namespace nr23

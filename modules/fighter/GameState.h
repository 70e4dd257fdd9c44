// The game that all fighters of the module share: the player's lives, the frags scored, the
// on-screen lines and the cannon MFD. It lasts from InitModule until the module is unloaded.
#pragma once

#include "ModuleAPI.h"

constexpr int kCannonMfd = 0;  // the MFD the cannon shows on: the left one

struct GameState {
    int lives = 0;
    int frags = 0;
    NOTEHANDLE fragsNote = nullptr;
    NOTEHANDLE livesNote = nullptr;
    NOTEHANDLE messageNote = nullptr;
    int cannonMfdMode = 0;    // the host's id of the "NR23" MFD mode; 0 if nobody registered it
    int cannonShotCount = 0;  // fire commands sent to the cannon MFD, wrapping every eighth
};

extern GameState game;

// Writes lives and frags to their lines.
void UpdateScoreboard();

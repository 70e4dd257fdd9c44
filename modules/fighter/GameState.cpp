#include "GameState.h"

#include <cstdio>

GameState game;

void UpdateScoreboard() {
    char text[100];
    // Wingmen of the player's team lost after the last life take the count below zero; the rules
    // go on counting, but no player has fewer than no lives.
    std::snprintf(text, sizeof text, "LIVES: %i", game.lives > 0 ? game.lives : 0);
    oapiAnnotationSetText(game.livesNote, text);
    std::snprintf(text, sizeof text, "FRAGS: %i", game.frags);
    oapiAnnotationSetText(game.fragsNote, text);
}

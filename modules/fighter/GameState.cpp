#include "GameState.h"

#include <cstdio>

GameState game;

void UpdateScoreboard() {
    char text[100];
    std::snprintf(text, sizeof text, "LIVES: %i", game.lives);
    oapiAnnotationSetText(game.livesNote, text);
    std::snprintf(text, sizeof text, "FRAGS: %i", game.frags);
    oapiAnnotationSetText(game.fragsNote, text);
}

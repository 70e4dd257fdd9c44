// A quick battle: a bundled battle with the enemy pilots at the difficulty the player chose.
#pragma once

#include <array>
#include <string>

namespace host {

// Easy, Normal, Hard and Ace fly the hostile fighters at SKILL 0 (the game's original rules), 1, 2
// and 3.
constexpr std::array<const char*, 4> kDifficulties{"Easy", "Normal", "Hard", "Ace"};

// The scenario with every fighter of a team other than the player's (TEAM above 0) given the
// skill; its other lines, the player's own fighter among them, stay as they were.
std::string QuickBattleText(const std::string& scenarioText, int skill);

}  // namespace host

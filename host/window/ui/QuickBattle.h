// A quick battle: a bundled battle with the enemy pilots at the difficulty the player chose, and as
// many fighters on each side as asked.
#pragma once

#include <array>
#include <string>

namespace host {

// Easy, Normal, Hard and Ace fly the hostile fighters at SKILL 0 (the game's original rules), 1, 2
// and 3.
constexpr std::array<const char*, 4> kDifficulties{"Easy", "Normal", "Hard", "Ace"};
constexpr int kMostFightersASide = 8;

// The fighters on the player's side (team 0, the player among them) and on the others (TEAM
// above 0).
struct Sides {
    int friends = 0, enemies = 0;
};
Sides SidesOf(const std::string& scenarioText);

// The scenario with every fighter of a team other than the player's given the skill, and each
// side brought to its count: fighters past it dropped from the end of the file (never the one
// with the focus, nor a leader others fly off), extra ones flying in echelon off their side's
// first fighters as the battles' wingmen do (each hostile team in turn). Its other lines stay.
std::string QuickBattleText(const std::string& scenarioText, int skill, Sides wanted);

}  // namespace host

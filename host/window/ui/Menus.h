// The game's menus in Dear ImGui: the start screen (pick a bundled scenario or open a file, read
// its description, fly it), the pause menu and the result screen at GAME OVER.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <SDL2/SDL.h>

#include "ScenarioList.h"
#include "core/PlayerScore.h"
#include "window/input/PlayState.h"

namespace host {

enum class MenuChoice { None, Resume, Restart, Help, StartScreen, Quit, Fly };

struct MenuResult {
    MenuChoice choice = MenuChoice::None;
    std::string scenario;  // for Fly
};

// What the result screen tells at GAME OVER.
struct GameResult {
    PlayerScore score;
    double secondsFlown = 0;  // simulated, from the scenario's start to the end
};

// "Kills 2", "Losses 4", "Hits 3 of 25 shots (12%)", "Time flown 3:05".
std::vector<std::string> ResultLines(const GameResult& result);

// What the menus showed this frame, for tests: the labels of their items in order.
struct MenuFrame {
    std::vector<std::string> labels;
};

class Menus {
public:
    Menus(SDL_Window* window, SDL_GLContext context, int height);
    ~Menus();
    Menus(const Menus&) = delete;
    Menus& operator=(const Menus&) = delete;

    // True if the menus take this event (a menu is open and it is theirs; never a key's release).
    bool Take(const SDL_Event& event, bool menuOpen);
    // Draws what the state calls for over the frame: with a result, the game is over. `problem`
    // is shown on the start screen (a scenario that would not load).
    MenuResult Draw(const PlayState& play, const std::vector<ScenarioEntry>& scenarios,
                    const std::optional<GameResult>& result, const std::string& problem, MenuFrame& shown);

private:
    int selected = 0;
    std::string openPath;
};

}  // namespace host

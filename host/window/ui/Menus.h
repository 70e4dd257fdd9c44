// The game's menus in Dear ImGui: the start screen (pick a bundled scenario or open a file, read
// its description, fly it), the pause menu and the choices after GAME OVER.
#pragma once

#include <string>
#include <vector>

#include <SDL2/SDL.h>

#include "ScenarioList.h"
#include "window/input/PlayState.h"

namespace host {

enum class MenuChoice { None, Resume, Restart, Help, StartScreen, Quit, Fly };

struct MenuResult {
    MenuChoice choice = MenuChoice::None;
    std::string scenario;  // for Fly
};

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

    // True if the menus take this event (a menu is open and it is theirs).
    bool Take(const SDL_Event& event, bool menuOpen);
    // Draws what the state calls for over the frame; `problem` is shown on the start screen (a
    // scenario that would not load).
    MenuResult Draw(const PlayState& play, const std::vector<ScenarioEntry>& scenarios, bool gameOver,
                    const std::string& problem, MenuFrame& shown);

private:
    int selected = 0;
    std::string openPath;
};

}  // namespace host

// The game's menus in Dear ImGui: the start screen (the campaign, quick battles and the settings),
// a mission's briefing and debrief, the pause menu and the result screen at GAME OVER.
#pragma once

#include <map>
#include <optional>
#include <utility>
#include <string>
#include <vector>

#include <SDL2/SDL.h>

#include "QuickBattle.h"
#include "ReplayList.h"
#include "ScenarioList.h"
#include "core/PlayerScore.h"
#include "window/input/PlayState.h"
#include "window/settings/Settings.h"

namespace host {

enum class MenuChoice { None, Resume, Restart, Help, StartScreen, Quit, Fly, QuickBattle, NextMission, SaveSetting, Watch, Join };

// A setting the settings page changed: where in the settings file, and the value as TOML.
struct SettingChange {
    std::string section, key, value;
};

struct MenuResult {
    MenuChoice choice = MenuChoice::None;
    std::string scenario;  // for Fly and QuickBattle; the replay for Watch; HOST:PORT for Join
    std::string name;      // for Join: the player's
    int skill = 0;         // for QuickBattle: the enemies' SKILL
    Sides sides;           // for QuickBattle: the fighters on each side
    std::vector<SettingChange> settings;  // for SaveSetting
};

// What the result screen tells at GAME OVER.
struct GameResult {
    PlayerScore score;
    double secondsFlown = 0;  // simulated, from the scenario's start to the end
};

// "Kills 2", "Losses 4", "Hits 3 of 25 shots (12%)", "Time flown 3:05".
std::vector<std::string> ResultLines(const GameResult& result);

// The mission being flown, as the briefing and the debrief show it.
struct MissionScreen {
    std::string title, briefing;
    std::vector<std::string> objectives;
    std::vector<std::string> debrief;  // once it is decided
    bool nextOpen = false;             // a campaign mission won, with another after it
};

// What the menus show besides the play state.
struct MenuInput {
    std::vector<ScenarioEntry> battles;   // quick battles
    std::vector<ScenarioEntry> campaign;  // in order
    int campaignOpen = 1;                 // how many of them the pilot may fly
    std::string pilot;                    // the pilot record in a line
    std::optional<GameResult> over;
    std::optional<MissionScreen> mission;
    std::string problem;  // a scenario that would not load, a damaged pilot record
    Settings settings;    // as the file holds them, for the settings page
    std::string settingNotKept;  // why the settings page's last change is not in the file, if it is not
    std::filesystem::path replayDir;  // where the replays to watch are
    // A networked game: it cannot be restarted or swapped for another here, only left.
    bool networked = false;
};

// What the menus showed this frame, for tests: the labels of their items in order, and where the
// middle of each button and check box is, in pixels from the window's top left.
struct MenuFrame {
    std::vector<std::string> labels;
    std::map<std::string, std::pair<float, float>> places;
};

class Menus {
public:
    Menus(SDL_Window* window, SDL_GLContext context, int height);
    ~Menus();
    Menus(const Menus&) = delete;
    Menus& operator=(const Menus&) = delete;

    // True if the menus take this event (a menu is open and it is theirs; never a key's release).
    // Enter and the pad's Start choose while a menu or the result screen shows.
    bool Take(const SDL_Event& event, bool menuOpen);
    MenuResult Draw(const PlayState& play, const MenuInput& in, MenuFrame& shown);

private:
    enum class Page { Campaign, QuickBattle, Join, Replays, Settings };
    MenuResult DrawStart(const MenuInput& in, MenuFrame& shown, bool chooseFirst);
    MenuResult DrawSettings(const MenuInput& in, MenuFrame& shown);
    MenuResult DrawReplays(MenuFrame& shown);
    MenuResult DrawJoin(MenuFrame& shown);

    Page page = Page::Campaign;
    int selected = 0, difficulty = 1;
    Sides sides;               // the quick battle's, as the player set them
    int sidesOf = -1;          // the battle they were set for
    std::vector<ReplayEntry> replays;  // as the folder held them when the page opened
    std::string server = "127.0.0.1:27960", pilotName = "Pilot";  // the join page's fields
    std::optional<Settings> editing;  // the settings page's values, from the file's
    int binding = -1;                 // the control waiting for a key, or -1
    SDL_Scancode pressed = SDL_SCANCODE_UNKNOWN;
    bool choiceShown = false;  // the last frame drew buttons to choose from
    bool choosing = false;     // Enter or the pad's Start was pressed since the last frame
};

}  // namespace host

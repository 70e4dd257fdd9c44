#include "Window.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <chrono>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <optional>
#include <thread>

#include <SDL2/SDL.h>
#include <fmt/format.h>

#include "core/Host.h"
#include "core/MessageLine.h"
#include "core/PlayerScore.h"
#include "hud/AimMarks.h"
#include "mission/Debrief.h"
#include "mission/MissionTracker.h"
#include "scenario/Document.h"
#include "window/audio/Sound.h"
#include "window/input/GameInput.h"
#include "window/input/MouseAim.h"
#include "window/render/Gl.h"
#include "window/render/Renderer.h"
#include "window/render/Screenshot.h"
#include "window/settings/PilotRecordFile.h"
#include "window/settings/SettingEdit.h"
#include "window/settings/WholeFile.h"
#include "window/ui/QuickBattle.h"
#include "window/view/WorldView.h"

namespace host {

namespace {

using WallClock = std::chrono::steady_clock;

// A slow frame catches up by at most this many steps at 1x, then lets real time go, so the game
// slows down rather than freezing on a slow machine.
constexpr int kMaxStepsPerFrame = 16;
// While minimised the window draws nothing and looks for events this often.
constexpr int kMinimisedWaitMs = 5;
// The screenshot gathers the particles of this many last seconds, so trails show as they would live.
constexpr double kScreenshotParticleSeconds = 15;

struct SdlWindow {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;

    SdlWindow(int width, int height, bool shown, bool fullScreen = false) {
        if (SDL_Init(SDL_INIT_VIDEO | (shown ? SDL_INIT_GAMECONTROLLER : 0)) != 0)
            throw Error(std::string("cannot open a window: ") + SDL_GetError());
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        window = SDL_CreateWindow(WindowTitle(PlayState{}).c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                  SDL_WINDOW_OPENGL | (shown ? SDL_WINDOW_RESIZABLE : SDL_WINDOW_HIDDEN) |
                                      (shown && fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0));
        if (window) context = SDL_GL_CreateContext(window);
        if (!context) {
            const std::string why = SDL_GetError();
            Close();
            throw Error("cannot open an OpenGL 3.3 window: " + why);
        }
    }
    ~SdlWindow() { Close(); }
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    bool Minimised() const { return (SDL_GetWindowFlags(window) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0; }

    void Close() {
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        context = nullptr;
        window = nullptr;
        SDL_Quit();
    }
};

bool Due(const Host& host, double endTime) { return endTime >= 0 && host.clock.Now() >= endTime; }

double Since(WallClock::time_point& mark) {
    const WallClock::time_point now = WallClock::now();
    const double seconds = std::chrono::duration<double>(now - mark).count();
    mark = now;
    return seconds;
}

bool AutopilotFlies(const Host& host) {
    const VesselRecord* rec = host.vessels.Find(host.view.focus);
    return rec && !rec->deleted && rec->autopilot;
}

std::string WatchedName(const Host& host) {
    if (!host.view.cameraTarget || host.view.cameraTarget == host.view.focus) return {};
    const VesselRecord* rec = host.vessels.Find(host.view.cameraTarget);
    return rec && !rec->deleted ? rec->name : std::string();
}

// A new file each time, named by the wall-clock time, in the screenshot directory.
std::string ScreenshotPath(const std::string& dir) {
    const std::time_t now = std::time(nullptr);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
    std::filesystem::path path;
    for (int n = 1; n == 1 || std::filesystem::exists(path); ++n)
        path = std::filesystem::path(dir) / fmt::format("corvex-{}{}.png", stamp, n == 1 ? "" : fmt::format("-{}", n));
    return path.string();
}

WindowResult TakeScreenshot(Host& host, const WindowOptions& options) {
    SdlWindow window(options.width, options.height, false);
    Renderer renderer;
    renderer.settings = options.view;
    WorldView world;
    WindowResult result;
    while (!Due(host, options.endTime)) {
        host.Step();
        ++result.steps;
        if (options.endTime - host.clock.Now() < kScreenshotParticleSeconds) UpdateEffects(world, host);
    }
    UpdateEffects(world, host);
    UpdateEye(world, host, options.view.fieldOfView);
    renderer.DrawWorld(host, world, options.width, options.height);
    renderer.DrawOverlay(host, options.width, options.height);
    try {
        SaveScreenshot(options.screenshot, options.width, options.height);
    } catch (const Error& e) {
        result.screenshotProblem = e.what();
    }
    return result;
}

// The game in the window: everything that lives from one scenario load to the next.
class Game {
public:
    Game(Host& host, const WindowOptions& options) : host(host), options(options), flying(options.scenario) {
        play.menu = options.startScreen ? Menu::Start : Menu::None;
        input.controls.assist = options.assist;
        input.bindings = options.bindings;
        input.stickFeel = options.stickFeel;
        input.mouseSensitivity = options.mouseSensitivity;
        input.aimSensitivity = options.aimSensitivity;
        input.controls.mouseAim = options.mouseAim;
        input.watching = static_cast<bool>(options.beforeStep);
        input.vesselKey = options.networked.key;
        messages.Listen(host);
        score.Listen(host);
        menuIn.battles = options.scenarios;
        menuIn.campaign = options.campaign;
        menuIn.settings = options.settings;
        menuIn.replayDir = options.replayDir;
        menuIn.networked = static_cast<bool>(options.networked.runSteps);
        if (!options.pilotRecord.empty()) {
            const PilotRecordLoad load = LoadPilotRecord(options.pilotRecord);
            for (const std::string& m : load.messages) {
                fmt::print(stderr, "{}\n", m);
                problem += (problem.empty() ? "" : "\n") + m;
            }
            pilot = load.record;
        }
        ShowPilot();
        if (!options.startScreen && options.mission) StartMission(*options.mission, options.scenario);
    }

    void ShowPilot() {
        menuIn.campaignOpen = pilot.campaignOpen;
        menuIn.pilot = fmt::format("{}   missions flown {}, won {}   kills {}   losses {}   hits {:.0f}%", Rank(pilot),
                                   pilot.missionsFlown, pilot.missionsWon, pilot.kills, pilot.losses, 100 * pilot.Accuracy());
    }

    // The briefing shows first; the clock waits behind it.
    void StartMission(const mission::Mission& m, const std::string& path) {
        tracker.Start(host, m, path);
        mission = m;
        recorded = false;
        menuIn.mission = MissionScreen{m.title, m.briefing, tracker.ObjectiveLines(), {}, false};
        play.menu = Menu::Briefing;
    }

    // The campaign mission a path is, from 1; 0 for none.
    int CampaignIndex(const std::string& path) const {
        std::error_code ec;
        for (std::size_t i = 0; i < options.campaign.size(); ++i)
            if (std::filesystem::equivalent(options.campaign[i].path, path, ec)) return static_cast<int>(i) + 1;
        return 0;
    }

    // Once the mission is decided: the debrief, and the flight in the pilot record.
    void FollowMission() {
        if (!mission || recorded) return;
        tracker.Update(host);
        menuIn.mission->objectives = tracker.ObjectiveLines();
        if (tracker.Result().state == mission::State::Open) return;
        recorded = true;
        const bool won = tracker.Result().state == mission::State::Done;
        const int index = CampaignIndex(flying);
        menuIn.mission->debrief = mission::DebriefLines(tracker, score.Score(), host.clock.Now() - tracker.Started());
        menuIn.mission->nextOpen = won && index > 0 && index < static_cast<int>(options.campaign.size());
        if (options.pilotRecord.empty()) {
            AddMission(pilot, score.Score(), won, index);
        } else {
            // Added to the record as it is on disk, which another window may have added to meanwhile.
            try {
                const PilotRecordLoad load = RecordMission(options.pilotRecord, score.Score(), won, index);
                pilot = load.record;
                for (const std::string& m : load.messages) {
                    fmt::print(stderr, "{}\n", m);
                    menuIn.mission->debrief.push_back(m);
                }
            } catch (const Error& e) {
                fmt::print(stderr, "{}\n", e.what());
                menuIn.mission->debrief.push_back(std::string("Your record was not kept: ") + e.what());
            }
        }
        ShowPilot();
        play.menu = Menu::Debrief;
    }

    // A new game: nothing of the last one carries over but what the player shows.
    void Fresh() {
        problem.clear();
        watched = {};
        input.watching = false;
        mission.reset();
        menuIn.mission.reset();
        world = WorldView{};
        input.controls = FlightControls{};
        input.controls.assist = options.assist;
        input.controls.mouseAim = options.mouseAim;
        messages = MessageLine{};
        messages.Listen(host);
        score = ScoreKeeper{};
        score.Listen(host);
        play.StartGame();
    }

    void Load(const std::string& path) {
        if (!options.loadScenario) return;
        try {
            options.loadScenario(path);
        } catch (const Error& e) {
            problem = e.what();
            play.menu = Menu::Start;
            return;
        }
        flying = path;
        Fresh();
        try {
            if (auto m = mission::ReadMission(scenario::ReadScenarioFile(path), path)) StartMission(*m, path);
        } catch (const Error& e) {
            problem = e.what();
            play.menu = Menu::Start;
        }
    }

    // At its end the start screen comes back.
    void Watch(const std::string& path) {
        if (!options.watchReplay) return;
        WatchedReplay replay;
        try {
            replay = options.watchReplay(path);
        } catch (const Error& e) {
            problem = e.what();
            return;
        }
        flying.clear();
        Fresh();
        watched = replay;
        input.watching = true;
    }

    void QuickBattle(const MenuResult& chosen) {
        try {
            WriteWholeFile(options.quickBattle,
                           QuickBattleText(scenario::ReadScenarioFile(chosen.scenario), chosen.skill, chosen.sides));
        } catch (const Error& e) {
            problem = e.what();
            return;
        }
        Load(options.quickBattle.string());
    }

    void SaveChosenSetting(const MenuResult& chosen, double realNow) {
        try {
            for (const SettingChange& change : chosen.settings)
                SaveSetting(options.settingsPath, change.section, change.key, change.value);
            menuIn.settings = LoadSettings(options.settingsPath).settings;
            menuIn.settingNotKept.clear();
        } catch (const Error& e) {
            menuIn.settingNotKept = e.what();
            fmt::print(stderr, "the setting was not saved: {}\n", e.what());
            play.Notify(std::string("SETTING NOT SAVED: ") + e.what(), realNow, 10);
        }
    }

    // While the game goes on, none; at GAME OVER, what the result screen tells.
    std::optional<GameResult> Result() const {
        if (!host.gameOver || mission) return std::nullopt;
        return GameResult{score.Score(), static_cast<double>(host.clock.steps) * host.clock.step};
    }

    // False once the player quits.
    bool Choose(const MenuResult& chosen, double realNow) {
        switch (chosen.choice) {
            case MenuChoice::QuickBattle: QuickBattle(chosen); break;
            case MenuChoice::SaveSetting: SaveChosenSetting(chosen, realNow); break;
            case MenuChoice::NextMission: {
                const int index = CampaignIndex(flying);
                if (index > 0 && index < static_cast<int>(options.campaign.size())) Load(options.campaign[index].path);
                break;
            }
            case MenuChoice::Resume: play.menu = Menu::None; break;
            case MenuChoice::Restart:
                if (!flying.empty()) Load(flying);
                break;
            case MenuChoice::Help:
                play.menu = Menu::None;
                play.paused = true;
                play.showHelp = true;
                break;
            case MenuChoice::StartScreen: play.menu = Menu::Start; break;
            case MenuChoice::Quit: return false;
            case MenuChoice::Fly: Load(chosen.scenario); break;
            case MenuChoice::Watch: Watch(chosen.scenario); break;
            case MenuChoice::Join:
                problem = options.checkJoin ? options.checkJoin(chosen.scenario, chosen.name) : "no networked games here";
                if (!problem.empty()) break;
                joinAddress = chosen.scenario;
                joinName = chosen.name;
                return false;
            case MenuChoice::None: break;
        }
        return true;
    }

    // Runs the simulation for `realSeconds` of real time at the player's time factor. The battle
    // stops at GAME OVER, behind the result screen.
    int Advance(double realSeconds) {
        // A networked game goes on whatever this machine shows, paused or in a menu.
        if (options.networked.runSteps) {
            for (const FlightCommand& command : FlightCommands(host, input.controls, realSeconds))
                options.networked.command(command);
            return options.networked.runSteps();
        }
        if (play.ClockStopped() || host.gameOver || recorded) return 0;
        behind += realSeconds * play.TimeFactor();
        const int most = static_cast<int>(std::ceil(kMaxStepsPerFrame * play.TimeFactor()));
        int steps = 0;
        if (watched.beforeStep && host.clock.steps >= watched.steps) {
            watched = {};
            play.menu = Menu::Start;
            return 0;
        }
        for (; steps < most && behind >= host.clock.step && !Due(host, options.endTime) && !host.gameOver &&
               !(watched.beforeStep && host.clock.steps >= watched.steps);
             ++steps) {
            if (watched.beforeStep)
                watched.beforeStep();
            else if (options.beforeStep)
                options.beforeStep();
            else
                ApplyFlightControls(host, input.controls, host.clock.step);
            host.Step();
            behind -= host.clock.step;
        }
        if (behind > host.clock.step * most) behind = 0;
        FollowMission();
        return steps;
    }

    // A networked game's own keys: Tab held shows the players, T or Enter opens the chat line,
    // which takes every key until Enter says it or Escape drops it. True if the event was one.
    bool TakeNetworkEvent(const SDL_Event& event, bool openedThisFrame) {
        const NetworkedPlay& net = options.networked;
        if (!net.runSteps) return false;
        if (event.type == SDL_TEXTINPUT && typing) {
            // The key that opened the line types its letter too.
            if (openedThisFrame) return true;
            for (const char c : std::string(event.text.text))
                if (c >= ' ' && c <= '~' && typing->size() < net.longestChat) typing->push_back(c);
            return true;
        }
        if (event.type != SDL_KEYDOWN && event.type != SDL_KEYUP) return false;
        const SDL_Scancode key = event.key.keysym.scancode;
        const bool down = event.type == SDL_KEYDOWN;
        if (key == SDL_SCANCODE_TAB) return showPlayers = down, true;
        // A key typed into the line is let go into it too, even once the line is gone; any other
        // reaches the rest, so nothing held when the line opened stays held.
        if (!down) return typed.test(key) ? (typed.reset(key), true) : false;
        const bool enter = key == SDL_SCANCODE_RETURN || key == SDL_SCANCODE_KP_ENTER;
        if (typing) {
            // The keys that type nothing, the stick's arrows and the function keys, still fly.
            if (key < SDL_SCANCODE_A || key > SDL_SCANCODE_SLASH) return false;
            typed.set(key);
            if (enter) {
                if (!typing->empty()) net.say(*typing);
                typing.reset();
            } else if (key == SDL_SCANCODE_ESCAPE) {
                typing.reset();
            } else if (key == SDL_SCANCODE_BACKSPACE && !typing->empty()) {
                typing->pop_back();
            }
            return true;
        }
        if (!event.key.repeat && play.menu == Menu::None && (enter || key == SDL_SCANCODE_T)) {
            typing = std::string();
            return true;
        }
        return false;
    }

    // The message line: the battle's, then the chat heard, the latest at most kShowAtMost.
    std::vector<std::string> MessagesShowing() {
        std::vector<std::string> shown = messages.Showing(host.clock.Now());
        if (!options.networked.heard) return shown;
        for (std::string& line : options.networked.heard()) chat.push_back({host.clock.Now(), std::move(line)});
        std::erase_if(chat, [&](const Message& m) { return m.time < host.clock.Now() - MessageLine::kShowSeconds; });
        for (const Message& m : chat) shown.push_back(m.text);
        if (shown.size() > MessageLine::kShowAtMost) shown.erase(shown.begin(), shown.end() - MessageLine::kShowAtMost);
        return shown;
    }

    Host& host;
    const WindowOptions& options;
    std::string flying, problem;
    WorldView world;
    PlayState play;
    GameInput input;
    MessageLine messages;
    ScoreKeeper score;
    double behind = 0;  // real time the simulation owes, s
    std::optional<mission::Mission> mission;  // the one being flown
    mission::MissionTracker tracker;
    bool recorded = false;  // the mission is decided and in the pilot record
    WatchedReplay watched;  // the replay chosen on the start screen, while it plays
    std::string joinAddress, joinName;  // the networked game the player left for
    PilotRecord pilot;
    MenuInput menuIn;
    bool showPlayers = false;            // Tab held, in a networked game
    std::optional<std::string> typing;   // the chat line, while open
    std::bitset<SDL_NUM_SCANCODES> typed;  // keys pressed into the chat line, not yet let go
    std::vector<Message> chat;           // heard, by the game's time
};

}  // namespace

WindowResult PlayInWindow(Host& host, const WindowOptions& options) {
    if (options.width < 16 || options.height < 16 || options.width > 16384 || options.height > 16384)
        throw Error("a window of " + std::to_string(options.width) + " x " + std::to_string(options.height) +
                    " pixels: each side must be 16 to 16384");
    const auto began = WallClock::now();
    if (!options.screenshot.empty()) {
        WindowResult result = TakeScreenshot(host, options);
        result.wallSeconds = std::chrono::duration<double>(WallClock::now() - began).count();
        return result;
    }

    SdlWindow window(options.width, options.height, true, options.fullScreen);
    // Adaptive vsync where the driver has it, else plain vsync, else none.
    if (!options.vsync || (SDL_GL_SetSwapInterval(-1) != 0 && SDL_GL_SetSwapInterval(1) != 0)) SDL_GL_SetSwapInterval(0);
    Renderer renderer;
    renderer.settings = options.view;
    Sound sound(options.volume, options.muted);
    Menus menus(window.window, window.context, options.height);
    Game game(host, options);
    WindowResult result;
    result.soundProblem = sound.problem();
    const bool counted = options.frames > 0;
    const auto minFrame = std::chrono::duration<double>(options.maxFps > 0 ? 1 / options.maxFps : 0);
    bool playing = true;
    double realNow = 0, framesPerSecond = 0;
    std::string titleShown = WindowTitle(PlayState{});
    auto last = WallClock::now();
    const auto framesBegan = WallClock::now();
    for (std::uint64_t frameNumber = 0; playing && !Due(host, options.endTime) &&
                                        !(options.stopRequested && options.stopRequested()) &&
                                        !(counted && static_cast<std::int64_t>(result.frames.frames) >= options.frames);
         ++frameNumber) {
        const auto frameBegan = WallClock::now();
        auto mark = frameBegan;
        const bool timed = counted && result.frames.frames % kTimedFrameEvery == 0;
        FrameStats& stats = result.frames;
        // Adds the time since the last mark to a phase of a timed frame, once OpenGL has done it.
        auto phase = [&](double& total) {
            if (!timed) return;
            glFinish();
            total += Since(mark);
        };
        SDL_Event event;
        const bool typedBefore = game.typing.has_value();
        while (SDL_PollEvent(&event)) {
            if (event.type == SDL_QUIT) playing = false;
            if (game.TakeNetworkEvent(event, game.typing && !typedBefore)) continue;
            if (!menus.Take(event, game.play.menu != Menu::None)) HandleInputEvent(host, game.play, game.input, event);
        }
        if (game.input.muteWanted) {
            game.input.muteWanted = false;
            sound.ToggleMute();
        }
        if (game.input.recordWanted) {
            game.input.recordWanted = false;
            if (options.recordKey) game.play.Notify(options.recordKey(), realNow, 5);
        }
        const auto now = WallClock::now();
        const double wall = std::chrono::duration<double>(now - last).count();
        last = now;
        const double realSeconds = options.frameSeconds > 0 ? options.frameSeconds : wall;
        realNow += realSeconds;
        if (wall > 0) framesPerSecond = framesPerSecond > 0 ? 0.9 * framesPerSecond + 0.1 / wall : 1 / wall;
        const int steps = game.Advance(realSeconds);
        result.steps += static_cast<std::uint64_t>(steps);
        if (options.eachFrame) options.eachFrame();
        phase(stats.simulation);
        if (window.Minimised()) {
            SDL_WaitEventTimeout(nullptr, kMinimisedWaitMs);
            continue;
        }

        int width = options.width, height = options.height;
        SDL_GL_GetDrawableSize(window.window, &width, &height);
        FollowMouse(host, game.play, game.input);
        UpdateEffects(game.world, host);
        // The sound hears from where the last frame was drawn.
        sound.Update(host, game.world.eye, game.world.shots.events);
        UpdateEye(game.world, host, options.view.fieldOfView);
        renderer.DrawWorld(host, game.world, width, height);
        phase(stats.scene);
        // The result screen tells the score; the lines beside FRAGS would run into the big GAME OVER.
        game.menuIn.over = game.Result();
        const bool resultShown = game.menuIn.over.has_value();
        const OverlayInput in{width,
                              height,
                              realNow,
                              framesPerSecond,
                              game.MessagesShowing(),
                              WatchedName(host),
                              game.input.controls.assist,
                              AutopilotFlies(host) && !resultShown,
                              resultShown ? std::nullopt : std::optional(game.score.Score()),
                              game.menuIn.mission ? game.menuIn.mission->objectives : std::vector<std::string>(),
                              game.showPlayers && options.networked.players ? options.networked.players()
                                                                            : std::vector<std::string>(),
                              game.typing};
        Overlay overlay = BuildOverlay(game.play, in);
        if (game.input.controls.mouseAim && !game.input.watching && !resultShown) {
            const Eye& eye = game.world.eye;
            overlay.aimMarks = DrawAimMarks(host, HudSpec(width, height, options.view), {eye.pos, eye.forward, eye.right, eye.up},
                                         AimOf(host, game.input.controls));
        }
        renderer.DrawOverlay(host, width, height, &overlay);
        MenuFrame shown;
        const bool gameOver = host.gameOver;
        game.menuIn.problem = game.problem;
        const MenuResult chosen = menus.Draw(game.play, game.menuIn, shown);
        // Only once the menu is drawn, so whoever reads the title finds its buttons in place.
        if (const std::string title = WindowTitle(game.play, game.typing.has_value()); title != titleShown) {
            SDL_SetWindowTitle(window.window, title.c_str());
            titleShown = title;
        }
        phase(stats.hud);
        if (game.input.screenshotWanted) {
            game.input.screenshotWanted = false;
            try {
                std::filesystem::create_directories(options.screenshotDir);
                const std::string path = ScreenshotPath(options.screenshotDir);
                SaveScreenshot(path, width, height);
                game.play.Notify("screenshot saved to " + path, realNow);
            } catch (const std::exception& e) {
                game.play.Notify(std::string("no screenshot: ") + e.what(), realNow);
            }
        }
        if (options.onFrame) {
            const Cockpit& cockpit = renderer.cockpit();
            const FrameReport report{frameNumber,     host.clock.Now(), steps,    &game.play,     &cockpit.hud,
                                     &cockpit.radar,  &cockpit.mfds,    &overlay, &shown,         game.world.eye,
                                     gameOver};
            playing = options.onFrame(report) && playing;
        }
        SDL_GL_SwapWindow(window.window);
        phase(stats.swap);
        stats.timedFrames += timed ? 1 : 0;
        ++stats.frames;
        playing = game.Choose(chosen, realNow) && playing;
        if (minFrame.count() > 0) std::this_thread::sleep_until(frameBegan + minFrame);
        // Without vertical sync or a cap, a frame would otherwise spin a core for nothing; the
        // frame benchmark wants every frame it can get.
        else if (!counted && SDL_GL_GetSwapInterval() == 0) SDL_Delay(1);
    }
    result.joinAddress = game.joinAddress;
    result.joinName = game.joinName;
    result.frames.wall = std::chrono::duration<double>(WallClock::now() - framesBegan).count();
    result.wallSeconds = std::chrono::duration<double>(WallClock::now() - began).count();
    return result;
}

}  // namespace host

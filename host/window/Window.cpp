#include "Window.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <optional>

#include <SDL2/SDL.h>
#include <fmt/format.h>

#include "GameInput.h"
#include "MfdPanel.h"
#include "Gl.h"
#include "Overlay.h"
#include "Particles.h"
#include "Scene.h"
#include "Screenshot.h"
#include "core/Host.h"
#include "hud/FocusHud.h"
#include "hud/Radar.h"
#include "core/MessageLine.h"

namespace host {

namespace {

// A slow frame catches up by at most this many steps at 1x, then lets real time go, so the game
// slows down rather than freezing on a slow machine.
constexpr int kMaxStepsPerFrame = 16;
constexpr int kHudMode = 1;

struct SdlWindow {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;

    SdlWindow(int width, int height, bool shown) {
        if (SDL_Init(SDL_INIT_VIDEO | (shown ? SDL_INIT_GAMECONTROLLER : 0)) != 0)
            throw Error(std::string("cannot open a window: ") + SDL_GetError());
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        window = SDL_CreateWindow("Corvex air combat", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                  SDL_WINDOW_OPENGL | (shown ? SDL_WINDOW_RESIZABLE : SDL_WINDOW_HIDDEN));
        if (window) context = SDL_GL_CreateContext(window);
        if (!context) {
            const std::string why = SDL_GetError();
            Close();
            throw Error("cannot open an OpenGL window: " + why);
        }
    }
    ~SdlWindow() { Close(); }
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    void Close() {
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        context = nullptr;
        window = nullptr;
        SDL_Quit();
    }
};

struct Frame {
    Eye eye;
    Particles particles;
    HudFrame hud;
    HudFrame radar;
    std::array<MfdDisplay, 2> mfds;
};

// The HUD belongs to the cockpit of the focus vessel: from outside, or from another vessel, the
// pilot's marks would point the wrong way.
bool InFocusCockpit(const Host& host) {
    return host.view.cameraMode == 0 && (!host.view.cameraTarget || host.view.cameraTarget == host.view.focus);
}

void Render(Host& host, Frame& frame, int width, int height) {
    glViewport(0, 0, width, height);
    glClearColor(0.45f, 0.65f, 0.90f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    frame.eye = EyeOf(host, frame.eye);
    const double pixelsPerRadian = 0.5 * height / std::tan(0.5 * kFieldOfViewDeg * M_PI / 180);
    SetUpCamera(frame.eye, width, height);
    DrawGround(frame.eye);
    DrawVessels(host, frame.eye, host.view.cameraMode == 0 ? host.view.focus : nullptr);
    UpdateParticles(frame.particles, host);
    DrawParticles(frame.particles, frame.eye, host.clock.Now(), pixelsPerRadian);

    SetUpScreenPixels(width, height);
    const HUDPAINTSPEC spec{width, height, width / 2, height / 2, pixelsPerRadian * M_PI / 180, height / 48};
    const bool cockpit = InFocusCockpit(host);
    frame.hud = cockpit ? DrawFocusHud(host, spec, kHudMode) : HudFrame{spec, {}, {}, {}};
    frame.radar = cockpit ? DrawRadar(host, spec, frame.hud) : HudFrame{spec, {}, {}, {}};
    DrawHud(frame.hud);
    DrawHud(frame.radar);
    for (int mfd = 0; mfd < 2; ++mfd) {
        frame.mfds[mfd] = cockpit ? DrawMfd(host, mfd, height * 3 / 10) : MfdDisplay{};
        DrawMfdPanel(frame.mfds[mfd], mfd, width, height);
    }
    DrawAnnotations(host, width, height);
}

bool Due(const Host& host, double endTime) { return endTime >= 0 && host.clock.Now() >= endTime; }

bool GameOver(const Host& host) {
    return std::any_of(host.screen.annotations.begin(), host.screen.annotations.end(),
                       [](const Annotation& a) { return a.text == "GAME OVER"; });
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
    WindowResult result;
    Frame frame;
    // Puffs are gathered over the last seconds, so the trails show as they would have live.
    while (!Due(host, options.endTime)) {
        host.Step();
        ++result.steps;
        if (options.endTime - host.clock.Now() < 8) UpdateParticles(frame.particles, host);
    }
    Render(host, frame, options.width, options.height);
    SaveScreenshot(options.screenshot, options.width, options.height);
    return result;
}

// The game in the window: everything that lives from one scenario load to the next.
class Game {
public:
    Game(Host& host, const WindowOptions& options) : host(host), options(options), flying(options.scenario) {
        play.menu = options.startScreen ? Menu::Start : Menu::None;
        messages.Listen(host);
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
        problem.clear();
        frame = Frame{};
        input.controls = FlightControls{};
        messages = MessageLine{};
        messages.Listen(host);
        play.menu = Menu::None;
        play.paused = false;
        play.showHelp = false;
    }

    // False once the player quits.
    bool Choose(const MenuResult& chosen) {
        switch (chosen.choice) {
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
            case MenuChoice::None: break;
        }
        return true;
    }

    // Runs the simulation for `realSeconds` of real time at the player's time factor.
    int Advance(double realSeconds) {
        if (play.ClockStopped()) return 0;
        behind += realSeconds * play.TimeFactor();
        const int most = static_cast<int>(std::ceil(kMaxStepsPerFrame * play.TimeFactor()));
        int steps = 0;
        for (; steps < most && behind >= host.clock.step && !Due(host, options.endTime); ++steps) {
            ApplyFlightControls(host, input.controls, host.clock.step);
            host.Step();
            behind -= host.clock.step;
        }
        if (behind > host.clock.step * most) behind = 0;
        return steps;
    }

    Host& host;
    const WindowOptions& options;
    std::string flying, problem;
    PlayState play;
    GameInput input;
    MessageLine messages;
    Frame frame;
    double behind = 0;  // real time the simulation owes, s
};

}  // namespace

WindowResult PlayInWindow(Host& host, const WindowOptions& options) {
    if (options.width < 16 || options.height < 16 || options.width > 16384 || options.height > 16384)
        throw Error("a window of " + std::to_string(options.width) + " x " + std::to_string(options.height) +
                    " pixels: each side must be 16 to 16384");
    using Clock = std::chrono::steady_clock;
    const auto began = Clock::now();
    if (!options.screenshot.empty()) {
        WindowResult result = TakeScreenshot(host, options);
        result.wallSeconds = std::chrono::duration<double>(Clock::now() - began).count();
        return result;
    }

    SdlWindow window(options.width, options.height, true);
    if (SDL_GL_SetSwapInterval(1) != 0) SDL_GL_SetSwapInterval(0);
    Menus menus(window.window, window.context, options.height);
    Game game(host, options);
    WindowResult result;
    bool playing = true;
    double realNow = 0, framesPerSecond = 0;
    auto last = Clock::now();
    for (std::uint64_t frameNumber = 0;
         playing && !Due(host, options.endTime) && !(options.stopRequested && options.stopRequested()); ++frameNumber) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (event.type == SDL_QUIT) playing = false;
            if (!menus.Take(event, game.play.menu != Menu::None)) HandleInputEvent(host, game.play, game.input, event);
        }
        const auto now = Clock::now();
        const double wall = std::chrono::duration<double>(now - last).count();
        last = now;
        const double realSeconds = options.frameSeconds > 0 ? options.frameSeconds : wall;
        realNow += realSeconds;
        if (wall > 0) framesPerSecond = framesPerSecond > 0 ? 0.9 * framesPerSecond + 0.1 / wall : 1 / wall;
        const int steps = game.Advance(realSeconds);
        result.steps += static_cast<std::uint64_t>(steps);

        int width = options.width, height = options.height;
        SDL_GL_GetDrawableSize(window.window, &width, &height);
        Render(host, game.frame, width, height);
        OverlayInput in{width, height, realNow, framesPerSecond, game.messages.Showing(host.clock.Now()), WatchedName(host),
                        game.input.controls.assist};
        const Overlay overlay = BuildOverlay(game.play, in);
        DrawOverlay(overlay);
        MenuFrame shown;
        const bool gameOver = GameOver(host);
        const MenuResult chosen = menus.Draw(game.play, options.scenarios, gameOver, game.problem, shown);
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
            const FrameReport report{frameNumber,      host.clock.Now(), steps,  &game.play,     &game.frame.hud,
                                     &game.frame.radar, &game.frame.mfds, &overlay, &shown, game.frame.eye, gameOver};
            playing = options.onFrame(report) && playing;
        }
        SDL_GL_SwapWindow(window.window);
        playing = game.Choose(chosen) && playing;
        // Without vertical sync, a frame would otherwise spin a core for nothing.
        if (SDL_GL_GetSwapInterval() == 0) SDL_Delay(1);
    }
    result.wallSeconds = std::chrono::duration<double>(Clock::now() - began).count();
    return result;
}

}  // namespace host

#include "Window.h"

#include <chrono>
#include <cmath>
#include <thread>

#include <SDL2/SDL.h>

#include "FlightControls.h"
#include "Gl.h"
#include "Renderer.h"
#include "Screenshot.h"
#include "Sound.h"
#include "core/Host.h"
#include "core/ViewControl.h"

namespace host {

namespace {

using WallClock = std::chrono::steady_clock;

// A slow frame catches up by at most this many steps, then lets real time go, so the game slows
// down rather than freezing on a slow machine.
constexpr int kMaxStepsPerFrame = 16;
// While minimised the window draws nothing and looks for events this often.
constexpr int kMinimisedWaitMs = 5;
// The screenshot gathers the particles of this many last seconds, so trails show as they would live.
constexpr double kScreenshotParticleSeconds = 15;

struct SdlWindow {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;

    SdlWindow(int width, int height, bool shown) {
        if (SDL_Init(SDL_INIT_VIDEO) != 0) throw Error(std::string("cannot open a window: ") + SDL_GetError());
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        window = SDL_CreateWindow("Corvex air combat", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                  SDL_WINDOW_OPENGL | (shown ? SDL_WINDOW_RESIZABLE : SDL_WINDOW_HIDDEN));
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

void ToggleView(Host& host) {
    const OBJHANDLE target = host.view.cameraTarget ? host.view.cameraTarget : host.view.focus;
    AttachCamera(host, target, host.view.cameraMode == 0 ? 1 : 0);
}

// What the window says for a while at the bottom of the screen, such as where a replay went.
struct Notice {
    std::string text;
    std::chrono::steady_clock::time_point until;

    std::string Current() const { return std::chrono::steady_clock::now() > until ? std::string() : text; }
};

// Sends the key on to the focus vessel unless the window keeps it; false once the player quits.
bool HandleKey(Host& host, const SDL_KeyboardEvent& key, FlightControls& controls, bool& paused, Sound& sound,
               const WindowOptions& options, Notice& notice) {
    if (key.repeat) return true;
    if (key.keysym.scancode == SDL_SCANCODE_F9) {
        if (key.type == SDL_KEYDOWN && options.recordKey)
            notice = {options.recordKey(), std::chrono::steady_clock::now() + std::chrono::seconds(5)};
        return true;
    }
    // A replay being watched flies on its own inputs.
    const bool watching = static_cast<bool>(options.beforeStep);
    const bool down = key.type == SDL_KEYDOWN;
    const WindowControl control = ControlOf(options.bindings, key.keysym.scancode);
    if (control == WindowControl::Quit) return !down;
    if (control == WindowControl::Pause || control == WindowControl::Mute) {
        if (down && control == WindowControl::Pause) paused = !paused;
        if (down && control == WindowControl::Mute) sound.ToggleMute();
        return true;
    }
    if (key.keysym.scancode == SDL_SCANCODE_F1) {
        if (down) ToggleView(host);
        return true;
    }
    if (control != WindowControl::None) {
        controls.Press(control, down);
        return true;
    }
    if (watching) return true;
    if (const DWORD code = VesselKeyOf(options.bindings, key.keysym.scancode))
        host.keyboard.Push({host.clock.Now(), code, down});
    return true;
}

bool Due(const Host& host, double endTime) { return endTime >= 0 && host.clock.Now() >= endTime; }

double Since(WallClock::time_point& mark) {
    const WallClock::time_point now = WallClock::now();
    const double seconds = std::chrono::duration<double>(now - mark).count();
    mark = now;
    return seconds;
}

WindowResult TakeScreenshot(Host& host, const WindowOptions& options) {
    SdlWindow window(options.width, options.height, false);
    Renderer renderer;
    WindowResult result;
    while (!Due(host, options.endTime)) {
        host.Step();
        ++result.steps;
        if (options.endTime - host.clock.Now() < kScreenshotParticleSeconds) renderer.Update(host);
    }
    renderer.Update(host);
    renderer.DrawWorld(host, options.width, options.height);
    renderer.DrawOverlay(host, options.width, options.height);
    SaveScreenshot(options.screenshot, options.width, options.height);
    return result;
}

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

    SdlWindow window(options.width, options.height, true);
    // Adaptive vsync where the driver has it, else plain vsync, else none.
    if (!options.vsync || (SDL_GL_SetSwapInterval(-1) != 0 && SDL_GL_SetSwapInterval(1) != 0)) SDL_GL_SetSwapInterval(0);
    Renderer renderer;
    Sound sound(options.volume, options.muted);
    WindowResult result;
    result.soundProblem = sound.problem();
    FlightControls controls;
    const bool counted = options.frames > 0;
    const auto minFrame = std::chrono::duration<double>(options.maxFps > 0 ? 1 / options.maxFps : 0);
    Notice notice;
    bool paused = false, playing = true;
    double behind = 0;  // real time the simulation owes, s
    auto last = WallClock::now();
    const auto framesBegan = WallClock::now();
    while (playing && !Due(host, options.endTime) && !(options.stopRequested && options.stopRequested()) &&
           !(counted && static_cast<std::int64_t>(result.frames.frames) >= options.frames)) {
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
        while (SDL_PollEvent(&event)) {
            if (event.type == SDL_QUIT) playing = false;
            if (event.type == SDL_KEYDOWN || event.type == SDL_KEYUP)
                playing = HandleKey(host, event.key, controls, paused, sound, options, notice) && playing;
        }
        const auto now = WallClock::now();
        behind += paused ? 0 : std::chrono::duration<double>(now - last).count();
        last = now;
        for (int i = 0; i < kMaxStepsPerFrame && behind >= host.clock.step && !Due(host, options.endTime); ++i) {
            if (options.beforeStep)
                options.beforeStep();
            else
                ApplyFlightControls(host, controls, host.clock.step);
            host.Step();
            ++result.steps;
            behind -= host.clock.step;
        }
        if (behind > host.clock.step * kMaxStepsPerFrame) behind = 0;
        phase(stats.simulation);
        if (window.Minimised()) {
            SDL_WaitEventTimeout(nullptr, kMinimisedWaitMs);
            continue;
        }
        int width = options.width, height = options.height;
        SDL_GL_GetDrawableSize(window.window, &width, &height);
        renderer.Update(host);
        sound.Update(host, renderer.eye(), renderer.shots().events);
        renderer.DrawWorld(host, width, height);
        phase(stats.scene);
        renderer.DrawOverlay(host, width, height, notice.Current());
        phase(stats.hud);
        SDL_GL_SwapWindow(window.window);
        phase(stats.swap);
        stats.timedFrames += timed ? 1 : 0;
        ++stats.frames;
        if (minFrame.count() > 0) std::this_thread::sleep_until(frameBegan + minFrame);
    }
    result.frames.wall = std::chrono::duration<double>(WallClock::now() - framesBegan).count();
    result.wallSeconds = std::chrono::duration<double>(WallClock::now() - began).count();
    return result;
}

}  // namespace host

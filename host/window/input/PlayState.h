// What the player has set in the window besides flying: pause, time acceleration, what shows on
// screen and which menu is open. Plain data, so it can be tested without a window.
#pragma once

#include <array>
#include <string>

namespace host {

constexpr std::array<double, 5> kTimeFactors{0.5, 1, 2, 4, 8};

// Briefing: before a mission's flight; Debrief: after it, the battle stopped behind it.
enum class Menu { None, Start, Pause, Briefing, Debrief };

struct PlayState {
    bool paused = false;
    int timeFactorIndex = 1;  // into kTimeFactors: 1x
    bool showHelp = false;
    bool showFrameRate = false;
    Menu menu = Menu::None;
    // A line the window shows for a few seconds of real time, such as where a screenshot went.
    std::string notice;
    double noticeUntil = 0;  // s of real time since the window opened

    double TimeFactor() const { return kTimeFactors[timeFactorIndex]; }
    void Faster();
    void Slower();
    // A new game starts in the air at 1x, with nothing open; what the player shows stays.
    void StartGame();
    // The simulation stands still while paused or while a menu is open.
    bool ClockStopped() const { return paused || menu != Menu::None; }
    void Notify(const std::string& text, double now, double seconds = 4);
};

// The window's title: the game's name, and what takes the player's keys besides the flight
// ("Corvex air combat - menu"), so a task bar, a screen reader or a script can tell.
std::string WindowTitle(const PlayState& play, bool chatOpen = false);

// "1/2x", "1x", "8x": as the player reads the time factor.
std::string TimeFactorText(double factor);

}  // namespace host

// The real window under a display (Xvfb in the test run), driven by scripted key and controller
// events, checked through what each frame drew.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <SDL2/SDL.h>
#include <fmt/format.h>
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include "HostFixture.h"
#include "hud/FlightReadings.h"
#include "physics/Frames.h"
#include "scenario/Scenario.h"
#include "scenario/Document.h"
#include "window/settings/KeyMap.h"
#include "window/ui/QuickBattle.h"
#include "window/Window.h"

namespace {

namespace fs = std::filesystem;

const std::string kSkirmish = CORVEX_SCENARIO_DIR "/skirmish.scn";

void Key(SDL_Scancode key, bool down = true) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = key;
    SDL_PushEvent(&e);
}

void Tap(SDL_Scancode key) {
    Key(key, true);
    Key(key, false);
}

class GameWindowTest : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display; ctest runs these under xvfb-run";
        // SDL hands a pad's events only to a window with the keys, which a display without a
        // window manager gives as the pointer happens to lie, late on a busy machine; the pad
        // tests press the pad, not the display.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        options.width = 800;
        options.height = 600;
        options.frameSeconds = 1.0 / 64;  // two steps a frame at 1x
        options.scenario = kSkirmish;
        options.scenarios = host::ListScenarios(CORVEX_SCENARIO_DIR);
        host.modules.SetPluginPath({CORVEX_PLUGIN_DIR});
        options.loadScenario = [this](const std::string& path) {
            host.Reset();
            host::scenario::LoadScenario(host, path);
        };
        host::scenario::LoadScenario(host, kSkirmish);
    }

    // Plays until `frames` frames have been drawn; `script` runs after each, with its report.
    void Play(int frames, const std::function<void(const host::FrameReport&)>& script) {
        options.onFrame = [&](const host::FrameReport& r) {
            script(r);
            return static_cast<int>(r.frame) + 1 < frames;
        };
        host::PlayInWindow(host, options);
    }

    // Counts the games the window loads (a restart, one the start screen chose) in `loads`.
    void CountLoads(int& loads) {
        options.loadScenario = [this, &loads](const std::string& path) {
            ++loads;
            host.Reset();
            host::scenario::LoadScenario(host, path);
        };
    }

    static bool HasText(const host::HudFrame& hud, const std::string& text) {
        for (const host::HudText& t : hud.texts)
            if (t.text == text) return true;
        return false;
    }

    static bool Lists(const host::FrameReport& r, const std::string& label) {
        for (const std::string& l : r.menus->labels)
            if (l.find(label) != std::string::npos) return true;
        return false;
    }

    host::WindowOptions options;
};

TEST_F(GameWindowTest, InstrumentsShowTheStateTheyRead) {
    int checked = 0;
    Play(20, [&](const host::FrameReport& r) {
        if (r.frame % 5 != 4) return;
        const host::FlightReadings now = host::ReadFlight(Record(host.view.focus));
        EXPECT_TRUE(HasText(*r.hud, fmt::format("SPD {:.0f}", now.airspeed))) << r.frame;
        EXPECT_TRUE(HasText(*r.hud, fmt::format("ALT {:.0f}", now.altitude))) << r.frame;
        EXPECT_TRUE(HasText(*r.hud, "THR 100%"));
        EXPECT_TRUE(HasText(*r.hud, "HOVER 0%"));
        EXPECT_TRUE(HasText(*r.hud, "FUEL 100%"));
        EXPECT_TRUE(HasText(*r.hud, fmt::format("G {:.1f}", now.loadFactor)));
        EXPECT_TRUE(HasText(*r.hud, "HDG 090"));
        ++checked;
    });
    EXPECT_EQ(checked, 4);
}

TEST_F(GameWindowTest, InstrumentTextGrowsWithTheWindow) {
    for (const auto& [width, height] : {std::pair{640, 480}, std::pair{1600, 1200}}) {
        options.width = width;
        options.height = height;
        int textHeight = 0;
        Play(2, [&](const host::FrameReport& r) { textHeight = host::HudTextHeight(r.hud->spec); });
        EXPECT_GE(textHeight, height / 40) << width << " x " << height;
    }
}

TEST_F(GameWindowTest, TheHudScaleSizesTheTextsAndLeavesTheMarksWhereTheyStand) {
    std::map<double, host::HudFrame> hud;
    for (const double scale : {1.0, 2.0}) {
        host.Reset();
        host::scenario::LoadScenario(host, kSkirmish);
        options.view.hudScale = scale;
        Play(2, [&](const host::FrameReport& r) { hud[scale] = *r.hud; });
    }
    const auto longest = [](const host::HudFrame& frame) {
        return *std::max_element(frame.lines.begin(), frame.lines.end(), [](const host::HudLine& a, const host::HudLine& b) {
            return std::hypot(a.x1 - a.x0, a.y1 - a.y0) < std::hypot(b.x1 - b.x0, b.y1 - b.y0);
        });
    };
    EXPECT_NEAR(static_cast<double>(host::HudTextHeight(hud[2].spec)) / host::HudTextHeight(hud[1].spec), 2, 0.1);
    EXPECT_EQ(hud[2].spec.Scale, hud[1].spec.Scale) << "pixels per degree";
    EXPECT_EQ(longest(hud[2]), longest(hud[1])) << "the horizon rung";
    EXPECT_EQ(hud[2].texts.size(), hud[1].texts.size());
}

TEST_F(GameWindowTest, PauseShowsPausedAndStopsTheClock) {
    double pausedAt = -1;
    Play(30, [&](const host::FrameReport& r) {
        if (r.frame == 5) Tap(SDL_SCANCODE_P);
        if (r.frame == 6) pausedAt = r.simTime;
        if (r.frame > 6 && r.frame < 20) {
            EXPECT_TRUE(r.overlay->Shows("PAUSED"));
            EXPECT_EQ(r.simTime, pausedAt);
            EXPECT_EQ(r.steps, 0);
        }
        if (r.frame == 20) Tap(SDL_SCANCODE_P);
        if (r.frame > 21) {
            EXPECT_FALSE(r.overlay->Shows("PAUSED"));
            EXPECT_GT(r.simTime, pausedAt);
        }
    });
}

TEST_F(GameWindowTest, TimeAccelerationRunsMoreStepsAFrameAndSaysSo) {
    std::map<std::string, int> stepsAt;
    Play(40, [&](const host::FrameReport& r) {
        if (r.frame == 10) Tap(SDL_SCANCODE_RIGHTBRACKET);  // 2x
        if (r.frame == 11) Tap(SDL_SCANCODE_RIGHTBRACKET);  // 4x
        if (r.frame == 12) Tap(SDL_SCANCODE_RIGHTBRACKET);  // 8x
        if (r.frame == 13) Tap(SDL_SCANCODE_RIGHTBRACKET);  // stays 8x
        if (r.frame == 25) for (int i = 0; i < 5; ++i) Tap(SDL_SCANCODE_LEFTBRACKET);  // 1/2x
        if (r.frame == 5) stepsAt["1x"] = r.steps;
        if (r.frame == 20) {
            stepsAt["8x"] = r.steps;
            EXPECT_TRUE(r.overlay->Shows("TIME 8x"));
        }
        if (r.frame == 30) {
            EXPECT_TRUE(r.overlay->Shows("TIME 1/2x"));
            EXPECT_EQ(r.play->TimeFactor(), 0.5);
        }
        if (r.frame == 31) stepsAt["1/2x"] = r.steps;
    });
    EXPECT_EQ(stepsAt["1x"], 2);
    EXPECT_EQ(stepsAt["8x"], 16);
    EXPECT_LE(stepsAt["1/2x"], 1);
}

TEST_F(GameWindowTest, TimeAccelerationDoesNotChangeTheBattle) {
    // The same seeded skirmish to the same simulated second, at 1x and at 8x.
    auto battle = [&](int faster) {
        options.loadScenario(kSkirmish);
        options.endTime = 25;
        Play(1 << 20, [&](const host::FrameReport& r) {
            if (r.frame == 0)
                for (int i = 0; i < faster; ++i) Tap(SDL_SCANCODE_RIGHTBRACKET);
        });
        std::map<std::string, glm::dvec3> where;
        for (const host::VesselRecord* rec : host.vessels.InOrder())
            if (!rec->deleted) where[rec->name + "#" + std::to_string(where.size())] = rec->body.state.pos;
        return where;
    };
    const auto slow = battle(0);
    const auto fast = battle(3);
    EXPECT_EQ(slow, fast);
    EXPECT_GE(slow.size(), 5u);
}

TEST_F(GameWindowTest, EscapeOpensTheMenuAndStopsTheClock) {
    double openedAt = -1;
    Play(20, [&](const host::FrameReport& r) {
        if (r.frame == 3) Tap(SDL_SCANCODE_ESCAPE);
        if (r.frame == 4) openedAt = r.simTime;
        if (r.frame >= 5 && r.frame < 12) {
            EXPECT_EQ(r.play->menu, host::Menu::Pause);
            for (const char* item : {"Resume", "Restart", "Help", "Start screen", "Quit"})
                EXPECT_TRUE(Lists(r, item)) << item;
            EXPECT_EQ(r.simTime, openedAt);
        }
        if (r.frame == 12) Tap(SDL_SCANCODE_ESCAPE);
        if (r.frame > 13) {
            EXPECT_EQ(r.play->menu, host::Menu::None);
            EXPECT_TRUE(r.menus->labels.empty());
        }
    });
    EXPECT_GT(host.clock.Now(), openedAt);
}

TEST_F(GameWindowTest, StartScreenOpensOnTheCampaignWithEachMissionAndWhatItsCommentSays) {
    options.startScreen = true;
    options.campaign = host::ListScenarios(CORVEX_SCENARIO_DIR "/../campaign");
    ASSERT_GE(options.campaign.size(), 8u);
    const auto skirmish = std::find_if(options.scenarios.begin(), options.scenarios.end(),
                                       [](const host::ScenarioEntry& s) { return s.title == "skirmish"; });
    ASSERT_NE(skirmish, options.scenarios.end());
    EXPECT_EQ(skirmish->description.substr(0, 45), "Skirmish: the player against two enemy pairs,");
    Play(5, [&](const host::FrameReport& r) {
        EXPECT_EQ(r.play->menu, host::Menu::Start);
        for (const char* item : {"Campaign", "Quick battle", "Join", "Replays", "Settings", "Quit"})
            EXPECT_TRUE(Lists(r, item)) << item;
        for (std::size_t i = 0; i < options.campaign.size(); ++i)
            EXPECT_TRUE(Lists(r, std::to_string(i + 1) + ". " + options.campaign[i].title)) << options.campaign[i].title;
        // The first is picked, and what its file's opening comment says is shown.
        EXPECT_FALSE(options.campaign[0].description.empty());
        EXPECT_TRUE(Lists(r, options.campaign[0].description));
        EXPECT_TRUE(Lists(r, "Fly the mission"));
        EXPECT_EQ(r.simTime, 0);
    });
}

// Enter on the start screen flies what is picked there, as the button under it would.
TEST_F(GameWindowTest, EnterOnTheStartScreenFliesTheMissionPicked) {
    options.startScreen = true;
    options.campaign = host::ListScenarios(CORVEX_SCENARIO_DIR "/../campaign");
    ASSERT_FALSE(options.campaign.empty());
    std::vector<std::string> loaded;
    options.loadScenario = [this, &loaded](const std::string& path) {
        loaded.push_back(path);
        host.Reset();
        host::scenario::LoadScenario(host, path);
    };
    host::Menu last = host::Menu::Start;
    Play(12, [&](const host::FrameReport& r) {
        if (r.frame == 4 || r.frame == 5) Key(SDL_SCANCODE_RETURN, r.frame == 4);
        last = r.play->menu;
    });
    EXPECT_EQ(loaded, std::vector<std::string>{options.campaign[0].path});
    EXPECT_NE(last, host::Menu::Start);
}

// The pointer moved there (as the menus read it, from the display) and the left button pressed or let go.
void Click(float x, float y, bool down) {
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    SDL_WarpMouseInWindow(window, static_cast<int>(x), static_cast<int>(y));
    // The menus place the pointer only in a window the display has said holds it (or the keys),
    // and on a busy machine that word comes some frames after the window opens: wait for it (5 s
    // at most), as a player's click always comes after it. The events stay queued for the frame loop.
    for (int tries = 0; tries < 500 && SDL_GetMouseFocus() != window && SDL_GetKeyboardFocus() != window; ++tries) {
        SDL_PumpEvents();
        SDL_Delay(10);
    }
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = static_cast<int>(x);
    e.button.y = static_cast<int>(y);
    SDL_PushEvent(&e);
}

// Each page of the start screen offers what it promises; a setting changed on the settings page
// is in the settings file, its comments kept, and a quick battle flies the counts it shows.
TEST_F(GameWindowTest, TheStartScreensPagesOfferEverythingAndKeepWhatIsChosen) {
    const fs::path dir = fs::path(::testing::TempDir()) / ("corvex-start-pages-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    options.startScreen = true;
    options.settingsPath = dir / "settings.toml";
    std::ofstream(options.settingsPath) << "# my own words\n[sound]\nvolume = 0.5   # quiet at night\n";
    options.settings = host::LoadSettings(options.settingsPath).settings;
    options.quickBattle = dir / "quick-battle.scn";
    options.replayDir = dir;
    std::ofstream(dir / "duel-1.replay") << "CORVEX REPLAY 2\nFROM data/scenarios/duel.scn\n";
    const struct {
        const char* page;
        std::vector<std::string> shows;
        const char* click;  // then, on that page
    } pages[] = {
        {"Quick battle", {"Your side", "Enemies", "Easy", "Normal", "Hard", "Ace", "Fly"}, nullptr},
        {"Join", {"Server (HOST:PORT)", "Your name", "Join the game"}, nullptr},
        {"Replays", {"duel", "duel-1.replay", "Watch"}, nullptr},
        {"Settings",
         {"Window size", "Full screen", "Mute", "Sound volume", "Mouse sensitivity", "Aim sensitivity",
          "Controller sensitivity", "HUD size", "Green", "Amber", "pitch_up", "throttle_down"},
         "Mute"},
        {"Quick battle", {}, "Fly"},
    };
    std::size_t at = 0;
    int step = 0;  // within a page: click it, look, click on it
    Play(80, [&](const host::FrameReport& r) {
        if (at >= std::size(pages) || r.frame < 2) return;
        const auto& p = pages[at];
        const auto& places = r.menus->places;
        auto press = [&](const std::string& label, bool down) {
            ASSERT_TRUE(places.count(label)) << label << " is not on the screen";
            Click(places.at(label).first, places.at(label).second, down);
        };
        switch (step++) {
            case 0: press(p.page, true); break;
            case 1: press(p.page, false); break;
            case 2:
            case 3: break;
            case 4:
                for (const std::string& item : p.shows) EXPECT_TRUE(Lists(r, item)) << p.page << ": " << item;
                if (p.click) press(p.click, true);
                break;
            case 5:
                if (p.click) press(p.click, false);
                break;
            default:
                step = 0;
                ++at;
        }
    });
    EXPECT_EQ(at, std::size(pages));
    std::ifstream in(options.settingsPath);
    const std::string settings((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(settings.find("# my own words\n[sound]\nvolume = 0.5   # quiet at night\nmuted = true"), std::string::npos)
        << settings;
    // The first battle, duel, at its own counts and the enemies at Normal.
    ASSERT_TRUE(fs::exists(options.quickBattle));
    const std::string battle = host::scenario::ReadScenarioFile(options.quickBattle);
    EXPECT_EQ(host::SidesOf(battle).friends, 1);
    EXPECT_EQ(host::SidesOf(battle).enemies, 1);
    EXPECT_NE(battle.find("  SKILL 1\n"), std::string::npos);
    fs::remove_all(dir);
}

// What the player's files could not take is said plainly: on the start screen, where a damaged
// pilot record was kept; on the settings page and the message line, a change that was not saved,
// and the page no longer says changes are kept.
TEST_F(GameWindowTest, WhatThePlayersFilesCouldNotTakeIsSaidPlainly) {
    const fs::path dir = fs::path(::testing::TempDir()) / ("corvex-player-problems-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "settings.toml");  // a folder in the settings file's way
    std::ofstream(dir / "pilot.toml") << "missions_flown = 40\nkills = 120\nkills = 121\n";
    options.startScreen = true;
    options.pilotRecord = dir / "pilot.toml";
    options.settingsPath = dir / "settings.toml";
    const std::string notKept = "Your last change is NOT kept: " + options.settingsPath.string() + ": is a directory";
    bool saidNotKept = false, saysNotKept = false, saidKeptAfter = false;
    std::string notice;
    int step = 0;
    Play(30, [&](const host::FrameReport& r) {
        if (r.frame < 2) return;
        const auto& places = r.menus->places;
        auto press = [&](const std::string& label, bool down) {
            ASSERT_TRUE(places.count(label)) << label << " is not on the screen";
            Click(places.at(label).first, places.at(label).second, down);
        };
        switch (step++) {
            case 0:
                EXPECT_TRUE(Lists(r, "kept as " + (dir / "pilot.toml.bad-").string()));
                press("Settings", true);
                break;
            case 1: press("Settings", false); break;
            case 2:
            case 3: break;
            case 4:
                EXPECT_TRUE(Lists(r, "Changes are kept for your next flight."));
                press("Mute", true);
                break;
            case 5: press("Mute", false); break;
            default:
                saidKeptAfter = saidKeptAfter || (saidNotKept && Lists(r, "Changes are kept"));
                saysNotKept = Lists(r, notKept);
                saidNotKept = saidNotKept || saysNotKept;
                if (!r.play->notice.empty()) notice = r.play->notice;
        }
    });
    EXPECT_TRUE(saysNotKept);
    EXPECT_FALSE(saidKeptAfter);
    EXPECT_EQ(notice.rfind("SETTING NOT SAVED: " + options.settingsPath.string(), 0), 0u) << notice;
    fs::remove_all(dir);
}

TEST_F(GameWindowTest, HelpListsEveryKey) {
    Play(6, [&](const host::FrameReport& r) {
        if (r.frame == 1) Tap(SDL_SCANCODE_H);
        if (r.frame < 3) return;
        for (const host::HelpLine& line : host::HelpLines()) {
            EXPECT_TRUE(r.overlay->Shows(line.keys)) << line.keys;
            EXPECT_TRUE(r.overlay->Shows(line.action)) << line.action;
        }
    });
}

TEST_F(GameWindowTest, AfterACrashTheCameraWatchesFromAboveTheGround) {
    // Straight down from 60 m at 150 m/s, rolled on its back: a wreck with its belly up.
    host::VesselRecord& player = Record(host.view.focus);
    const glm::dvec3 up = glm::normalize(player.body.state.pos);
    player.body.state.pos -= up * (host::physics::Altitude(player.body.state.pos) - 60);
    player.body.state.vel = -150.0 * up;
    player.body.state.rot = host::physics::RotationFromAttitude(player.body.state.pos, {-1.4, 3.0, 0});
    int outside = 0;
    Play(600, [&](const host::FrameReport& r) {
        const glm::dvec3 eyeUp = glm::normalize(r.eye.pos);
        EXPECT_GT(host::physics::Altitude(r.eye.pos), 1.0) << "frame " << r.frame;
        if (host.view.cameraMode == 1) {
            ++outside;
            EXPECT_GT(glm::dot(r.eye.up, eyeUp), 0.5) << "upright, frame " << r.frame;
        }
    });
    EXPECT_GT(outside, 10) << "the crash shows the wreck from outside";
}

TEST_F(GameWindowTest, ControllerStickPitchesAndItsButtonFires) {
    bool fired = false;
    host.events.Subscribe([&](const host::Event& e) {
        if (e.kind == host::Event::Kind::VesselCreated && e.className == "Pellix") fired = true;
    });
    double pitchLevel = 0;
    Play(200, [&](const host::FrameReport& r) {
        SDL_Event e{};
        if (r.frame == 3) {
            e.type = SDL_CONTROLLERAXISMOTION;
            e.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;
            e.caxis.value = 32767;  // stick back
            SDL_PushEvent(&e);
        }
        if (r.frame == 6) pitchLevel = Record(host.view.focus).attitudeRotLevel[0];
        if (r.frame == 120) {  // past the gun's first 0.75 s
            e.type = SDL_CONTROLLERBUTTONDOWN;
            e.cbutton.button = SDL_CONTROLLER_BUTTON_A;
            SDL_PushEvent(&e);
        }
    });
    EXPECT_EQ(pitchLevel, 1);
    EXPECT_TRUE(fired);
}

TEST_F(GameWindowTest, ScreenshotKeySavesAPngAndSaysWhere) {
    const fs::path dir = fs::temp_directory_path() / ("corvex-shots-" + std::to_string(getpid()));
    fs::remove_all(dir);
    options.screenshotDir = dir.string();
    bool told = false;
    Play(6, [&](const host::FrameReport& r) {
        if (r.frame == 1) Tap(SDL_SCANCODE_F12);
        if (r.frame >= 3) told = told || r.overlay->Shows("screenshot saved to " + dir.string());
    });
    EXPECT_TRUE(told);
    int pngs = 0;
    for (const auto& f : fs::directory_iterator(dir)) pngs += f.path().extension() == ".png" && fs::file_size(f) > 1000;
    EXPECT_EQ(pngs, 1);
    fs::remove_all(dir);
}

TEST_F(GameWindowTest, ViewGoesToOtherFightersAndBack) {
    std::string watched;
    Play(12, [&](const host::FrameReport& r) {
        if (r.frame == 2) Tap(SDL_SCANCODE_V);
        if (r.frame == 4) {
            EXPECT_TRUE(r.overlay->Shows("WATCHING Red-1"));
            EXPECT_TRUE(r.hud->texts.empty()) << "no cockpit HUD from outside another fighter";
        }
        if (r.frame == 6) Tap(SDL_SCANCODE_B);
        if (r.frame == 8) {
            EXPECT_FALSE(r.overlay->Shows("WATCHING"));
            EXPECT_EQ(host.view.cameraMode, 0);
            EXPECT_FALSE(r.hud->texts.empty());
        }
    });
}

TEST_F(GameWindowTest, QOpensTheNr23CannonWhoseShellsSpaceFires) {
    int shells = 0;
    host.events.Subscribe([&](const host::Event& e) {
        if (e.kind == host::Event::Kind::VesselCreated && e.className == "Pellix") ++shells;
    });
    Play(130, [&](const host::FrameReport& r) {
        const host::MfdDisplay& left = (*r.mfds)[0];
        if (r.frame == 2) {
            EXPECT_TRUE(left.mode.empty()) << "no MFD until Q";
            Tap(SDL_SCANCODE_Q);
        }
        if (r.frame == 4) {
            EXPECT_EQ(left.mode, "NR23");
            EXPECT_EQ(left.labels, (std::vector<std::string>{"ARM", "FIRE", "RST", "CHG"}));
            EXPECT_TRUE(HasText(left.frame, "ARMED")) << "the fighter primed it with 1, 1, 3";
            EXPECT_TRUE(HasText(left.frame, "ROUNDS 80 / 80"));
            EXPECT_TRUE((*r.mfds)[1].mode.empty());
        }
        if (r.frame == 100) Tap(SDL_SCANCODE_SPACE);
        if (r.frame == 103) {
            EXPECT_EQ(shells, 1);
            EXPECT_TRUE(HasText(left.frame, "ROUNDS 79 / 80"));
            EXPECT_TRUE(HasText(left.frame, "SHOTS 1  CHARGES 0"));
        }
    });
}

// A networked game as the window flies it, its steps run here rather than closed by a server.
void Networked(host::WindowOptions& options, host::Host& host) {
    options.networked.runSteps = [&host] {
        host.Step();
        return 1;
    };
    options.networked.command = [](const host::FlightCommand&) {};
    options.networked.players = [] { return std::vector<std::string>{"Ann (slot 0) 1 ms", "Win (slot 1) 8 ms"}; };
}

// A networked game cannot be restarted or swapped for another here: its menu only leaves it.
TEST_F(GameWindowTest, ANetworkedGamesMenuOffersOnlyToLeaveIt) {
    Networked(options, host);
    std::uint64_t lastFrame = 0;
    // Leaving is chosen with the keys: a scripted click on this menu, once the flight's pointer grab
    // has been let go, could wait in vain for the pointer's focus under a display with no window
    // manager. Resume, Help, then Leave the game: two down, and Enter.
    constexpr SDL_Scancode kLeave[] = {SDL_SCANCODE_DOWN, SDL_SCANCODE_DOWN, SDL_SCANCODE_RETURN};
    Play(40, [&](const host::FrameReport& r) {
        lastFrame = r.frame;
        if (r.frame == 3) Tap(SDL_SCANCODE_ESCAPE);
        if (r.frame < 5) return;
        ASSERT_EQ(r.play->menu, host::Menu::Pause);
        for (const char* item : {"Resume", "Help", "Leave the game"}) EXPECT_TRUE(Lists(r, item)) << item;
        for (const char* item : {"Restart", "Start screen", "Quit"}) EXPECT_FALSE(Lists(r, item)) << item;
        const std::size_t at = (r.frame - 5) / 2;
        if (at < std::size(kLeave)) Key(kLeave[at], r.frame % 2 == 1);
    });
    EXPECT_LT(lastFrame, 14u);
}

// The players panel (Tab held) covers the HUD beneath it: no line of the pitch ladder shows
// through it, only its own text on its backing.
TEST_F(GameWindowTest, TheNetworkedPlayersPanelCoversTheHud) {
    Networked(options, host);
    const fs::path dir = fs::path(::testing::TempDir()) / ("corvex-players-panel-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    options.screenshotDir = dir.string();
    std::optional<host::OverlayBox> panel;
    Play(8, [&](const host::FrameReport& r) {
        if (r.frame == 1) Key(SDL_SCANCODE_TAB);
        if (r.frame == 4) Tap(SDL_SCANCODE_F12);
        if (r.frame == 5 && !r.overlay->boxes.empty()) panel = r.overlay->boxes.front();
    });
    ASSERT_TRUE(panel);
    ASSERT_TRUE(fs::is_directory(dir));
    const fs::path shot = fs::directory_iterator(dir)->path();
    int width = 0, height = 0, channels = 0;
    unsigned char* pixels = stbi_load(shot.c_str(), &width, &height, &channels, 3);
    ASSERT_NE(pixels, nullptr) << stbi_failure_reason();
    int greens = 0, inside = 0;
    for (int y = static_cast<int>(panel->top) + 2; y < static_cast<int>(panel->bottom) - 2; ++y)
        for (int x = static_cast<int>(panel->left) + 2; x < static_cast<int>(panel->right) - 2; ++x, ++inside) {
            const unsigned char* p = pixels + 3 * (y * width + x);
            // The HUD is green; the panel's text white and amber on a dark backing.
            if (p[1] > p[0] + 30 && p[1] > p[2] + 30) ++greens;
        }
    stbi_image_free(pixels);
    fs::remove_all(dir);
    EXPECT_GT(inside, 1000);
    EXPECT_EQ(greens, 0);
}

TEST_F(GameWindowTest, GameOverStopsTheBattleBehindTheResultAndOffersRestart) {
    double endedAt = -1;
    Play(10, [&](const host::FrameReport& r) {
        if (r.frame == 2) oapiEndGame();
        if (r.frame == 3) endedAt = r.simTime;
        if (r.frame >= 4) {
            EXPECT_TRUE(r.gameOver);
            EXPECT_EQ(r.steps, 0);
            EXPECT_EQ(r.simTime, endedAt);
            for (const char* line : {"Kills 0", "Losses 0", "Hits 0 of 0 shots (0%)", "Time flown 0:00"})
                EXPECT_TRUE(Lists(r, line)) << line;
            EXPECT_TRUE(Lists(r, "Restart"));
            EXPECT_TRUE(Lists(r, "Start screen"));
            // The result tells the score; the lines beside FRAGS and the mouse aim's marker would
            // run into the big GAME OVER.
            EXPECT_FALSE(r.overlay->Shows("KILLS 0  LOSSES 0  HITS 0%"));
            EXPECT_TRUE(r.overlay->aimMarks.lines.empty() && r.overlay->aimMarks.ellipses.empty());
        }
    });
}

// A player still flying and firing as the game ends must not restart it: the result screen waits for a choice.
TEST_F(GameWindowTest, FiringAtGameOverChoosesNothing) {
    int loads = 0;
    CountLoads(loads);
    Play(16, [&](const host::FrameReport& r) {
        if (r.frame == 2) oapiEndGame();
        if (r.frame >= 4) {
            EXPECT_TRUE(r.gameOver) << "frame " << r.frame;
            EXPECT_TRUE(Lists(r, "Time flown")) << "the result screen gone at frame " << r.frame;
            // Pulling and firing as in the fight, each key held over a frame.
            Key(r.frame % 4 < 2 ? SDL_SCANCODE_DOWN : SDL_SCANCODE_SPACE, r.frame % 2 == 0);
        }
    });
    EXPECT_EQ(loads, 0);
}

// Enter chooses the menu's first choice, or the one the arrow keys moved to.
TEST_F(GameWindowTest, EnterChoosesInTheMenus) {
    const struct {
        const char* what;
        std::vector<SDL_Scancode> keys;  // each held over a frame, from frame 4
        bool gameOver;                   // the keys meet the result screen, else the flight
        int loads;
        host::Menu menu;
        bool help;
    } cases[] = {
        {"Enter at GAME OVER restarts", {SDL_SCANCODE_RETURN}, true, 1, host::Menu::None, false},
        {"Escape, then Enter resumes", {SDL_SCANCODE_ESCAPE, SDL_SCANCODE_RETURN}, false, 0, host::Menu::None, false},
        {"Escape, down, Enter restarts", {SDL_SCANCODE_ESCAPE, SDL_SCANCODE_DOWN, SDL_SCANCODE_RETURN}, false, 1,
         host::Menu::None, false},
        {"Escape, two down, Enter: help", {SDL_SCANCODE_ESCAPE, SDL_SCANCODE_DOWN, SDL_SCANCODE_DOWN, SDL_SCANCODE_RETURN},
         false, 0, host::Menu::None, true},
        {"at GAME OVER, down and Enter: the start screen", {SDL_SCANCODE_DOWN, SDL_SCANCODE_RETURN}, true, 0,
         host::Menu::Start, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        host.Reset();
        host::scenario::LoadScenario(host, kSkirmish);
        int loads = 0;
        CountLoads(loads);
        host::PlayState last;
        Play(24, [&](const host::FrameReport& r) {
            if (r.frame == 2 && c.gameOver) oapiEndGame();
            const std::size_t at = r.frame >= 4 ? (r.frame - 4) / 2 : c.keys.size();
            if (at < c.keys.size()) Key(c.keys[at], r.frame % 2 == 0);
            last = *r.play;
        });
        EXPECT_EQ(loads, c.loads);
        EXPECT_EQ(last.menu, c.menu);
        EXPECT_EQ(last.showHelp, c.help);
    }
}

// A pad the window sees as plugged in; SDL reads its buttons as it would a real controller's.
class VirtualPad {
public:
    VirtualPad() {
        index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                          SDL_CONTROLLER_BUTTON_MAX, 0);
        if (index >= 0) joystick = SDL_JoystickOpen(index);
    }
    ~VirtualPad() {
        if (joystick) SDL_JoystickClose(joystick);
        if (index >= 0) SDL_JoystickDetachVirtual(index);
    }
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    bool Ready() const { return joystick != nullptr; }
    void Button(SDL_GameControllerButton button, bool down) { SDL_JoystickSetVirtualButton(joystick, button, down); }
    void Axis(SDL_GameControllerAxis axis, Sint16 value) { SDL_JoystickSetVirtualAxis(joystick, axis, value); }

private:
    int index = -1;
    SDL_Joystick* joystick = nullptr;
};

// The pad's fire and flight inputs, worked as in a fight, choose nothing on the result screen;
// its Start chooses, as Enter does.
TEST_F(GameWindowTest, APadFiringAtGameOverChoosesNothingAndStartChooses) {
    int loads = 0;
    CountLoads(loads);
    std::optional<VirtualPad> pad;
    int loadsBeforeStart = -1;
    Play(40, [&](const host::FrameReport& r) {
        if (r.frame == 0) {
            pad.emplace();
            ASSERT_TRUE(pad->Ready()) << SDL_GetError();
        }
        if (r.frame == 2) oapiEndGame();
        // Each button in turn, pressed and let go, while the stick and throttle work.
        constexpr SDL_GameControllerButton kFightButtons[] = {SDL_CONTROLLER_BUTTON_DPAD_UP, SDL_CONTROLLER_BUTTON_A,
                                                              SDL_CONTROLLER_BUTTON_Y, SDL_CONTROLLER_BUTTON_X,
                                                              SDL_CONTROLLER_BUTTON_B};
        if (r.frame >= 4 && r.frame < 30) {
            EXPECT_TRUE(Lists(r, "Time flown")) << "the result screen gone at frame " << r.frame;
            EXPECT_EQ(r.play->menu, host::Menu::None) << "frame " << r.frame;
            const bool down = r.frame % 2 == 0;
            pad->Button(kFightButtons[(r.frame - 4) / 6 % 5], down);
            pad->Axis(SDL_CONTROLLER_AXIS_LEFTY, r.frame % 4 < 2 ? 32767 : -32768);
            pad->Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, down ? 32767 : 0);
        }
        if (r.frame == 30) {
            pad->Axis(SDL_CONTROLLER_AXIS_LEFTY, 0);
            pad->Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0);
        }
        if (r.frame == 32) {
            loadsBeforeStart = loads;
            pad->Button(SDL_CONTROLLER_BUTTON_START, true);
        }
        if (r.frame == 34) pad->Button(SDL_CONTROLLER_BUTTON_START, false);
    });
    pad.reset();
    EXPECT_EQ(loadsBeforeStart, 0) << "a fire or flight input of the pad chose on the result screen";
    EXPECT_EQ(loads, 1) << "Start did not choose Restart";
}

TEST_F(GameWindowTest, HoldingSpaceFiresAtTheGunsOwnRate) {
    const struct {
        const char* gun;
        bool cannon;     // Q opens the NR23 first
        double seconds;  // held
        int leastShells, mostShells;
    } cases[] = {{"the fighter's gun, a shell each 0.75 s", false, 3, 4, 4}, {"the NR23, 800 a minute", true, 1, 12, 14}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gun);
        host.Reset();
        host::scenario::LoadScenario(host, kSkirmish);
        int shells = 0;  // the player's
        host.events.Subscribe([&](const host::Event& e) {
            if (e.kind == host::Event::Kind::VesselCreated && e.className == "Pellix" && e.during == host.view.focus)
                ++shells;
        });
        const int pressed = 100, released = pressed + static_cast<int>(c.seconds * 64);  // two steps a frame
        Play(released + 10, [&](const host::FrameReport& r) {
            if (r.frame == 2 && c.cannon) Tap(SDL_SCANCODE_Q);
            if (static_cast<int>(r.frame) == pressed) Key(SDL_SCANCODE_SPACE);
            if (static_cast<int>(r.frame) == released) Key(SDL_SCANCODE_SPACE, false);
        });
        EXPECT_GE(shells, c.leastShells);
        EXPECT_LE(shells, c.mostShells);
    }
}

TEST_F(GameWindowTest, TheHudShowsThePlayersOwnScoreAndWhenTheAutopilotFlies) {
    Play(12, [&](const host::FrameReport& r) {
        EXPECT_TRUE(r.overlay->Shows("KILLS 0  LOSSES 0  HITS 0%"));
        if (r.frame == 2) Tap(SDL_SCANCODE_A);
        if (r.frame == 8) Tap(SDL_SCANCODE_A);
        const bool flies = r.frame >= 4 && r.frame < 10;
        if (r.frame >= 4 && r.frame != 9) {
            EXPECT_EQ(r.overlay->Shows("AUTOPILOT"), flies) << r.frame;
        }
    });
}

}  // namespace

/*
 * Draws the game's menus with Dear ImGui over the SDL window and its OpenGL 3.3 context: the start
 * screen with its campaign, quick battle, join, replay and settings pages, and the briefing,
 * debrief, pause and game-over panels. Take filters each SDL event first, deciding what the menus
 * consume and turning Enter or the pad's Start into a pending choice that the next Draw applies.
 * Drawn items record their labels, and buttons their centres, in the caller's MenuFrame, and Draw
 * returns a MenuResult naming the choice. The settings page edits a copy and reports each change
 * as a section, key and TOML value to save.
 */
#include "Menus.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <fmt/format.h>

#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui_stdlib.h>

#include "base/Error.h"
#include "mission/Debrief.h"
#include "scenario/Document.h"
#include "window/settings/Bindings.h"

namespace host {

namespace {

// Records the centre of the item just drawn under its label, so the MenuFrame tells where each
// button sits on screen.
void Place(const char* label, MenuFrame& shown) {
    const ImVec2 low = ImGui::GetItemRectMin(), high = ImGui::GetItemRectMax();
    shown.places[label] = {(low.x + high.x) / 2, (low.y + high.y) / 2};
}

bool Button(const char* label, MenuFrame& shown, float width = 0) {
    // The label is recorded whether or not the button is pressed.
    shown.labels.emplace_back(label);
    const bool pressed = ImGui::Button(label, ImVec2(width, 0));
    Place(label, shown);
    return pressed;
}

// The button a menu offers first: the one the keyboard and pad point at when they start moving,
// and the one the pad's Start chooses before they have.
bool FirstChoice(const char* label, MenuFrame& shown, float width, bool chosen) {
    const bool pressed = Button(label, shown, width);
    ImGui::SetItemDefaultFocus();
    // chosen is Draw's chooseFirst: Enter or Start pressed with no navigation highlight showing
    // counts as pressing this button.
    return pressed || chosen;
}

void CentreNextWindow() {
    const ImGuiIO& io = ImGui::GetIO();
    // Pivot 0.5, 0.5 puts the window's centre rather than its corner at the display's centre,
    // every frame.
    ImGui::SetNextWindowPos(ImVec2(io.DisplaySize.x * 0.5f, io.DisplaySize.y * 0.5f), ImGuiCond_Always, ImVec2(0.5f, 0.5f));
}

// The flight controls the settings page can bind, as the settings file names them.
constexpr WindowControl kBindable[] = {WindowControl::PitchUp,    WindowControl::PitchDown,    WindowControl::BankLeft,
                                       WindowControl::BankRight,  WindowControl::YawLeft,      WindowControl::YawRight,
                                       WindowControl::ThrottleUp, WindowControl::ThrottleDown};

// Joins every key bound to the control, in the map's order; a control with none shows "(none)".
std::string KeysOf(const Bindings& bindings, WindowControl control) {
    std::string keys;
    for (const auto& [key, bound] : bindings.controls)
        if (bound == control) keys += (keys.empty() ? "" : ", ") + std::string(SDL_GetScancodeName(key));
    return keys.empty() ? "(none)" : keys;
}

std::string Shown(double value) { return fmt::format("{}", value); }

// A battle's own fighters a side, within what the page offers.
Sides SidesOfFile(const std::string& path) {
    Sides sides{1, 1};
    try {
        sides = SidesOf(scenario::ReadScenarioFile(path));
    } catch (const Error&) {
        // Told when it is flown.
    }
    // Clamping keeps the DrawStart sliders within 1 to kMostFightersASide even when the scenario
    // holds more.
    return {std::clamp(sides.friends, 1, kMostFightersASide), std::clamp(sides.enemies, 1, kMostFightersASide)};
}

void Lines(const std::vector<std::string>& lines, MenuFrame& shown) {
    for (const std::string& line : lines) {
        ImGui::TextUnformatted(line.c_str());
        shown.labels.push_back(line);
    }
}

// The sizes the settings page offers, besides the one the file holds.
constexpr std::pair<int, int> kWindowSizes[] = {{1024, 576}, {1280, 720}, {1600, 900}, {1920, 1080}, {2560, 1440}};

// Panels stay where the code puts them, size to their content and store nothing in ImGui's
// settings.
constexpr ImGuiWindowFlags kPanel = ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoMove |
                                    ImGuiWindowFlags_NoResize | ImGuiWindowFlags_AlwaysAutoResize |
                                    ImGuiWindowFlags_NoSavedSettings;

// Wrapped: it names a file, and may be longer than the page is wide.
void ProblemText(const std::string& text) {
    // Pushed and popped around the one call, so only this text is coloured.
    ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(1, 0.4f, 0.3f, 1));
    ImGui::TextWrapped("%s", text.c_str());
    ImGui::PopStyleColor();
}

}  // namespace

std::vector<std::string> ResultLines(const GameResult& result) { return mission::ScoreLines(result.score, result.secondsFlown); }

Menus::Menus(SDL_Window* window, SDL_GLContext context, int height) {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // nothing to keep between runs
    io.ConfigFlags |= ImGuiConfigFlags_NavEnableKeyboard | ImGuiConfigFlags_NavEnableGamepad;
    ImFontConfig font;
    // Text size follows the window height like the overlay's: 720 pixels give 18, never under 13;
    // the style's paddings and spacings scale by the same ratio to the default font's 13.
    font.SizePixels = std::max(13.0f, static_cast<float>(height) / 40);
    io.Fonts->AddFontDefault(&font);
    ImGui::StyleColorsDark();
    ImGui::GetStyle().ScaleAllSizes(font.SizePixels / 13);
    ImGui_ImplSDL2_InitForOpenGL(window, context);
    // The window's context is OpenGL 3.3 core.
    ImGui_ImplOpenGL3_Init("#version 330 core");
}

// Shuts down in the reverse order of the constructor's setup.
Menus::~Menus() {
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
}

bool Menus::Take(const SDL_Event& event, bool menuOpen) {
    // Space and the pad's A fire, and would choose the button the menu points at: a player firing
    // on as the game ends would restart it. Enter and the pad's Start choose instead (see Draw);
    // typing a path keeps its spaces.
    if (menuOpen && binding >= 0 && event.type == SDL_KEYDOWN && event.key.keysym.scancode != SDL_SCANCODE_ESCAPE) {
        pressed = event.key.keysym.scancode;
        return true;
    }
    const bool typing = ImGui::GetIO().WantTextInput;
    const bool key = event.type == SDL_KEYDOWN || event.type == SDL_KEYUP;
    const bool fireKey = key && event.key.keysym.scancode == SDL_SCANCODE_SPACE && !typing;
    const bool enter = key && !typing &&
                       (event.key.keysym.scancode == SDL_SCANCODE_RETURN || event.key.keysym.scancode == SDL_SCANCODE_KP_ENTER);
    const bool padStart = (event.type == SDL_CONTROLLERBUTTONDOWN || event.type == SDL_CONTROLLERBUTTONUP) &&
                          event.cbutton.button == SDL_CONTROLLER_BUTTON_START;
    if (enter || padStart) {
        // Enter and Start never reach ImGui. Only a press while Draw last showed a choice is
        // consumed; a release, or a press with nothing to choose, goes on to the game.
        const bool chooses = (event.type == SDL_KEYDOWN || event.type == SDL_CONTROLLERBUTTONDOWN) && choiceShown;
        // choosing stays set until Draw takes it, so two presses before one frame count as one.
        choosing = choosing || chooses;
        return chooses;
    }
    // Outside a menu ImGui still sees the events that reach here, except Space, yet none is
    // consumed.
    if (!fireKey) ImGui_ImplSDL2_ProcessEvent(&event);
    if (!menuOpen) return false;
    const bool typed = key || event.type == SDL_TEXTINPUT;
    const bool mouse = event.type == SDL_MOUSEMOTION || event.type == SDL_MOUSEBUTTONDOWN ||
                       event.type == SDL_MOUSEBUTTONUP || event.type == SDL_MOUSEWHEEL;
    // Escape still closes the menu through the window, and a screenshot can show a menu. A
    // release goes on to the game too, so a key held into the menu is let go there as well.
    if (key &&
        (event.type == SDL_KEYUP || event.key.keysym.scancode == SDL_SCANCODE_ESCAPE ||
         event.key.keysym.scancode == SDL_SCANCODE_F12))
        return false;
    // Other key presses, typed text and mouse events stay with the menu; anything else, such as
    // pad events, goes on.
    return typed || mouse;
}

MenuResult Menus::DrawSettings(const MenuInput& in, MenuFrame& shown) {
    // The page edits its own copy, taken from in.settings on first draw and kept across frames
    // until Draw drops it on leaving the start screen; in.settings is not read again meanwhile.
    if (!editing) editing = in.settings;
    Settings& s = *editing;
    MenuResult result;
    // Each change updates the copy, so the page shows it at once, and queues a section, key and
    // value for the caller to save; several can queue in one frame, as width and height do.
    auto save = [&](const char* section, const char* key, const std::string& value) {
        result.choice = MenuChoice::SaveSetting;
        result.settings.push_back({section, key, value});
    };
    const std::string status = in.settingNotKept.empty() ? "Changes are kept for your next flight."
                                                         : "Your last change is NOT kept: " + in.settingNotKept;
    shown.labels.push_back(status);
    if (in.settingNotKept.empty())
        ImGui::TextUnformatted(status.c_str());
    else
        ProblemText(status);
    const std::string size = fmt::format("{} x {}", s.width, s.height);
    shown.labels.emplace_back("Window size");
    if (ImGui::BeginCombo("Window size", size.c_str())) {
        std::vector<std::pair<int, int>> sizes(std::begin(kWindowSizes), std::end(kWindowSizes));
        // A size from the file that the list lacks, such as 1366 x 768, is put first so the combo
        // can show it as selected.
        if (std::find(sizes.begin(), sizes.end(), std::pair{s.width, s.height}) == sizes.end())
            sizes.insert(sizes.begin(), {s.width, s.height});
        for (const auto& [width, height] : sizes) {
            const std::string label = fmt::format("{} x {}", width, height);
            if (ImGui::Selectable(label.c_str(), label == size)) {
                s.width = width;
                s.height = height;
                save("window", "width", std::to_string(width));
                save("window", "height", std::to_string(height));
            }
        }
        ImGui::EndCombo();
    }
    shown.labels.emplace_back("Full screen");
    if (ImGui::Checkbox("Full screen", &s.fullScreen)) save("window", "full_screen", s.fullScreen ? "true" : "false");
    Place("Full screen", shown);
    shown.labels.emplace_back("Mute");
    if (ImGui::Checkbox("Mute", &s.muted)) save("sound", "muted", s.muted ? "true" : "false");
    Place("Mute", shown);
    ImGui::SameLine();
    float volume = static_cast<float>(s.volume);
    shown.labels.emplace_back("Sound volume");
    if (ImGui::SliderFloat("Sound volume", &volume, 0, 1, "%.2f")) s.volume = volume;
    // The copy follows every frame of a drag, but the value is queued only when the edit ends, so
    // one change writes once.
    if (ImGui::IsItemDeactivatedAfterEdit()) save("sound", "volume", Shown(s.volume));
    const struct {
        const char* label;
        double* value;
        const char* section;
        const char* key;
        float low, high;
    } sliders[] = {{"Mouse sensitivity", &s.mouseSensitivity, "input", "mouse_sensitivity", 0.05f, 5},
                   {"Aim sensitivity", &s.aimSensitivity, "input", "aim_sensitivity", 0.05f, 5},
                   {"Controller sensitivity", &s.controllerSensitivity, "input", "controller_sensitivity", 0.05f, 5},
                   {"HUD size", &s.hudScale, "hud", "scale", 0.25f, 4}};
    for (const auto& slider : sliders) {
        float value = static_cast<float>(*slider.value);
        shown.labels.emplace_back(slider.label);
        // The float is written back only when the slider changes, so an untouched value keeps its
        // double precision.
        if (ImGui::SliderFloat(slider.label, &value, slider.low, slider.high, "%.2f")) *slider.value = value;
        if (ImGui::IsItemDeactivatedAfterEdit()) save(slider.section, slider.key, Shown(*slider.value));
    }
    const struct {
        const char* name;
        const char* value;
        float rgb[3];
    } colours[] = {{"Green", "\"#59FF73\"", {0.35f, 1, 0.45f}}, {"Amber", "\"#FFC833\"", {1, 0.78f, 0.2f}},
                   {"Cyan", "\"#66E6FF\"", {0.4f, 0.9f, 1}}, {"White", "\"#FFFFFF\"", {1, 1, 1}}};
    ImGui::TextUnformatted("HUD colour:");
    for (const auto& c : colours) {
        ImGui::SameLine();
        shown.labels.emplace_back(c.name);
        // The selected entry is the one within 0.02 of the current colour on every channel, so a
        // colour read from the file as bytes still lands on its entry; a colour matching none
        // leaves all unselected.
        const bool now = std::abs(s.hudColour[0] - c.rgb[0]) < 0.02f && std::abs(s.hudColour[1] - c.rgb[1]) < 0.02f &&
                         std::abs(s.hudColour[2] - c.rgb[2]) < 0.02f;
        if (ImGui::RadioButton(c.name, now)) {
            std::copy(c.rgb, c.rgb + 3, s.hudColour);
            save("hud", "colour", c.value);
        }
    }
    ImGui::Separator();
    ImGui::TextUnformatted("Keys (click a control, then press its new key):");
    for (int i = 0; i < static_cast<int>(std::size(kBindable)); ++i) {
        const WindowControl control = kBindable[i];
        // ##bind and the index keep each button's ImGui ID fixed while its visible text changes to
        // "press a key...".
        const std::string label = fmt::format("{:<14} {}##bind{}", ControlName(control),
                                              binding == i ? "press a key..." : KeysOf(s.bindings, control), i);
        shown.labels.emplace_back(ControlName(control));
        if (ImGui::Button(label.c_str(), ImVec2(ImGui::GetFontSize() * 22, 0))) {
            // Starts waiting; Take fills pressed with the next key.
            binding = i;
            pressed = SDL_SCANCODE_UNKNOWN;
        }
    }
    if (binding >= 0 && pressed != SDL_SCANCODE_UNKNOWN) {
        const WindowControl control = kBindable[binding];
        // The key leaves whatever control held it and this control loses its other keys, so it
        // ends with exactly this one, matching the one-item list that is saved.
        std::erase_if(s.bindings.controls, [&](const auto& entry) { return entry.second == control || entry.first == pressed; });
        s.bindings.controls[pressed] = control;
        save("controls", ControlName(control), fmt::format("[\"{}\"]", SDL_GetScancodeName(pressed)));
        // Back to not waiting, so Take stops capturing keys.
        binding = -1;
        pressed = SDL_SCANCODE_UNKNOWN;
    }
    return result;
}

MenuResult Menus::DrawReplays(MenuFrame& shown) {
    MenuResult result;
    if (replays.empty()) {
        const char* none = "No replays yet: F9 in the air starts recording, F9 again saves it.";
        ImGui::TextWrapped("%s", none);
        shown.labels.emplace_back(none);
        return result;
    }
    ImGui::BeginChild("replays", ImVec2(0, -ImGui::GetFrameHeightWithSpacing() * 1.5f), true);
    for (int i = 0; i < static_cast<int>(replays.size()); ++i) {
        const ReplayEntry& r = replays[i];
        // ##replay and the index keep IDs distinct when two entries read alike; the recorded label
        // drops that part.
        const std::string label = fmt::format("{}   {:<12}   {}##replay{}", r.saved, r.scenario,
                                              std::filesystem::path(r.path).filename().string(), i);
        shown.labels.push_back(label.substr(0, label.find("##")));
        if (ImGui::Selectable(label.c_str(), selected == i)) selected = i;
    }
    ImGui::EndChild();
    if (selected < static_cast<int>(replays.size()) && Button("Watch", shown, ImGui::GetFontSize() * 14))
        result = {MenuChoice::Watch, replays[selected].path, {}, 0, {}, {}};
    return result;
}

MenuResult Menus::DrawJoin(MenuFrame& shown) {
    MenuResult result;
    const char* about = "Join a game a server runs for players on other machines (corvex --serve).";
    ImGui::TextWrapped("%s", about);
    shown.labels.emplace_back(about);
    ImGui::PushItemWidth(ImGui::GetFontSize() * 14);
    shown.labels.emplace_back("Server (HOST:PORT)");
    // server and pilotName are members, so what is typed survives frames and page switches until
    // Join hands both on.
    ImGui::InputText("Server (HOST:PORT)", &server);
    shown.labels.emplace_back("Your name");
    ImGui::InputText("Your name", &pilotName);
    ImGui::PopItemWidth();
    if (Button("Join the game", shown, ImGui::GetFontSize() * 14)) result = {MenuChoice::Join, server, pilotName, 0, {}, {}};
    return result;
}

MenuResult Menus::DrawStart(const MenuInput& in, MenuFrame& shown, bool chooseFirst) {
    MenuResult result;
    const ImGuiIO& io = ImGui::GetIO();
    const float wide = ImGui::GetFontSize() * 14;
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(io.DisplaySize);
    // The start screen fills the display, so it drops auto-resize from the panel flags.
    ImGui::Begin("CORVEX AIR COMBAT", nullptr, kPanel & ~ImGuiWindowFlags_AlwaysAutoResize);
    ImGui::TextUnformatted(in.pilot.c_str());
    shown.labels.push_back(in.pilot);
    ImGui::Separator();
    ImGui::BeginChild("pages", ImVec2(wide * 0.8f, 0));
    const struct {
        const char* label;
        Page page;
    } pages[] = {{"Campaign", Page::Campaign},
                 {"Quick battle", Page::QuickBattle},
                 {"Join", Page::Join},
                 {"Replays", Page::Replays},
                 {"Settings", Page::Settings}};
    for (const auto& p : pages)
        if (Button(p.label, shown, wide * 0.75f) && page != p.page) {
            page = p.page;
            selected = 0;
            binding = -1;
            if (page == Page::Replays) replays = ListReplays(in.replayDir);
        }
    if (Button("Quit", shown, wide * 0.75f)) result.choice = MenuChoice::Quit;
    ImGui::EndChild();
    ImGui::SameLine();
    ImGui::BeginChild("page", ImVec2(0, 0), true);
    if (page == Page::Settings) {
        result = DrawSettings(in, shown);
    } else if (page == Page::Replays) {
        result = DrawReplays(shown);
    } else if (page == Page::Join) {
        result = DrawJoin(shown);
    } else {
        const bool campaign = page == Page::Campaign;
        const std::vector<ScenarioEntry>& list = campaign ? in.campaign : in.battles;
        // Campaign entries from campaignOpen on are disabled: with 3 open of 8, entries 4 to 8
        // cannot be selected. Every quick battle is open.
        const int open = campaign ? std::min(in.campaignOpen, static_cast<int>(list.size())) : static_cast<int>(list.size());
        ImGui::BeginChild("list", ImVec2(wide, -ImGui::GetFrameHeightWithSpacing() * 4), true);
        for (int i = 0; i < static_cast<int>(list.size()); ++i) {
            const std::string label = campaign ? fmt::format("{}. {}", i + 1, list[i].title) : list[i].title;
            shown.labels.push_back(label);
            ImGui::BeginDisabled(i >= open);
            if (ImGui::Selectable(label.c_str(), selected == i)) selected = i;
            ImGui::EndDisabled();
        }
        ImGui::EndChild();
        ImGui::SameLine();
        ImGui::BeginChild("about", ImVec2(0, -ImGui::GetFrameHeightWithSpacing() * 4), true);
        if (selected < static_cast<int>(list.size())) {
            ImGui::TextWrapped("%s", list[selected].description.c_str());
            shown.labels.push_back(list[selected].description);
        }
        ImGui::EndChild();
        if (!campaign) {
            // sidesOf remembers which battle the sliders were filled for, so the scenario file is
            // read once per new selection and the player's slider changes last until another
            // battle is chosen.
            if (sidesOf != selected && selected < static_cast<int>(list.size())) {
                sidesOf = selected;
                sides = SidesOfFile(list[selected].path);
            }
            ImGui::PushItemWidth(wide * 0.6f);
            shown.labels.emplace_back("Your side");
            ImGui::SliderInt("Your side", &sides.friends, 1, kMostFightersASide);
            ImGui::SameLine();
            shown.labels.emplace_back("Enemies");
            ImGui::SliderInt("Enemies", &sides.enemies, 1, kMostFightersASide);
            ImGui::PopItemWidth();
            ImGui::TextUnformatted("Enemy pilots:");
            for (int d = 0; d < static_cast<int>(kDifficulties.size()); ++d) {
                ImGui::SameLine();
                shown.labels.emplace_back(kDifficulties[d]);
                if (ImGui::RadioButton(kDifficulties[d], difficulty == d)) difficulty = d;
            }
        } else if (open < static_cast<int>(list.size())) {
            ImGui::TextDisabled("Win a mission to open the next.");
        }
        // Shown only for an open entry; the result carries the entry's path with the difficulty
        // and sides as they stand.
        if (selected < open && FirstChoice(campaign ? "Fly the mission" : "Fly", shown, wide, chooseFirst))
            result = {campaign ? MenuChoice::Fly : MenuChoice::QuickBattle, list[selected].path, {}, difficulty, sides, {}};
    }
    if (!in.problem.empty()) {
        ProblemText(in.problem);
        shown.labels.push_back(in.problem);
    }
    ImGui::EndChild();
    ImGui::End();
    return result;
}

MenuResult Menus::Draw(const PlayState& play, const MenuInput& in, MenuFrame& shown) {
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    // The pad's A fires and its Y makes smoke, the buttons a menu would choose with (see Take). Enter
    // and the pad's Start choose the button the player moved to, or else the menu's first choice.
    ImGuiIO& io = ImGui::GetIO();
    // exchange takes the pending choice and clears it, so a press from Take acts in exactly one
    // frame.
    const bool chose = std::exchange(choosing, false);
    // Set before NewFrame, which reads them: with a navigation highlight showing, the choice
    // presses the highlighted item; otherwise chooseFirst makes FirstChoice report its button
    // pressed.
    io.NavInputs[ImGuiNavInput_Activate] = chose && io.NavVisible ? 1.0f : 0.0f;
    // Zeroed each frame so that pad input does nothing in a menu.
    io.NavInputs[ImGuiNavInput_Input] = 0;
    const bool chooseFirst = chose && !io.NavVisible;
    ImGui::NewFrame();
    MenuResult result;
    const float wide = ImGui::GetFontSize() * 14;

    // Leaving the start screen drops the settings copy, so the next visit starts again from
    // in.settings.
    if (play.menu != Menu::Start) editing.reset();
    if (play.menu == Menu::Start) {
        result = DrawStart(in, shown, chooseFirst);
    } else if (play.menu == Menu::Briefing && in.mission) {
        CentreNextWindow();
        ImGui::SetNextWindowSizeConstraints(ImVec2(wide * 2.5f, 0), ImVec2(io.DisplaySize.x * 0.8f, io.DisplaySize.y * 0.9f));
        ImGui::Begin(("BRIEFING: " + in.mission->title).c_str(), nullptr, kPanel);
        ImGui::PushTextWrapPos(wide * 2.5f);
        ImGui::TextUnformatted(in.mission->briefing.c_str());
        ImGui::PopTextWrapPos();
        shown.labels.push_back(in.mission->briefing);
        ImGui::Separator();
        ImGui::TextUnformatted("Objectives:");
        Lines(in.mission->objectives, shown);
        ImGui::Separator();
        if (FirstChoice("Take off", shown, wide, chooseFirst)) result.choice = MenuChoice::Resume;
        ImGui::SameLine();
        if (Button("Start screen", shown, wide)) result.choice = MenuChoice::StartScreen;
        ImGui::End();
    } else if (play.menu == Menu::Debrief && in.mission) {
        CentreNextWindow();
        ImGui::Begin(("DEBRIEF: " + in.mission->title).c_str(), nullptr, kPanel);
        Lines(in.mission->debrief, shown);
        ImGui::Separator();
        if (in.mission->nextOpen && Button("Next mission", shown, wide)) result.choice = MenuChoice::NextMission;
        if (FirstChoice("Fly it again", shown, wide, chooseFirst)) result.choice = MenuChoice::Restart;
        if (Button("Start screen", shown, wide)) result.choice = MenuChoice::StartScreen;
        ImGui::End();
    } else if (play.menu == Menu::Pause) {
        CentreNextWindow();
        ImGui::Begin("Paused", nullptr, kPanel);
        if (FirstChoice("Resume", shown, wide, chooseFirst)) result.choice = MenuChoice::Resume;
        // A networked game's pause panel offers neither Restart nor Start screen, only leaving.
        if (!in.networked && Button("Restart", shown, wide)) result.choice = MenuChoice::Restart;
        if (Button("Help", shown, wide)) result.choice = MenuChoice::Help;
        if (!in.networked && Button("Start screen", shown, wide)) result.choice = MenuChoice::StartScreen;
        if (Button(in.networked ? "Leave the game" : "Quit", shown, wide)) result.choice = MenuChoice::Quit;
        ImGui::End();
    } else if (in.over) {
        // Under the middle, where the game's own GAME OVER stays readable above it.
        ImGui::SetNextWindowPos(ImVec2(io.DisplaySize.x * 0.5f, io.DisplaySize.y * 0.66f), ImGuiCond_Always, ImVec2(0.5f, 0.5f));
        ImGui::Begin("Game over", nullptr, kPanel);
        Lines(ResultLines(*in.over), shown);
        ImGui::Separator();
        if (in.networked) {
            if (FirstChoice("Leave the game", shown, wide, chooseFirst)) result.choice = MenuChoice::Quit;
        } else {
            if (FirstChoice("Restart", shown, wide, chooseFirst)) result.choice = MenuChoice::Restart;
            if (Button("Start screen", shown, wide)) result.choice = MenuChoice::StartScreen;
        }
        ImGui::End();
    }
    // Kept for Take's next events: Enter and Start choose only while a menu or the game-over panel
    // is up.
    choiceShown = play.menu != Menu::None || in.over.has_value();
    ImGui::Render();
    // In flight no menu shows, and the renderer's state setup would be paid for nothing.
    if (ImGui::GetDrawData()->CmdListsCount > 0) ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    return result;
}

}  // namespace host

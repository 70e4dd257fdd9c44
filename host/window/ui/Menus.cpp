#include "Menus.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui_stdlib.h>

namespace host {

namespace {

bool Button(const char* label, MenuFrame& shown, float width = 0) {
    shown.labels.emplace_back(label);
    return ImGui::Button(label, ImVec2(width, 0));
}

void CentreNextWindow() {
    const ImGuiIO& io = ImGui::GetIO();
    ImGui::SetNextWindowPos(ImVec2(io.DisplaySize.x * 0.5f, io.DisplaySize.y * 0.5f), ImGuiCond_Always, ImVec2(0.5f, 0.5f));
}

constexpr ImGuiWindowFlags kPanel = ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoMove |
                                    ImGuiWindowFlags_NoResize | ImGuiWindowFlags_AlwaysAutoResize |
                                    ImGuiWindowFlags_NoSavedSettings;

}  // namespace

std::vector<std::string> ResultLines(const GameResult& result) {
    const PlayerScore& s = result.score;
    const long seconds = std::lround(result.secondsFlown);
    return {fmt::format("Kills {}", s.kills), fmt::format("Losses {}", s.losses),
            fmt::format("Hits {} of {} shots ({:.0f}%)", s.hits, s.shots, 100 * s.HitShare()),
            fmt::format("Time flown {}:{:02}", seconds / 60, seconds % 60)};
}

Menus::Menus(SDL_Window* window, SDL_GLContext context, int height) {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // nothing to keep between runs
    io.ConfigFlags |= ImGuiConfigFlags_NavEnableKeyboard | ImGuiConfigFlags_NavEnableGamepad;
    ImFontConfig font;
    font.SizePixels = std::max(13.0f, static_cast<float>(height) / 40);
    io.Fonts->AddFontDefault(&font);
    ImGui::StyleColorsDark();
    ImGui::GetStyle().ScaleAllSizes(font.SizePixels / 13);
    ImGui_ImplSDL2_InitForOpenGL(window, context);
    // The window's context is OpenGL 3.3 core.
    ImGui_ImplOpenGL3_Init("#version 330 core");
}

Menus::~Menus() {
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
}

bool Menus::Take(const SDL_Event& event, bool menuOpen) {
    // Space fires, and would choose the button the menu points at: a player firing on as the game
    // ends would restart it. Only Enter or a click chooses; typing a path keeps its spaces.
    const bool fireKey = (event.type == SDL_KEYDOWN || event.type == SDL_KEYUP) &&
                         event.key.keysym.scancode == SDL_SCANCODE_SPACE && !ImGui::GetIO().WantTextInput;
    if (!fireKey) ImGui_ImplSDL2_ProcessEvent(&event);
    if (!menuOpen) return false;
    const bool key = event.type == SDL_KEYDOWN || event.type == SDL_KEYUP || event.type == SDL_TEXTINPUT;
    const bool mouse = event.type == SDL_MOUSEMOTION || event.type == SDL_MOUSEBUTTONDOWN ||
                       event.type == SDL_MOUSEBUTTONUP || event.type == SDL_MOUSEWHEEL;
    // Escape still closes the menu through the window, and a screenshot can show a menu. A
    // release goes on to the game too, so a key held into the menu is let go there as well.
    if (key && event.type != SDL_TEXTINPUT &&
        (event.type == SDL_KEYUP || event.key.keysym.scancode == SDL_SCANCODE_ESCAPE ||
         event.key.keysym.scancode == SDL_SCANCODE_F12))
        return false;
    return key || mouse;
}

MenuResult Menus::Draw(const PlayState& play, const std::vector<ScenarioEntry>& scenarios,
                       const std::optional<GameResult>& over, const std::string& problem, MenuFrame& shown) {
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    MenuResult result;
    const float wide = ImGui::GetFontSize() * 14;

    if (play.menu == Menu::Start) {
        const ImGuiIO& io = ImGui::GetIO();
        ImGui::SetNextWindowPos(ImVec2(0, 0));
        ImGui::SetNextWindowSize(io.DisplaySize);
        ImGui::Begin("Corvex air combat", nullptr, kPanel & ~ImGuiWindowFlags_AlwaysAutoResize);
        ImGui::TextUnformatted("Pick a scenario and fly it.");
        ImGui::Separator();
        ImGui::BeginChild("list", ImVec2(wide, -ImGui::GetFrameHeightWithSpacing() * 3), true);
        for (int i = 0; i < static_cast<int>(scenarios.size()); ++i) {
            shown.labels.push_back(scenarios[i].title);
            if (ImGui::Selectable(scenarios[i].title.c_str(), selected == i, ImGuiSelectableFlags_AllowDoubleClick)) {
                selected = i;
                if (ImGui::IsMouseDoubleClicked(0)) result = {MenuChoice::Fly, scenarios[i].path};
            }
        }
        ImGui::EndChild();
        ImGui::SameLine();
        ImGui::BeginChild("about", ImVec2(0, -ImGui::GetFrameHeightWithSpacing() * 3), true);
        if (selected >= 0 && selected < static_cast<int>(scenarios.size())) {
            ImGui::TextWrapped("%s", scenarios[selected].description.c_str());
            shown.labels.push_back(scenarios[selected].description);
        }
        ImGui::EndChild();
        if (!scenarios.empty() && Button("Fly", shown, wide / 2))
            result = {MenuChoice::Fly, scenarios[std::clamp(selected, 0, static_cast<int>(scenarios.size()) - 1)].path};
        ImGui::SameLine();
        if (Button("Quit", shown, wide / 2)) result.choice = MenuChoice::Quit;
        ImGui::SetNextItemWidth(wide * 2);
        ImGui::InputTextWithHint("##open", "or a scenario file: path/to/file.scn", &openPath);
        ImGui::SameLine();
        if (Button("Open and fly", shown) && !openPath.empty()) result = {MenuChoice::Fly, openPath};
        if (!problem.empty()) ImGui::TextColored(ImVec4(1, 0.4f, 0.3f, 1), "%s", problem.c_str());
        ImGui::End();
    } else if (play.menu == Menu::Pause) {
        CentreNextWindow();
        ImGui::Begin("Paused", nullptr, kPanel);
        if (Button("Resume", shown, wide)) result.choice = MenuChoice::Resume;
        ImGui::SetItemDefaultFocus();
        if (Button("Restart", shown, wide)) result.choice = MenuChoice::Restart;
        if (Button("Help", shown, wide)) result.choice = MenuChoice::Help;
        if (Button("Start screen", shown, wide)) result.choice = MenuChoice::StartScreen;
        if (Button("Quit", shown, wide)) result.choice = MenuChoice::Quit;
        ImGui::End();
    } else if (over) {
        // Under the middle, where the game's own GAME OVER stays readable above it.
        const ImGuiIO& io = ImGui::GetIO();
        ImGui::SetNextWindowPos(ImVec2(io.DisplaySize.x * 0.5f, io.DisplaySize.y * 0.66f), ImGuiCond_Always, ImVec2(0.5f, 0.5f));
        ImGui::Begin("Game over", nullptr, kPanel);
        for (const std::string& line : ResultLines(*over)) {
            ImGui::TextUnformatted(line.c_str());
            shown.labels.push_back(line);
        }
        ImGui::Separator();
        if (Button("Restart", shown, wide)) result.choice = MenuChoice::Restart;
        ImGui::SetItemDefaultFocus();
        if (Button("Start screen", shown, wide)) result.choice = MenuChoice::StartScreen;
        ImGui::End();
    }
    ImGui::Render();
    // In flight no menu shows, and the renderer's state setup would be paid for nothing.
    if (ImGui::GetDrawData()->CmdListsCount > 0) ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    return result;
}

}  // namespace host

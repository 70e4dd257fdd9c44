// The game's command-line program: runs a scenario headless or in a window, saves where it ended
// and says what happened.
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <utility>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>
#include <fmt/core.h>

#include "BattleStory.h"
#include "EventLogFile.h"
#include "NetPlay.h"
#include "KeyCodes.h"
#include "OutputPath.h"
#include "Paths.h"
#include "Recording.h"
#include "Replaying.h"
#include "Runner.h"
#include "Timeline.h"
#include "Vessel.h"
#include "base/FiniteNumber.h"
#include "base/OutputFile.h"
#include "base/Text.h"
#include "core/Host.h"
#include "core/MessageLine.h"
#include "core/ViewControl.h"
#include "io/KeyScript.h"
#include "mission/Debrief.h"
#include "mission/Mission.h"
#include "net/Messages.h"
#include "replay/Recorder.h"
#include "physics/Frames.h"
#include "scenario/Document.h"
#include "scenario/Scenario.h"
#include "window/settings/PilotRecord.h"
#include "window/settings/Settings.h"
#include "window/Window.h"

namespace {

struct Options {
    std::string scenario = corvex::DefaultScenario().string();
    std::string savePath;
    bool noSave = false;
    std::string moduleDir = host::DefaultModuleDirectory().string();
    std::string meshDir = host::DefaultMeshDirectory().string();
    std::vector<std::string> keys;
    std::string keyScript;
    std::string eventLog;
    corvex::RunOptions run;
    bool window = false;
    bool headless = false;
    bool scenarioGiven = false;
    bool timeGiven = false;
    std::string screenshot;
    int width = 0, height = 0;  // 0: the settings file's
    host::WindowOptions play;   // the window's frame pacing and sound
    bool volumeGiven = false, maxFpsGiven = false;  // else the settings file's
    bool externalView = false;
    bool autopilot = false;
    std::string record;  // where to write the game's replay
    std::string replay;  // the replay to play instead of a scenario
    bool resume = false;
    corvex::NetPlay net;  // --serve or --join
};

// The start screen's Join: the window's game ends, its outputs are written, and the program goes on
// as `corvex --join ADDRESS --name NAME`.
struct JoinAfter {
    std::string address, name;
};

void PrintWarnings(const std::vector<std::string>& warnings) {
    for (const std::string& w : warnings) fmt::print(stderr, "{}\n", w);
}

void PrintVessels(const host::Host& host) {
    constexpr double deg = 180.0 / M_PI;
    for (const host::VesselRecord* rec : host.vessels.InOrder()) {
        const auto attitude = host::physics::AttitudeOf(rec->body.state.pos, rec->body.state.rot);
        fmt::print("  {:<16} {:<8} altitude {:8.1f} m   airspeed {:6.1f} m/s   heading {:5.1f}{}\n", rec->name,
                   rec->className, host::physics::Altitude(rec->body.state.pos), glm::length(rec->body.state.vel),
                   attitude.heading * deg, rec->handle == host.view.focus ? "   (focus)" : "");
    }
}

// The mission being flown, if the scenario holds one, and the player's score for its debrief.
struct MissionRun {
    std::optional<host::mission::Mission> mission;
    host::mission::MissionTracker tracker;
    host::ScoreKeeper score;
};

bool AutopilotFlies(const host::Host& host) {
    const host::VesselRecord* rec = host.vessels.Find(host.view.focus);
    return rec && !rec->deleted && rec->autopilot;
}

// A mission runs until it is decided (within --time, if given); a battle for --time.
corvex::RunResult RunHeadless(host::Host& host, const Options& options, const std::function<void()>& afterStep,
                              const MissionRun& mission) {
    constexpr double kLongestMissionRun = 3600;  // s of simulated time
    corvex::RunOptions run = options.run;
    run.progress = isatty(STDOUT_FILENO);
    if (mission.mission && !options.timeGiven && !run.untilStopped) run.seconds = kLongestMissionRun;
    run.afterStep = afterStep;
    if (mission.mission)
        run.finished = [&] { return mission.tracker.Result().state != host::mission::State::Open; };
    return corvex::Run(host, run, stdout);
}

// The window as the settings file and the command line set it up, for any game.
host::WindowOptions SettledWindow(const Options& options) {
    host::WindowOptions window = options.play;
    const host::SettingsLoad settings = host::LoadSettings(host::SettingsPath());
    PrintWarnings(settings.messages);
    if (settings.written) fmt::print("wrote the default settings to {}\n", settings.path.string());
    window.pilotRecord = host::PilotRecordPath();
    window.settingsPath = settings.path;
    window.settings = settings.settings;
    window.bindings = settings.settings.bindings;
    window.fullScreen = settings.settings.fullScreen && !options.width && !options.height;
    window.stickFeel = {settings.settings.controllerDeadZone, settings.settings.controllerSensitivity};
    window.mouseSensitivity = settings.settings.mouseSensitivity;
    window.mouseAim = settings.settings.mouseAim;
    window.aimSensitivity = settings.settings.aimSensitivity;
    window.view = {settings.settings.fieldOfView,
                   {settings.settings.hudColour[0], settings.settings.hudColour[1], settings.settings.hudColour[2]},
                   settings.settings.hudScale};
    window.width = options.width ? options.width : settings.settings.width;
    window.height = options.height ? options.height : settings.settings.height;
    if (!options.volumeGiven) window.volume = settings.settings.volume;
    window.muted = options.play.muted || settings.settings.muted;
    if (!options.maxFpsGiven) window.maxFps = settings.settings.frameCap;
    window.stopRequested = corvex::StopRequested;
    return window;
}

corvex::RunResult RunInWindow(host::Host& host, const Options& options, const std::optional<host::mission::Mission>& mission,
                              host::ReplayFeed* watched, corvex::Recording& recording,
                              const std::function<void(const std::string&)>& loadScenario,
                              const std::function<host::WatchedReplay(const std::string&)>& watchReplay,
                              std::optional<JoinAfter>& joinAfter) {
    if (options.externalView) host::AttachCamera(host, host.view.focus, 1);
    host::WindowOptions window = SettledWindow(options);
    // Without a scenario or replay named, the player picks one on the start screen; a frame
    // benchmark flies.
    window.startScreen = !options.scenarioGiven && options.replay.empty() && !options.timeGiven && options.play.frames <= 0;
    window.scenarios = host::ListScenarios(corvex::DefaultScenario().parent_path());
    window.campaign = host::ListScenarios(corvex::DefaultScenario().parent_path().parent_path() / "campaign");
    // The campaign lists its missions by their titles; one that does not read keeps its file's name
    // and says why when it is flown.
    for (host::ScenarioEntry& entry : window.campaign) {
        try {
            if (const auto m = host::mission::ReadMission(host::scenario::ReadScenarioFile(entry.path), entry.path))
                entry.title = m->title;
        } catch (const host::Error&) {
        }
    }
    window.mission = mission;
    window.scenario = options.scenario;
    // A replay being watched feeds its own game: another scenario would not fit its inputs.
    if (!watched) {
        window.loadScenario = loadScenario;
        window.watchReplay = watchReplay;
        window.checkJoin = corvex::JoinProblem;
    }
    window.recordKey = [&recording] { return recording.RecordKey(); };
    window.eachFrame = [&recording] { recording.Tick(); };
    // A window plays until the player quits, unless a time was asked for.
    const double start = host.clock.Now();
    if (options.timeGiven || !options.screenshot.empty()) window.endTime = start + options.run.seconds;
    window.screenshot = options.screenshot;
    if (watched) {
        window.beforeStep = [&host, watched] { watched->BeforeStep(host); };
        window.endTime = host.clock.start + static_cast<double>(watched->Steps()) * host.clock.step;
    }
    const host::WindowResult played = host::PlayInWindow(host, window);
    if (!played.joinAddress.empty()) joinAfter = JoinAfter{played.joinAddress, played.joinName};
    if (!options.screenshot.empty() && played.screenshotProblem.empty())
        fmt::print("saved the frame at t = {:.2f} s to {}\n", host.clock.Now(), options.screenshot);
    if (!played.soundProblem.empty() && options.screenshot.empty())
        fmt::print(stderr, "corvex: no sound ({})\n", played.soundProblem);
    if (options.play.frames > 0) fmt::print("{}", host::FrameStatsReport(played.frames));
    return {played.steps, host.clock.Now() - start, played.wallSeconds, corvex::StopRequested(), played.screenshotProblem};
}

// Where the end state goes: -o's file, which it replaces, or a default save's new file.
struct SaveTarget {
    std::filesystem::path path;        // -o's, or the default name free before the run; empty: none
    std::filesystem::path namedAfter;  // a default save's scenario, whose free name is taken as it is saved
};

SaveTarget SaveTargetOf(const Options& options) {
    if (options.noSave) return {};
    if (!options.savePath.empty()) return {options.savePath, {}};
    const std::filesystem::path scenario = !options.net.serve.empty() ? options.net.serve
                                           : !options.replay.empty()  ? options.replay
                                                                      : options.scenario;
    return {corvex::DefaultSavePath(scenario), scenario};
}

// Returns where it went.
std::filesystem::path SaveEndState(host::Host& host, const SaveTarget& save) {
    std::vector<std::string> warnings;
    const std::string text = host::scenario::ScenarioText(host, warnings);
    std::filesystem::path saved = save.path;
    if (save.namedAfter.empty())
        host::ReplaceFile(save.path, text);
    else
        saved = host::WriteNewFile([&](int n) { return corvex::DefaultSaveName(save.namedAfter, n); }, text);
    PrintWarnings(warnings);
    return saved;
}

// Writes every output, each whatever became of the others. Returns what could not be written.
std::vector<std::string> WriteOutputs(host::Host& host, const SaveTarget& save, corvex::Recording& recording,
                                      corvex::EventLogFile& log) {
    std::vector<std::string> failed;
    auto write = [&](const std::function<void()>& output) {
        try {
            output();
        } catch (const host::Error& e) {
            failed.push_back(e.what());
        }
    };
    if (!save.path.empty())
        write([&] { fmt::print("saved the end state to {}\n", SaveEndState(host, save).string()); });
    write([&] {
        const std::string recorded = recording.Finish();
        if (!recorded.empty()) fmt::print("recorded the game to {}\n", recorded);
    });
    failed.insert(failed.end(), recording.Problems().begin(), recording.Problems().end());
    write([&] { log.Finish(); });
    return failed;
}

// Says whether a replay played to its end reached the state it was recorded with. Returns the
// problem when it did not: the game it played is not the one recorded.
std::string TellEndState(host::Host& host, const host::Replay& replay, const std::string& source) {
    if (!replay.endStateKnown || host.clock.steps != replay.steps) return {};
    if (host::EndStateHash(host) != replay.endState) return source + ": the end state differs from the recorded one";
    fmt::print("the end state matches the recorded one\n");
    return {};
}

// A broken mesh file stops the program before the run; a missing one only warns when a vessel
// asks for it.
void ReadMeshes(host::Host& host, const std::string& dir) {
    host.meshes.SetDirectory(dir);
    const std::vector<std::string> problems = host.meshes.ReadAll();
    if (problems.empty()) return;
    PrintWarnings({problems.begin() + 1, problems.end()});
    throw host::Error(problems.front());
}

// Loads a game, from its scenario or a replay's start, and says what it holds: the load's warnings,
// then its vessels. The first game opens the event log in between, once it has loaded, so a broken
// scenario leaves an old log alone; the window's later games go on writing the log already open.
host::scenario::LoadReport LoadGame(host::Host& host, const std::string& source, const std::string& scenarioText,
                                    const std::optional<host::Replay>& replay, corvex::EventLogFile& log,
                                    const std::string& logToOpen) {
    const auto loaded = replay ? host::LoadReplayStart(host, *replay, source)
                               : host::scenario::LoadScenarioText(host, scenarioText, source);
    PrintWarnings(loaded.warnings);
    if (!logToOpen.empty()) log.Open(logToOpen);
    fmt::print("{}: {} vessels at t = {} s\n", source, loaded.vessels, host.clock.Now());
    return loaded;
}

// The keys of --key and --keys. Throws host::Error naming a key or line that does not read.
std::vector<host::KeyEvent> CommandLineKeys(const Options& options) {
    std::vector<host::KeyEvent> keys;
    for (const std::string& key : options.keys)
        for (const host::KeyEvent& e : host::ParseKeyOption(key)) keys.push_back(e);
    if (!options.keyScript.empty())
        for (const host::KeyEvent& e : host::ReadKeyScript(options.keyScript)) keys.push_back(e);
    return keys;
}

// The host with its modules and meshes, and every listener of the run's reports. They listen from
// the start: the modules put their first text on screen while the scenario loads.
host::Host& PrepareHost(const Options& options, corvex::Timeline& timeline, corvex::EventLogFile& log,
                        corvex::BattleStory& story) {
    host::Host& host = host::Host::Instance();
    host.modules.SetSearchPath({options.moduleDir});
    host.modules.SetPluginPath({host::DefaultPluginDirectory()});
    ReadMeshes(host, options.meshDir);
    if (!options.eventLog.empty()) log.Listen(host);
    timeline.Listen(host.events);
    story.Listen(host.events);
    return host;
}

// Returns the exit status: 0, or 128 + the signal that interrupted the run.
int RunScenario(const Options& options, corvex::Timeline& timeline, corvex::EventLogFile& log,
                corvex::BattleStory& story, std::optional<JoinAfter>& joinAfter) {
    const SaveTarget save = SaveTargetOf(options);
    corvex::CheckFiles({options.replay.empty() ? options.scenario : std::string(), options.keyScript, options.replay,
                        save.path.string(), options.eventLog, options.screenshot, options.record});
    std::vector<host::KeyEvent> keys = CommandLineKeys(options);
    host::Host& host = PrepareHost(options, timeline, log, story);
    // Headless, the battle's message lines go to the timeline and the event log; the window keeps
    // its own message line.
    host::MessageLine messages;
    if (!options.window) messages.Listen(host);
    // A replay is loaded from the scenario it holds; a recording holds the scenario it was loaded from.
    std::optional<host::Replay> replay;
    std::string scenarioText;
    if (!options.replay.empty()) {
        replay = host::ReadReplay(options.replay);
        scenarioText = replay->scenario;
    } else {
        scenarioText = host::scenario::ReadScenarioFile(options.scenario);
    }
    const std::string& source = replay ? options.replay : options.scenario;
    MissionRun mission;
    mission.mission = host::mission::ReadMission(scenarioText, source);
    const auto loaded = LoadGame(host, source, scenarioText, replay, log, options.eventLog);
    if (loaded.vessels == 0) fmt::print(stderr, "{}: warning: no vessels, so nothing happens\n", source);
    if (mission.mission && !options.window) {
        mission.tracker.Start(host, *mission.mission, source);
        mission.score.Listen(host);
    }
    host::Recorder recorder;
    // A game in a window is always recorded, so the record key can save it at any moment.
    if (!options.record.empty() || options.window)
        recorder.Start(host, scenarioText, replay ? replay->from : options.scenario);
    // The fighter's A key hands it to its autopilot, which keeps it for every life after; a resumed
    // replay's is handed it where the game goes on, below.
    if (options.autopilot && !replay) keys.push_back({host.clock.Now(), OAPI_KEY_A, true});
    if (replay) keys = corvex::KeysAfter(*replay, host, keys);
    for (const host::KeyEvent& e : keys) host.keyboard.Push(e);
    corvex::Recording recording(host, recorder, options.record, std::filesystem::path(source).stem().string());
    // The window's restart and start screen load anew into a fresh host that keeps on logging; the
    // game's recording closes and the new game's begins.
    auto freshHost = [&](const std::string& path) {
        recording.NextGame(std::filesystem::path(path).stem().string());
        host.Reset();
        if (!options.eventLog.empty()) log.Listen(host);
        timeline.Listen(host.events);
    };
    auto loadScenario = [&](const std::string& path) {
        freshHost(path);
        const std::string text = host::scenario::ReadScenarioFile(path);
        LoadGame(host, path, text, std::nullopt, log, {});
        recorder.Start(host, text, path);
        if (options.autopilot) host.keyboard.Push({host.clock.Now(), OAPI_KEY_A, true});
    };
    // A replay the start screen chose: its game, recorded anew like any, played unseen up to where
    // it is worth watching.
    std::optional<host::Replay> chosen;
    std::optional<host::ReplayFeed> chosenFeed;
    auto watchReplay = [&](const std::string& path) {
        host::Replay read = host::ReadReplay(path);
        freshHost(path);
        chosenFeed.reset();
        chosen = std::move(read);
        LoadGame(host, path, chosen->scenario, chosen, log, {});
        recorder.Start(host, chosen->scenario, chosen->from);
        chosenFeed.emplace(*chosen, path);
        corvex::PlayUntil(host, *chosenFeed, chosen->watchFrom, [] {});
        return host::WatchedReplay{[&] { chosenFeed->BeforeStep(host); }, chosen->steps};
    };

    corvex::InstallStopHandler();
    // Headless, the story samples each step, and the recording is written out each second.
    auto afterStep = [&] {
        story.Sample(host, host.clock.step);
        if (mission.mission && !options.window) mission.tracker.Update(host);
        recording.Tick();
    };
    corvex::RunResult result;
    std::string endStateProblem;
    std::optional<host::ReplayFeed> feed;
    if (replay) feed.emplace(*replay, options.replay);
    if (feed && (options.resume || !options.window)) {
        result = corvex::PlayUntil(host, *feed, replay->steps, afterStep);
        endStateProblem = TellEndState(host, *replay, source);
        const char* then = !options.resume          ? ""
                           : endStateProblem.empty() ? ", where the game goes on"
                                                     : ", where the game stops: it is not the one recorded";
        if (result.interrupted)
            fmt::print("replayed {:.2f} s of simulated time, stopped before the replay's end\n", result.simSeconds);
        else
            fmt::print("replayed {:.2f} s of simulated time to the replay's end{}\n", result.simSeconds, then);
        if (options.autopilot && !AutopilotFlies(host)) host.keyboard.Push({host.clock.Now(), OAPI_KEY_A, true});
    } else if (feed) {
        result = corvex::PlayUntil(host, *feed, replay->watchFrom, afterStep);
    }
    if (!result.interrupted && endStateProblem.empty() && (!replay || options.resume || options.window)) {
        host::ReplayFeed* watched = options.resume || !feed ? nullptr : &*feed;
        const corvex::RunResult more = options.window
                                           ? RunInWindow(host, options, mission.mission, watched, recording, loadScenario, watchReplay, joinAfter)
                                           : RunHeadless(host, options, afterStep, mission);
        if (watched) endStateProblem = TellEndState(host, *replay, source);
        result = {result.steps + more.steps, result.simSeconds + more.simSeconds, result.wallSeconds + more.wallSeconds,
                  more.interrupted, more.problem};
    }

    fmt::print("ran {:.2f} s of simulated time in {} steps, {:.1f}x real time{}\n", result.simSeconds, result.steps,
               result.wallSeconds > 0 ? result.simSeconds / result.wallSeconds : 0.0,
               result.interrupted ? " (stopped)" : "");
    timeline.Print(stdout);
    if (!options.window) story.Print(stdout);
    fmt::print("{} vessels at t = {:.2f} s:\n", host.vessels.Count(), host.clock.Now());
    PrintVessels(host);

    std::vector<std::string> failed = WriteOutputs(host, save, recording, log);
    if (!result.problem.empty()) failed.insert(failed.begin(), result.problem);
    if (!endStateProblem.empty()) failed.insert(failed.begin(), endStateProblem);
    for (const std::string& failure : failed) fmt::print(stderr, "corvex: {}\n", failure);
    if (mission.mission && !options.window) {
        fmt::print("debrief:\n");
        for (const std::string& line :
             host::mission::DebriefLines(mission.tracker, mission.score.Score(), host.clock.Now() - mission.tracker.Started()))
            fmt::print("  {}\n", line);
        fmt::print("{}\n", host::mission::EndLine(mission.tracker));
    }
    if (!failed.empty()) return 1;
    return result.interrupted ? 128 + corvex::StopSignal() : 0;
}

// The player's machine of a networked game in the window, until the game ends or the player quits.
void FlyNetworked(host::Host& host, const Options& options, host::net::Client& client, std::vector<std::string>& heard) {
    if (options.externalView) host::AttachCamera(host, host.view.focus, 1);
    host::WindowOptions window = SettledWindow(options);
    window.networked.runSteps = [&client] { return client.Turn(0); };
    window.networked.key = [&client](DWORD key, bool down) {
        if (host::net::GameKey(key)) client.Send({host::net::InputKind::Key, static_cast<std::uint8_t>(key), down, 0});
    };
    // A level goes only when it changes: the fighter holds the last one it was told.
    std::array<double, host::kFlightAxisCount> told;
    told.fill(std::nan(""));
    window.networked.command = [&client, &told](const host::FlightCommand& command) {
        double& last = told[static_cast<std::size_t>(command.axis)];
        if (command.level == last) return;
        last = command.level;
        client.Send({host::net::InputKind::Command, static_cast<std::uint8_t>(command.axis), false, command.level});
    };
    window.networked.say = [&client](const std::string& text) { client.Say(text); };
    window.networked.heard = [&heard] { return std::exchange(heard, {}); };
    window.networked.players = [&client] { return corvex::RosterLines(client.Players()); };
    window.networked.longestChat = host::net::kLongestChat;
    window.stopRequested = [&client] { return corvex::StopRequested() || client.Over(); };
    const host::WindowResult played = host::PlayInWindow(host, window);
    if (!played.soundProblem.empty()) fmt::print(stderr, "corvex: no sound ({})\n", played.soundProblem);
}

// A networked game, served or joined, in the window or headless: the same outputs as any run, the end state saved
// however the game ends once it has begun.
int RunNetwork(Options& options, corvex::Timeline& timeline, corvex::EventLogFile& log, corvex::BattleStory& story) {
    const bool serving = !options.net.serve.empty();
    // A player's machine saves only where -o asks.
    const SaveTarget save = serving || !options.savePath.empty() ? SaveTargetOf(options) : SaveTarget{};
    corvex::CheckFiles({options.net.serve, options.keyScript, {}, save.path.string(), options.eventLog, {}, options.record});
    options.net.keys = CommandLineKeys(options);
    std::stable_sort(options.net.keys.begin(), options.net.keys.end(),
                     [](const host::KeyEvent& a, const host::KeyEvent& b) { return a.time < b.time; });
    host::Host& host = PrepareHost(options, timeline, log, story);
    host::MessageLine messages;
    messages.Listen(host);
    host::Recorder recorder;
    corvex::Recording recording(host, recorder, options.record, {});
    options.net.moduleDir = options.moduleDir;
    options.net.autopilot = options.autopilot;
    bool begun = false;
    options.net.begun = [&](host::net::LockstepGame& game) {
        begun = true;
        if (!options.eventLog.empty()) log.Open(options.eventLog);
        if (!options.record.empty()) {
            recorder.Start(host, game.Scenario(), options.net.serve);
            recorder.Slots(game.Fighters());
            game.seated = [&](const host::net::Newcomer& newcomer) { recorder.Join(host, newcomer.block); };
        }
        fmt::print("{} vessels at t = {} s\n", host.vessels.Count(), host.clock.Now());
    };
    options.net.afterStep = [&] {
        story.Sample(host, host.clock.step);
        recording.Tick();
    };
    if (options.window) options.net.inWindow = [&](host::net::Client& client, std::vector<std::string>& heard) {
            FlyNetworked(host, options, client, heard);
        };
    corvex::InstallStopHandler();
    const corvex::RunResult result = corvex::PlayNetworked(host, options.net, options.run);
    fmt::print("ran {:.2f} s of simulated time in {} steps, {:.1f}x real time{}\n", result.simSeconds, result.steps,
               result.wallSeconds > 0 ? result.simSeconds / result.wallSeconds : 0.0,
               result.interrupted ? " (stopped)" : "");
    timeline.Print(stdout);
    story.Print(stdout);
    fmt::print("{} vessels at t = {:.2f} s:\n", host.vessels.Count(), host.clock.Now());
    PrintVessels(host);
    // A game that broke off is saved as it stood, and says so: the player keeps what was played.
    if (!serving && begun && !save.path.empty() && (!result.problem.empty() || result.interrupted))
        fmt::print("the game broke off at t = {:.2f} s ({}); saving the state as it stood\n", host.clock.Now(),
                   result.interrupted ? "stopped" : result.problem);
    std::vector<std::string> failed = WriteOutputs(host, serving || begun ? save : SaveTarget{}, recording, log);
    if (!result.problem.empty()) failed.insert(failed.begin(), result.problem);
    for (const std::string& failure : failed) fmt::print(stderr, "corvex: {}\n", failure);
    if (!failed.empty()) return 1;
    return result.interrupted ? 128 + corvex::StopSignal() : 0;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Corvex air combat: runs a scenario headless or in a window, saves where it ended and says what happened"};
    Options options;
    auto* scenario = app.add_option("scenario", options.scenario, "Scenario file to run")->capture_default_str();
    // Read as every number in the host's files; a range check alone would let NaN through, which
    // compares false with both ends.
    const CLI::Validator finite(
        [](std::string& text) {
            double value = 0;
            return host::ParseFiniteNumber(text, value) == host::NumberProblem::None ? std::string()
                                                                                      : "not a finite number: " + host::Quote(text);
        },
        "");
    auto* time = app.add_option("-t,--time", options.run.seconds, "Simulated seconds to run")
                     ->check(finite)
                     ->check(CLI::Range(0.0, 1e7))
                     ->capture_default_str();
    app.add_flag("--until-stopped", options.run.untilStopped, "Run until interrupted (Ctrl-C), then save")
        ->excludes(time);
    auto* save = app.add_option("-o,--save", options.savePath, "Where to save the end state [out/<name>-end.scn]");
    app.add_flag("--no-save", options.noSave, "Do not save the end state")->excludes(save);
    app.add_option("--modules", options.moduleDir, "Directory of the vessel modules")
        ->check(CLI::ExistingDirectory)
        ->capture_default_str();
    app.add_option("--meshes", options.meshDir, "Directory of the meshes vessels are drawn with")
        ->check(CLI::ExistingDirectory)
        ->capture_default_str();
    app.add_option("--key", options.keys, "Press a key of the focus vessel: TIME:KEY[:press|release|tap], e.g. 12.5:Space");
    app.add_option("--keys", options.keyScript, "Key script file: one 'TIME KEY [ACTION]' a line")
        ->check(CLI::ExistingFile);
    app.add_option("--event-log", options.eventLog, "Write what happened as JSON lines to this file");
    auto* window = app.add_flag("--window", options.window, "Play in a window (the default when there is a display)");
    app.add_flag("--headless", options.headless, "Run without a window, even with a display")->excludes(window);
    app.add_option("--screenshot", options.screenshot,
                   "Draw the window's frame at the end of --time to this PNG file and stop");
    app.add_flag("--autopilot", options.autopilot,
                 "The autopilot flies the player's fighter, for all its lives (the A key does the same)");
    app.add_option("--width", options.width, "Window width in pixels [the settings file's]")
        ->check(CLI::Range(16, 16384));
    app.add_option("--height", options.height, "Window height in pixels [the settings file's]")
        ->check(CLI::Range(16, 16384));
    auto* maxFps = app.add_option("--max-fps", options.play.maxFps,
                                  "Frames a second at most in a window; 0: no cap beyond vsync [the settings file's]")
                       ->check(CLI::Range(0.0, 1000.0));
    app.add_flag("!--no-vsync", options.play.vsync, "Do not wait for the display's refresh");
    app.add_option("--frames", options.play.frames,
                   "Stop the window after this many frames and print where their time went")
        ->check(CLI::Range(std::int64_t{1}, std::int64_t{100000000}));
    auto* volume = app.add_option("--volume", options.play.volume, "Sound volume, 0 to 1 [the settings file's]")
                       ->check(CLI::Range(0.0, 1.0));
    app.add_flag("--mute", options.play.muted, "Start with the sound muted (F8 toggles it)");
    app.add_flag("!--no-assist", options.play.assist, "Start the window with the flight assist off (L toggles it)");
    app.add_flag("--external-view", options.externalView, "Start the window in the external view (F1 or C toggles it)");
    app.add_option("--record", options.record, "Record the game to this replay file");
    auto* replay = app.add_option("--replay", options.replay, "Play this replay file instead of a scenario")
                       ->check(CLI::ExistingFile);
    auto* resume = app.add_flag("--resume", options.resume,
                                "Play the replay to its end as fast as possible, then go on playing for --time")
                       ->needs(replay);
    replay->excludes(app.get_option("scenario"));
    auto* serve = app.add_option("--serve", options.net.serve,
                                 "Serve this scenario to networked players: a dedicated headless server")
                      ->check(CLI::ExistingFile);
    auto* join = app.add_option("--join", options.net.join,
                                "Join a networked game at HOST:PORT (in the window where there is a display)");
    auto* port = app.add_option("--port", options.net.port, "UDP port the server listens on")->check(CLI::Range(1, 65535));
    auto* players = app.add_option("--players", options.net.players, "Players the server waits for before it starts")
                        ->check(CLI::Range(1, host::net::kMostSlots));
    auto* slots = app.add_option("--slots", options.net.slots,
                                 "Players the server takes at most, the later ones into the game under way (16)")
                      ->check(CLI::Range(1, host::net::kMostSlots));
    auto* name = app.add_option("--name", options.net.name, "Your name in a networked game (1 to 24 letters, digits, - or _)");
    auto* chat = app.add_option("--chat", options.net.chat,
                                "A chat line to say in a networked game: SECONDS:TEXT (the game's time), repeatable");
    auto* team = app.add_option("--team", options.net.team, "Your team in a networked game (0: the scenario's player side)")
                     ->check(CLI::Range(0, host::net::kHighestTeam));
    serve->excludes(join)->excludes(replay)->excludes(app.get_option("scenario"))->needs(port)->needs(players);
    join->excludes(replay)->excludes(app.get_option("scenario"))->excludes(port)->excludes(players);
    port->needs(serve);
    players->needs(serve);
    slots->needs(serve);
    name->needs(join);
    chat->needs(join);
    team->needs(join);
    CLI11_PARSE(app, argc, argv);
    if (join->count() && (time->count() || options.run.untilStopped || !options.record.empty())) {
        fmt::print(stderr, "corvex: --time, --until-stopped and --record go with --serve: the server runs the game\n");
        return 2;
    }
    if (serve->count() && (!options.keys.empty() || !options.keyScript.empty() || options.autopilot)) {
        fmt::print(stderr, "corvex: --key, --keys and --autopilot go with --join: the server has no player of its own\n");
        return 2;
    }
    if (replay->count() && !resume->count() && (!options.keys.empty() || !options.keyScript.empty())) {
        fmt::print(stderr, "corvex: --key and --keys go with --replay only after --resume: a replay holds its own keys\n");
        return 2;
    }
    if (replay->count() && !resume->count() && options.autopilot) {
        fmt::print(stderr, "corvex: --autopilot goes with --replay only after --resume: a replay holds its own keys\n");
        return 2;
    }
    if (replay->count() && !resume->count() && (time->count() || options.run.untilStopped)) {
        fmt::print(stderr, "corvex: --time and --until-stopped go with --replay only after --resume: a replay lasts as "
                           "long as it was recorded\n");
        return 2;
    }
    options.timeGiven = time->count() > 0;
    options.scenarioGiven = scenario->count() > 0;
    options.volumeGiven = volume->count() > 0;
    options.maxFpsGiven = maxFps->count() > 0;
    const bool display = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
    // A player joining in the window or headless; on the autopilot or a key script, headless unless
    // the window is asked for.
    const bool scripted = options.autopilot || !options.keys.empty() || !options.keyScript.empty();
    options.window = !serve->count() &&
                     (join->count() ? options.window || (display && !options.headless && !scripted)
                                    : options.window || !options.screenshot.empty() || options.play.frames > 0 ||
                                          (display && !options.headless));

    int status = 1;
    std::optional<JoinAfter> joinAfter;
    // Both outlive every event the host may still send before its reset.
    corvex::Timeline timeline;
    corvex::EventLogFile log;
    corvex::BattleStory story;
    try {
        status = serve->count() || join->count() ? RunNetwork(options, timeline, log, story)
                                                 : RunScenario(options, timeline, log, story, joinAfter);
    } catch (const host::Error& e) {
        fmt::print(stderr, "corvex: {}\n", e.what());
    }
    host::Host::Instance().Reset();
    if (joinAfter && status == 0) {
        std::vector<std::string> arguments = {argv[0], "--join", joinAfter->address, "--name", joinAfter->name,
                                              "--modules", options.moduleDir, "--meshes", options.meshDir};
        std::vector<char*> pointers;
        for (std::string& a : arguments) pointers.push_back(a.data());
        pointers.push_back(nullptr);
        fmt::print("joining {} as {}\n", joinAfter->address, joinAfter->name);
        std::fflush(stdout);
        execv("/proc/self/exe", pointers.data());
        fmt::print(stderr, "corvex: cannot join: {}\n", std::strerror(errno));
        return 1;
    }
    return status;
}

// A battle recorded as it is flown, keys and flight controls, replays to the same events and the
// same end, byte for byte.
#include <sstream>

#include "HostFixture.h"
#include "KeyCodes.h"
#include "core/EventLogging.h"
#include "core/FlightControl.h"
#include "core/PlayerSlots.h"
#include "io/ReplayFile.h"
#include "replay/Playback.h"
#include "replay/Recorder.h"
#include "scenario/Document.h"
#include "scenario/Scenario.h"

namespace {

class RecordReplay : public HostTest {
protected:
    struct Outcome {
        std::string log, end;
    };

    std::string Saved() {
        std::vector<std::string> warnings;
        return host::scenario::ScenarioText(host, warnings);
    }

    void Restart() {
        host.Reset();
        host.modules.SetSearchPath({CORVEX_MODULE_DIR});
    }

    // The player's hands: the stick and throttle in some steps, keys in others.
    void Fly(std::uint64_t step) {
        if (step >= 200 && step < 260) host::CommandFocus(host, {host::FlightAxis::Pitch, 1});
        if (step == 260) host::CommandFocus(host, {host::FlightAxis::Pitch, 0});
        if (step >= 300 && step < 340) host::CommandFocus(host, {host::FlightAxis::Throttle, 0.001 * static_cast<double>(step)});
        if (step % 150 == 100) host.keyboard.Push({host.clock.Now(), OAPI_KEY_SPACE, true});
        if (step % 150 == 101) host.keyboard.Push({host.clock.Now(), OAPI_KEY_SPACE, false});
        if (step == 500) host.keyboard.Push({host.clock.Now(), OAPI_KEY_N, true});
        if (step == 700) host.keyboard.Push({host.clock.Now(), OAPI_KEY_M, true});
        if (step == 701) host::CommandFocus(host, {host::FlightAxis::Bank, -0.5});
        // Every axis the window commands, the hover engine's too.
        if (step >= 400 && step < 450) host::CommandFocus(host, {host::FlightAxis::Hover, 1});
        if (step == 450) host::CommandFocus(host, {host::FlightAxis::Hover, 0});
        if (step == 600) host::CommandFocus(host, {host::FlightAxis::Yaw, 0.3});
        if (step == 620) host::CommandFocus(host, {host::FlightAxis::Yaw, 0});
        if (step == 1160) host.keyboard.Push({host.clock.Now(), OAPI_KEY_SPACE, true});
        if (step == 1290) host.keyboard.Push({host.clock.Now(), OAPI_KEY_SPACE, false});
    }
};

TEST_F(RecordReplay, TheReplayRunsTheSameBattleStepForStep) {
    const std::string path = std::string(CORVEX_DATA) + "/scenarios/skirmish.scn";
    const std::string scenario = host::scenario::ReadScenarioFile(path);
    constexpr std::uint64_t kSteps = 20 * 128;

    Restart();
    std::ostringstream recordedLog;
    host::LogEvents(host, recordedLog);
    host::scenario::LoadScenarioText(host, scenario, path);
    host::Recorder recorder;
    recorder.Start(host, scenario, path);
    while (host.clock.steps < kSteps) {
        Fly(host.clock.steps);
        host.Step();
    }
    const std::string recordedEnd = Saved();
    const std::string file = host::ReplayText(recorder.Finish(host));

    Restart();
    std::ostringstream replayedLog;
    host::LogEvents(host, replayedLog);
    PlayReplay(host, file, "battle.replay");

    EXPECT_EQ(host.clock.steps, kSteps);
    EXPECT_EQ(replayedLog.str(), recordedLog.str());
    EXPECT_EQ(Saved(), recordedEnd);
    // The battle was really flown: shots, controls and the keys all in the log, the stick held
    // as one line of the file.
    EXPECT_NE(recordedLog.str().find("\"control\":\"throttle\""), std::string::npos);
    EXPECT_NE(recordedLog.str().find("\"name\":\"bullet\""), std::string::npos);
    EXPECT_NE(file.find("\n200..259 PITCH 1"), std::string::npos);
    EXPECT_NE(file.find("\n500 KEY N down"), std::string::npos);
    // A held key keeps its press and release; its repeats come again from them.
    EXPECT_NE(recordedLog.str().find("\"repeat\":true"), std::string::npos);
    EXPECT_NE(file.find("\n1160 KEY Space down"), std::string::npos);
    EXPECT_EQ(file.find("\n1162 KEY"), std::string::npos);
}

// A networked player's levels can meet in one step (a late one moved on to the next open step): the
// fighter holds the last, and so does the recording, which a replay reads one to a step.
TEST_F(RecordReplay, APlayersTwoLevelsOfOneControlInAStepRecordTheLast) {
    const std::string path = std::string(CORVEX_DATA) + "/scenarios/skirmish.scn";
    const std::string scenario = host::scenario::ReadScenarioFile(path);
    Restart();
    host::scenario::LoadScenarioText(host, scenario, path);
    host::PlayerSlots slots;
    slots.Listen(host);
    slots.Add(host, host.vessels.FindByName("Player")->handle);
    host::Recorder recorder;
    recorder.Start(host, scenario, path);
    recorder.Slots({"Player"});
    for (const double level : {0.2, -0.4, 0.7}) slots.Command(host, 0, {host::FlightAxis::Pitch, level});
    slots.Command(host, 0, {host::FlightAxis::Bank, 0.3});
    host.Step();
    slots.Command(host, 0, {host::FlightAxis::Pitch, 0.1});
    host.Step();
    const std::string end = Saved();
    const std::string file = host::ReplayText(recorder.Finish(host));
    EXPECT_NE(file.find("\n0 S0 PITCH 0.7"), std::string::npos) << file.substr(file.find("END SCENARIO"));
    EXPECT_EQ(file.find("S0 PITCH 0.2"), std::string::npos);
    EXPECT_NE(file.find("\n0 S0 BANK 0.3"), std::string::npos);
    EXPECT_NE(file.find("\n1 S0 PITCH 0.1"), std::string::npos);

    Restart();
    PlayReplay(host, file, "levels.replay");
    EXPECT_EQ(Saved(), end);
}

TEST_F(RecordReplay, AScenarioThatDoesNotLoadNamesTheReplaysLine) {
    Restart();
    const host::Replay replay = host::ParseReplay(
        "CORVEX REPLAY 1\n# comment\nSCENARIO\n> ENVIRONMENT\n>   TIME soon\n> END\nEND SCENARIO\nEND 1\n", "bad.replay");
    std::string message = "no error";
    try {
        host::LoadReplayStart(host, replay, "bad.replay");
    } catch (const host::Error& e) {
        message = e.what();
    }
    EXPECT_EQ(message.rfind("bad.replay:5:", 0), 0u) << message;
}

TEST_F(RecordReplay, ARecordingBeginsWhereItsGameBegins) {
    Restart();
    host::scenario::LoadScenarioText(host, "ENVIRONMENT\nEND\n", "empty.scn");
    host.Step();
    host::Recorder recorder;
    EXPECT_THROW(recorder.Start(host, "", "empty.scn"), host::Error);
}

}  // namespace

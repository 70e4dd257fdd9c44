// Missions: the MISSION section as read, and each objective followed through a game's events.
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "base/Error.h"
#include "mission/Debrief.h"
#include "mission/Mission.h"
#include "mission/MissionTracker.h"

namespace {

using host::mission::Mission;
using host::mission::Objective;
using host::mission::State;

Mission Read(const std::string& section) {
    const auto mission = host::mission::ReadMission("MISSION\n" + section + "END\n", "m.scn");
    // Throws rather than returning an empty mission, so a test whose text unexpectedly has no
    // section fails at once instead of reading an empty optional.
    if (!mission) throw std::runtime_error("no mission read");
    return *mission;
}

TEST(MissionLines, ReadTitleBriefingObjectivesAndDeadline) {
    // BRIEFING lines are joined with a space, and a BRIEFING with no text becomes a paragraph
    // break ("\n\n"), as the expected briefing shows.
    const Mission m = Read("  TITLE First Light\n  BRIEFING Two raiders\n  BRIEFING cross the valley.\n  BRIEFING\n"
                           "  BRIEFING Good hunting.\n  DESTROY 2 TEAM 1\n  DESTROY NAME Red Leader\n  SURVIVE 90\n"
                           "  PROTECT Tanker 1\n  DEADLINE 300\n");
    EXPECT_EQ(m.title, "First Light");
    EXPECT_EQ(m.briefing, "Two raiders cross the valley.\n\nGood hunting.");
    ASSERT_EQ(m.objectives.size(), 4u);
    EXPECT_EQ(host::mission::ObjectiveText(m.objectives[0]), "Shoot down 2 of team 1");
    EXPECT_EQ(host::mission::ObjectiveText(m.objectives[1]), "Shoot down Red Leader");
    // SURVIVE takes seconds and the text shows minutes and seconds: 90 s is 1 min 30 s, so "1:30".
    EXPECT_EQ(host::mission::ObjectiveText(m.objectives[2]), "Survive 1:30");
    EXPECT_EQ(host::mission::ObjectiveText(m.objectives[3]), "Protect Tanker 1");
    EXPECT_EQ(m.objectives[3].line, 10);
    EXPECT_EQ(m.deadline, 300);
}

TEST(MissionLines, AScenarioWithoutTheSectionHasNoMissionAndATitleDefaultsToTheFileName) {
    // A text with no MISSION section reads as no mission, not as an error.
    EXPECT_FALSE(host::mission::ReadMission("FOCUS A\n", "m.scn"));
    // With no TITLE, the title is the file name without its directory and extension:
    // "dir/night-raid.scn" gives "night-raid".
    EXPECT_EQ(host::mission::ReadMission("MISSION\n  SURVIVE 5\nEND\n", "dir/night-raid.scn")->title, "night-raid");
}

// One scenario text that must be refused. The message is a fragment that must occur in the error,
// so the tail of a long message can change without breaking the case.
struct BadCase {
    std::string text;
    const char* message;
};

const BadCase kBad[] = {
    {"MISSION\n  WIN 3\nEND\n", "m.scn:2: unknown mission line 'WIN 3' (expected TITLE, BRIEFING, DESTROY"},
    {"MISSION\n  DESTROY 0\nEND\n", "m.scn:2: DESTROY expects a whole number from 1 to 10000, got '0'"},
    {"MISSION\n  DESTROY two\nEND\n", "m.scn:2: DESTROY expects a whole number"},
    {"MISSION\n  DESTROY 2 TEAM\nEND\n", "m.scn:2: DESTROY expects a count and maybe TEAM"},
    {"MISSION\n  DESTROY 2 TEAM 0\nEND\n", "m.scn:2: TEAM expects a whole number from 1"},
    {"MISSION\n  DESTROY NAME\nEND\n", "m.scn:2: DESTROY NAME expects a fighter's name"},
    {"MISSION\n  SURVIVE -5\nEND\n", "m.scn:2: SURVIVE expects seconds from 0 to 86400, got '-5'"},
    {"MISSION\n  SURVIVE nan\nEND\n", "m.scn:2: SURVIVE expects seconds"},
    {"MISSION\n  SURVIVE 5\n  DEADLINE\nEND\n", "m.scn:3: DEADLINE expects the seconds"},
    {"MISSION\n  PROTECT\nEND\n", "m.scn:2: PROTECT expects a fighter's name"},
    {"MISSION\n  TITLE\nEND\n", "m.scn:2: TITLE expects the mission's name"},
    {"\nMISSION\n  PROTECT Tanker\nEND\n", "m.scn:2: MISSION has nothing to achieve"},
    {"MISSION\n  SURVIVE 5\n", "m.scn:1: the block of MISSION has no END"},
    {"MISSION\n  SURVIVE 5\nVESSEL A:Corvex\nEND\n", "m.scn:3: VESSEL inside the MISSION section"},
    {"MISSION\n  SURVIVE 5\nEND\nMISSION\n  SURVIVE 5\nEND\n", "m.scn:4: second MISSION (the first is on line 1)"},
    {"MISSION\n  SURVIVE 5\n  DEADLINE 60\n  DEADLINE 600\nEND\n", "m.scn:4: second DEADLINE (the first is on line 3)"},
};

TEST(MissionLines, BadLinesAreNamedWithFileAndLine) {
    for (const BadCase& c : kBad) {
        SCOPED_TRACE(c.text);
        try {
            // The result is dropped; only whether this throws matters.
            host::mission::ReadMission(c.text, "m.scn");
            // Reached only when the text was read without a host::Error, which is itself the
            // failure.
            ADD_FAILURE() << "accepted";
        } catch (const host::Error& e) {
            // Substring match on e.what(), so the file-and-line prefix is checked together with
            // the start of the message.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

class MissionTrackerTest : public GameTest {
protected:
    // Beyond AddFighter, the team is also set through oapiSetVesselTeam, so the tracker sees the
    // team given here.
    OBJHANDLE Fighter(const std::string& name, int team, double north) {
        const OBJHANDLE h = AddFighter(name, team, 1000, north);
        oapiSetVesselTeam(h, team);
        return h;
    }
    // The file name passed to Start is the one the tracker puts in its refusals ("m.scn:3: ...")
    // and in EndLine. Start throws host::Error for objectives that cannot be met as written.
    void Start(const std::string& section) {
        // Stored in the fixture rather than a local, so the Mission given to the tracker lives as
        // long as the test.
        mission = Read(section);
        tracker.Start(host, mission, "m.scn");
    }
    // One tracker update, then only the overall state. Per-objective text is read separately
    // through ObjectiveLines.
    State Update() {
        tracker.Update(host);
        return tracker.Result().state;
    }

    Mission mission;
    host::mission::MissionTracker tracker;
};

TEST_F(MissionTrackerTest, DestroyCountsWrecksOfTheTeamWhoeverBroughtThemDown) {
    const OBJHANDLE player = Fighter("Player", 0, 0);
    const OBJHANDLE red1 = Fighter("Red-1", 1, 2000);
    const OBJHANDLE red2 = Fighter("Red-2", 1, 3000);
    const OBJHANDLE blue = Fighter("Blue-1", 2, 4000);
    Start("  DESTROY 2 TEAM 1\n");
    // Blue is of team 2, so its wreck leaves the count for team 1 at zero.
    WreckDuring(blue, FireFrom(player));
    WreckDuring(red1, FireFrom(player));
    EXPECT_EQ(Update(), State::Open);
    // While open, an objective shows its progress as (counted/needed).
    EXPECT_EQ(tracker.ObjectiveLines(), std::vector<std::string>{"Shoot down 2 of team 1 (1/2)"});
    // The count stays at 1 of 2.
    WreckDuring(red1, FireFrom(player));  // a wreck hit again is no second kill
    EXPECT_EQ(Update(), State::Open);
    // With no shooter given, the wreck still counts toward team 1, so the second of two makes the
    // objective done.
    WreckDuring(red2, nullptr);  // a crash counts: it is down
    EXPECT_EQ(Update(), State::Done);
    EXPECT_EQ(tracker.ObjectiveLines(), std::vector<std::string>{"Shoot down 2 of team 1: done"});
}

TEST_F(MissionTrackerTest, DestroyWithoutATeamCountsAnyHostileButNotThePlayersOwn) {
    const OBJHANDLE player = Fighter("Player", 0, 0);
    const OBJHANDLE blue = Fighter("Blue-1", 2, 4000);
    Start("  DESTROY 1\n");
    // The player's own wreck does not count toward a DESTROY with no team.
    WreckDuring(player, FireFrom(blue));
    EXPECT_EQ(Update(), State::Open);
    // A hostile that crashed with no shooter is enough for DESTROY 1.
    WreckDuring(blue, nullptr);
    EXPECT_EQ(Update(), State::Done);
}

TEST_F(MissionTrackerTest, ALostProtectedFighterFailsTheMissionAndNamesIt) {
    const OBJHANDLE player = Fighter("Player", 0, 0);
    const OBJHANDLE tanker = Fighter("Tanker", 3, 1000);
    const OBJHANDLE red = Fighter("Red-1", 1, 3000);
    Start("  DESTROY NAME Red-1\n  PROTECT Tanker\n");
    WreckDuring(tanker, FireFrom(red));
    // Losing a protected fighter fails the mission at once, although DESTROY NAME Red-1 is still
    // open.
    EXPECT_EQ(Update(), State::Failed);
    EXPECT_EQ(tracker.Result().reason, "Tanker was lost");
    WreckDuring(red, FireFrom(player));  // too late
    // Failed stays failed: meeting the other objective afterwards changes nothing.
    EXPECT_EQ(Update(), State::Failed);
}

TEST_F(MissionTrackerTest, SurviveIsMetByTheClockAndDeadlineFailsAnUnfinishedMission) {
    Fighter("Player", 0, 0);
    Fighter("Red-1", 1, 3000);
    Start("  SURVIVE 2\n");
    // SURVIVE 2 is met exactly when the clock reaches the two seconds: 1.9 is still open, 2.0 is
    // done.
    StepTo(1.9);
    EXPECT_EQ(Update(), State::Open);
    StepTo(2.0);
    EXPECT_EQ(Update(), State::Done);

    // A second Start begins a new mission at clock 2.0. DEADLINE 1 counts from that start: 2.9 is
    // still open, 3.0 is out of time.
    Start("  DESTROY 1\n  DEADLINE 1\n");
    StepTo(2.9);
    EXPECT_EQ(Update(), State::Open);
    StepTo(3.0);
    EXPECT_EQ(Update(), State::Failed);
    EXPECT_EQ(tracker.Result().reason, "out of time");
    // With no TITLE the end line names the mission by the file's stem, "m".
    EXPECT_EQ(host::mission::EndLine(tracker), "mission m: failure (out of time)");
}

TEST_F(MissionTrackerTest, TheGameEndingFailsTheMission) {
    Fighter("Player", 0, 0);
    Start("  TITLE Last Stand\n  SURVIVE 60\n");
    // The game ends while SURVIVE 60 is still open, so the tracker reports a failure with the
    // shot-down reason rather than leaving the mission open.
    oapiEndGame();
    EXPECT_EQ(Update(), State::Failed);
    EXPECT_EQ(host::mission::EndLine(tracker), "mission Last Stand: failure (you were shot down with no lives left)");
}

// Objectives the scenario's fighters would meet otherwise than they say are refused before the flight.
TEST_F(MissionTrackerTest, ObjectivesThatWouldBeMetWronglyAreRefusedWithTheirLine) {
    // Two fighters share the name Red and both belong to team 1. Blue-1 is the only fighter of
    // team 2, and Player is the focus.
    LoadText("FOCUS Player\n"
             "VESSEL Player:Corvex\n  ALTITUDE 1000\n  TEAM 0\nEND\n"
             "VESSEL Red:Corvex\n  ALTITUDE 1000\n  LATITUDE 0.02\n  TEAM 1\nEND\n"
             "VESSEL Red:Corvex\n  ALTITUDE 1000\n  LATITUDE 0.03\n  TEAM 1\nEND\n"
             "VESSEL Blue-1:Corvex\n  ALTITUDE 1000\n  LATITUDE 0.04\n  TEAM 2\nEND\n",
             "m.scn");
    const struct {
        const char* section;
        const char* message;
    } cases[] = {
        // Met when you are shot down.
        {"  DESTROY NAME Player\n", "m.scn:2: DESTROY NAME 'Player' is the player's own fighter"},
        // Met by whichever Red falls first.
        {"  SURVIVE 5\n  DESTROY NAME Red\n", "m.scn:3: 2 fighters are called 'Red'"},
        {"  DESTROY 1 TEAM 7\n", "m.scn:2: no fighter of team 7 is in the scenario"},
    };
    // Each section must be refused by Start itself, before any update runs.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.section);
        try {
            Start(c.section);
            ADD_FAILURE() << "started";
        } catch (const host::Error& e) {
            // rfind at position 0 makes the expected message a prefix of the error, so the line
            // number is checked exactly.
            EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
        }
    }
    // After the refusals, a section built from valid references starts. Blue-1 is unique, team 1
    // has the two fighters needed, and PROTECT Red is accepted here even though two fighters share
    // the name.
    Start("  DESTROY NAME Blue-1\n  DESTROY 2 TEAM 1\n  PROTECT Red\n");
    EXPECT_EQ(Update(), State::Open);
}

TEST_F(MissionTrackerTest, AnObjectiveNamingNoFighterIsRefusedWithItsLine) {
    Fighter("Player", 0, 0);
    try {
        Start("  SURVIVE 5\n  PROTECT Tanker\n");
        ADD_FAILURE() << "started";
    } catch (const host::Error& e) {
        EXPECT_STREQ(e.what(), "m.scn:3: no fighter is called 'Tanker'");
    }
}

}  // namespace

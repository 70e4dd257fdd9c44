// The hostiles in view marked in their team's colour with their distance, the radar's blips in
// team colours with their height, and the cue to shoot.
#include <algorithm>
#include <string>

#include "HostFixture.h"
#include "hud/HostileMarks.h"
#include "hud/Radar.h"

namespace {

const HUDPAINTSPEC kSpec{1024, 768, 512, 384, 10, 20};
using Shape = host::HudMark::Shape;

// Each test's own vessel flies at 1000 m and 200 m/s on team 0 and holds the focus.
class HostileMarksTest : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        own = Create("Player", "Probe", StatusAt(1000, 0, 200));
        Record(own).team = 0;
        oapiSetFocusObject(own);
    }
    // The other vessel flies at the same 200 m/s, so any closing comes from placement alone. The
    // team may be left unset.
    OBJHANDLE Fighter(const std::string& name, double altitude, double north, std::optional<int> team) {
        OBJHANDLE h = Create(name, "Probe", StatusAt(altitude, north, 200));
        Record(h).team = team;
        return h;
    }
    // Keeps the marks of one shape in the order the frame holds them.
    static std::vector<host::HudMark> Marks(const host::HudFrame& frame, Shape shape) {
        std::vector<host::HudMark> found;
        std::copy_if(frame.marks.begin(), frame.marks.end(), std::back_inserter(found), [&](const host::HudMark& m) { return m.shape == shape; });
        return found;
    }
    static bool Shows(const host::HudFrame& frame, const std::string& text) {
        return std::any_of(frame.texts.begin(), frame.texts.end(), [&](const host::HudText& t) { return t.text == text; });
    }
    OBJHANDLE own = nullptr;
};

// Only Red-1 and Blue-1 get diamonds. The friend, the teamless rock, the hostile 1.8 km behind and
// the projectile are all left out. The diamonds come nearer first: 1.8 km, then 4.5 km.
TEST_F(HostileMarksTest, EveryHostileAheadIsMarkedInItsColourWithItsDistance) {
    Fighter("Red-1", 1000, 1800, 1);
    Fighter("Blue-1", 1600, 4500, 2);
    Fighter("Wing", 1000, 900, 0);   // a friend
    Fighter("Rock", 1000, 1200, std::nullopt);
    Fighter("Red-2", 1000, -1800, 1);  // behind, too far off to call a threat
    Record(Fighter("Shell", 1000, 600, 1)).projectile = true;
    const std::vector<host::HudMark> diamonds = Marks(host::DrawRadar(host, kSpec, {}), Shape::Diamond);
    ASSERT_EQ(diamonds.size(), 2u);
    EXPECT_EQ(diamonds[0].label, "1.8 km");
    EXPECT_EQ(diamonds[0].team, 1);
    EXPECT_EQ(diamonds[1].label, "4.5 km");
    EXPECT_EQ(diamonds[1].team, 2);
    EXPECT_EQ(diamonds[0].x, kSpec.CX) << "dead ahead";
    // Blue-1 is 600 m higher, so its diamond sits above the centre line.
    EXPECT_LT(diamonds[1].y, kSpec.CY) << "higher, so above the boresight";
    // Markersize/3 is 20/3 = 6 pixels in integer division.
    for (const host::HudMark& d : diamonds) EXPECT_GE(d.half, kSpec.Markersize / 3) << "readable however far";
}

// Height differences of 0, +250, +400 and -500 m give Blip, Blip, Above and Below. Friends and
// teamless vessels still show as blips, in their own team value.
TEST_F(HostileMarksTest, RadarBlipsTakeTheirTeamsColourAndTellHigherFromLower) {
    const struct {
        double altitude;
        std::optional<int> team;
        Shape shape;
    } cases[] = {{1000, 1, Shape::Blip}, {1250, 2, Shape::Blip}, {1400, 1, Shape::Above}, {500, 3, Shape::Below},
                 {1000, 0, Shape::Blip}, {1000, std::nullopt, Shape::Blip}};
    for (const auto& c : cases) {
        // SetUp is rerun for each case. The one-blip check below expects the earlier cases'
        // vessels to be gone by then.
        HostileMarksTest::SetUp();
        Fighter("Other", c.altitude, 1500, c.team);
        const host::HudFrame radar = host::DrawRadar(host, kSpec, {});
        int blips = 0;
        for (const host::HudMark& m : radar.marks) {
            if (m.shape == Shape::Diamond) continue;
            ++blips;
            EXPECT_EQ(m.shape, c.shape) << c.altitude;
            EXPECT_EQ(m.team, c.team) << c.altitude;
        }
        EXPECT_EQ(blips, 1) << c.altitude;
    }
}

// The pilot marks a target by a HUD text equal to its name. A marked target 1000 or 1150 m ahead
// gets a bright diamond and the in-range text, but one at 1300 m does not. An unmarked target is
// never cued.
TEST_F(HostileMarksTest, ThePilotsTargetWithinGunReachAheadIsCuedToShoot) {
    const struct {
        double north;
        bool marked, cue;
    } cases[] = {{1000, true, true}, {1150, true, true}, {1300, true, false}, {1000, false, false}};
    for (const auto& c : cases) {
        HostileMarksTest::SetUp();
        Fighter("Red-1", 1000, c.north, 1);
        host::HudFrame pilot;
        if (c.marked) pilot.texts.push_back({10, 10, "Red-1"});
        const host::HudFrame frame = host::DrawRadar(host, kSpec, pilot);
        const std::vector<host::HudMark> diamonds = Marks(frame, Shape::Diamond);
        ASSERT_EQ(diamonds.size(), 1u) << c.north;
        EXPECT_EQ(diamonds[0].bright, c.cue) << c.north;
        EXPECT_EQ(Shows(frame, host::kInRange), c.cue) << c.north;
    }
}

// Red-1 and Red-2 lie 100 m apart on the same line ahead, so their diamonds fall together.
TEST_F(HostileMarksTest, InACrowdTheNearestIsLabelledAndNoLabelCoversATextOfTheHud) {
    // Two hostiles one behind the other, both ahead: their marks fall together.
    Fighter("Red-1", 1000, 2000, 1);
    Fighter("Red-2", 1000, 2100, 1);
    std::vector<host::HudMark> diamonds = Marks(host::DrawRadar(host, kSpec, {}), Shape::Diamond);
    ASSERT_EQ(diamonds.size(), 2u) << "every hostile keeps its mark";
    EXPECT_EQ(diamonds[0].label, "2.0 km") << "the nearest reads first";
    EXPECT_EQ(diamonds[1].label, "");

    // A text the HUD already shows where the label would go keeps it off.
    host::HudFrame shown;
    // A text 3 px right of the first diamond's edge, on its row, takes the place its label would
    // use, so neither diamond is labelled.
    shown.texts.push_back({diamonds[0].x + diamonds[0].half + 3, diamonds[0].y, "SPD 194"});
    diamonds = Marks(host::DrawRadar(host, kSpec, shown), Shape::Diamond);
    ASSERT_EQ(diamonds.size(), 2u);
    EXPECT_EQ(diamonds[0].label, "");
    EXPECT_EQ(diamonds[1].label, "") << "its place is taken too";
}

// 600 m behind at 220 m/s against our 200 m/s, on the same heading, so its nose is on us and it is
// closing.
TEST_F(HostileMarksTest, AHostileOnTheTailIsCalledOutInRed) {
    VESSELSTATUS behind = StatusAt(1000, -600, 220);  // heading north, at us
    Record(Create("Red-1", "Probe", behind)).team = 1;
    const host::HudFrame frame = host::DrawRadar(host, kSpec, {});
    const std::vector<host::HudMark> calls = Marks(frame, Shape::None);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_TRUE(calls[0].warning);
    EXPECT_EQ(calls[0].label, "TAIL 6 O'CLOCK - BREAK");
    EXPECT_LT(calls[0].y, kSpec.CY) << "above the boresight";

    // Once on the same side it is no longer hostile, and no call is made.
    Record(own).team = 1;  // the same side now
    EXPECT_TRUE(Marks(host::DrawRadar(host, kSpec, {}), Shape::None).empty());
}

}  // namespace

// The radar and the target nearest the nose, from the host's own knowledge of the vessels.
#include <string>

#include "HostFixture.h"
#include "hud/Radar.h"

namespace {

// Paint spec shared by every test in this file, handed to each DrawRadar call.
const HUDPAINTSPEC kSpec{1024, 768, 512, 384, 10, 20};

class RadarTest : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        // StatusAt's second and third numbers here place the vessels along one track and set their
        // speed: Red at 1500 against own 0 gives the 1.50 km below, and own 200 m/s against Red's
        // 100 gives the +100 m/s closing speed.
        own = Create("Player", "Probe", StatusAt(1000, 0, 200));
        oapiSetFocusObject(own);
    }
    // Matches whole texts only, so a line that merely contains a name, such as the range line,
    // does not count as showing that name.
    static bool Shows(const host::HudFrame& frame, const std::string& text) {
        for (const host::HudText& t : frame.texts)
            if (t.text == text) return true;
        return false;
    }
    OBJHANDLE own = nullptr;
};

TEST_F(RadarTest, NearestToTheNoseGetsRangeAndClosingSpeed) {
    Create("Red", "Probe", StatusAt(1000, 1500, 100));  // ahead, slower: closing at 100 m/s
    Create("Blue", "Probe", StatusAt(1000, -800, 250));  // nearer, but behind
    const host::HudFrame frame = host::DrawRadar(host, kSpec, {});
    EXPECT_TRUE(Shows(frame, "Red  1.50 km  closing +100 m/s"));
    // The bare name appears only when the pilot's frame, passed as the third argument, carries it,
    // as the next test shows.
    EXPECT_FALSE(Shows(frame, "Red")) << "not highlighted: the pilot has not marked it";
}

TEST_F(RadarTest, ThePilotsMarkedTargetIsNamedOnTheRadar) {
    Create("Red", "Probe", StatusAt(1000, 1500, 100));
    host::HudFrame pilot;
    // The pilot's own frame names Red at (10, 10); DrawRadar takes it as input.
    pilot.texts.push_back({10, 10, "Red"});
    const host::HudFrame frame = host::DrawRadar(host, kSpec, pilot);
    EXPECT_TRUE(Shows(frame, "Red"));
}

TEST_F(RadarTest, NothingOffTheNoseGivesNoRangeLine) {
    Create("Blue", "Probe", StatusAt(1000, -800, 250));
    const host::HudFrame frame = host::DrawRadar(host, kSpec, {});
    // Blue is behind the nose, so no text may mention closing at all.
    for (const host::HudText& t : frame.texts) EXPECT_EQ(t.text.find("closing"), std::string::npos) << t.text;
    // The "4 km" text is drawn even when there is no target line.
    EXPECT_TRUE(Shows(frame, "4 km"));
}

}  // namespace

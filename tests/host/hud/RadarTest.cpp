// The radar and the target nearest the nose, from the host's own knowledge of the vessels.
#include <string>

#include "HostFixture.h"
#include "hud/Radar.h"
#include "hud/StandardHud.h"

namespace {

// The same 1024 x 768 spec as the other HUD tests.
const HUDPAINTSPEC kSpec{1024, 768, 512, 384, 10, 20};

class RadarTest : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        own = Create("Player", "Probe", StatusAt(1000, 0, 200));
        oapiSetFocusObject(own);
    }
    static bool Shows(const host::HudFrame& frame, const std::string& text) {
        for (const host::HudText& t : frame.texts)
            if (t.text == text) return true;
        return false;
    }
    OBJHANDLE own = nullptr;
};

// Red is 1500 m ahead at 100 m/s against our 200 m/s, which gives "closing +100". Blue is nearer
// but behind, so it is passed over. The bare name "Red" is shown only for a target the pilot
// marked.
TEST_F(RadarTest, NearestToTheNoseGetsRangeAndClosingSpeed) {
    Create("Red", "Probe", StatusAt(1000, 1500, 100));  // ahead, slower: closing at 100 m/s
    Create("Blue", "Probe", StatusAt(1000, -800, 250));  // nearer, but behind
    const host::HudFrame frame = host::DrawRadar(host, kSpec, {});
    EXPECT_TRUE(Shows(frame, "Red  1.50 km  closing +100 m/s"));
    EXPECT_FALSE(Shows(frame, "Red")) << "not highlighted: the pilot has not marked it";
}

// Blue is atan(300/1500) ≈ 11° off the nose. With no mark the line tells of Red. Marking Blue
// switches it to Blue, but marking Green, which is behind, falls back to Red.
TEST_F(RadarTest, TheRangeLineTellsOfThePilotsTargetWhenItIsNearTheNoseToo) {
    Create("Red", "Probe", StatusAt(1000, 1500, 100));    // dead ahead
    Create("Blue", "Probe", StatusAt(1300, 1500, 100));   // 11 degrees above the nose
    Create("Green", "Probe", StatusAt(1000, -800, 100));  // behind
    const struct {
        const char* marked;  // by the pilot's HUD
        const char* told;
    } cases[] = {{"", "Red  "}, {"Blue", "Blue  "}, {"Green", "Red  "}};
    for (const auto& c : cases) {
        host::HudFrame pilot;
        if (*c.marked) pilot.texts.push_back({10, 10, c.marked});
        int lines = 0;
        for (const host::HudText& t : host::DrawRadar(host, kSpec, pilot).texts) {
            if (t.text.find("closing") == std::string::npos) continue;
            ++lines;
            // The rfind at position 0 is a prefix test, and the two spaces stop a name merely
            // starting with "Red" from passing.
            EXPECT_EQ(t.text.rfind(c.told, 0), 0u) << "marked " << c.marked << ": " << t.text;
        }
        EXPECT_EQ(lines, 1) << "marked " << c.marked;
    }
}

TEST_F(RadarTest, TheRangeLineStaysClearOfThePitchLadderAndOnScreen) {
    Create("Red", "Probe", StatusAt(1000, 1500, 100));
    // Three HUD sizes, each with its own centre, scale and marker size.
    for (const HUDPAINTSPEC spec : {kSpec, HUDPAINTSPEC{1024, 576, 512, 288, 10, 18}, HUDPAINTSPEC{640, 480, 320, 240, 8, 15}}) {
        const int line = host::HudTextHeight(spec);
        // The lowest rung's label reaches half a line below the ladder's reach.
        const double ladderBottom = spec.CY + host::kLadderReach * spec.H + 0.5 * line;
        int found = 0;
        for (const host::HudText& t : host::DrawRadar(host, spec, {}).texts) {
            if (t.text.find("closing") == std::string::npos) continue;
            ++found;
            EXPECT_GT(t.y, ladderBottom) << spec.W << "x" << spec.H;
            EXPECT_LE(t.y + line, spec.H) << spec.W << "x" << spec.H;
        }
        EXPECT_EQ(found, 1) << spec.W << "x" << spec.H;
    }
}

TEST_F(RadarTest, ThePilotsMarkedTargetIsNamedOnTheRadar) {
    Create("Red", "Probe", StatusAt(1000, 1500, 100));
    host::HudFrame pilot;
    pilot.texts.push_back({10, 10, "Red"});
    const host::HudFrame frame = host::DrawRadar(host, kSpec, pilot);
    EXPECT_TRUE(Shows(frame, "Red"));
}

TEST_F(RadarTest, NothingOffTheNoseGivesNoRangeLine) {
    Create("Blue", "Probe", StatusAt(1000, -800, 250));
    const host::HudFrame frame = host::DrawRadar(host, kSpec, {});
    // With Blue behind, no text carries "closing", yet the radar's "4 km" text is still drawn.
    for (const host::HudText& t : frame.texts) EXPECT_EQ(t.text.find("closing"), std::string::npos) << t.text;
    EXPECT_TRUE(Shows(frame, "4 km"));
}

}  // namespace

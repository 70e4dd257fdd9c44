// The host's HUD frame for the focus vessel, and its own standard HUD.
#include <cmath>
#include <string>
#include <vector>

#include "HostFixture.h"
#include "hud/FocusHud.h"

namespace {

using host::HudLine;
using host::HudText;

// The centre (500, 380) differs from the HUD's middle (512, 384), so the tests can tell which one
// the drawing uses.
const HUDPAINTSPEC kSpec{1024, 768, 500, 380, 10, 20};

class FocusHudTest : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        // Errors are collected instead of reported, so tests can count them and read their text.
        host.reportError = [this](const std::string& m) { errors.push_back(m); };
    }
    std::vector<std::string> errors;
};

bool Shows(const host::HudFrame& frame, const std::string& text) {
    for (const HudText& t : frame.texts)
        if (t.text == text) return true;
    return false;
}

TEST_F(FocusHudTest, StandardHudMarksTheCentreAndReadsOutTheInstruments) {
    // 1000 m up, climbing at 20 m/s while flying north at 100 m/s, half its propellant left and
    // the main engine at 40 %.
    const OBJHANDLE probe = Create("probe", "Probe", StatusAt(1000, 0, 100));
    VESSEL* v = oapiGetVesselInterface(probe);
    const PROPELLANT_HANDLE tank = v->CreatePropellantResource(200, 100);
    THRUSTER_HANDLE main = v->CreateThruster({0, 0, 0}, {0, 0, 1}, 1, tank, 3000);
    v->CreateThrusterGroup(&main, 1, THGROUP_MAIN);
    v->SetThrusterGroupLevel(THGROUP_MAIN, 0.4);
    // Adds 20 m/s along the radial up at the probe's position. Speed is sqrt(100² + 20²) ≈ 102,
    // and the angle of attack is atan(20/100) ≈ 11.3°, read negative here. Fuel reads 100 of 200,
    // so 50%.
    Record(probe).body.state.vel += 20.0 * glm::normalize(Record(probe).body.state.pos);
    oapiSetFocusObject(probe);

    const host::HudFrame frame = host::DrawFocusHud(host, kSpec, 1);

    // The boresight at the host's centre, not the HUD's middle.
    ASSERT_GE(frame.lines.size(), 2u);
    // The boresight is a 20-pixel cross centred on (500, 380): x from 490 to 510, then y from 370
    // to 390.
    EXPECT_EQ(frame.lines[0], (HudLine{490, 380, 510, 380}));
    EXPECT_EQ(frame.lines[1], (HudLine{500, 370, 500, 390}));
    EXPECT_TRUE(frame.ellipses.empty());
    for (const char* text : {"HDG 000", "SPD 102", "ALT 1000", "VS +20 m/s", "THR 40%", "HOVER 0%", "FUEL 50%",
                             "PITCH +0", "AOA -11.3", "G 0.0"})
        EXPECT_TRUE(Shows(frame, text)) << text;
    EXPECT_FALSE(Shows(frame, "PULL UP"));
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(FocusHudTest, PitchLadderPutsTheHorizonWherePitchPutsIt) {
    const OBJHANDLE probe = Create("probe", "Probe", StatusAt(1000, 0, 100));
    oapiSetFocusObject(probe);
    for (const double pitchDeg : {0.0, 10.0, -5.0}) {
        host::VesselRecord& rec = Record(probe);
        // The attitude is rebuilt for each pitch at the probe's current position.
        rec.body.state.rot = host::physics::RotationFromAttitude(rec.body.state.pos, {pitchDeg * M_PI / 180, 0, 0});
        const host::HudFrame frame = host::DrawFocusHud(host, kSpec, 1);
        // The horizon is the one rung as wide as half the HUD, in two halves either side of the gap.
        const int expectedY = 380 + static_cast<int>(std::lround(pitchDeg * kSpec.Scale));
        int halves = 0;
        for (const HudLine& l : frame.lines)
            if (l.y0 == l.y1 && std::abs(l.x1 - l.x0) > kSpec.W / 5) {
                EXPECT_EQ(l.y0, expectedY) << "pitch " << pitchDeg;
                ++halves;
            }
        EXPECT_EQ(halves, 2) << "pitch " << pitchDeg;
    }
}

// Time to ground is altitude over sink rate: 1000/150 ≈ 6.7 s and 300/40 = 7.5 s warn, while
// 1000/50 = 20 s and 30/2 = 15 s do not. A climb never warns.
TEST_F(FocusHudTest, PullUpWarnsWhenTheGroundIsNearAtThePresentSinkRate) {
    struct Case {
        double altitude, verticalSpeed;
        bool warned;
    };
    const Case cases[] = {
        {1000, -150, true},  // under 7 s to go
        {1000, -50, false},  // 20 s
        {300, -40, true},    // 7.5 s
        {30, -2, false},     // settling down to land
        {100, 30, false},    // climbing away
    };
    const OBJHANDLE probe = Create("probe", "Probe", StatusAt(1000, 0, 100));
    oapiSetFocusObject(probe);
    for (const Case& c : cases) {
        host::VesselRecord& rec = Record(probe);
        const glm::dvec3 up = glm::normalize(rec.body.state.pos);
        // Altitude is set by moving the probe along its own up to planet radius plus altitude.
        // Velocity is 100 m/s along the nose plus the vertical speed.
        rec.body.state.pos = up * (host::physics::kPlanetRadius + c.altitude);
        rec.body.state.vel = rec.body.state.rot[2] * 100.0 + up * c.verticalSpeed;
        const host::HudFrame frame = host::DrawFocusHud(host, kSpec, 1);
        EXPECT_EQ(Shows(frame, "PULL UP"), c.warned) << c.altitude << " m, " << c.verticalSpeed << " m/s";
    }
}

// After the focus vessel is deleted and a step runs, nothing is drawn and no error is raised.
TEST_F(FocusHudTest, NoFocusVesselDrawsNothing) {
    const OBJHANDLE probe = Create("probe", "Probe", StatusAt(1000));
    oapiSetFocusObject(probe);
    oapiDeleteVessel(probe);
    host.Step();

    const host::HudFrame frame = host::DrawFocusHud(host, kSpec, 1);
    EXPECT_TRUE(frame.lines.empty());
    EXPECT_TRUE(frame.texts.empty());
    EXPECT_TRUE(errors.empty());
}

// The problem field is a substring expected in the one error the bad spec must raise.
struct BadSpec {
    const char* what;
    HUDPAINTSPEC spec;
    const char* problem;
};

class BadSpecTest : public FocusHudTest, public ::testing::WithParamInterface<BadSpec> {};

TEST_P(BadSpecTest, IsReportedAndDrawsNothing) {
    const OBJHANDLE probe = Create("probe", "Probe", StatusAt(1000));
    oapiSetFocusObject(probe);

    const host::HudFrame frame = host::DrawFocusHud(host, GetParam().spec, 1);
    EXPECT_TRUE(frame.lines.empty());
    EXPECT_TRUE(frame.texts.empty());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(GetParam().problem), std::string::npos) << errors[0];
}

// Each instance takes its what field as its test name.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadSpecTest,
    ::testing::Values(BadSpec{"NoWidth", {0, 768, 0, 384, 10, 20}, "a HUD of 0 x 768 pixels"},
                      BadSpec{"NegativeHeight", {1024, -1, 512, 0, 10, 20}, "a HUD of 1024 x -1 pixels"},
                      BadSpec{"Huge", {100000, 768, 512, 384, 10, 20}, "width and height must be 1 to 16384"},
                      BadSpec{"CentreOff", {1024, 768, 2000, 384, 10, 20}, "centre at (2000, 384) outside"},
                      BadSpec{"NoScale", {1024, 768, 512, 384, 0, 20}, "scale of 0 pixels per degree"},
                      BadSpec{"ScaleNaN", {1024, 768, 512, 384, std::nan(""), 20}, "scale of nan"},
                      BadSpec{"NegativeMarker", {1024, 768, 512, 384, 10, -3}, "marker size of -3"}),
    [](const ::testing::TestParamInfo<BadSpec>& info) { return std::string(info.param.what); });

}  // namespace

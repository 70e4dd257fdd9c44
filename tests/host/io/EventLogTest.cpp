// The event log: one JSON object a line, saying what happened, when, and in whose step.
#include <sstream>

#include <nlohmann/json.hpp>

#include "HostFixture.h"
#include "Probe.h"
#include "core/EventLogging.h"

namespace {

using nlohmann::json;

// Casts the interface the host hands out to VESSEL2 first and only then down to Probe, so each
// cast is one step along the class chain.
Probe& ProbeOf(OBJHANDLE h) { return *static_cast<Probe*>(static_cast<VESSEL2*>(oapiGetVesselInterface(h))); }

class EventLogTest : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        // The log is attached before any test creates a vessel, so a vessel made in the test body
        // is logged too; every line collects in out.
        host::LogEvents(host, out);
    }

    std::vector<json> Lines() const {
        std::vector<json> lines;
        std::istringstream in(out.str());
        // Each line is parsed on its own, so a line that is not one whole JSON object throws and
        // fails the test.
        for (std::string line; std::getline(in, line);) lines.push_back(json::parse(line));
        return lines;
    }

    std::ostringstream out;
};

TEST_F(EventLogTest, CreationAndDeletionSayInWhoseStepTheyHappened) {
    OBJHANDLE mother = Create("Mother", "Probe", StatusAt(100));
    OBJHANDLE doomed = Create("Doomed", "Probe", StatusAt(100));
    // The first step runs with nothing set; the victim and the spawns set next act in the second
    // step, which the log stamps at t = 1/128.
    host.Step();
    ProbeOf(mother).victim = doomed;
    std::strcpy(ProbeOf(mother).spawnName, "Kid");
    ProbeOf(mother).spawnCount = 2;
    host.Step();

    const std::vector<json> lines = Lines();
    // Two creations, one deletion and two spawned Kids make five lines.
    ASSERT_EQ(lines.size(), 5u) << out.str();
    const json mum = {{"id", 1}, {"name", "Mother"}, {"class", "Probe"}};
    // A vessel made outside any vessel's step has a null during.
    EXPECT_EQ(lines[0], json({{"t", 0.0}, {"event", "created"}, {"vessel", mum}, {"during", nullptr}}));
    EXPECT_EQ(lines[1]["vessel"]["id"], 2);
    const double t = 1 / 128.0;
    EXPECT_EQ(lines[2], json({{"t", t},
                              {"event", "deleted"},
                              {"vessel", {{"id", 2}, {"name", "Doomed"}, {"class", "Probe"}}},
                              {"during", mum}}));
    for (int i : {3, 4}) {
        EXPECT_EQ(lines[i]["event"], "created");
        EXPECT_EQ(lines[i]["vessel"]["name"], "Kid");
        EXPECT_EQ(lines[i]["during"], mum);
    }
    EXPECT_NE(lines[3]["vessel"]["id"], lines[4]["vessel"]["id"]) << "same name, different vessels";
    // The raw text is checked because parsed JSON objects do not keep key order.
    EXPECT_EQ(out.str().substr(0, 6), R"({"t":0)") << "the time comes first";
}

TEST_F(EventLogTest, FocusCameraKeysAndAnnotations) {
    OBJHANDLE pilot = Create("Pilot", "Probe", StatusAt(100));
    // Drops the creation line, so the expected lines begin with the focus change.
    out.str("");
    oapiSetFocusObject(pilot);
    oapiCameraAttach(pilot, 1);
    oapiCameraScaleDist(2);
    host.keyboard.Push({0, OAPI_KEY_SPACE, true});
    // 0xFF has no key name, so its line carries a null key and only the code 255.
    host.keyboard.Push({0, 0xFF, false});
    host.Step();
    // Emitted straight to the host's events at the clock's time after one step, 1/128, with pilot
    // as the vessel whose step it counts as.
    host.events.Emit({host::Event::Kind::AnnotationText, host.clock.Now(), nullptr, pilot, "LIVES: 3", "", 0});
    // Deleting the focus vessel logs focus and camera moving to nothing first, the camera keeping
    // its mode and distance, and the deletion last.
    oapiDeleteVessel(pilot);

    const json who = {{"id", 1}, {"name", "Pilot"}, {"class", "Probe"}};
    const std::vector<json> expected = {
        {{"t", 0.0}, {"event", "focus"}, {"vessel", who}, {"during", nullptr}},
        {{"t", 0.0}, {"event", "camera"}, {"target", who}, {"mode", "external"}, {"distance", 1.0}, {"during", nullptr}},
        {{"t", 0.0}, {"event", "camera"}, {"target", who}, {"mode", "external"}, {"distance", 2.0}, {"during", nullptr}},
        {{"t", 0.0}, {"event", "key"}, {"key", "Space"}, {"code", 57}, {"down", true}, {"vessel", who}},
        {{"t", 0.0}, {"event", "key"}, {"key", nullptr}, {"code", 255}, {"down", false}, {"vessel", who}},
        {{"t", 1 / 128.0}, {"event", "annotation"}, {"text", "LIVES: 3"}, {"during", who}},
        {{"t", 1 / 128.0}, {"event", "focus"}, {"vessel", nullptr}, {"during", nullptr}},
        {{"t", 1 / 128.0}, {"event", "camera"}, {"target", nullptr}, {"mode", "external"}, {"distance", 2.0},
         {"during", nullptr}},
        {{"t", 1 / 128.0}, {"event", "deleted"}, {"vessel", who}, {"during", nullptr}},
    };
    const std::vector<json> lines = Lines();
    ASSERT_EQ(lines.size(), expected.size()) << out.str();
    for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i], expected[i]) << i;
}

TEST_F(EventLogTest, NamesThatAreNotUtf8StillMakeValidLines) {
    // The bytes E9 and FF do not form UTF-8 here.
    Create("Caf\xe9\xff", "Probe", StatusAt(100));
    const std::vector<json> lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    // Each bad byte becomes one replacement character, so the line still parses as JSON.
    EXPECT_EQ(lines[0]["vessel"]["name"], "Caf\xef\xbf\xbd\xef\xbf\xbd");
}


// A line a module writes about a vessel says where that vessel is and how it moves: where a
// fighter went down, and how fast, without the state of the whole sky.
TEST_F(EventLogTest, ALogLineSaysWhereItsVesselIsAndHowItMoves) {
    OBJHANDLE probe = Create("Probe", "Probe", StatusAt(1500));
    host::VesselRecord& rec = *host.vessels.Find(probe);
    // The velocity is given as east, up and north at the vessel's place and turned into the global
    // frame; the log must turn it back.
    rec.body.state.vel = host::physics::HorizonToGlobal(rec.body.state.pos) * glm::dvec3(-30, 5, 120);
    oapiWriteLog("destroyed", probe);
    const json line = Lines().back();
    ASSERT_EQ(line["text"], "destroyed");
    const json& at = line["at"];
    EXPECT_NEAR(at["alt"].get<double>(), host::physics::Altitude(rec.body.state.pos), 1e-6);
    const host::physics::EquPos where = host::physics::ToEquPos(rec.body.state.pos);
    // The physics works in radians, the log in degrees.
    EXPECT_NEAR(at["lat"].get<double>(), where.lat * 180 / M_PI, 1e-9);
    EXPECT_NEAR(at["lng"].get<double>(), where.lng * 180 / M_PI, 1e-9);
    EXPECT_NEAR(at["east"].get<double>(), -30, 1e-9);
    EXPECT_NEAR(at["up"].get<double>(), 5, 1e-9);
    EXPECT_NEAR(at["north"].get<double>(), 120, 1e-9);
    oapiWriteLog("a line about nobody", nullptr);
    // A line about no vessel carries no at object at all.
    EXPECT_FALSE(Lines().back().contains("at"));
}

}  // namespace

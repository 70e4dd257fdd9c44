/*
 * Runs the real game modules in a fresh host and records everything the host reports while a test
 * runs. SetUp subscribes to the host's events, appending each one to `events` in the order it
 * arrives, and turns any host error report into a test failure. The helpers create, place, fire
 * and wreck vessels. Where an action must look as if it came from inside a vessel's step, they set
 * host.inCallbackOf around the call and clear it afterwards. Seen, Created, Deletion and Story
 * only read back the recorded events.
 */
#include "GameFixture.h"

#include <algorithm>

#include <fmt/core.h>

#include "GameShip.h"
#include "scenario/Scenario.h"

void GameTest::SetUp() {
    HostTest::SetUp();
    host.events.Subscribe([this](const host::Event& e) { events.push_back(e); });
    // A game runs without a word from the host: every mesh found, every number sound.
    host.reportError = [](const std::string& message) { ADD_FAILURE() << "host: " << message; };
}

void GameTest::TearDown() {
    // Cleared before the base reset, so nothing the host reports while tearing down is charged to
    // this test.
    host.reportError = nullptr;
    HostTest::TearDown();
}

void GameTest::Load(const std::string& fileName) {
    const host::scenario::LoadReport report =
        host::scenario::LoadScenario(host, std::string(CORVEX_GAME_TEST_DATA) + "/" + fileName);
    // Each warning is a separate failure, but the test carries on with whatever did load.
    for (const std::string& warning : report.warnings) ADD_FAILURE() << warning;
}

void GameTest::LoadText(const std::string& text, const std::string& fileName) {
    const host::scenario::LoadReport report = host::scenario::LoadScenarioText(host, text, fileName);
    for (const std::string& warning : report.warnings) ADD_FAILURE() << warning;
}

OBJHANDLE GameTest::AddFighter(const std::string& name, int team, double altitude, double north) {
    // StatusAt's default speed of 0 creates the fighter at rest; the team is set only after
    // creation has returned.
    const OBJHANDLE h = Create(name, "Corvex", StatusAt(altitude, north));
    Fighter(h).team = team;
    return h;
}

void GameTest::PlaceAt(OBJHANDLE h, OBJHANDLE from, const glm::dvec3& offset) {
    // The velocity is copied as well as the position, so the two vessels stay together rather than
    // drifting apart on the next step.
    Record(h).body.state.pos = Record(from).body.state.pos + offset;
    Record(h).body.state.vel = Record(from).body.state.vel;
}

OBJHANDLE GameTest::FireFrom(OBJHANDLE shooter) {
    // While inCallbackOf is the shooter, the host treats the creation as happening inside the
    // shooter's step; it is reset so later calls are not attributed to the shooter.
    host.inCallbackOf = shooter;
    const OBJHANDLE shell = Create("bullet", "Pellix", StatusAt(1000, 50));
    host.inCallbackOf = nullptr;
    return shell;
}

void GameTest::WreckDuring(OBJHANDLE victim, OBJHANDLE during) {
    // A null `during` falls back to the victim, so the wreck counts as happening in the victim's
    // own step.
    host.inCallbackOf = during ? during : victim;
    Hit(victim);
    host.inCallbackOf = nullptr;
}

// Takes whole steps, so the clock can end up to one step past t; if it already reads t or later,
// no step is taken.
void GameTest::StepTo(double t) {
    while (host.clock.Now() < t) host.Step();
}

OBJHANDLE GameTest::Named(const std::string& name) {
    const OBJHANDLE h = oapiGetVesselByName(name.c_str());
    // EXPECT rather than ASSERT, so the test continues and the caller receives null.
    EXPECT_NE(h, nullptr) << "no vessel named " << name;
    return h;
}

VESSEL* GameTest::Interface(OBJHANDLE h) {
    VESSEL* v = oapiGetVesselInterface(h);
    // Throws rather than returning null, so Fighter, Shell and Hit can dereference the result
    // directly.
    if (!v) throw std::runtime_error("the vessel is gone");
    return v;
}

// Casting through VESSEL2 to GAMESHIP makes the virtual Destroy run the owning class's override.
void GameTest::Hit(OBJHANDLE h) { static_cast<GAMESHIP*>(static_cast<VESSEL2*>(Interface(h)))->Destroy(); }

std::vector<host::Event> GameTest::Seen(host::Event::Kind kind) const {
    std::vector<host::Event> found;
    for (const host::Event& e : events)
        if (e.kind == kind) found.push_back(e);
    return found;
}

std::vector<host::Event> GameTest::Created(const std::string& name) const {
    std::vector<host::Event> found;
    // Builds on Seen's filtered copy, keeping creation order.
    for (const host::Event& e : Seen(host::Event::Kind::VesselCreated))
        if (e.name == name) found.push_back(e);
    return found;
}

const host::Event* GameTest::Deletion(OBJHANDLE h) const {
    for (const host::Event& e : events)
        if (e.kind == host::Event::Kind::VesselDeleted && e.vessel == h) return &e;
    return nullptr;
}

std::vector<std::string> GameTest::Story(const std::function<bool(const host::Event&)>& keep) const {
    using Kind = host::Event::Kind;
    std::vector<std::string> story;
    for (const host::Event& e : events) {
        if (!keep(e)) continue;
        // Every kind is handled; the kinds that produce no line fall through to a break.
        switch (e.kind) {
            case Kind::VesselCreated: story.push_back("created " + e.name); break;
            case Kind::VesselDeleted: story.push_back("deleted " + e.name); break;
            case Kind::AnnotationText: story.push_back("text " + e.name); break;
            case Kind::FocusChanged: story.push_back("focus " + e.name); break;
            case Kind::CameraChanged:
                story.push_back(
                    fmt::format("camera {} {} {}", e.name, e.value == 0 ? "cockpit" : "external", e.distance));
                break;
            case Kind::KeyDelivered:
                story.push_back(fmt::format("key {} {} to {}", e.value, e.down ? "down" : "up", e.name));
                break;
            // The stories these tests tell are of vessels, text, view and keys; the modules' own log
            // lines tell another.
            case Kind::MeshesCleared:
            case Kind::Message:
            case Kind::GameOver:
            case Kind::Log: break;
            case Kind::FlightCommanded:
                story.push_back(fmt::format("control {} {} to {}", e.value, e.level, e.name));
                break;
        }
    }
    return story;
}

Separation SeparationOf(const glm::dvec3& from, const glm::dvec3& to) {
    // Treats `from` as a position measured from the global origin, so its direction is the local
    // vertical; the horizontal part is the offset with its vertical component removed. For
    // example, from=(0,0,R) and to=from+(3,0,4) give up=(0,0,1) and a horizontal distance of 3.
    const glm::dvec3 up = glm::normalize(from);
    const glm::dvec3 d = to - from;
    // The altitude is that of `to` alone, not a height relative to `from`.
    return {glm::length(d - glm::dot(d, up) * up), host::physics::Altitude(to)};
}

void ExpectSpawnedNear(OBJHANDLE spawned, const glm::dvec3& spawnerPos, double spawnerAltitude) {
    const host::VesselRecord& rec = Record(spawned);
    const Separation s = SeparationOf(spawnerPos, rec.body.state.pos);
    // The band is flat in the spawner's horizon frame; the ground curves away by under 0.3 m.
    EXPECT_GE(s.horizontal, 800 - 0.5);
    EXPECT_LE(s.horizontal, 1600 + 0.5);
    // The floor applies when the spawner is low: a spawner at 700 m gives max(250, 100), so the
    // lower bound is 250 m; the 0.5 m allows for one step of flight.
    EXPECT_GE(s.altitude, std::max(250.0, spawnerAltitude - 600) - 0.5);
    EXPECT_LE(s.altitude, spawnerAltitude + 600 + 0.5);
    EXPECT_LT(glm::length(rec.body.state.vel), 0.5) << "at rest in the air around the spawner";
    EXPECT_FALSE(rec.body.state.landed);
    // A tolerance of 1 allows for fuel burned during the step after creation, with the main engine
    // at full.
    EXPECT_NEAR(rec.body.def.tanks[0].mass, rec.body.def.tanks[0].capacity, 1) << "a full tank";
    EXPECT_EQ(rec.body.def.thrusters[0].level, 1) << "main engine at full thrust";
    EXPECT_EQ(rec.body.def.thrusters[1].level, 0) << "hover engine off";
}

/*
 * Sets up a fixture on top of HostTest for combat scenarios: it loads them into the host, steps
 * the clock and answers questions about what happened. A subscription made in SetUp copies every
 * host event into events in the order it came. Seen, Created, Deletion and Story all read that
 * list, so they see only what has happened up to the current step. Host errors and scenario
 * warnings become test failures. SeparationOf measures one position against another in the horizon
 * of the first.
 */
#include "Battle.h"

#include <fmt/core.h>

#include "scenario/Scenario.h"

void Battle::SetUp() {
    HostTest::SetUp();
    // Subscribing right after HostTest::SetUp lets events hold everything from the first load on.
    // A test may clear it to keep only what follows.
    host.events.Subscribe([this](const host::Event& e) { events.push_back(e); });
    // A battle runs without a word from the host: every mesh found, every number sound.
    host.reportError = [](const std::string& message) { ADD_FAILURE() << "host: " << message; };
}

void Battle::TearDown() {
    // Removed before the base teardown, so nothing reported while the host is taken down counts as
    // a failure.
    host.reportError = nullptr;
    HostTest::TearDown();
}

// The name is relative to the combat data folder. Each warning fails the test, but the load goes
// on.
void Battle::Load(const std::string& fileName) {
    const host::scenario::LoadReport report =
        host::scenario::LoadScenario(host, std::string(CORVEX_COMBAT_DATA) + "/" + fileName);
    for (const std::string& warning : report.warnings) ADD_FAILURE() << warning;
}

void Battle::LoadText(const std::string& text, const std::string& fileName) {
    const host::scenario::LoadReport report = host::scenario::LoadScenarioText(host, text, fileName);
    for (const std::string& warning : report.warnings) ADD_FAILURE() << warning;
}

// Stops at the first step boundary at or after t; for a t at or before now it takes no step.
void Battle::StepTo(double t) {
    while (host.clock.Now() < t) host.Step();
}

OBJHANDLE Battle::Named(const std::string& name) {
    const OBJHANDLE h = oapiGetVesselByName(name.c_str());
    // EXPECT rather than ASSERT: a missing name records a failure and hands the caller a null
    // handle.
    EXPECT_NE(h, nullptr) << "no vessel named " << name;
    return h;
}

VESSEL* Battle::Interface(OBJHANDLE h) {
    VESSEL* v = oapiGetVesselInterface(h);
    if (!v) throw std::runtime_error("the vessel is gone");
    return v;
}

std::vector<host::Event> Battle::Seen(host::Event::Kind kind) const {
    std::vector<host::Event> found;
    for (const host::Event& e : events)
        if (e.kind == kind) found.push_back(e);
    return found;
}

std::vector<host::Event> Battle::Created(const std::string& name) const {
    std::vector<host::Event> found;
    for (const host::Event& e : Seen(host::Event::Kind::VesselCreated))
        if (e.name == name) found.push_back(e);
    return found;
}

const host::Event* Battle::Deletion(OBJHANDLE h) const {
    for (const host::Event& e : events)
        if (e.kind == host::Event::Kind::VesselDeleted && e.vessel == h) return &e;
    return nullptr;
}

// One line per kept event, in the order received. Camera value 0 reads as cockpit and any other
// value as external; MeshesCleared, Message, GameOver and Log add no line.
std::vector<std::string> Battle::Story(const std::function<bool(const host::Event&)>& keep) const {
    using Kind = host::Event::Kind;
    std::vector<std::string> story;
    for (const host::Event& e : events) {
        if (!keep(e)) continue;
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

// up is the unit vector from the origin through from. horizontal is the length of d with its part
// along up removed, and altitude is that of to alone, not a difference. With from = (0,0,R) and to
// = (3,0,R+4), d = (3,0,4) and horizontal = 3.
Separation SeparationOf(const glm::dvec3& from, const glm::dvec3& to) {
    const glm::dvec3 up = glm::normalize(from);
    const glm::dvec3 d = to - from;
    return {glm::length(d - glm::dot(d, up) * up), host::physics::Altitude(to)};
}

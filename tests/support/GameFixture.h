// A host running the real game modules, with what it observed on the way: for battles loaded from
// scenario files as for fighters and shells placed by hand.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Corvex.h"
#include "HostFixture.h"
#include "Pellix.h"

class GameTest : public HostTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Loads a scenario from the game tests' data; a load that fails, or warns, fails the test.
    void Load(const std::string& fileName);
    void LoadText(const std::string& text, const std::string& fileName);

    // A fighter of the team at `north` metres along the ground, level, heading north.
    OBJHANDLE AddFighter(const std::string& name, int team, double altitude = 1000, double north = 0);
    // Moves a vessel to `offset` from another, in the global frame, at rest.
    static void PlaceAt(OBJHANDLE h, OBJHANDLE from, const glm::dvec3& offset);

    // Queues a key for the focus vessel, due at simulation time t.
    void Press(double t, DWORD key) { host.keyboard.Push({t, key, true}); }
    void Release(double t, DWORD key) { host.keyboard.Push({t, key, false}); }

    // Steps until the clock reads at least t.
    void StepTo(double t);
    // Steps until done() holds, for at most `seconds` of simulation time; false if it never did.
    template <class Done>
    bool StepUntil(Done done, double seconds) {
        const double end = host.clock.Now() + seconds;
        while (!done()) {
            if (host.clock.Now() >= end) return false;
            host.Step();
        }
        return true;
    }

    // The first live vessel of that name; null (and a failed test) if there is none.
    static OBJHANDLE Named(const std::string& name);
    // What is behind a live vessel; throws, failing the test, if the vessel is gone.
    static VESSEL* Interface(OBJHANDLE h);
    static Corvex& Fighter(OBJHANDLE h) { return *static_cast<Corvex*>(Interface(h)); }
    static Pellix& Shell(OBJHANDLE h) { return *static_cast<Pellix*>(Interface(h)); }
    static double Altitude(OBJHANDLE h) { return host::physics::Altitude(Record(h).body.state.pos); }
    // Destroy as another module calls it: through the shared base, running the owner's override.
    static void Hit(OBJHANDLE h);
    // A shell that `shooter` fired, as its step creates one.
    OBJHANDLE FireFrom(OBJHANDLE shooter);
    // The victim wrecked inside another vessel's step (null: its own), as a shell's fuse does.
    void WreckDuring(OBJHANDLE victim, OBJHANDLE during);

    // What the host has observed since the test began.
    std::vector<host::Event> Seen(host::Event::Kind kind) const;
    // The vessels created so far under a name, in order.
    std::vector<host::Event> Created(const std::string& name) const;
    int CountCreated(const std::string& name) const { return static_cast<int>(Created(name).size()); }
    // When the vessel was deleted, and in whose step; null if it was not.
    const host::Event* Deletion(OBJHANDLE h) const;
    // The events kept, one short line each ("created Red*", "text FRAGS: 1", "focus PLAYER",
    // "camera Player external 2", "key 57 down to Player", "deleted Red"), in order.
    std::vector<std::string> Story(const std::function<bool(const host::Event&)>& keep) const;
    // What happened inside a vessel's callbacks.
    std::vector<std::string> StoryDuring(OBJHANDLE h) const {
        return Story([h](const host::Event& e) { return e.during == h; });
    }

    std::string FragsText() const { return host.screen.annotations.at(0).text; }
    std::string LivesText() const { return host.screen.annotations.at(1).text; }
    std::string MessageText() const { return host.screen.annotations.at(2).text; }

    std::vector<host::Event> events;
};

// Horizontal distance and altitude of a point seen from another, in the first point's horizon.
struct Separation {
    double horizontal, altitude;
};
Separation SeparationOf(const glm::dvec3& from, const glm::dvec3& to);

// Where a new fighter appeared and how it flies, seen from where its spawner was: 800 to 1600 m
// off, within 600 m of its height but not under 250 m, at rest in the air with a full tank, the
// main engine at full and the hover engine off. Checked up to a step after its creation, so give
// or take one step of flight.
void ExpectSpawnedNear(OBJHANDLE spawned, const glm::dvec3& spawnerPos, double spawnerAltitude);

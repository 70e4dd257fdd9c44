/*
 * Resets the singleton host before and after each test and points it at both module directories.
 * Free helpers build level-flight status records, create vessels, look up the host's records and
 * drive a replay step by step.
 */
#include "HostFixture.h"

#include "core/VesselStatus.h"
#include "io/ReplayFile.h"
#include "replay/Playback.h"

void HostTest::SetUp() {
    // The host is a singleton and keeps state between tests, so it is reset before the paths are
    // set.
    host.Reset();
    host.modules.SetSearchPath({CORVEX_MODULE_DIR, CORVEX_TEST_MODULE_DIR});
}

void HostTest::TearDown() { host.Reset(); }

VESSELSTATUS StatusAt(double altitude, double north, double speed) {
    namespace phys = host::physics;
    const double r = phys::kPlanetRadius + altitude;
    // north/r is the angle along the ground; for example, 5000 m north at r = R+2000 is a latitude
    // of 5000/r radians, at longitude 0.
    const glm::dvec3 pos = phys::FromEquPos(0, north / r, r);
    const glm::dmat3 rot = phys::RotationFromAttitude(pos, {0, 0, 0});
    VESSELSTATUS s{};
    s.rpos = host::ToVector3(pos);
    // Speed along the local +z axis, turned into the global frame by the attitude's rotation.
    s.rvel = host::ToVector3(rot * glm::dvec3(0, 0, speed));
    s.arot = host::ToVector3(phys::AnglesFromRotation(rot));
    s.fuel = 1;
    return s;
}

OBJHANDLE Create(const std::string& name, const std::string& className, const VESSELSTATUS& status) {
    OBJHANDLE h = oapiCreateVessel(name.c_str(), className.c_str(), status);
    EXPECT_NE(h, nullptr) << "could not create " << name << " of class " << className;
    return h;
}

host::VesselRecord& Record(OBJHANDLE h) {
    host::VesselRecord* rec = host::Host::Instance().vessels.Find(h);
    // Throws instead of returning null, so callers get a usable reference.
    if (!rec) throw std::runtime_error("no record for handle");
    return *rec;
}

void PlayReplay(host::Host& host, const std::string& text, const std::string& fileName) {
    const host::Replay replay = host::ParseReplay(text, fileName);
    host::LoadReplayStart(host, replay, fileName);
    host::ReplayFeed feed(replay, fileName);
    // Finished is checked before each step, so a replay already finished at its start runs no
    // step; BeforeStep feeds the recorded input in just before each step.
    while (!feed.Finished(host)) {
        feed.BeforeStep(host);
        host.Step();
    }
}

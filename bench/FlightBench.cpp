// How hard the player's fighter rolls and turns through the window's fly-by-wire (mouse aim and
// keys), beside a skill-3 autopilot in the same airframe: each turns from flying away to face a
// fighter 2.5 km behind it. Prints the best roll rate, the mean turn rate over the 180-degree turn,
// the most load and the height lost or won.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "core/Host.h"
#include "physics/Frames.h"
#include "hud/FlightReadings.h"
#include "scenario/Scenario.h"
#include "window/input/FlightControls.h"
#include "window/input/FlyByWire.h"

namespace {

constexpr double kDeg = M_PI / 180;
constexpr double kMostSeconds = 40;

enum class Pilot { Skilled, MouseAim, Keys };

std::string Scenario(Pilot pilot) {
    const std::string who = pilot == Pilot::Skilled ? "  TEAM 1\n  SKILL 3\n  AIMODE 1\n" : "  TEAM 0\n";
    return "FOCUS P\n"
           "VESSEL T:Corvex\n  LATITUDE 46.5\n  LONGITUDE 7.5\n  ALTITUDE 3000\n  HEADING 180\n  AIRSPEED 200\n"
           "  THROTTLE 1\n  TEAM 2\nEND\n"
           "VESSEL P:Corvex\n  RELATIVE T 0 0 -2500\n  HEADING 0\n  AIRSPEED 200\n  THROTTLE 1\n" + who + "END\n";
}

struct Result {
    double rollRate = 0;  // rad/s, the best
    double turnTime = 0;  // s to turn the flight path through 180 degrees; 0 if it never did
    double mostG = 0;
    double heightChange = 0;  // m over the turn
};

// The flight path's heading, rad.
double PathHeading(const host::VesselRecord& rec) {
    const glm::dmat3 horizon = host::physics::HorizonToGlobal(rec.body.state.pos);
    const glm::dvec3 v = glm::transpose(horizon) * rec.body.state.vel;
    return std::atan2(v.x, v.z);
}

Result Fly(Pilot pilot) {
    host::Host& host = host::Host::Instance();
    host.Reset();
    host.modules.SetSearchPath({CORVEX_MODULE_DIR});
    host::scenario::LoadScenarioText(host, Scenario(pilot), "turn.scn");
    const OBJHANDLE own = host.view.focus;
    const host::VesselRecord* target = host.vessels.FindByName("T");
    host::FlightControls controls;
    controls.assist = false;
    controls.mouseAim = pilot == Pilot::MouseAim;
    Result result;
    double turned = 0, last = PathHeading(*host.vessels.Find(own));
    const double startHeight = host::ReadFlight(*host.vessels.Find(own)).altitude;
    while (host.clock.Now() < kMostSeconds) {
        const host::VesselRecord& rec = *host.vessels.Find(own);
        const host::FlightReadings r = host::ReadFlight(rec);
        if (pilot == Pilot::MouseAim) controls.aim = glm::normalize(target->body.state.pos - rec.body.state.pos);
        if (pilot == Pilot::Keys) {
            // Roll to 80 degrees of bank, then hold the pull and the bank there.
            controls.Press(host::WindowControl::BankRight, r.bank > -80 * kDeg);
            controls.Press(host::WindowControl::BankLeft, r.bank < -90 * kDeg);
            controls.Press(host::WindowControl::PitchUp, r.bank < -60 * kDeg);
        }
        if (pilot != Pilot::Skilled) host::ApplyFlightControls(host, controls, host.clock.step);
        host.Step();
        const host::VesselRecord& after = *host.vessels.Find(own);
        result.rollRate = std::max(result.rollRate, std::abs(host::SenseFlight(after).rollRate));
        result.mostG = std::max(result.mostG, host::ReadFlight(after).loadFactor);
        const double heading = PathHeading(after);
        turned += std::remainder(heading - last, 2 * M_PI);
        last = heading;
        if (std::abs(turned) >= M_PI) {
            result.turnTime = host.clock.Now();
            result.heightChange = host::ReadFlight(after).altitude - startHeight;
            break;
        }
    }
    return result;
}

}  // namespace

int main() {
    const struct {
        Pilot pilot;
        const char* name;
    } pilots[] = {{Pilot::Skilled, "skill-3 autopilot"}, {Pilot::MouseAim, "player, mouse aim"}, {Pilot::Keys, "player, keys"}};
    std::printf("%-20s %12s %14s %12s %8s %10s\n", "pilot", "roll deg/s", "180 deg turn", "turn deg/s", "most g", "height m");
    for (const auto& p : pilots) {
        const Result r = Fly(p.pilot);
        std::printf("%-20s %12.1f %12.1f s %12.1f %8.1f %+10.0f\n", p.name, r.rollRate / kDeg, r.turnTime,
                    r.turnTime > 0 ? 180 / r.turnTime : 0.0, r.mostG, r.heightChange);
    }
}

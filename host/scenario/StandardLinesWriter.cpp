// The host's exact lines of a vessel, and a comment that says the same for people.
#include <cmath>
#include <cstdio>
#include <numbers>

#include "Numbers.h"
#include "ScenarioFile.h"
#include "StandardLines.h"
#include "core/Host.h"
#include "physics/Frames.h"

namespace host::scenario {

namespace {

// Writes one indented line, the key then each value through FormatNumber.
void Numbers(std::string& out, const char* key, const std::vector<double>& values) {
    out += "  ";
    out += key;
    for (double v : values) out += " " + FormatNumber(v);
    out += '\n';
}

// Rounding noise would print as "-0.0".
double Tidy(double value, double shownStep) { return std::abs(value) < shownStep / 2 ? 0.0 : value; }

// A people-readable "#" line giving the state as latitude, longitude, altitude, attitude and
// speed; airspeed here is the length of the velocity.
std::string Summary(const RigidState& s) {
    constexpr double deg = 180.0 / std::numbers::pi;
    const physics::EquPos e = physics::ToEquPos(s.pos);
    const physics::Attitude a = physics::AttitudeOf(s.pos, s.rot);
    // snprintf cuts off any text longer than the buffer rather than overrunning it.
    char text[256];
    std::snprintf(text, sizeof text,
                  "  # latitude %.5f, longitude %.5f, altitude %.1f m, heading %.1f, pitch %.1f, bank %.1f, "
                  "airspeed %.1f m/s\n",
                  Tidy(e.lat * deg, 1e-5), Tidy(e.lng * deg, 1e-5), Tidy(physics::Altitude(s.pos), 0.1),
                  Tidy(a.heading * deg, 0.1), Tidy(a.pitch * deg, 0.1), Tidy(a.bank * deg, 0.1),
                  glm::length(s.vel));
    return text;
}

}  // namespace

// The summary comes first, then the exact lines ReadStandardLine reads back.
std::string StandardLinesOf(const VesselRecord& rec) {
    const RigidState& s = rec.body.state;
    std::string out = Summary(s);
    Numbers(out, "POS", {s.pos.x, s.pos.y, s.pos.z});
    Numbers(out, "VEL", {s.vel.x, s.vel.y, s.vel.z});
    // Row by row, vessel frame to global.
    Numbers(out, "ROT", {s.rot[0][0], s.rot[1][0], s.rot[2][0], s.rot[0][1], s.rot[1][1], s.rot[2][1], s.rot[0][2],
                         s.rot[1][2], s.rot[2][2]});
    Numbers(out, "AVEL", {s.angVel.x, s.angVel.y, s.angVel.z});
    // The status is always written explicitly, so a loaded vessel does not depend on the flying
    // default.
    out += s.landed ? "  LANDED\n" : "  FLYING\n";
    // TANKS and THRUSTERS are left out when the class has none, matching the zero count
    // ReadStandardLine would expect.
    if (!rec.body.def.tanks.empty()) {
        std::vector<double> masses;
        for (const Tank& tank : rec.body.def.tanks) masses.push_back(tank.mass);
        Numbers(out, "TANKS", masses);
    }
    if (!rec.body.def.thrusters.empty()) {
        std::vector<double> levels;
        for (const Thruster& thruster : rec.body.def.thrusters) levels.push_back(thruster.level);
        Numbers(out, "THRUSTERS", levels);
    }
    return out;
}

}  // namespace host::scenario

/*
 * Turns a vessel record's definition into plain text, one labelled line per value, so tests can
 * compare whole definitions as strings. DescribeDefinition writes the class name and has Body
 * append the physics definition. It then adds thruster groups, exhausts, each particle stream
 * through Stream, meshes and the remaining fields, in a fixed order. Indices go through Thruster,
 * so every list reads from 1 and a negative index reads "none". Enumerated spec fields are printed
 * as names from the small tables, indexed by their value.
 */
#include "DefinitionDump.h"

#include <fmt/format.h>

namespace {

// Thruster group names in THGROUP_TYPE order.
constexpr const char* kGroupNames[THGROUP_COUNT] = {
    "main",        "retro",      "hover",     "pitch up", "pitch down", "yaw left", "yaw right",
    "bank left",   "bank right", "right",     "left",     "up",         "down",     "forward",
    "back",
};
// Indexed by the spec's lighting type; the order follows its values.
constexpr const char* kLighting[] = {"emissive", "diffuse"};
// Indexed by the spec's level map value, in the same order as its values.
constexpr const char* kLevelMaps[] = {"flat", "linear", "sqrt", "plinear", "psqrt"};
constexpr const char* kAtmosphereMaps[] = {"flat", "plinear", "plog"};

// fmt's default form for a double is the shortest text that reads back to the same value, so a
// change in the last bit shows up in the dump.
std::string Vec(const glm::dvec3& v) { return fmt::format("({}, {}, {})", v.x, v.y, v.z); }

// Thrusters, tanks and everything else are numbered from 1, as a reader counts them.
std::string Thruster(int index) { return index < 0 ? "none" : fmt::format("{}", index + 1); }

void Body(std::string& out, const host::physics::BodyDefinition& b) {
    fmt::format_to(std::back_inserter(out), "size {}\nempty mass {}\npmi {}\n", b.size, b.emptyMass, Vec(b.pmi));
    fmt::format_to(std::back_inserter(out), "drag coefficients z+ {} z- {} x {} y {}\n", b.cwZPos, b.cwZNeg, b.cwX, b.cwY);
    fmt::format_to(std::back_inserter(out), "wing aspect {}\nwing effectiveness {}\n", b.wingAspect, b.wingEffectiveness);
    fmt::format_to(std::back_inserter(out), "cross sections {}\nrotation drag {}\n", Vec(b.crossSections), Vec(b.rotDrag));
    fmt::format_to(std::back_inserter(out), "pitch moment scale {}\nbank moment scale {}\n", b.pitchMomentScale,
                   b.bankMomentScale);
    // The three touchdown points are numbered 1 to 3.
    for (int i = 0; i < 3; ++i) fmt::format_to(std::back_inserter(out), "touchdown point {} {}\n", i + 1, Vec(b.touchdown[i]));
    fmt::format_to(std::back_inserter(out), "friction along {} across {}\n", b.frictionLng, b.frictionLat);
    // An empty lift function gets one line instead. Otherwise it is sampled every 5 degrees from
    // -180 to 180 inclusive, 73 lines, each angle turned into radians before the call.
    if (b.liftCoeff) {
        for (int degrees = -180; degrees <= 180; degrees += 5)
            fmt::format_to(std::back_inserter(out), "lift coefficient at {} deg {}\n", degrees,
                           b.liftCoeff(glm::radians(static_cast<double>(degrees))));
    } else {
        out += "lift coefficient none\n";
    }
    // Tanks are numbered from 1 like thrusters, so "tank 2" on a thruster line is the second tank
    // line here.
    for (std::size_t i = 0; i < b.tanks.size(); ++i)
        fmt::format_to(std::back_inserter(out), "tank {}: capacity {} mass {} efficiency {}\n", i + 1,
                       b.tanks[i].capacity, b.tanks[i].mass, b.tanks[i].efficiency);
    for (std::size_t i = 0; i < b.thrusters.size(); ++i) {
        const host::Thruster& t = b.thrusters[i];
        fmt::format_to(std::back_inserter(out),
                       "thruster {}: pos {} dir {} max thrust {} tank {} isp {} isp ref {} p ref {} level {}\n", i + 1,
                       Vec(t.pos), Vec(t.dir), t.maxThrust, Thruster(t.tank), t.isp, t.ispRef, t.pRef, t.level);
    }
}

void Stream(std::string& out, std::size_t i, const host::ParticleStream& s) {
    const PARTICLESTREAMSPEC& p = s.spec;
    std::string level = "none";
    // A thruster index wins over the vessel's own level: thruster 0 prints "thruster 1". Only when
    // neither is set is the level "none".
    if (s.thruster >= 0)
        level = "thruster " + Thruster(s.thruster);
    else if (s.level)
        level = fmt::format("the vessel's own (now {})", *s.level);
    fmt::format_to(std::back_inserter(out), "stream {}: pos {} dir {} level {}\n", i + 1, Vec(s.pos), Vec(s.dir), level);
    fmt::format_to(std::back_inserter(out),
                   "  flags {} size {} rate {} v0 {} spread {} lifetime {} growth {} slowdown {}\n", p.flags, p.srcsize,
                   p.srcrate, p.v0, p.srcspread, p.lifetime, p.growthrate, p.atmslowdown);
    // Only whether a texture is set is shown, never which one.
    fmt::format_to(std::back_inserter(out), "  lighting {} level map {} {} to {} atmosphere map {} {} to {} texture {}\n",
                   kLighting[p.ltype], kLevelMaps[p.levelmap], p.lmin, p.lmax, kAtmosphereMaps[p.atmsmap], p.amin,
                   p.amax, p.tex ? "own" : "default");
}

}  // namespace

std::string DescribeDefinition(const host::VesselRecord& rec) {
    const host::Definition& d = rec.def;
    std::string out = "class " + rec.className + "\n";
    Body(out, rec.body.def);
    // Every group gets a line, even an empty one ("group main:" with nothing after it).
    for (int type = 0; type < THGROUP_COUNT; ++type) {
        out += fmt::format("group {}:", kGroupNames[type]);
        // Group members are thruster indices, numbered from 1 as in the thruster lines.
        for (int t : d.groups[type]) out += " " + Thruster(t);
        out += "\n";
    }
    for (std::size_t i = 0; i < d.exhausts.size(); ++i) {
        const host::Exhaust& e = d.exhausts[i];
        fmt::format_to(std::back_inserter(out), "exhaust {}: thruster {} length {} width {} pos {} dir {} texture {}\n",
                       i + 1, Thruster(e.thruster), e.length, e.width, Vec(e.pos), Vec(e.dir),
                       e.texture ? "own" : "default");
    }
    // Streams are numbered from 1 in the order the definition holds them.
    for (std::size_t i = 0; i < d.streams.size(); ++i) Stream(out, i, d.streams[i]);
    for (const host::MeshRef& m : d.meshes) fmt::format_to(std::back_inserter(out), "mesh {} at {}\n", m.name, Vec(m.offset));
    fmt::format_to(std::back_inserter(out), "trim scale {}\ncamera offset {}\n", d.trimScale, Vec(d.cameraOffset));
    fmt::format_to(std::back_inserter(out), "dock pos {} dir {} rot {}\n", Vec(d.dockPos), Vec(d.dockDir), Vec(d.dockRot));
    // The focus flag is printed as yes or no.
    fmt::format_to(std::back_inserter(out), "centre of gravity elevation {}\nfocus {}\n", d.cogElev,
                   d.focusEnabled ? "yes" : "no");
    return out;
}

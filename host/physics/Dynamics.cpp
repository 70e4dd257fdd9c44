/*
 * Steps bodies one at a time. The air is sampled and the thrusters burned once, at the step's
 * start. A landed body the ground still holds is left as it is. Any other body is integrated with
 * RK4 under gravity, thrust and air, its spin is damped, and where it touches the ground the
 * ground's impulses re-step it from the start. It is then lifted out of the ground and may be put
 * at rest. A non-finite result puts back the state from before the step, with both velocities
 * zeroed.
 */
#include "Dynamics.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "Aerodynamics.h"
#include "Atmosphere.h"
#include "Frames.h"
#include "Gravity.h"
#include "GroundContact.h"
#include "Integrator.h"
#include "Thrust.h"

namespace host::physics {

namespace {

bool Finite(const glm::dvec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

bool Finite(const RigidState& s) {
    return Finite(s.pos) && Finite(s.vel) && Finite(s.angVel) && Finite(s.rot[0]) && Finite(s.rot[1]) &&
           Finite(s.rot[2]);
}

}  // namespace

bool Advance(Body& body, double dt) {
    RigidState& s = body.state;
    BodyDefinition& def = body.def;
    const RigidState before = s;
    const double massBefore = TotalMass(def);
    // The air of the step's start serves the whole step: it changes little in 1/128 s.
    const Air air = AtmosphereAt(Altitude(s.pos));
    const Load thrust = BurnThrusters(def, air.pressure, dt);
    // The mean of the masses before and after the burn serves the whole step: 1000 kg before and
    // 990 kg after gives 995 kg, and the principal moments scale with it.
    const double mass = 0.5 * (massBefore + TotalMass(def));
    const glm::dvec3 inertia = def.pmi * mass;

    if (s.landed) {
        const glm::dvec3 force = GravityAt(s.pos) * mass + s.rot * thrust.force;
        if (HeldByGround(def, s.pos, s.rot, force)) {
            body.groundContact = true;
            // A body the ground holds skips integration entirely: its state stays as it was, and
            // it never counts as a fault.
            return false;
        }
        s.landed = false;
    }

    const ContactSet contacts = FindContacts(def, s.pos, s.rot);
    auto accelerate = [&](const BodyState& b) {
        const glm::dmat3 rot = glm::mat3_cast(b.orient);
        const Load aero = AeroLoad(def, glm::transpose(rot) * b.vel, air.density, inertia);
        Acceleration a;
        a.linear = GravityAt(b.pos) + rot * (thrust.force + aero.force) / mass;
        // Euler's equations in the body frame: the torque less the gyroscopic term, divided axis
        // by axis by the principal moments.
        a.angular = (thrust.torque + aero.torque - glm::cross(b.angVel, inertia * b.angVel)) / inertia;
        return a;
    };
    const BodyState start{s.pos, s.vel, glm::quat_cast(s.rot), s.angVel};
    BodyState next = StepRK4(start, dt, accelerate);
    // The decay factor exp(-rate dt) lies between 0 and 1, so damping can slow a spin but never
    // reverse it. It uses the start-of-step speed and spin.
    next.angVel *= glm::exp(-RotationDampingRates(def, glm::length(s.vel), s.angVel, air.density, inertia) * dt);

    if (contacts.count > 0) {
        // The ground's impulses act from the step's start: a vessel at rest on it stays put.
        ResolveContacts(def, contacts, mass, inertia, s.rot, next);
        // The RK4 position and orientation are thrown away. The body moves from the step's start
        // with the velocities that the impulses left.
        next.pos = s.pos + next.vel * dt;
        const double turn = glm::length(next.angVel) * dt;
        // angVel is in the body frame, so the turn of |w| dt about w multiplies the start
        // orientation on the right.
        next.orient = turn > 0 ? start.orient * glm::angleAxis(turn, next.angVel / glm::length(next.angVel))
                               : start.orient;
    }
    s.pos = next.pos;
    s.vel = next.vel;
    s.rot = glm::mat3_cast(glm::normalize(next.orient));
    s.angVel = next.angVel;
    PushOutOfGround(def, s.pos, s.rot);
    body.groundContact = TouchesGround(def, s.pos, s.rot);
    if (body.groundContact) {
        const glm::dvec3 force = GravityAt(s.pos) * mass + s.rot * thrust.force;
        if (CanRest(def, s.pos, s.rot, s.vel, s.rot * s.angVel, force)) {
            s.landed = true;
            s.vel = glm::dvec3(0);
            s.angVel = glm::dvec3(0);
        }
    }

    // A fault puts back the pre-step state. Only its first occurrence returns true, so each body
    // is reported at most once.
    if (Finite(s)) return false;
    s = before;
    s.vel = s.angVel = glm::dvec3(0);
    const bool first = !body.motionFaulted;
    body.motionFaulted = true;
    return first;
}

void Advance(std::span<Body* const> bodies, double dt, const FaultReport& onFirstFault) {
    for (std::size_t i = 0; i < bodies.size(); ++i)
        if (Advance(*bodies[i], dt) && onFirstFault) onFirstFault(i);
}

}  // namespace host::physics

/*
 * Turns a body's air velocity in its own axes into a force and a torque. It adds drag per axis
 * from the drag coefficients and cross sections, lift from the module's curve with its induced
 * drag, and a flow-driven torque scaled by inertia. Rotation damping rates grow with air density,
 * size and spin.
 */
#include "Aerodynamics.h"

#include <cmath>


namespace host::physics {

// Measured in the y-z plane, with x left out: flow along +z with no y gives 0.
double AngleOfAttack(const glm::dvec3& airVel) { return std::atan2(-airVel.y, airVel.z); }

Load AeroLoad(const BodyDefinition& def, const glm::dvec3& airVel, double density, const glm::dvec3& inertia) {
    Load load;
    const double speed2 = glm::dot(airVel, airVel);
    // No air or no motion gives a zero load, and keeps speed nonzero for the divisions below.
    if (density <= 0 || speed2 == 0) return load;
    const double speed = std::sqrt(speed2);
    const double halfRho = 0.5 * density;
    // The z coefficient is chosen by the sign of the flow along z.
    const double cwZ = airVel.z >= 0 ? def.cwZPos : def.cwZNeg;
    const glm::dvec3 cwS(def.cwX * def.crossSections.x, def.cwY * def.crossSections.y, cwZ * def.crossSections.z);
    load.force = -halfRho * speed * cwS * airVel;

    const double planeSpeed2 = airVel.y * airVel.y + airVel.z * airVel.z;
    if (def.liftCoeff && planeSpeed2 > 0) {
        double cl = def.liftCoeff(AngleOfAttack(airVel));
        if (!std::isfinite(cl)) cl = 0;  // a module's bad curve must not poison the world
        const double planeSpeed = std::sqrt(planeSpeed2);
        const double force = halfRho * planeSpeed2 * def.crossSections.y * cl;
        // Lift acts along (0, z, -y), at right angles to the flow in that plane; dividing by
        // planeSpeed makes that direction unit length.
        load.force += force / planeSpeed * glm::dvec3(0, airVel.z, -airVel.y);
        // Induced drag coefficient CL^2 / (pi A e), with A the aspect ratio and e the efficiency.
        const double span = M_PI * def.wingAspect * def.wingEffectiveness;
        if (span > 0) load.force -= force * cl / span / planeSpeed * glm::dvec3(0, airVel.y, airVel.z);
    }

    const glm::dvec3 flow = airVel / speed;
    const double q = halfRho * speed2;
    load.torque = q * inertia *
                  glm::dvec3(-def.pitchMomentScale * flow.y, def.pitchMomentScale * flow.x, def.bankMomentScale * flow.x);
    return load;
}

glm::dvec3 RotationDampingRates(const BodyDefinition& def, double airspeed, const glm::dvec3& angVel, double density,
                                const glm::dvec3& inertia) {
    if (density <= 0) return glm::dvec3(0);
    const double size3 = def.size * def.size * def.size;
    // Per axis: airspeed plus that axis's spin times size, scaled by size cubed and divided by
    // that axis's inertia.
    return def.rotDrag * density * (airspeed + glm::abs(angVel) * def.size) * size3 / inertia;
}

}  // namespace host::physics

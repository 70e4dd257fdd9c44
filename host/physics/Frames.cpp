#include "Frames.h"

#include <algorithm>
#include <cmath>


namespace host::physics {

namespace {

glm::dmat3 FromRows(const glm::dvec3& r0, const glm::dvec3& r1, const glm::dvec3& r2) {
    return glm::transpose(glm::dmat3(r0, r1, r2));
}

double Clamp1(double x) { return std::clamp(x, -1.0, 1.0); }

}  // namespace

EquPos ToEquPos(const glm::dvec3& pos) {
    const double r = glm::length(pos);
    if (r == 0) return {0, 0, 0};
    return {std::atan2(pos.z, pos.x), std::asin(Clamp1(pos.y / r)), r};
}

glm::dvec3 FromEquPos(double lng, double lat, double radius) {
    return radius * glm::dvec3(std::cos(lat) * std::cos(lng), std::sin(lat), std::cos(lat) * std::sin(lng));
}

double Altitude(const glm::dvec3& pos) { return glm::length(pos) - kPlanetRadius; }

glm::dmat3 HorizonToGlobal(const glm::dvec3& pos) {
    const EquPos e = ToEquPos(pos);
    const double sl = std::sin(e.lng), cl = std::cos(e.lng);
    const double sb = std::sin(e.lat), cb = std::cos(e.lat);
    const glm::dvec3 east(-sl, 0, cl);
    const glm::dvec3 up(cb * cl, sb, cb * sl);
    const glm::dvec3 north(-sb * cl, cb, -sb * sl);
    return glm::dmat3(east, up, north);
}

glm::dmat3 RotationFromAngles(const glm::dvec3& arot) {
    const double sa = std::sin(arot.x), ca = std::cos(arot.x);
    const double sb = std::sin(arot.y), cb = std::cos(arot.y);
    const double sc = std::sin(arot.z), cc = std::cos(arot.z);
    return FromRows({cb * cc, cb * sc, -sb},
                    {sa * sb * cc - ca * sc, sa * sb * sc + ca * cc, sa * cb},
                    {ca * sb * cc + sa * sc, ca * sb * sc - sa * cc, ca * cb});
}

glm::dvec3 AnglesFromRotation(const glm::dmat3& rot) {
    // rot[col][row]. b from atan2 stays exact near +-90 degrees, where asin loses half the digits;
    // c from entries that do not shrink with cos b, so a and c agree even where only their
    // difference or sum is defined.
    const double a = std::atan2(rot[2][1], rot[2][2]);
    const double b = std::atan2(-rot[2][0], std::hypot(rot[0][0], rot[1][0]));
    const double sa = std::sin(a), ca = std::cos(a);
    const double c = std::atan2(sa * rot[0][2] - ca * rot[0][1], ca * rot[1][1] - sa * rot[1][2]);
    return {a, b, c};
}

Attitude AttitudeOf(const glm::dvec3& pos, const glm::dmat3& rot) {
    const glm::dmat3 local = glm::transpose(HorizonToGlobal(pos)) * rot;  // vessel -> horizon
    const glm::dvec3 right = local[0], up = local[1], nose = local[2];
    Attitude att;
    att.pitch = std::asin(Clamp1(nose.y));
    att.bank = std::atan2(right.y, up.y);
    att.heading = std::atan2(nose.x, nose.z);
    if (att.heading < 0) att.heading += 2 * M_PI;
    return att;
}

glm::dmat3 RotationFromAttitude(const glm::dvec3& pos, const Attitude& att) {
    // In the horizon frame: heading about up, then pitch about the right axis, then bank about
    // the nose.
    const double sh = std::sin(att.heading), ch = std::cos(att.heading);
    const double sp = std::sin(att.pitch), cp = std::cos(att.pitch);
    const double sb = std::sin(att.bank), cb = std::cos(att.bank);
    const glm::dvec3 nose(sh * cp, sp, ch * cp);
    const glm::dvec3 levelRight(ch, 0, -sh);
    const glm::dvec3 levelUp = glm::cross(nose, levelRight);  // z x x = y in these frames
    // Positive bank lowers the left wing: the right wing rises.
    const glm::dvec3 right = cb * levelRight + sb * levelUp;
    const glm::dvec3 up = -sb * levelRight + cb * levelUp;
    return HorizonToGlobal(pos) * glm::dmat3(right, up, nose);
}

}  // namespace host::physics

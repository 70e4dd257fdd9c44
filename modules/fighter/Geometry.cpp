#include "Geometry.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "Constants.h"

namespace {

// The gun's gravity is kGravity in single precision; its reach limit and flight times depend on it.
constexpr double kGunGravity = static_cast<float>(kGravity);
constexpr int kBallisticPasses = 99;
constexpr double kBallisticTolerance = 1;  // m
constexpr int kInterceptPasses = 101;
constexpr double kInterceptTolerance = 3;  // m

// A firing direction: its angle, cosine and sine.
struct Direction {
    double angle, c, s;
};

// Halfway between two directions, as the bisection below takes it.
Direction Midpoint(const Direction& lo, const Direction& hi) {
    const double cx = lo.c + hi.c, sx = lo.s + hi.s;
    // The two ends of the first bracket point opposite ways; their midpoint is level.
    const double norm = std::sqrt(cx * cx + sx * sx);
    return {(hi.angle + lo.angle) * 0.5, norm > 0 ? cx / norm : 1, norm > 0 ? sx / norm : 0};
}

// The midpoints of the bisection's first levels, which are the same for every shot: node 1 is the
// first, node n's lower and upper halves are nodes 2n and 2n + 1. With each, its tangent and
// squared secant, which judge a pass without a division.
struct TabledMidpoint {
    Direction direction;
    double tan, secSquared;
};
constexpr int kTabledLevels = 12;

const std::vector<TabledMidpoint>& BisectionMidpoints() {
    static const std::vector<TabledMidpoint> midpoints = [] {
        struct Bracket {
            Direction lo, hi;
        };
        std::vector<Bracket> brackets(std::size_t{1} << kTabledLevels);
        std::vector<TabledMidpoint> mid(brackets.size());
        brackets[1] = {{-PI * 0.5, 0, -1}, {PI * 0.5, 0, 1}};
        for (std::size_t n = 1; n < brackets.size(); ++n) {
            if (n > 1) {
                const Bracket& parent = brackets[n / 2];
                const Direction& split = mid[n / 2].direction;
                brackets[n] = n % 2 == 0 ? Bracket{parent.lo, split} : Bracket{split, parent.hi};
            }
            const Direction d = Midpoint(brackets[n].lo, brackets[n].hi);
            mid[n] = {d, d.s / d.c, 1 / (d.c * d.c)};
        }
        return mid;
    }();
    return midpoints;
}

// The quick form of a pass's miss differs from the exact one by a few units in the last place of
// its terms (a few of the smallest subnormals where they underflow); where it lies further than
// this from 0 and from the tolerance, both decide alike.
constexpr double kQuickMissSlack = 1e-12;
constexpr double kQuickMissFloor = 1e-300;

bool DecidesAlike(double quickMiss, double termSum) {
    const double slack = kQuickMissSlack * termSum + kQuickMissFloor;
    return std::abs(quickMiss) > slack && std::abs(std::abs(quickMiss) - kBallisticTolerance) > slack;
}

}  // namespace

double VectorLength(const VECTOR3& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }
double Dot(const VECTOR3& a, const VECTOR3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
VECTOR3 Add(const VECTOR3& a, const VECTOR3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
VECTOR3 Sub(const VECTOR3& a, const VECTOR3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
VECTOR3 Scale(const VECTOR3& v, double k) { return {v.x * k, v.y * k, v.z * k}; }

double Sign(double x) {
    if (x > 0) return 1;
    if (x < 0) return -1;
    return 0;
}

void MatMul3(const Matrix3& a, const Matrix3& b, Matrix3& out) {
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            out.m[i][j] = a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j];
}

Matrix3 EulerToMatrix(double a, double b, double c) {
    const Matrix3 rx{{{1, 0, 0}, {0, std::cos(a), std::sin(a)}, {0, -std::sin(a), std::cos(a)}}};
    const Matrix3 ry{{{std::cos(b), 0, -std::sin(b)}, {0, 1, 0}, {std::sin(b), 0, std::cos(b)}}};
    const Matrix3 rz{{{std::cos(c), std::sin(c), 0}, {-std::sin(c), std::cos(c), 0}, {0, 0, 1}}};
    Matrix3 rxy, result;
    MatMul3(rx, ry, rxy);
    MatMul3(rxy, rz, result);
    return result;
}

void InvertMatrix3(Matrix3& m) {
    Matrix3 a = m;
    Matrix3 b{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
    for (int k = 0; k < 3; ++k) {
        // Pivot on the largest entry: without it, a level fighter heading north at longitude 0
        // (orientation angle c a quarter turn) divides by a rounding error.
        int best = k;
        for (int i = k + 1; i < 3; ++i)
            if (std::abs(a.m[i][k]) > std::abs(a.m[best][k])) best = i;
        std::swap(a.m[k], a.m[best]);
        std::swap(b.m[k], b.m[best]);
        // Every row works from the matrices as they stood at the start of this column.
        Matrix3 a2, b2;
        const double pivot = a.m[k][k];
        for (int i = 0; i < 3; ++i) {
            const double f = a.m[i][k] / pivot;
            for (int j = 0; j < 3; ++j) {
                if (i == k) {
                    a2.m[i][j] = a.m[k][j] / pivot;
                    b2.m[i][j] = b.m[k][j] / pivot;
                } else {
                    a2.m[i][j] = a.m[i][j] - f * a.m[k][j];
                    b2.m[i][j] = b.m[i][j] - f * b.m[k][j];
                }
            }
        }
        a = a2;
        b = b2;
    }
    m = b;
}

VECTOR3 RotateGlobalToLocal(const VECTOR3& orientation, const VECTOR3& v) {
    return Transform(GlobalToLocalMatrix(orientation), v);
}

Matrix3 GlobalToLocalMatrix(const VECTOR3& orientation) {
    Matrix3 r = EulerToMatrix(orientation.x, orientation.y, orientation.z);
    InvertMatrix3(r);
    return r;
}

VECTOR3 Transform(const Matrix3& r, const VECTOR3& v) {
    return {r.m[0][0] * v.x + r.m[0][1] * v.y + r.m[0][2] * v.z,
            r.m[1][0] * v.x + r.m[1][1] * v.y + r.m[1][2] * v.z,
            r.m[2][0] * v.x + r.m[2][1] * v.y + r.m[2][2] * v.z};
}

void SolveBallistic(double distance, double height, double speed, double& angle, double& time) {
    const double q = speed * speed / kGunGravity;
    const double reach = (q - distance * distance / q) * 0.5;
    if (!(height <= reach)) {
        angle = 0;
        time = -1;
        return;
    }
    if (distance == 0) {
        // Straight up or down: the first time the shell passes the target's height, in the form
        // without cancellation. A target at the muzzle is reached at once.
        angle = Sign(height) * PI * 0.5;
        time = 2 * std::abs(height) / (speed + std::sqrt(std::max(0.0, speed * speed - 2 * kGunGravity * height)));
        return;
    }
    // The trajectory's height at the target rises with the angle up to the angle of greatest
    // range, where the flat direct-fire answer lies. The direction at a midpoint is the sum of the
    // directions at the two ends, normalised, so each pass costs a square root, not a tangent and
    // a cosine; the first levels of that halving come from a table made the same way.
    const std::vector<TabledMidpoint>& tabled = BisectionMidpoints();
    const double drop = distance * distance / (2 * q);  // times the squared secant
    Direction lo{-PI * 0.5, 0, -1}, hi{PI * 0.5, 0, 1};
    double c = 1;
    std::size_t node = 1;
    for (int pass = 0; pass < kBallisticPasses; ++pass) {
        const bool inTable = node < tabled.size();
        const Direction mid = inTable ? tabled[node].direction : Midpoint(lo, hi);
        angle = mid.angle;
        c = mid.c;
        double miss = 0;
        const double rise = inTable ? distance * tabled[node].tan : 0, fall = inTable ? drop * tabled[node].secSquared : 0;
        if (inTable && DecidesAlike(rise - fall - height, std::abs(rise) + std::abs(fall) + std::abs(height)))
            miss = rise - fall - height;
        else
            miss = distance * mid.s / c - distance * distance / (2 * q * c * c) - height;
        if (std::abs(miss) < kBallisticTolerance) break;
        if (miss < 0) {
            lo = mid;
            node = 2 * node + 1;
        } else {
            hi = mid;
            node = 2 * node;
        }
    }
    time = distance / (speed * std::cos(angle));
}

bool IterateIntercept(const VECTOR3& relPos, const VECTOR3& relVel, const VECTOR3& weight, double speed,
                      double tolerance, VECTOR3& aim, BallisticPass& last) {
    const double weightLength = VectorLength(weight);
    aim = relPos;
    for (int pass = 1; pass <= kInterceptPasses; ++pass) {
        const double s = VectorLength(aim);
        last.height = -s * std::cos(std::acos(Dot(aim, weight) / (s * weightLength)));
        last.horizontal = std::sqrt(s * s - last.height * last.height);
        double time;
        SolveBallistic(last.horizontal, last.height, speed, last.elevation, time);
        const VECTOR3 predicted{relPos.x + relVel.x * time, relPos.y + relVel.y * time, relPos.z + relVel.z * time};
        if (VectorLength(Sub(predicted, aim)) < tolerance) return true;
        aim = predicted;
    }
    return false;
}

bool SolveIntercept(const VECTOR3& relPos, const VECTOR3& relVel, const VECTOR3& weight, double speed, VECTOR3& aim) {
    BallisticPass last;
    return IterateIntercept(relPos, relVel, weight, speed, kInterceptTolerance, aim, last);
}

bool LeadInClosedForm(const VECTOR3& relPos, const VECTOR3& relVel, double speed, VECTOR3& aim) {
    // (V.V - u^2) t^2 + 2 (R.V) t + R.R = 0
    const double a = Dot(relVel, relVel) - speed * speed;
    const double b = Dot(relPos, relVel);
    const double c = Dot(relPos, relPos);
    double time = -1;
    if (std::abs(a) < 1e-9) {
        if (b < 0) time = -c / (2 * b);
    } else {
        const double discriminant = b * b - a * c;
        if (discriminant < 0) return false;
        const double root = std::sqrt(discriminant);
        // The two roots in a form without cancellation; the earlier positive one is the meeting.
        const double q = -(b + std::copysign(root, b));
        const double t1 = q / a, t2 = q != 0 ? c / q : -1;
        for (const double t : {t1, t2})
            if (t > 0 && (time < 0 || t < time)) time = t;
    }
    if (!(time > 0) || !std::isfinite(time)) return false;
    aim = {relPos.x + relVel.x * time, relPos.y + relVel.y * time, relPos.z + relVel.z * time};
    return true;
}

void BearingAndClimb(const GeoPoint& own, const GeoPoint& target, double distance, double& heading, double& climb) {
    heading = std::atan2(target.longitude - own.longitude, target.latitude - own.latitude);
    const double rise = target.altitude - own.altitude;
    // Straight above or below, rounding can make the horizontal part a hair negative.
    climb = std::atan2(rise, std::sqrt(std::max(0.0, distance * distance - rise * rise)));
}

// The fire-control geometry on plain numbers.
#include <cmath>
#include <limits>
#include <random>

#include <gtest/gtest.h>

#include "Constants.h"
#include "Geometry.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
// kG is the float literal 9.81f widened to double, which differs from the double 9.81 in its low
// bits. Miss and HalveEveryPass both compute with this value.
constexpr double kG = 9.81f;

Matrix3 Transpose(const Matrix3& a) {
    Matrix3 t;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) t.m[i][j] = a.m[j][i];
    return t;
}

void ExpectNear(const Matrix3& a, const Matrix3& b, double tolerance) {
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) EXPECT_NEAR(a.m[i][j], b.m[i][j], tolerance) << "element " << i << "," << j;
}

// Height of a shell fired at `angle` when it has covered `distance`, minus the target's height.
double Miss(double distance, double height, double speed, double angle) {
    // q = v²/g is the longest level range. For example, at 350 m/s, q = 122500 / 9.81 ≈ 12490 m.
    const double q = speed * speed / kG;
    const double c = std::cos(angle);
    // This is the parabola y = x·tanθ − g·x²/(2v²·cos²θ), written with q in place of v²/g.
    return distance * std::tan(angle) - distance * distance / (2 * q * c * c) - height;
}

// Splits the aim vector into its height along minus weight and the distance across it. It then
// returns the ballistic flight time for that pair, which is -1 when the point is out of reach.
double FlightTime(const VECTOR3& aim, const VECTOR3& weight, double speed) {
    const double s = VectorLength(aim);
    const double w = VectorLength(weight);
    // Only the direction of weight matters here, because the dot product is divided by its length.
    // For example, aim (0, 0, 900) with kDown gives h = 0.
    const double h = -(aim.x * weight.x + aim.y * weight.y + aim.z * weight.z) / w;
    double angle, time;
    // The max keeps rounding from producing a negative square root when aim is nearly parallel to
    // weight.
    SolveBallistic(std::sqrt(std::max(0.0, s * s - h * h)), h, speed, angle, time);
    return time;
}

TEST(Geometry, SignAndLength) {
    const std::pair<double, double> cases[] = {{2.5, 1},  {-1e-300, -1}, {0.0, 0}, {-0.0, 0},
                                               {kNaN, 0}, {kInf, 1},     {-kInf, -1}};
    // The cases show that Sign gives 0 for both zeros and for NaN, and keeps the sign of even the
    // smallest negative value.
    for (const auto& [x, sign] : cases) EXPECT_EQ(Sign(x), sign) << "x = " << x;
    // 3² + 4² + 12² = 169, so the expected length is exactly 13.
    EXPECT_EQ(VectorLength({3, 4, 12}), 13);
    EXPECT_EQ(VectorLength({0, 0, 0}), 0);
}

TEST(Geometry, MatMul3TakesRowsOfTheLeftTimesColumnsOfTheRight) {
    const Matrix3 a{{{1, 2, 3}, {4, 5, 6}, {7, 8, 10}}};
    // Since b is a permutation, a·b moves a's columns (1, 2, 3) to (3, 1, 2), while b·a reorders
    // a's rows. Both results are exact, which is why the tolerance is 0.
    const Matrix3 b{{{0, 1, 0}, {0, 0, 1}, {1, 0, 0}}};  // cycles the columns of a
    Matrix3 ab, ba;
    MatMul3(a, b, ab);
    MatMul3(b, a, ba);
    ExpectNear(ab, {{{3, 1, 2}, {6, 4, 5}, {10, 7, 8}}}, 0);
    ExpectNear(ba, {{{4, 5, 6}, {7, 8, 10}, {1, 2, 3}}}, 0);
}

// Quarter turns included: a level fighter heading north at longitude 0 has c = PI/2.
const VECTOR3 kAngles[] = {
    {0, 0, 0},      {0.3, 0, 0},          {0, -0.7, 0},          {0, 0, 2.5},      {0.4, -1.2, 3.0},
    {-2.9, 1.4, -0.2}, {PI, 0.1, -PI},    {0, 0, PI / 2},        {PI / 2, 0, PI / 2}, {0.3, -PI / 2, 1.0},
    {PI / 2, PI / 2, PI / 2}, {-PI / 2, 0.2, -PI / 2},
};

TEST(Geometry, EulerToMatrixIsTheRotationOfTheOrientationAngles) {
    ExpectNear(EulerToMatrix(0, 0, 0), {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}, 0);
    for (const VECTOR3& r : kAngles) {
        SCOPED_TRACE(testing::Message() << "angles " << r.x << ", " << r.y << ", " << r.z);
        const double sa = std::sin(r.x), ca = std::cos(r.x), sb = std::sin(r.y), cb = std::cos(r.y);
        const double sc = std::sin(r.z), cc = std::cos(r.z);
        // The expected matrix is the product of the three single-axis rotations written out in
        // sines and cosines. It is compared element by element to 1e-15.
        const Matrix3 expected{{{cb * cc, cb * sc, -sb},
                                {sa * sb * cc - ca * sc, sa * sb * sc + ca * cc, sa * cb},
                                {ca * sb * cc + sa * sc, ca * sb * sc - sa * cc, ca * cb}}};
        ExpectNear(EulerToMatrix(r.x, r.y, r.z), expected, 1e-15);
    }
}

TEST(Geometry, InverseOfARotationIsItsTranspose) {
    for (const VECTOR3& r : kAngles) {
        SCOPED_TRACE(testing::Message() << "angles " << r.x << ", " << r.y << ", " << r.z);
        // For a rotation, the inverse must equal the transpose. InvertMatrix3 works in place, so m
        // holds the inverse afterwards.
        Matrix3 m = EulerToMatrix(r.x, r.y, r.z);
        const Matrix3 transpose = Transpose(m);
        InvertMatrix3(m);
        ExpectNear(m, transpose, 1e-12);
    }
}

TEST(Geometry, InverseOfAGeneralMatrix) {
    // This matrix is symmetric with determinant 2·11 − 1·4 = 18, so it is invertible. Multiplying
    // the original by the inverse must give the identity.
    Matrix3 m{{{2, 1, 0}, {1, 3, 1}, {0, 1, 4}}};
    const Matrix3 original = m;
    InvertMatrix3(m);
    Matrix3 product;
    MatMul3(original, m, product);
    ExpectNear(product, {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}, 1e-15);
}

TEST(Geometry, RotateGlobalToLocalUndoesTheOrientation) {
    const VECTOR3 local{3, -4, 12};
    for (const VECTOR3& r : kAngles) {
        const Matrix3 m = EulerToMatrix(r.x, r.y, r.z);
        // global = m·local. RotateGlobalToLocal must undo this for every angle set, including the
        // quarter turns, to 1e-12.
        const VECTOR3 global{m.m[0][0] * local.x + m.m[0][1] * local.y + m.m[0][2] * local.z,
                             m.m[1][0] * local.x + m.m[1][1] * local.y + m.m[1][2] * local.z,
                             m.m[2][0] * local.x + m.m[2][1] * local.y + m.m[2][2] * local.z};
        const VECTOR3 back = RotateGlobalToLocal(r, global);
        EXPECT_NEAR(back.x, local.x, 1e-12);
        EXPECT_NEAR(back.y, local.y, 1e-12);
        EXPECT_NEAR(back.z, local.z, 1e-12);
    }
}

TEST(Geometry, SolveBallisticClosedForms) {
    const double v = 350;
    struct Case {
        const char* what;
        double distance, height, angle, time;
    };
    // The cases are worked examples. At distance 0 the gun points straight up or down, and the
    // time solves |h| = v·t ∓ g·t²/2. At the top of a vertical shot, h = v²/(2g) and t = v/g. The
    // case 20000 m exceeds q ≈ 12490, and 7000 m exceeds v²/(2g) ≈ 6245. Both, like NaN input,
    // must give angle 0 and time -1.
    const Case cases[] = {
        {"short and level: first pass", 100, 0, 0, 100 / v},
        {"at the muzzle", 0, 0, 0, 0},
        {"straight down, fired down", 0, -200, -PI / 2, (std::sqrt(v * v + 2 * kG * 200) - v) / kG},
        {"straight up, on the way up", 0, 200, PI / 2, (v - std::sqrt(v * v - 2 * kG * 200)) / kG},
        {"straight up at the top", 0, v * v / kG * 0.5, PI / 2, v / kG},
        {"beyond reach", 20000, 0, 0, -1},
        {"above reach", 0, 7000, 0, -1},
        {"no distance", kNaN, 0, 0, -1},
        {"no height", 100, kNaN, 0, -1},
    };
    for (const Case& c : cases) {
        // The 99 starting values show that both outputs are written in every case, including the
        // failures.
        double angle = 99, time = 99;
        SolveBallistic(c.distance, c.height, v, angle, time);
        EXPECT_EQ(angle, c.angle) << c.what;
        // The tolerance is relative to the expected time, so the muzzle case with time 0 must
        // match exactly.
        EXPECT_NEAR(time, c.time, 1e-12 * std::abs(c.time)) << c.what;
    }
}

TEST(Geometry, SolveBallisticMeetsTheTargetWithinAMetre) {
    struct Case {
        double distance, height, speed;
    };
    const Case cases[] = {{1000, 0, 350}, {1000, 300, 350}, {2500, -400, 850}, {300, 50, 850}, {5000, 0, 350}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.distance << " m away, " << c.height << " m up at " << c.speed << " m/s");
        double angle, time;
        SolveBallistic(c.distance, c.height, c.speed, angle, time);
        EXPECT_LT(std::abs(Miss(c.distance, c.height, c.speed, angle)), 1);
        // The time must be the horizontal distance divided by the horizontal speed v·cosθ.
        EXPECT_DOUBLE_EQ(time, c.distance / (c.speed * std::cos(angle)));
        // The direct-fire answer, below the angle of greatest range.
        EXPECT_LT(std::tan(angle), c.speed * c.speed / (kG * c.distance));
    }
}

// The bisection halving its bracket pass by pass from straight down to straight up, every
// midpoint worked out afresh: what the solver must give to the last bit, however it gets there.
void HalveEveryPass(double distance, double height, double speed, double& angle, double& time) {
    // The reference keeps the cosine and sine of both bracket ends. It takes each midpoint's
    // cosine and sine from the normalised sum of the two end directions, and stops once the miss
    // is under a metre.
    const double q = speed * speed / kG;
    double lo = -PI * 0.5, hi = PI * 0.5, cosLo = 0, sinLo = -1, cosHi = 0, sinHi = 1, c = 1;
    for (int pass = 0; pass < 99; ++pass) {
        angle = (hi + lo) * 0.5;
        const double cx = cosLo + cosHi, sx = sinLo + sinHi;
        const double norm = std::sqrt(cx * cx + sx * sx);
        // On the first pass the ends (0, −1) and (0, 1) sum to zero. The norm is then 0, and the
        // midpoint is taken as level, with c = 1 and s = 0.
        c = norm > 0 ? cx / norm : 1;
        const double s = norm > 0 ? sx / norm : 0;
        const double miss = distance * s / c - distance * distance / (2 * q * c * c) - height;
        if (std::abs(miss) < 1) break;
        // A negative miss means the shell passes below the target, so the midpoint becomes the new
        // lower end.
        if (miss < 0) {
            lo = angle, cosLo = c, sinLo = s;
        } else {
            hi = angle, cosHi = c, sinHi = s;
        }
    }
    // The time is computed from the cosine of the final angle, not from the carried c.
    time = distance / (speed * std::cos(angle));
}

TEST(Geometry, SolveBallisticGivesExactlyWhatHalvingEveryPassGives) {
    // The fixed seed makes the 200000 cases the same on every run. Every third case uses 850 m/s.
    std::mt19937 rng(12);
    std::uniform_real_distribution<double> unit(0, 1);
    for (int i = 0; i < 200000; ++i) {
        const double speed = i % 3 == 0 ? 850 : 350;
        const double q = speed * speed / kG;
        double distance = std::pow(unit(rng), 2) * 1.2 * q;
        // reach = (q − d²/q)/2 is the highest point any angle can hit at distance d. For example,
        // d = 0 gives q/2 = v²/(2g).
        const double reach = (q - distance * distance / q) * 0.5;
        // Mostly within reach, some right at its edge, where the halving goes deepest.
        double height = i % 5 == 0 ? reach - std::pow(unit(rng), 4) * 10 : reach - unit(rng) * 2 * (q + reach);
        // Shots at a target next to the muzzle, down to where the numbers underflow.
        const double scale = i % 7 == 0 ? std::pow(10.0, -320 * unit(rng)) : 1;
        // Both distance and height are scaled together, so the shot keeps its shape while its size
        // shrinks into subnormal numbers.
        distance *= scale;
        height *= scale;
        double angle, time, plainAngle = 0, plainTime = 0;
        SolveBallistic(distance, height, speed, angle, time);
        // Unreachable and zero-distance shots have closed-form answers, so they are not compared
        // with the halving.
        if (time < 0 || distance == 0) continue;
        HalveEveryPass(distance, height, speed, plainAngle, plainTime);
        // ASSERT stops at the first mismatch, so one differing case does not produce thousands of
        // failures.
        ASSERT_EQ(angle, plainAngle) << distance << " " << height << " " << speed;
        ASSERT_EQ(time, plainTime) << distance << " " << height << " " << speed;
    }
}

// Nearly straight up or down the halving can run all its passes with the upper bracket still at
// the vertical; the flight time is then the last midpoint's, its cosine taken of the angle and not
// carried along the halving (which shrinks towards nothing there, a time some 10^15 too long).
TEST(Geometry, SolveBallisticNearTheVerticalTimesTheLastMidpoint) {
    struct Case {
        double distance, height, speed;
    };
    const Case cases[] = {{1e-9, 100, 350}, {1e-12, 2000, 850}, {1e-6, -500, 350}, {1e-300, 10, 350}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.distance << " m away, " << c.height << " m up at " << c.speed << " m/s");
        double angle, time;
        SolveBallistic(c.distance, c.height, c.speed, angle, time);
        ASSERT_GT(time, 0);
        // The time must be exactly d / (v·cosθ) of the returned angle, however small that cosine
        // is.
        EXPECT_EQ(time, c.distance / (c.speed * std::cos(angle)));
    }
}

TEST(Geometry, SolveBallisticAtTheReachLimit) {
    const double d = 1000, v = 350;
    const double q = v * v / kG;
    const double reach = (q - d * d / q) * 0.5;
    double angle, time;
    SolveBallistic(d, reach, v, angle, time);
    EXPECT_GT(time, 0) << "exactly at the limit is reachable";
    // One ulp above the limit is already out of reach, and gives the failure pair: angle 0, time
    // -1.
    SolveBallistic(d, std::nextafter(reach, kInf), v, angle, time);
    EXPECT_EQ(angle, 0);
    EXPECT_EQ(time, -1);
}

// Gravity's direction in the local frame, pointing down along −y.
const VECTOR3 kDown{0, -9.81, 0};

TEST(Geometry, SolveInterceptOnATargetAtRestConvergesAtOnce) {
    const VECTOR3 relPos{40, 25, 900};
    VECTOR3 aim{1, 2, 3};
    // The aim starts at (1, 2, 3) so the test can show it is overwritten. With no relative
    // velocity, the aim must be the target's position exactly.
    EXPECT_TRUE(SolveIntercept(relPos, {0, 0, 0}, kDown, 350, aim));
    EXPECT_EQ(aim.x, relPos.x);
    EXPECT_EQ(aim.y, relPos.y);
    EXPECT_EQ(aim.z, relPos.z);
}

TEST(Geometry, SolveInterceptLeadsAMovingTarget) {
    const struct {
        VECTOR3 relPos, relVel, weight;
        double speed;
    } cases[] = {
        {{0, 0, 800}, {100, 0, 0}, kDown, 350},         // crossing
        {{200, -150, 1200}, {-30, 10, 60}, kDown, 850},  // receding, below
        {{0, 300, 600}, {0, 0, -150}, {2, -9, 1}, 350},  // closing, gravity off the vertical
    };
    for (const auto& c : cases) {
        VECTOR3 aim;
        ASSERT_TRUE(SolveIntercept(c.relPos, c.relVel, c.weight, c.speed, aim));
        // The shell's flight time along the returned aim, from which the target's position at
        // arrival is predicted.
        const double t = FlightTime(aim, c.weight, c.speed);
        ASSERT_GT(t, 0);
        const VECTOR3 there{c.relPos.x + c.relVel.x * t, c.relPos.y + c.relVel.y * t, c.relPos.z + c.relVel.z * t};
        EXPECT_LT(VectorLength({there.x - aim.x, there.y - aim.y, there.z - aim.z}), 3)
            << "the target is where the shell arrives";
    }
}

TEST(Geometry, SolveInterceptGivesUpAfter101Passes) {
    // A target running away faster than the shell: the prediction never settles.
    const VECTOR3 relPos{0, 0, 1000}, relVel{0, 0, 400};
    VECTOR3 aim;
    EXPECT_FALSE(SolveIntercept(relPos, relVel, kDown, 350, aim));

    // This replays the fixed-point prediction. Each pass takes the flight time to the current
    // prediction and moves the target along relVel for that time. The aim must equal the 101st
    // prediction and differ from the 100th.
    VECTOR3 prediction = relPos, previous{};
    for (int pass = 0; pass < 101; ++pass) {
        const double t = FlightTime(prediction, kDown, 350);
        previous = prediction;
        prediction = {relPos.x + relVel.x * t, relPos.y + relVel.y * t, relPos.z + relVel.z * t};
    }
    EXPECT_DOUBLE_EQ(aim.z, prediction.z) << "the 101st prediction";
    EXPECT_NE(aim.z, previous.z);
}

TEST(Geometry, SolveInterceptWithTheTargetOnTopOfTheShooterStaysFinite) {
    VECTOR3 aim;
    // With relPos at zero, the only check is that every aim component stays finite.
    SolveIntercept({0, 0, 0}, {5, 0, 0}, kDown, 350, aim);
    EXPECT_TRUE(std::isfinite(aim.x) && std::isfinite(aim.y) && std::isfinite(aim.z));
}

TEST(Geometry, LeadInClosedFormMeetsWhereTheShellArrives) {
    struct Case {
        const char* what;
        VECTOR3 relPos, relVel;
        bool meets;
    };
    const Case cases[] = {
        {"head-on, closing faster than the shell", {0, 0, 1000}, {0, 0, -380}, true},
        {"crossing and closing at 360 m/s", {0, 0, 800}, {300, 0, -200}, true},
        {"closing along the line at the shell's own speed", {0, 0, 1000}, {100, 0, -350}, true},
        {"running away faster than the shell", {0, 0, 1000}, {0, 0, 400}, false},
        {"passing by faster than the shell can turn", {0, 0, 1000}, {2000, 0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VECTOR3 aim{};
        // The test requires exactly the listed cases to meet, including the one closing at 360 m/s
        // and the one closing at the shell's own speed.
        ASSERT_EQ(LeadInClosedForm(c.relPos, c.relVel, 350, aim), c.meets);
        if (!c.meets) continue;
        // The aim point is where the target is after the shell's flight to it.
        const double t = VectorLength(aim) / 350;
        EXPECT_NEAR(aim.x, c.relPos.x + c.relVel.x * t, 1e-6);
        EXPECT_NEAR(aim.z, c.relPos.z + c.relVel.z * t, 1e-6);
        EXPECT_GT(t, 0);
    }
}

TEST(Geometry, BearingAndClimb) {
    // The cases show that raising the second component of a GeoPoint moves the target north and
    // raising the first moves it east. Heading runs clockwise from north: 0 is north, PI/2 east
    // and −PI/2 west.
    const GeoPoint own{0.2, 0.1, 1000};
    struct Case {
        const char* what;
        GeoPoint target;
        double distance, heading, climb;
    };
    const double d = 0.001;
    // The distance is passed in rather than computed. The climb expected for north-east above is
    // asin(500/5000). In the last two cases the distance is just shorter than the 300 m height
    // difference, yet the climb must still be exactly ±PI/2.
    const Case cases[] = {
        {"north, level", {0.2, 0.1 + d, 1000}, 6371, 0, 0},
        {"east, level", {0.2 + d, 0.1, 1000}, 6371, PI / 2, 0},
        {"south", {0.2, 0.1 - d, 1000}, 6371, PI, 0},
        {"west", {0.2 - d, 0.1, 1000}, 6371, -PI / 2, 0},
        {"north-east, above", {0.2 + d, 0.1 + d, 1500}, 5000, PI / 4, std::atan2(500, std::sqrt(5000.0 * 5000 - 500 * 500))},
        {"straight above, rounded short", {0.2, 0.1, 1300}, 300 - 1e-12, 0, PI / 2},
        {"straight below, rounded short", {0.2, 0.1, 700}, 300 - 1e-12, 0, -PI / 2},
    };
    for (const Case& c : cases) {
        double heading, climb;
        BearingAndClimb(own, c.target, c.distance, heading, climb);
        EXPECT_NEAR(heading, c.heading, 1e-9) << c.what;
        EXPECT_NEAR(climb, c.climb, 1e-9) << c.what;
    }
}

}  // namespace

// The pilot's keys, the gun and the cannon MFD, through the focus fighter's key callback.
#include "GameFixture.h"

namespace {

using glm::dvec3;

// OAPI scan codes for Q, N, M and Space.
constexpr DWORD kQ = 16, kN = 49, kM = 50, kSpace = 57;
// One host step, as the firing times and the hit time below use it.
constexpr double kStep = 1.0 / 128;

class GunTest : public GameTest {
protected:
    // As the host delivers a key to the focus vessel.
    int Key(OBJHANDLE h, DWORD key, bool down = true) {
        // An all-zero keyboard state, meaning no modifier keys are held.
        char keyboard[256] = {};
        // The callback's return value reports whether the fighter consumed the key. The tests
        // expect 0, which leaves the key to the host.
        return Record(h).instance->clbkConsumeBufferedKey(key, down, keyboard);
    }
    int Bullets() const { return CountCreated("bullet"); }
    // The keys that MFD 0 has received, in order.
    const std::vector<DWORD>& CannonKeys() const { return host.screen.mfds[0].keys; }
};

TEST_F(GunTest, ReleasesAndWrecksIgnoreEveryKey) {
    oapiRegisterMFDMode({"NR23", 0});
    OBJHANDLE player = AddFighter("Player", 0);
    OBJHANDLE wreck = AddFighter("Wreck", 0, 1000, 3000);
    AddFighter("Red", 1, 1000, 6000);
    Hit(wreck);
    StepTo(1);

    struct Snapshot {
        double trail, muzzleSpeed;
        int gunRange, mfdMode, bullets;
        OBJHANDLE target;
        // The defaulted equality compares every member exactly, including the doubles and the
        // bullet count.
        bool operator==(const Snapshot&) const = default;
    };
    const auto snapshot = [&](OBJHANDLE h) {
        const Corvex& f = Fighter(h);
        return Snapshot{f.trailLevel, f.muzzleSpeed, f.gunRange, oapiGetMFDMode(0), Bullets(), f.target};
    };
    // Codes 2 and 30 are included alongside the named keys, so released keys and keys on a wreck
    // are tested beyond the fighter's own four.
    for (DWORD key : {kQ, kN, kM, kSpace, DWORD{2}, DWORD{30}}) {
        const Snapshot before = snapshot(player);
        EXPECT_EQ(Key(player, key, false), 0);
        EXPECT_TRUE(snapshot(player) == before) << "release of key " << key;
        const Snapshot wreckBefore = snapshot(wreck);
        EXPECT_EQ(Key(wreck, key), 0);
        EXPECT_TRUE(snapshot(wreck) == wreckBefore) << "key " << key << " on a wreck";
    }
    // Pressed, every key does its job and still leaves the key to the host.
    for (DWORD key : {kQ, kN, kM, kSpace, DWORD{30}}) EXPECT_EQ(Key(player, key), 0) << "key " << key;
}

TEST_F(GunTest, MTogglesTheTrail) {
    OBJHANDLE player = AddFighter("Player", 0);
    Corvex& f = Fighter(player);
    // M sets the level to 1 − level: 0 becomes 1, 1 becomes 0, and 0.3 becomes 0.7.
    const std::pair<double, double> cases[] = {{0, 1}, {1, 0}, {0.3, 0.7}};
    for (const auto& [from, to] : cases) {
        f.trailLevel = from;
        Key(player, kM);
        EXPECT_DOUBLE_EQ(f.trailLevel, to) << "from " << from;
        // Stream 6's level pointer must read the member directly, so the exhaust trail changes in
        // the same call.
        EXPECT_EQ(*Record(player).def.streams[6].level, f.trailLevel) << "the trail follows at once";
    }
}

TEST_F(GunTest, NStepsThroughTheHostileFighters) {
    OBJHANDLE player = AddFighter("Player", 0);
    OBJHANDLE a = AddFighter("A", 1, 1000, 1000);
    AddFighter("Friend", 0, 1000, 2000);
    OBJHANDLE b = AddFighter("B", 2, 1000, 3000);
    Create("bullet", "Pellix", StatusAt(5000));
    // N skips the team-0 friend and the bullet, and wraps from B back to A.
    for (OBJHANDLE expected : {a, b, a}) {
        Key(player, kN);
        EXPECT_EQ(Fighter(player).target, expected);
    }
    Fighter(a).destroyed = 1;
    Fighter(b).destroyed = 1;
    Key(player, kN);
    EXPECT_EQ(Fighter(player).target, nullptr) << "only wrecks left";
}

TEST_F(GunTest, AtMostOneShellEvery0Point75Seconds) {
    OBJHANDLE player = AddFighter("Player", 0);
    struct Case {
        double time;
        bool fires;
    };
    // The first shot needs more than 0.75 s since 0; each next one more than 0.75 s since the last.
    const Case cases[] = {{0.5, false},          {0.75, false},          {0.75 + kStep, true}, {1.0, false},
                          {1.5 + kStep, false},  {1.5 + 2 * kStep, true}, {4.0, true}};
    int fired = 0;
    for (const Case& c : cases) {
        StepTo(c.time);
        const double lastBefore = Fighter(player).lastShotTime;
        Key(player, kSpace);
        fired += c.fires;
        EXPECT_EQ(Bullets(), fired) << "at " << c.time << " s";
        // A refused shot leaves lastShotTime unchanged. A fired one sets it to the current time.
        EXPECT_EQ(Fighter(player).lastShotTime, c.fires ? c.time : lastBefore);
    }
}

TEST_F(GunTest, ShellsLeaveTheMuzzleAlongTheNoseWhateverTheAttitude) {
    namespace phys = host::physics;
    const phys::Attitude attitudes[] = {{0, 0, 0}, {0.4, 0, 0}, {0, 1.0, 2.0}, {-0.7, -2.5, 4.0}, {1.5, 0.3, 5.5}};
    std::vector<OBJHANDLE> fighters;
    for (std::size_t i = 0; i < std::size(attitudes); ++i)
        fighters.push_back(AddFighter("F" + std::to_string(i), 0, 1000, 10000.0 * i));
    StepTo(1);
    for (std::size_t i = 0; i < fighters.size(); ++i) {
        const phys::Attitude& att = attitudes[i];
        SCOPED_TRACE(testing::Message() << "pitch " << att.pitch << " bank " << att.bank << " heading " << att.heading);
        host::VesselRecord& rec = Record(fighters[i]);
        rec.body.state.rot = phys::RotationFromAttitude(rec.body.state.pos, att);
        // The velocity is given a sideways and an upward part, both of which the shell must
        // inherit.
        rec.body.state.vel = rec.body.state.rot * dvec3(0, 3, 200) + dvec3(1, 2, 3);
        // The fighter is marked as landed so the test can show the shell is still created in
        // flight.
        rec.body.state.landed = true;
        Fighter(fighters[i]).muzzleSpeed = 850;
        Key(fighters[i], kSpace);
        ASSERT_EQ(Bullets(), static_cast<int>(i + 1));
        const host::Event created = Created("bullet").back();
        EXPECT_EQ(created.className, "Pellix");
        const host::VesselRecord& shell = Record(created.vessel);
        // The muzzle sits 1 m up and 12 m forward in the body frame. The shell gets the fighter's
        // velocity plus 850 m/s along the nose.
        const dvec3 muzzle = rec.body.state.pos + rec.body.state.rot * dvec3(0, 1, 12);
        const dvec3 velocity = rec.body.state.vel + rec.body.state.rot * dvec3(0, 0, 850);
        EXPECT_LT(glm::length(shell.body.state.pos - muzzle), 1e-6);
        EXPECT_LT(glm::length(shell.body.state.vel - velocity), 1e-9);
        EXPECT_LT(glm::length(shell.body.state.rot[2] - rec.body.state.rot[2]), 1e-9) << "pointing where the fighter points";
        EXPECT_FALSE(shell.body.state.landed) << "in flight even from the ground";
    }
}

TEST_F(GunTest, CannonMfd) {
    const int nr23 = oapiRegisterMFDMode({"NR23", 0});
    const int orbit = oapiRegisterMFDMode({"Orbit", 0});
    OBJHANDLE player = AddFighter("Player", 0);
    OBJHANDLE wingman = AddFighter("Wingman", 0, 1000, 3000);
    OBJHANDLE enemy = AddFighter("Red", 1, 1000, 6000);
    StepTo(1);
    Corvex& p = Fighter(player);

    // Q opens the cannon and primes it with 1, 1, 3.
    Key(player, kQ);
    EXPECT_EQ(oapiGetMFDMode(0), nr23);
    // The cannon keys 1, 1 and 3 arrive as codes 2, 2 and 4.
    EXPECT_EQ(CannonKeys(), (std::vector<DWORD>{2, 2, 4}));
    EXPECT_EQ(p.muzzleSpeed, 850);
    EXPECT_EQ(p.gunRange, 3000);

    // Fire commands of both team-0 fighters go to the cannon: key 2, and minus before every eighth.
    std::vector<DWORD> expected = CannonKeys();
    // Shots alternate between the player and the wingman, one second apart. Before shots 8 and 16,
    // code 12 is expected, so 18 codes are appended in total.
    for (int shot = 1; shot <= 16; ++shot) {
        StepTo(host.clock.Now() + 1);
        Key(shot % 2 ? player : wingman, kSpace);
        if (shot % 8 == 0) expected.push_back(12);
        expected.push_back(3);
    }
    EXPECT_EQ(CannonKeys(), expected);
    EXPECT_EQ(Bullets(), 0);
    // The cannon path neither creates shells nor starts the reload timer.
    EXPECT_EQ(p.lastShotTime, 0) << "the shell timer is not touched";

    // Any other team fires shells as usual.
    Key(enemy, kSpace);
    EXPECT_EQ(Bullets(), 1);

    // Q again closes it: the shells slow down, the range stays.
    Key(player, kQ);
    EXPECT_EQ(oapiGetMFDMode(0), 0);
    // Closing the cannon restores the 350 m/s muzzle speed, but the 3000 range set by opening it
    // remains.
    EXPECT_EQ(p.muzzleSpeed, 350);
    EXPECT_EQ(p.gunRange, 3000);
    Key(player, kSpace);
    EXPECT_EQ(Bullets(), 2);

    // Another mode on MFD 0 is a gun like any other, and Q replaces it with the cannon.
    oapiOpenMFD(orbit, 0);
    StepTo(host.clock.Now() + 1);
    Key(player, kSpace);
    EXPECT_EQ(Bullets(), 3);
    const std::size_t keysBefore = CannonKeys().size();
    Key(player, kQ);
    EXPECT_EQ(oapiGetMFDMode(0), nr23);
    // Replacing another mode primes the cannon again with 1, 1, 3.
    EXPECT_EQ(std::vector<DWORD>(CannonKeys().begin() + keysBefore, CannonKeys().end()), (std::vector<DWORD>{2, 2, 4}));
}

TEST_F(GunTest, WithoutACannonModeQOnlyClearsTheMfd) {
    const int orbit = oapiRegisterMFDMode({"Orbit", 0});
    OBJHANDLE player = AddFighter("Player", 0);
    Corvex& p = Fighter(player);
    StepTo(1);
    Key(player, kQ);
    EXPECT_EQ(oapiGetMFDMode(0), 0);
    EXPECT_EQ(p.muzzleSpeed, 350);
    // With no NR23 registered, Q changes neither the muzzle speed of 350 nor the gun range of
    // 1200.
    EXPECT_EQ(p.gunRange, 1200);

    oapiOpenMFD(orbit, 0);
    Key(player, kQ);
    EXPECT_EQ(oapiGetMFDMode(0), 0) << "asking for the unknown cannon closes the MFD";
    EXPECT_TRUE(CannonKeys().empty());
    Key(player, kSpace);
    EXPECT_EQ(Bullets(), 1);
}

TEST_F(GunTest, ThePlayerShootsDownAFighterAhead) {
    OBJHANDLE player = AddFighter("Player", 0);
    OBJHANDLE enemy = AddFighter("Red", 1, 1001, 150);
    oapiSetFocusObject(player);
    StepTo(1);
    Key(player, kSpace);
    ASSERT_EQ(Bullets(), 1);
    OBJHANDLE shell = Created("bullet")[0].vessel;

    while (Fighter(enemy).destroyed == 0 && host.clock.Now() < 3) host.Step();
    ASSERT_EQ(Fighter(enemy).destroyed, 1) << "the shell hit";
    // The loop has stepped once past the step in which the hit happened, so one step is
    // subtracted.
    const double hitTime = host.clock.Now() - kStep;
    EXPECT_EQ(Shell(shell).destroyed, 1);
    EXPECT_EQ(FragsText(), "FRAGS: 1");
    ASSERT_EQ(CountCreated("Red*"), 1);
    const host::Event replacement = Created("Red*")[0];
    EXPECT_EQ(replacement.during, shell) << "the fighter's Destroy ran in the shell's step";
    // The replacement must appear 800–1600 m across and 401–1601 m in altitude from the wreck,
    // with half a metre of slack on each bound.
    const Separation s = SeparationOf(Record(enemy).body.state.pos, Record(replacement.vessel).body.state.pos);
    EXPECT_GE(s.horizontal, 800 - 0.5);
    EXPECT_LE(s.horizontal, 1600 + 0.5);
    EXPECT_GE(s.altitude, 401 - 0.5);
    EXPECT_LE(s.altitude, 1601 + 0.5);
    EXPECT_EQ(Fighter(replacement.vessel).target, player);

    // Stepping to just before 0.6 s after the hit must leave the shell in place. The next step
    // removes it. The wreck follows the same pattern at 0.75 s, and the focus stays on the player.
    StepTo(hitTime + 0.6);
    EXPECT_TRUE(oapiIsVessel(shell));
    host.Step();
    EXPECT_FALSE(oapiIsVessel(shell)) << "the shell goes 0.6 s after the hit";
    StepTo(hitTime + 0.75);
    EXPECT_TRUE(oapiIsVessel(enemy));
    host.Step();
    EXPECT_FALSE(oapiIsVessel(enemy)) << "the wreck goes 0.75 s after the hit";
    EXPECT_EQ(host.view.focus, player);
}

}  // namespace

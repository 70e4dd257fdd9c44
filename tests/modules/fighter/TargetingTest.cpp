// Hostility and stepping through the fighters in the host's vessel order.
#include <random>
#include <string>
#include <vector>

#include "Corvex.h"
#include "HostFixture.h"

namespace {

class TargetingTest : public HostTest {
protected:
    // Each new vessel goes 100 m further north for every vessel already present, so none coincide.
    // The team is set only when FighterOf finds a fighter, so for other classes it is ignored.
    OBJHANDLE Add(const char* name, const char* className, int team = 1) {
        OBJHANDLE h = Create(name, className, StatusAt(1000, 100.0 * oapiGetVesselCount()));
        if (Corvex* f = FighterOf(h)) f->team = team;
        return h;
    }
    static Corvex& Fighter(OBJHANDLE h) { return *FighterOf(h); }
    // Gives "null" for a null handle, so failure messages can name every start.
    static const char* NameOf(OBJHANDLE h) { return h ? oapiGetVesselInterface(h)->GetName() : "null"; }
};

TEST_F(TargetingTest, IsHostile) {
    OBJHANDLE self = Add("Self", "Corvex", 0);
    OBJHANDLE friendly = Add("Friend", "Corvex", 0);
    OBJHANDLE enemy = Add("Enemy", "Corvex", 2);
    OBJHANDLE probe = Add("Probe", "Probe");
    OBJHANDLE nearMiss = Add("Near", "CORVEX");
    OBJHANDLE gone = Add("Gone", "Corvex", 3);
    // The handle is kept after the deletion, so IsHostile is asked about a vessel that no longer
    // exists.
    oapiDeleteVessel(gone);
    const Corvex& me = Fighter(self);

    struct Case {
        const char* what;
        OBJHANDLE vessel;
        double destroyed;
        bool hostile;
    };
    // By these rows, hostile means an existing fighter of the exact class Corvex (case matters),
    // on another team, not itself, and not a wreck. destroyed = 0.5 still counts as hostile, so
    // among these values only 1 makes a wreck.
    const Case cases[] = {
        {"null", nullptr, 0, false},
        {"own team", friendly, 0, false},
        {"own team, wreck", friendly, 1, false},
        {"other team", enemy, 0, true},
        {"other team, wreck", enemy, 1, false},
        {"other team, neither alive nor a wreck", enemy, 0.5, true},
        {"another class", probe, 0, false},
        {"a class that differs only in case", nearMiss, 0, false},
        {"a vessel that is gone", gone, 0, false},
        {"itself", self, 0, false},
    };
    for (const Case& c : cases) {
        // Rows reuse Friend and Enemy with different destroyed values, so every row sets the value
        // it needs before checking.
        if (Corvex* f = FighterOf(c.vessel)) f->destroyed = c.destroyed;
        EXPECT_EQ(me.IsHostile(c.vessel), c.hostile) << c.what;
    }
}

TEST_F(TargetingTest, SelectNextFighterFollowsTheIndexOrderAndWraps) {
    OBJHANDLE self = Add("Self", "Corvex", 0);  // index 0
    OBJHANDLE probe = Add("Probe", "Probe");
    OBJHANDLE a = Add("A", "Corvex");  // index 2
    Add("bullet", "Pellix");
    Add("Upper", "CORVEX");
    OBJHANDLE b = Add("B", "Corvex");  // index 5
    Add("Lower", "corvex");
    OBJHANDLE c = Add("C", "Corvex");  // index 7
    Add("Longer", "Corvexx");
    Add("Shorter", "Corve");
    OBJHANDLE gone = Add("Gone", "Corvex");
    oapiDeleteVessel(gone);
    // Gone was added after C, so deleting it leaves C at index 7 and the index comments above
    // still hold.
    ASSERT_EQ(oapiGetVesselByIndex(7), c);

    // Each fighter steps to the next Corvex by index, skipping other classes and case variants,
    // and C wraps back to A. A start that is null, self, a non-fighter or a deleted vessel also
    // yields A, the first fighter after self.
    const std::pair<OBJHANDLE, OBJHANDLE> cases[] = {
        {a, b}, {b, c}, {c, a}, {nullptr, a}, {self, a}, {probe, a}, {gone, a},
    };
    Corvex& me = Fighter(self);
    for (const auto& [from, to] : cases) {
        me.target = from;
        me.SelectNextFighter();
        // A deleted handle is printed by description, so no interface is looked up for it.
        EXPECT_EQ(me.target, to) << "from " << (from == gone ? "a vessel that is gone" : NameOf(from));
    }
}

// With one other fighter, every start gives that fighter, even when it is already the target.
TEST_F(TargetingTest, WithOneOtherFighterItIsAlwaysTheNext) {
    OBJHANDLE self = Add("Self", "Corvex", 0);
    OBJHANDLE probe = Add("Probe", "Probe");
    OBJHANDLE other = Add("Other", "Corvex");
    Corvex& me = Fighter(self);
    for (OBJHANDLE from : {static_cast<OBJHANDLE>(nullptr), self, probe, other}) {
        me.target = from;
        me.SelectNextFighter();
        EXPECT_EQ(me.target, other) << "from " << NameOf(from);
    }
}

// Probe and Pellix are not fighters, so there is nothing to select and both selectors leave the
// target null.
TEST_F(TargetingTest, ALoneFighterSelectsNothing) {
    OBJHANDLE self = Add("Self", "Corvex", 0);
    Add("Probe", "Probe");
    Add("bullet", "Pellix");
    Corvex& me = Fighter(self);
    for (OBJHANDLE from : {static_cast<OBJHANDLE>(nullptr), self}) {
        me.target = from;
        me.SelectNextFighter();
        EXPECT_EQ(me.target, nullptr);
        me.target = from;
        me.SelectNextHostile();
        EXPECT_EQ(me.target, nullptr);
    }
}

// Self and Friend are team 0, A is team 1, and Wreck and B are team 2. From Wreck the next hostile
// is B, and from B it wraps to A.
TEST_F(TargetingTest, SelectNextHostileSkipsFriendsAndWrecks) {
    OBJHANDLE self = Add("Self", "Corvex", 0);
    OBJHANDLE friendly = Add("Friend", "Corvex", 0);
    OBJHANDLE a = Add("A", "Corvex", 1);
    OBJHANDLE wreck = Add("Wreck", "Corvex", 2);
    OBJHANDLE b = Add("B", "Corvex", 2);
    Add("Probe", "Probe");
    // Set after Add, so Add does not touch it again.
    Fighter(wreck).destroyed = 1;
    Corvex& me = Fighter(self);

    const std::pair<OBJHANDLE, OBJHANDLE> cases[] = {
        {nullptr, a}, {friendly, a}, {a, b}, {wreck, b}, {b, a},
    };
    for (const auto& [from, to] : cases) {
        me.target = from;
        me.SelectNextHostile();
        EXPECT_EQ(me.target, to) << "from " << NameOf(from);
    }
}

TEST_F(TargetingTest, SelectNextHostileKeepsTheOnlyEnemyAndEndsEmptyWithoutOne) {
    OBJHANDLE self = Add("Self", "Corvex", 0);
    OBJHANDLE friendly = Add("Friend", "Corvex", 0);
    OBJHANDLE enemy = Add("Enemy", "Corvex", 1);
    Corvex& me = Fighter(self);
    me.target = enemy;
    me.SelectNextHostile();
    // The only enemy is still the next hostile when the search wraps around to it.
    EXPECT_EQ(me.target, enemy) << "the only hostile fighter is selected again";

    Fighter(enemy).destroyed = 1;
    // Once that enemy is a wreck, every start, including the enemy itself, leaves no target.
    for (OBJHANDLE from : {static_cast<OBJHANDLE>(nullptr), friendly, enemy}) {
        me.target = from;
        me.SelectNextHostile();
        EXPECT_EQ(me.target, nullptr) << "from " << NameOf(from);
    }
}

// Stepping fighter by fighter until a hostile one comes up, as N pressed by hand would.
OBJHANDLE StepToHostile(Corvex& me, OBJHANDLE from) {
    // Serves as the reference model for SelectNextHostile.
    me.target = from;
    me.SelectNextFighter();
    // The lap is measured from the first selection, not from `from`, because `from` may be null or
    // a non-fighter that the stepping never visits again.
    const OBJHANDLE start = me.target;
    while (!me.IsHostile(me.target)) {
        me.SelectNextFighter();
        // A full lap with no hostile fighter gives null. If there are no fighters at all, the
        // target stays null: IsHostile(null) is false, and the next step returns to null == start.
        if (me.target == start) return nullptr;
    }
    return me.target;
}

TEST_F(TargetingTest, SelectNextHostileGivesWhatSteppingFighterByFighterGives) {
    // A fixed seed, so each failing world can be reproduced.
    std::mt19937 rng(7);
    for (int world = 0; world < 40; ++world) {
        // Each world is built after the fixture's SetUp runs again.
        SetUp();
        std::vector<OBJHANDLE> all;
        // Between 1 and 9 vessels.
        const int size = 1 + static_cast<int>(rng() % 9);
        for (int i = 0; i < size; ++i) {
            // About three vessels in four are fighters.
            const bool fighter = rng() % 4 != 0;
            all.push_back(Add(("V" + std::to_string(i)).c_str(), fighter ? "Corvex" : "Probe",
                              static_cast<int>(rng() % 3)));
            // About one fighter in four becomes a wreck.
            if (fighter && rng() % 4 == 0) Fighter(all.back()).destroyed = 1;
        }
        for (OBJHANDLE self : all) {
            Corvex* me = FighterOf(self);
            if (!me) continue;
            std::vector<OBJHANDLE> starts = all;
            // Null is also tried as a start, next to every vessel.
            starts.push_back(nullptr);
            for (OBJHANDLE from : starts) {
                const OBJHANDLE expected = StepToHostile(*me, from);
                me->target = from;
                me->SelectNextHostile();
                EXPECT_EQ(me->target, expected) << "world " << world << ", " << NameOf(self) << " from " << NameOf(from);
            }
        }
    }
}

}  // namespace

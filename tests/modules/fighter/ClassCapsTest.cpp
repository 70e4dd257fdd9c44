// The fighter's definition as the host recorded it.
#include "Corvex.h"
#include "DefinitionDump.h"
#include "Golden.h"
#include "HostFixture.h"

namespace {

class FighterCapsTest : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        fighter = &Record(Create("F1", "Corvex", StatusAt(1000)));
    }
    const host::VesselRecord& Fighter() const { return *fighter; }
    host::VesselRecord* fighter = nullptr;
};

// Everything the class capabilities gave the host, against the reviewed copy.
TEST_F(FighterCapsTest, TheDefinitionIsTheReviewedOne) {
    ExpectMatchesGolden(DescribeDefinition(Fighter()), std::string(CORVEX_FIGHTER_TEST_DATA) + "/Corvex.definition.txt");
}

TEST_F(FighterCapsTest, MembersStartAtTheirFirstValues) {
    auto* f = static_cast<Corvex*>(fighter->instance);
    EXPECT_EQ(f->destroyed, 0);
    EXPECT_EQ(f->trailLevel, 0);
    EXPECT_EQ(f->target, nullptr);
    EXPECT_EQ(f->gunRange, 1200);
    EXPECT_EQ(f->muzzleSpeed, 350);
    EXPECT_EQ(f->team, 0);
    EXPECT_EQ(f->aiMode, 0);
    EXPECT_FALSE(f->autopilotActive);
    EXPECT_EQ(f->desiredHeading, 0);
    EXPECT_EQ(f->desiredPitch, 0);
    EXPECT_EQ(f->lastShotTime, 0);
    EXPECT_EQ(f->removalTime, -1);
    // The trail stream reads the member itself, so toggling it takes effect at once.
    f->trailLevel = 1;
    EXPECT_EQ(*Fighter().def.streams[6].level, 1);
}

TEST_F(HostTest, FlightModelZeroKeepsTheHostsMomentScales) {
    host.flightModel = 0;
    const host::VesselRecord& d = Record(Create("Easy", "Corvex", StatusAt(1000)));
    const host::physics::BodyDefinition defaults;
    EXPECT_EQ(d.body.def.pitchMomentScale, defaults.pitchMomentScale);
    EXPECT_EQ(d.body.def.bankMomentScale, defaults.bankMomentScale);
    EXPECT_EQ(d.body.def.pmi, glm::dvec3(2.28, 2.31, 0.79));
}

}  // namespace

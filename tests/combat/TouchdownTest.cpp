// Meeting the ground: a fighter sinking faster than 15 m/s when it touches down crashes, one
// sinking at 15 m/s or less lands.
#include <map>
#include <string>

#include "GameFixture.h"

namespace {

TEST_F(GameTest, FightersTouchingDownFasterThan15MetresASecondCrash) {
    Load("touchdown.scn");
    struct Case {
        const char* name;
        bool crashes;
    };
    const Case cases[] = {{"Diver", true}, {"Soft", false}, {"Firm", false}};
    struct Contact {
        double time = -1;
        double sinkRate = 0;  // as the fighter's own step saw it
    };
    std::map<OBJHANDLE, Contact> first;
    std::vector<OBJHANDLE> fighters;
    for (const Case& c : cases) fighters.push_back(Named(c.name));

    // The state is sampled before each Step. A contact is therefore stamped with the clock time at
    // which the previous step left the fighter on the ground.
    while (host.clock.Now() < 3) {
        for (OBJHANDLE h : fighters) {
            const VESSEL* v = oapiGetVesselInterface(h);
            if (!v || !v->GroundContact() || first.count(h)) continue;
            VECTOR3 airspeed;
            v->GetHorizonAirspeedVector(airspeed);
            // The vertical airspeed is negated so that sinking reads as positive. For example,
            // airspeed.y of -20 gives a sinkRate of 20.
            first[h] = {host.clock.Now(), -airspeed.y};
        }
        host.Step();
    }

    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        ASSERT_EQ(first.count(fighters[i]), 1u) << "never touched down";
        const Contact& contact = first[fighters[i]];
        if (c.crashes) {
            EXPECT_GT(contact.sinkRate, 15);
            // Destroyed in its own step at the first contact: a frag for the enemy's loss.
            const std::vector<std::string> story = StoryDuring(fighters[i]);
            ASSERT_GE(story.size(), 2u);
            EXPECT_EQ(story[0], "text FRAGS: 1");
            EXPECT_EQ(story[1], std::string("created ") + c.name + "*");
            // The wreck, named after the fighter with a trailing "*", is created at exactly the
            // clock time at which the contact was first seen.
            EXPECT_EQ(Created(std::string(c.name) + "*").at(0).time, contact.time);
        } else {
            EXPECT_LE(contact.sinkRate, 15);
            EXPECT_EQ(Fighter(fighters[i]).destroyed, 0);
            // A fighter that lands stays in contact right to the end of the three seconds.
            EXPECT_TRUE(Interface(fighters[i])->GroundContact()) << "still on the ground";
        }
    }
    // Firm sits exactly on 15, so the limit is inclusive. A touchdown at 15 lands, and only a
    // faster one crashes.
    EXPECT_EQ(first[Named("Firm")].sinkRate, 15) << "the fixture's touchdown is exactly at the limit";
    // The one crash in the scene counts as the single frag.
    EXPECT_EQ(FragsText(), "FRAGS: 1");
    EXPECT_EQ(LivesText(), "LIVES: 4");
}

// Every fighter here comes down at 15 m/s or slower, so any crash must come from its attitude
// alone. A crash is detected by the creation of an object named after the fighter with "*".
TEST_F(GameTest, FightersMeetingTheGroundFarFromUprightCrashWhateverTheirSinkRate) {
    Load("sidelong.scn");
    struct Case {
        const char* name;
        bool crashes;
    };
    const Case cases[] = {{"OnItsSide", true}, {"NoseFirst", true}, {"SlightBank", false}};
    std::map<std::string, OBJHANDLE> fighters;
    std::map<std::string, double> sinkAtContact;
    for (const Case& c : cases) fighters[c.name] = Named(c.name);
    while (host.clock.Now() < 3) {
        for (const Case& c : cases) {
            const VESSEL* v = oapiGetVesselInterface(fighters[c.name]);
            if (!v || !v->GroundContact() || sinkAtContact.count(c.name)) continue;
            VECTOR3 airspeed;
            v->GetHorizonAirspeedVector(airspeed);
            sinkAtContact[c.name] = -airspeed.y;
        }
        host.Step();
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(sinkAtContact.count(c.name), 1u) << "never touched down";
        EXPECT_LE(sinkAtContact[c.name], 15) << "slower than the sink-rate limit";
        // Exactly one wreck is expected for each crashing case and none for the others.
        EXPECT_EQ(Created(std::string(c.name) + "*").size(), c.crashes ? 1u : 0u);
        if (!c.crashes) {
            EXPECT_EQ(Fighter(fighters[c.name]).destroyed, 0);
        }
    }
}

}  // namespace

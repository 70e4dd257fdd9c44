// The host's answer to "which vessels are near this one", against looking at every vessel.
#include <cmath>
#include <random>
#include <vector>

#include "HostFixture.h"

namespace {

class NearbyTest : public HostTest {
protected:
    // Every vessel but `ref` closer than `radius`, in index order, looked up one by one.
    static std::vector<OBJHANDLE> LookAtEach(OBJHANDLE ref, double radius) {
        // Strictly closer than radius, so a vessel exactly at the radius is left out.
        std::vector<OBJHANDLE> near;
        for (DWORD i = 0; i < oapiGetVesselCount(); ++i) {
            const OBJHANDLE h = oapiGetVesselByIndex(static_cast<int>(i));
            if (h != ref && glm::length(Record(h).body.state.pos - Record(ref).body.state.pos) < radius) near.push_back(h);
        }
        return near;
    }
    static std::vector<OBJHANDLE> Near(OBJHANDLE ref, double radius) {
        // Room for every vessel, so the returned count always fits and resize only shrinks.
        std::vector<OBJHANDLE> near(oapiGetVesselCount());
        // The call returns how many vessels it found, which becomes the list's length.
        near.resize(oapiGetVesselsNear(ref, radius, near.data(), static_cast<DWORD>(near.size())));
        return near;
    }
};

TEST_F(NearbyTest, GivesWhatLookingAtEveryVesselGives) {
    // Fixed seed, so the same cluster is built each run.
    std::mt19937 rng(3);
    std::uniform_real_distribution<double> metres(-150, 150);
    // A cluster a few cells across, so that neighbours often sit in different cells.
    for (int i = 0; i < 120; ++i) {
        VESSELSTATUS s = StatusAt(1000 + metres(rng), metres(rng), 50);
        s.rpos.x += metres(rng);
        s.rpos.z += metres(rng);
        Create("P", "Probe", s);
    }
    // Radii from under a metre to infinity, so lookups within one cell, across cells and over
    // every vessel are all compared.
    for (const double radius : {0.5, 8.0, 9.0, 40.0, 64.0, 130.0, 1e9, HUGE_VAL}) {
        // Steps between rounds, so the index must follow vessels as they move.
        for (int step = 0; step < 3; ++step) {
            // Every seventh vessel is a reference point, keeping the comparison short.
            for (DWORD i = 0; i < oapiGetVesselCount(); i += 7) {
                const OBJHANDLE ref = oapiGetVesselByIndex(static_cast<int>(i));
                // Same vessels in the same index order as looking at each one.
                ASSERT_EQ(Near(ref, radius), LookAtEach(ref, radius)) << "radius " << radius << ", step " << step;
            }
            host.Step();  // everything moves on
        }
    }
}

TEST_F(NearbyTest, FollowsVesselsThatComeAndGo) {
    const OBJHANDLE ref = Create("Ref", "Probe", StatusAt(1000));
    const OBJHANDLE a = Create("A", "Probe", StatusAt(1000, 5));
    EXPECT_EQ(Near(ref, 8), std::vector<OBJHANDLE>{a});
    const OBJHANDLE b = Create("B", "Probe", StatusAt(1000, -3));
    EXPECT_EQ(Near(ref, 8), (std::vector<OBJHANDLE>{a, b})) << "a vessel made after the last question";
    oapiDeleteVessel(a);
    // Deletion takes effect at once, without waiting for a step.
    EXPECT_EQ(Near(ref, 8), std::vector<OBJHANDLE>{b}) << "a deleted vessel is gone at once";
    oapiCreateVessel("C", "Probe", StatusAt(1000, 200));
    // C lies beyond 8 m, so the answer stays B alone.
    EXPECT_EQ(Near(ref, 8), std::vector<OBJHANDLE>{b}) << "far away";
}

TEST_F(NearbyTest, CountsAllButFillsOnlyTheRoomGiven) {
    const OBJHANDLE ref = Create("Ref", "Probe", StatusAt(1000));
    const OBJHANDLE first = Create("A", "Probe", StatusAt(1000, 1));
    Create("B", "Probe", StatusAt(1000, 2));
    Create("C", "Probe", StatusAt(1000, 3));
    OBJHANDLE one[1] = {nullptr};
    // The return counts all three matches even though only one fits; the one written is the first
    // in index order.
    EXPECT_EQ(oapiGetVesselsNear(ref, 8, one, 1), 3u);
    EXPECT_EQ(one[0], first);
    // A null buffer with no room still gives the count.
    EXPECT_EQ(oapiGetVesselsNear(ref, 8, nullptr, 0), 3u);

    const OBJHANDLE gone = Create("Gone", "Probe", StatusAt(1000, 4));
    oapiDeleteVessel(gone);
    // A stale handle, a null handle, a NaN radius and a negative radius all find nothing.
    EXPECT_EQ(oapiGetVesselsNear(gone, 8, nullptr, 0), 0u) << "a stale handle";
    EXPECT_EQ(oapiGetVesselsNear(nullptr, 8, nullptr, 0), 0u);
    EXPECT_EQ(oapiGetVesselsNear(ref, std::nan(""), nullptr, 0), 0u);
    EXPECT_EQ(oapiGetVesselsNear(ref, -1, nullptr, 0), 0u);
}

}  // namespace

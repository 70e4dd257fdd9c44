// The fast routines against the earlier ones they replace: the same bits over each function's
// usual and hard ranges (bench/MathsBench.cpp --same-bits runs many more arguments).
#include <gtest/gtest.h>

#include "SameBits.h"

namespace {

TEST(MathsSameBits, EachFunctionGivesTheEarlierRoutinesBits) {
    for (const same_bits::Range& range : same_bits::Ranges()) {
        const auto differences = same_bits::Differences(range, 20000, 5);
        EXPECT_TRUE(differences.empty()) << range.name << ": " << differences.size() << " differ, first at x = "
                                         << std::hexfloat << differences.front().x << ", y = " << differences.front().y
                                         << ": " << differences.front().ours[0] << " against "
                                         << differences.front().reference[0];
    }
}

}  // namespace

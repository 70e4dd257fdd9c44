// A player's machine takes each closed step once and in order from whichever copy brings it first:
// a lost reliable datagram holds nothing up when its unreliable copy came through.
#include <gtest/gtest.h>

#include "KeyCodes.h"
#include "net/ClosedSteps.h"

namespace host::net {
namespace {

Closed Steps(std::uint64_t first, std::uint32_t count, std::vector<std::uint64_t> inputsAt = {}) {
    Closed closed{first, count, {}, {}};
    for (std::uint64_t step : inputsAt)
        closed.inputs.push_back({step, static_cast<std::uint8_t>(step % 3), {InputKind::Key, OAPI_KEY_N, true, 0}});
    return closed;
}

TEST(ClosedSteps, EachStepIsTakenOnceInOrderFromTheFirstCopyThatFits) {
    const Closed a = Steps(0, 2, {1}), b = Steps(2, 2), c = Steps(4, 2, {4, 5}), d = Steps(6, 2);
    // The reliable datagram of A is lost and resent a round trip later; ENet holds B and C on the
    // reliable channel behind it, while their copies come as they may.
    const struct {
        const char* what;
        Closed closed;
        Taking taking;
    } arrivals[] = {
        {"A's copy", a, Taking::Taken},
        {"C's copy before B's", c, Taking::Gap},
        {"B's copy", b, Taking::Taken},
        {"C's copy again, sent twice by the link", c, Taking::Taken},
        {"A resent", a, Taking::Duplicate},
        {"B", b, Taking::Duplicate},
        {"C", c, Taking::Duplicate},
        {"D before its copy", d, Taking::Taken},
        {"D's copy", d, Taking::Duplicate},
        {"steps partly had", Steps(7, 2), Taking::Gap},
    };
    ClosedSteps closed;
    for (const auto& arrival : arrivals) EXPECT_EQ(closed.Take(arrival.closed), arrival.taking) << arrival.what;

    EXPECT_EQ(closed.end, 8u);
    ASSERT_EQ(closed.steps.size(), 8u);
    std::vector<std::uint64_t> inputsAt;
    for (std::size_t step = 0; step < closed.steps.size(); ++step) {
        EXPECT_TRUE(closed.steps[step].newcomers.empty());
        for (const StepInput& input : closed.steps[step].inputs) {
            EXPECT_EQ(input.step, step);
            inputsAt.push_back(input.step);
        }
    }
    EXPECT_EQ(inputsAt, (std::vector<std::uint64_t>{1, 4, 5}));
}

TEST(ClosedSteps, NewcomersComeWithTheirStep) {
    Closed closed = Steps(0, 3, {2});
    closed.newcomers.push_back({1, 2, "Cid", "VESSEL Cid:Corvex\nEND\n"});
    ClosedSteps steps;
    ASSERT_EQ(steps.Take(closed), Taking::Taken);
    ASSERT_EQ(steps.steps.size(), 3u);
    EXPECT_TRUE(steps.steps[0].newcomers.empty());
    ASSERT_EQ(steps.steps[1].newcomers.size(), 1u);
    EXPECT_EQ(steps.steps[1].newcomers[0].player, "Cid");
    EXPECT_EQ(steps.steps[2].inputs.size(), 1u);
}

}  // namespace
}  // namespace host::net

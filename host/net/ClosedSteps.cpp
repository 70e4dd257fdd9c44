/*
 * Unpacks a Closed packet into one queued entry per step, but only when the packet begins at end.
 */
#include "ClosedSteps.h"

namespace host::net {

Taking ClosedSteps::Take(const Closed& c) {
    if (c.first + c.count <= end) return Taking::Duplicate;
    if (c.first != end) return Taking::Gap;
    std::size_t input = 0, newcomer = 0;
    // For example, first 10 and count 3 queue steps 10 to 12, each with the inputs and newcomers
    // listed for it, and end becomes 13.
    for (std::uint64_t step = c.first; step < c.first + c.count; ++step) {
        ClosedStep closedStep;
        for (; newcomer < c.newcomers.size() && c.newcomers[newcomer].step == step; ++newcomer)
            closedStep.newcomers.push_back(c.newcomers[newcomer]);
        for (; input < c.inputs.size() && c.inputs[input].step == step; ++input)
            closedStep.inputs.push_back(c.inputs[input]);
        steps.push_back(std::move(closedStep));
    }
    end = c.first + c.count;
    return Taking::Taken;
}

}  // namespace host::net

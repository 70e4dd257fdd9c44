// The files a run writes, checked before the run starts, so that no simulated hour is lost to a
// path that cannot take its result, and no input is overwritten by an output.
#pragma once

#include <string>

namespace corvex {

struct Files {
    std::string scenario, keyScript, replay;          // read; empty when not given
    std::string save, eventLog, screenshot, record;  // written; empty when not written
};

// Makes the save's and the recording's folders, then throws host::Error naming
// the path and the problem: an output that cannot take its file (host::OutputProblem); an event
// log or screenshot whose folder does not exist; an output that is an input or another output (the same file
// through any link). Saving over the scenario that was run is allowed: the save is written after
// the run, when asked for.
void CheckFiles(const Files& files);

}  // namespace corvex

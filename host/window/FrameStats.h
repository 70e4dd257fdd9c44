// Where a window's frames spent their time, for the frame benchmark.
#pragma once

#include <cstdint>
#include <string>

namespace host {

struct FrameStats {
    std::uint64_t frames = 0;
    // Seconds in all, over the frames: stepping the simulation, drawing the world, drawing the
    // HUD and annotations, showing the frame; and the frames' whole wall-clock time.
    double simulation = 0, scene = 0, hud = 0, swap = 0, wall = 0;
};

// "frames N, fps F" and a line per phase with its milliseconds a frame and its share.
std::string FrameStatsReport(const FrameStats& stats);

}  // namespace host

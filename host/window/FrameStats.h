// Where a window's frames spent their time, for the frame benchmark.
#pragma once

#include <cstdint>
#include <string>

namespace host {

// OpenGL works behind the program's back until a frame is shown, so a phase's own time shows
// only when the phase waits for it to finish; that wait costs the overlap, so only one frame in
// kTimedFrameEvery is timed so, and the frame rate counts every frame.
constexpr std::uint64_t kTimedFrameEvery = 8;

struct FrameStats {
    std::uint64_t frames = 0;
    double wall = 0;  // s, of all the frames
    // Seconds in all, over the timed frames: stepping the simulation, drawing the world, drawing
    // the HUD and annotations, showing the frame.
    std::uint64_t timedFrames = 0;
    double simulation = 0, scene = 0, hud = 0, swap = 0;
};

// "frames N, fps F" and a line per phase with its milliseconds a timed frame and its share.
std::string FrameStatsReport(const FrameStats& stats);

}  // namespace host

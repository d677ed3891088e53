#pragma once
// The loop of the drawing benchmarks: each iteration runs one frame of ours and one of the
// reference, the order alternating so that a change in the machine's load touches both sides
// alike. The iteration time (manual time) is ours; the counters give each side's mean time in
// milliseconds ("<name>_ms") and "ratio", the median over the iterations of our time over the
// reference's: a shared machine's load comes in bursts that a mean of frame times would pass on.
// A side that is not ready (no window, no OpenGL context) skips the benchmark with an error.
#include <benchmark/benchmark.h>

#include <functional>
#include <string>

namespace benchsupport {

struct FrameSide {
    std::string name;                // counter prefix
    bool ready;                      // false: the benchmark is skipped with an error
    std::function<void()> prepare;   // untimed, before each frame (e.g. making a context current)
    std::function<void()> frame;     // timed: one whole frame, finished on the GPU
};

void alternateFrames(benchmark::State& state, const FrameSide& ours, const FrameSide& reference);

}  // namespace benchsupport

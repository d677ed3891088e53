/*
 * Implements the alternating loop: timedMs runs a side's untimed prepare and then times its frame
 * on the steady clock, and alternateFrames swaps which side goes first each iteration, reports our
 * time as the manual iteration time and collects the per-iteration ratios for a median.
 */
#include "bench/support/AlternatingFrames.h"

#include <algorithm>
#include <chrono>
#include <vector>

namespace benchsupport {
namespace {

double timedMs(const FrameSide& side) {
    if (side.prepare) side.prepare();
    const auto start = std::chrono::steady_clock::now();
    side.frame();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

void alternateFrames(benchmark::State& state, const FrameSide& ours, const FrameSide& reference) {
    if (!ours.ready || !reference.ready) {
        state.SkipWithError("no window or no OpenGL context");
        return;
    }
    double oursMs = 0, referenceMs = 0;
    std::vector<double> ratios;
    bool oursFirst = true;
    for (auto _ : state) {
        double o = 0, r = 0;
        if (oursFirst) {
            o = timedMs(ours);
            r = timedMs(reference);
        } else {
            r = timedMs(reference);
            o = timedMs(ours);
        }
        oursFirst = !oursFirst;
        oursMs += o;
        referenceMs += r;
        // A zero reference time records a ratio of 0, which sorts to the bottom of the list.
        ratios.push_back(r > 0 ? o / r : 0);
        state.SetIterationTime(o / 1000.0);
    }
    const double n = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters[ours.name + "_ms"] = oursMs / n;
    state.counters[reference.name + "_ms"] = referenceMs / n;
    std::sort(ratios.begin(), ratios.end());
    // For an even count this takes the upper middle value: with 4 ratios it is the third smallest.
    state.counters["ratio"] = ratios.empty() ? 0 : ratios[ratios.size() / 2];
}

}  // namespace benchsupport

// The memory a tour of every scene keeps: the real game on the built demo data, headless, walks
// every scene twice, settled (see tests/support/SceneTour.h), and the resident size of this
// process is read after each round, once the loader threads are idle and the banks' purges
// have ended. The first round is the reference: what the second adds is what a round keeps.
// Counters: "round1_mb", "round2_mb" (resident sizes, in megabytes), "ratio" (round 2 over
// round 1), and the pictures each round left in the bank. The same figures go to stderr.
// A round left behind shows as a ratio well above 1 (a room holds 10 to 60 MB); a few MB either
// way are the heap's fragmentation and the software renderer's own pools, which vary with the
// machine's load. The scene tour test checks the exact part: the same bank entries each round.
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/KPlatform.h"
#include "tests/support/SceneTour.h"

namespace {

// The resident size of this process, in megabytes, after the allocator has handed back what
// it holds free (that memory is not the game's).
double residentMegabytes() {
    malloc_trim(0);
    long nPages = 0, nResident = 0;
    FILE* f = fopen("/proc/self/statm", "r");
    if (!f) return 0;
    const int n = fscanf(f, "%ld %ld", &nPages, &nResident);
    fclose(f);
    return n == 2 ? static_cast<double>(nResident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0)
                  : 0;
}

void SceneTourMemory(benchmark::State& state) {
    double fRound1 = 0, fRound2 = 0;
    size_t nPictures1 = 0, nPictures2 = 0;
    for (auto _ : state) {
        scenetour::Tour tour(true);
        if (!tour.start()) {
            state.SkipWithError("the game did not start");
            return;
        }
        std::vector<std::string> problems;
        const bool bFirst = tour.round(problems);
        fRound1 = residentMegabytes();
        nPictures1 = scenetour::bankEntries().pictures.size();
        const bool bSecond = bFirst && tour.round(problems);
        fRound2 = residentMegabytes();
        nPictures2 = scenetour::bankEntries().pictures.size();
        tour.quit();
        for (const std::string& problem : problems) fprintf(stderr, "scene tour: %s\n", problem.c_str());
        if (!bSecond) {
            state.SkipWithError("a round of the tour did not finish");
            return;
        }
    }
    state.counters["round1_mb"] = fRound1;
    state.counters["round2_mb"] = fRound2;
    state.counters["ratio"] = fRound1 > 0 ? fRound2 / fRound1 : 0;
    state.counters["round1_pictures"] = static_cast<double>(nPictures1);
    state.counters["round2_pictures"] = static_cast<double>(nPictures2);
    fprintf(stderr,
            "scene tour: resident size after round 1 %.1f MB (%zu pictures), after round 2 %.1f MB (%zu pictures): "
            "ratio %.3f, %+.1f MB\n",
            fRound1, nPictures1, fRound2, nPictures2, fRound1 > 0 ? fRound2 / fRound1 : 0, fRound2 - fRound1);
}
// One tour: it takes minutes, and its figures are sizes, not times.
BENCHMARK(SceneTourMemory)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
    // Headless unless told otherwise: no window on the desktop, no sound card.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // The test helpers the tour comes with collect every log line for the tests, a store that
    // grows with each round: the tour reads no log, and its rounds are measured without it.
    KPlatform::setLogObserver(nullptr);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

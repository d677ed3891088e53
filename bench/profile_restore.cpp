// Restoring the largest profile a player may have (4 MB: 340,000 variables) through
// RestoreProfile, against reading the same file's lines into a vector of strings, in the
// same run: each iteration runs both, the order alternating. Prints the median ratio of
// our time over the reference's (target: at most 3), in wall time and, as a check on a
// shared machine where other processes take turns on the same cores, in this thread's
// processor time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <time.h>

#include "engine/app/KGame.h"
#include "engine/core/KPlatform.h"
#include "game/player/EGlobalBank.h"
#include "game/player/EPlayerList.h"
#include "game/player/EUserProfile.h"
#include "game/player/ProfileFile.h"
#include "game/player/UserProfileMgt.h"

namespace profile_restore_bench {

constexpr int kVariables = 340000;

// Only the state folder of this game is used.
class StateGame : public KGame {
public:
    const char* getGameName() override { return "Profile Bench"; }
    const char* getGameShortName() override { return "ProfileBench"; }
    const char* getDeveloperName() override { return "Bench"; }
    const char* getGameVersion() override { return "1"; }
    KWindow* createGameWindow() override { return nullptr; }
    void Run() override {}
    void destroyGameWindow(KWindow*) override {}
    void setStatePath(const std::string& path) { _szStatePath = path; }
};

// A profile of kVariables short variables, in the shape a long game's counters take.
std::string largestProfile() {
    std::vector<profilefile::Variable> variables;
    variables.reserve(kVariables);
    char szKey[32];
    for (int i = 0; i < kVariables; ++i) {
        snprintf(szKey, sizeof szKey, "v%06d", i);
        variables.push_back({szKey, i % 7 == 0 ? "" : "1", i % 3 == 0});
    }
    return profilefile::write("Bencher", variables);
}

// The reference: the file's lines into a vector, the way a plain reader would.
size_t readLines(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) lines.push_back(line);
    benchmark::DoNotOptimize(lines.data());
    return lines.size();
}

// A folder of its own under the system's temporary folder, removed at the end.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "profile-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~TempFolder() {
        std::error_code error;
        if (!path_.empty()) std::filesystem::remove_all(path_, error);
    }
    const std::string& str() const { return path_; }

private:
    std::string path_;
};

double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

struct Timing {
    double wallMs = 0;
    double cpuMs = 0;
};

Timing timed(const std::function<void()>& run) {
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = threadCpuMs();
    run();
    return {std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count(),
            threadCpuMs() - cpuStart};
}

double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void BM_RestoreLargestProfile(benchmark::State& state) {
    TempFolder dir;
    if (dir.str().empty()) {
        state.SkipWithError("no temporary folder");
        return;
    }
    StateGame game;
    game.setStatePath(dir.str());
    const std::string bytes = largestProfile();
    if (bytes.size() > profilefile::kMaxBytes) {
        state.SkipWithError("the profile is over the size limit");
        return;
    }
    const std::string path = dir.str() + "/Bencher.pro";
    {
        std::ofstream out(path, std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    g_lpCurrentPlayer = new EUserProfile("Bencher");
    g_nPlayerCount = 1;

    double oursMs = 0, referenceMs = 0;
    std::vector<double> ratios, cpuRatios;
    bool bOursFirst = true;
    bool bRestored = true;
    for (auto _ : state) {
        Timing o, r;
        // The previous round's bank goes untimed: a restore at start-up finds it empty.
        EGlobalBank::CleanUp();
        auto ours = [&] { bRestored = RestoreProfile(".pro") && bRestored; };
        auto reference = [&] { readLines(path); };
        if (bOursFirst) {
            o = timed(ours);
            r = timed(reference);
        } else {
            r = timed(reference);
            o = timed(ours);
        }
        bOursFirst = !bOursFirst;
        // The log would otherwise keep the lines of every round.
        KPlatform::clearLog();
        oursMs += o.wallMs;
        referenceMs += r.wallMs;
        ratios.push_back(r.wallMs > 0 ? o.wallMs / r.wallMs : 0);
        cpuRatios.push_back(r.cpuMs > 0 ? o.cpuMs / r.cpuMs : 0);
        state.SetIterationTime(o.wallMs / 1000.0);
    }
    if (!bRestored || g_GlobalBankList.getCount() != kVariables) state.SkipWithError("the profile was not restored");
    const double n = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    const double ratio = median(ratios);
    const double cpuRatio = median(cpuRatios);
    state.counters["restore_ms"] = oursMs / n;
    state.counters["lines_ms"] = referenceMs / n;
    state.counters["ratio"] = ratio;
    state.counters["cpu_ratio"] = cpuRatio;
    printf("ratio restore / lines into a vector = %.3f (target <= 3); in processor time %.3f\n", ratio, cpuRatio);

    EGlobalBank::CleanUp();
    g_nPlayerCount = 0;
    delete g_lpCurrentPlayer;
    g_lpCurrentPlayer = nullptr;
}
BENCHMARK(BM_RestoreLargestProfile)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

}  // namespace profile_restore_bench

BENCHMARK_MAIN();

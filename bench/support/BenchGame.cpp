/*
 * Prepares and tears down a game for the benchmarks. StateFolder makes a temporary data home with
 * a settings file and a profile, and points XDG_DATA_HOME at it. BenchGame takes the archive path
 * from the data path, and open puts the banks' globals back to their start values before making
 * the window and setting up the game. close keeps running frames until the quit request ends them,
 * then frees the game and resets the resource registry. keepToTwoProcessors and reportStart help
 * the start-time benchmarks.
 */
#include "bench/support/BenchGame.h"

#include <sched.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/core/KPlatform.h"
#include "engine/core/KResourceRegistry.h"
#include "engine/render/KWindow.h"
#include "game/assets/EEmitterBank.h"
#include "game/player/EPlayerList.h"
#include "game/player/ProfileFile.h"
#include "game/assets/EFontBank.h"
#include "game/assets/EImageBank.h"
#include "game/assets/EMusicBank.h"
#include "game/assets/ESoundBank.h"
#include "game/director/EWatchDog.h"

namespace benchsupport {

StateFolder::StateFolder(const std::vector<std::pair<std::string, std::string>>& profile) {
    char szTemplate[] = "/tmp/hh-bench-XXXXXX";
    path_ = mkdtemp(szTemplate);
    const std::filesystem::path game = std::filesystem::path(path_) / "Varnhollow" / "Brumewold";
    std::filesystem::create_directories(game);
    std::ofstream(game / "settings.ini") << "[settings]\nwindowed=1\nlastplayer=Ada\n";
    std::vector<profilefile::Variable> variables;
    for (const auto& [key, value] : profile) variables.push_back({key, value, false});
    std::ofstream(game / "Ada.pro") << profilefile::write("Ada", variables);
    // The 1 overwrites any existing XDG_DATA_HOME for the rest of the process.
    setenv("XDG_DATA_HOME", path_.c_str(), 1);
}

StateFolder::~StateFolder() { std::filesystem::remove_all(path_); }

// The archive is files.pak in the parent of the data path as std::filesystem reads it; if the data
// path ends in a slash, that parent is the data folder itself.
std::string pakPath() { return (std::filesystem::path(KPlatform::getDataPath()).parent_path() / "files.pak").string(); }

BenchGame::BenchGame() { _szArchivePath = pakPath(); }

bool BenchGame::open() {
    // A game per process is the rule: what the previous game in this run left behind in the
    // banks' globals goes back to its start value (each game makes its own loader).
    EImageBank::_bCleanEnabled = ESoundBank::_bCleanEnabled = EEmitterBank::_bCleanEnabled = false;
    EMusicBank::_bSoundCheckPending = true;
    EFontBank::_bCleaningUp = false;
    EWatchDog::Reset();
    g_nPlayerCount = 0;
    if (!makeStateFolder()) return false;
    _lpGameWindow = createGameWindow();
    if (!_lpGameWindow) return false;
    _lpGameWindow->setMaxFrameRate(-1);
    SetUp();
    return true;
}

void BenchGame::close() {
    _lpGameWindow->requestQuit();
    // Frame keeps returning true until the quit request has been handled, so this loop drains the
    // remaining frames before shutdown.
    while (Frame()) {
    }
    ShutDown();
    freeStringsTable();
    destroyGameWindow(_lpGameWindow);
    _lpGameWindow = nullptr;
    // Puts the registry back to a file-system archive, so the next game in the process opens its
    // archive from scratch.
    KResourceRegistry::releaseArchives();
    KResourceRegistry::createFileSystemArchive();
}

void keepToTwoProcessors() {
    cpu_set_t allowed, two;
    CPU_ZERO(&two);
    // If the allowed set cannot be read, the affinity is left as it is.
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) return;
    int nTaken = 0;
    // Takes the two lowest-numbered allowed processors: an allowed set of {2, 5, 7} becomes {2,
    // 5}. With only one allowed processor, the set holds just that one.
    for (int i = 0; i < CPU_SETSIZE && nTaken < 2; i++)
        if (CPU_ISSET(i, &allowed)) CPU_SET(i, &two), nTaken++;
    sched_setaffinity(0, sizeof two, &two);
}

void reportStart(benchmark::State& state, const char* szLabel, double fGameMs, double fMinimalMs) {
    const double n = static_cast<double>(state.iterations());
    state.counters["ms"] = fGameMs / n;
    state.counters["minimal_ms"] = fMinimalMs / n;
    // Both totals cover the same iterations, so their ratio equals the ratio of the mean times.
    state.counters["ratio"] = fGameMs / fMinimalMs;
    fprintf(stderr, "%s: %.1f ms (minimal start %.1f ms)\n", szLabel, fGameMs / n, fMinimalMs / n);
}

}  // namespace benchsupport

#pragma once
// The real game for the benchmarks: run a frame at a time on the built demo data, with a state
// folder of its own (a windowed settings file and one player).
#include <benchmark/benchmark.h>

#include <string>
#include <utility>
#include <vector>

#include "game/shell/MyGame.h"

namespace benchsupport {

// A temporary state folder, made the game's through XDG_DATA_HOME; removed at the end. The
// player Ada's profile holds the variables given (none: a new player).
class StateFolder {
public:
    explicit StateFolder(const std::vector<std::pair<std::string, std::string>>& profile = {});
    ~StateFolder();
    StateFolder(const StateFolder&) = delete;
    StateFolder& operator=(const StateFolder&) = delete;

private:
    std::string path_;
};

// The demo data's archive, beside the data folder.
std::string pakPath();

// The game, run a frame at a time, as KGame::execute runs it.
class BenchGame : public MyGame {
public:
    BenchGame();
    // The window (no vertical sync: the work's time only) and the game's start.
    bool open();
    // Quits through the game's own path and releases what a next game in this process needs.
    void close();
    KWindow* window() { return _lpGameWindow; }
};

// Keeps this process (and what it starts) to the first two processors it may run on: a start
// is measured as on a two-core machine.
void keepToTwoProcessors();

// Reports a start against the minimal start, each summed over the state's iterations: the
// counters ms, minimal_ms and ratio, and a line on stderr ("LABEL: ... ms (minimal start ...)").
void reportStart(benchmark::State& state, const char* szLabel, double fGameMs, double fMinimalMs);

}  // namespace benchsupport

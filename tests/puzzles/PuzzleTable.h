#pragma once
// The factory's puzzles hosted by the director over a player scene, each played to its end as
// one row of a table: an attempt lost and the next one under way, the moves of the middle of a
// game, then the end (the player's winning moves or the panel's skip) and the win handed on to
// the scene under the entry's game name. Each family's file keeps its rows beside the moves
// they make and instantiates the table with them:
//
//   const PuzzleRow kRows[] = {
//       {.szName = "MikadoSkippedFromMidGame", .nEntry = 4, .nSeed = 3, .play = takeTheTopStick},
//       {.szName = "MikadoWonFromTheTop", .nEntry = 4, .end = End::Win, .win = winBy(takeFromTheTop)},
//   };
//   INSTANTIATE_TEST_SUITE_P(Sticks, HostedPuzzle, ::testing::ValuesIn(kRows), puzzletable::rowName);
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>

#include "game/minigames/EMiniJeuBase.h"
#include "tests/support/MiniGameHarness.h"

namespace puzzletable {

using minigameharness::MiniGameHarness;
using Moves = std::function<void(MiniGameHarness&)>;
// Moves that win the game; false when one of them could not be made.
using WinningMoves = std::function<bool(MiniGameHarness&)>;

// How a row's game ends.
enum class End {
    Skip,  // the panel's skip zone
    Win,   // the row's winning moves
    None,  // it plays on after its lost attempt
};

// One game played through (the fields in the order they are played; any step may be left out).
struct PuzzleRow {
    const char* szName;  // the row's name in the test list
    int nEntry;          // the factory entry hosted
    uint32_t nSeed = 1;
    double fFrameMs = 1000.0 / 60;
    Moves lose;              // moves that lose an attempt
    int nRetryFrames = 400;  // frames the lost attempt's end screen may take
    Moves retried;           // checks on the attempt that follows the lost one
    Moves play;              // moves before the end: hints bought, a piece in hand...
    End end = End::Skip;
    WinningMoves win;       // End::Win
    Moves skipped;          // checks right after the skip
    int nSettleFrames = 0;  // frames the game may take to stand resolved after the end
    Moves check;            // the game as it stands resolved
};

inline void PrintTo(const PuzzleRow& row, std::ostream* os) { *os << "entry " << row.nEntry << ", seed " << row.nSeed; }

inline std::string rowName(const ::testing::TestParamInfo<PuzzleRow>& info) { return info.param.szName; }

// The table's test (PuzzleTableTest.cpp): every family instantiates it with its rows.
class HostedPuzzle : public ::testing::TestWithParam<PuzzleRow> {};

// Moves that stop at a failed assertion, as winning moves: true when they all were made.
inline WinningMoves winBy(void (*moves)(MiniGameHarness&)) {
    return [moves](MiniGameHarness& h) {
        moves(h);
        return !::testing::Test::HasFatalFailure();
    };
}

// One entry of the factory on a seed, for the tests outside the table.
inline minigameharness::HarnessOptions entry(int nEntry, uint32_t nSeed) {
    minigameharness::HarnessOptions options;
    options.nEntry = nEntry;
    options.nSeed = nSeed;
    return options;
}

}  // namespace puzzletable

#pragma once
// One solver per mini-game: the clicks and drags a player makes to win it, worked out from the
// hosted game's state, so that whatever seed dealt the game it is won (never through the
// skip zone or the skip of the hint dialog).
//
//   MiniGameHarness h({.nEntry = 18, .nSeed = 7});         // or h(storyDriver): attached
//   ASSERT_TRUE(minigamesolvers::solve(h));                  // the game is won
//   ASSERT_TRUE(h.finish());                                 // result 1 reaches the scene
//
// solve() finds the solver by the hosted game's class, so it also plays the games the story
// builds itself (the piano, the herb games, the frescoes). The lookups by factory entry and by
// name serve tests that want a given game's solver before it is hosted.
#include <string>

#include "tests/support/MiniGameHarness.h"

namespace minigamesolvers {

using minigameharness::MiniGameHarness;
using Solver = bool (*)(MiniGameHarness&);

// Plays the hosted game to a win. True when the game stands won, with no skip used.
bool solve(MiniGameHarness& h);

// The solver of a factory entry (1..25, 30..39), or null.
Solver forEntry(int nEntry);
// The solver of a game name: a factory entry's class or result name ("connect",
// "EMiniJeuCuts"), or an id the story opens a game under ("livingroom_box", "sharksimon",
// "fresco3"); null when unknown.
Solver forName(const std::string& name);
// The solver of the hosted game, by its class; null when none is hosted or none is known.
Solver forHosted(MiniGameHarness& h);

// The solvers, one per game class. Each plays from whatever point the game is at and returns
// true when the game stands won (the host's end sequence still to run: see finish()).
bool solveJigsaw(MiniGameHarness& h);        // 1, 11
bool solveTresor(MiniGameHarness& h);        // 2
bool solveSearchgrid(MiniGameHarness& h);    // 3
bool solveMikado(MiniGameHarness& h);        // 4
bool solveSimonShark(MiniGameHarness& h);    // 5
bool solveBonsai(MiniGameHarness& h);        // 6
bool solveUnscrew(MiniGameHarness& h);       // 7
bool solvePropositions(MiniGameHarness& h);  // 8, 9
bool solveMasterMind(MiniGameHarness& h);    // 10
bool solveMissingParts(MiniGameHarness& h);  // 12, 36
bool solvePhotoComp(MiniGameHarness& h);     // 13, 35
bool solveCubes(MiniGameHarness& h);         // 14
bool solveFlacons(MiniGameHarness& h);       // 15
bool solveSymbolMatch(MiniGameHarness& h);   // 16
bool solveDice(MiniGameHarness& h);          // 17
bool solveConnect(MiniGameHarness& h);       // 18
bool solveMirorBeam(MiniGameHarness& h);     // 19
bool solveMemoryPlant(MiniGameHarness& h);   // 20, 30, 31, 32
bool solvePlantAddition(MiniGameHarness& h);  // 21
bool solveGardening(MiniGameHarness& h);     // 22
bool solvePentagram(MiniGameHarness& h);     // 23
bool solveDemelage(MiniGameHarness& h);      // 24
bool solveMatch3(MiniGameHarness& h);        // 25
bool solvePoltergeist(MiniGameHarness& h);   // 37
bool solveTemplate(MiniGameHarness& h);      // 38
bool solveTestBench(MiniGameHarness& h);     // 39: never won (it has no winning move)
bool solvePiano(MiniGameHarness& h);         // the living room's piano (no factory entry)

}  // namespace minigamesolvers

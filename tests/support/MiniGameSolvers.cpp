/*
 * Maps a mini-game to the solver that plays it by one of three routes: a factory entry's number, a
 * name, or the class of the game a harness hosts. Two static tables hold the name routes: one
 * keyed by the class name the factory table records, one by the ids the story opens games under.
 * forEntry and the last step of forName both go through the class table. forHosted uses no table:
 * it tests the live game's type with dynamic_cast, so it also reaches games built outside the
 * factory. solve() chains forHosted, a restart of a failed attempt and the solver, and accepts a
 * win only when no skip was used.
 */
#include "tests/support/MiniGameSolvers.h"

#include <map>
#include <typeindex>

#include "game/minigames/EMiniJeuBonzai.h"
#include "game/minigames/EMiniJeuConnect.h"
#include "game/minigames/EMiniJeuCubes.h"
#include "game/minigames/EMiniJeuDemelage.h"
#include "game/minigames/EMiniJeuDice.h"
#include "game/minigames/EMiniJeuFactory.h"
#include "game/minigames/EMiniJeuFlacons.h"
#include "game/minigames/EMiniJeuGardening.h"
#include "game/minigames/EMiniJeuJigsawBook.h"
#include "game/minigames/EMiniJeuMasterMind.h"
#include "game/minigames/EMiniJeuMatch3.h"
#include "game/minigames/EMiniJeuMemoryPlant.h"
#include "game/minigames/EMiniJeuMikado.h"
#include "game/minigames/EMiniJeuMirorBeam.h"
#include "game/minigames/EMiniJeuMissingParts.h"
#include "game/minigames/EMiniJeuPentagram.h"
#include "game/minigames/EMiniJeuPhotoComp.h"
#include "game/minigames/EMiniJeuPiano.h"
#include "game/minigames/EMiniJeuPlantAddition.h"
#include "game/minigames/EMiniJeuPoltergeist.h"
#include "game/minigames/EMiniJeuSearchgrid.h"
#include "game/minigames/EMiniJeuSimonShark.h"
#include "game/minigames/EMiniJeuStones.h"
#include "game/minigames/EMiniJeuSymbolMatch.h"
#include "game/minigames/EMiniJeuTemplate.h"
#include "game/minigames/EMiniJeuTest.h"
#include "game/minigames/EMiniJeuTresor.h"
#include "game/minigames/EMiniJeuUnscrew.h"
#include "game/minigames/EMiniJeuZenGarden.h"
#include "tests/support/solvers/SolverSupport.h"

namespace minigamesolvers {

namespace {

// The solvers by the class the factory table names.
const std::map<std::string, Solver>& byClass() {
    // Built once, on the first call, and shared after that. Several keys may share one solver: the
    // stones and zen garden classes both take the propositions solver. A class missing here makes
    // forEntry return null for its entries.
    static const std::map<std::string, Solver> table = {
        {"EMiniJeuJigsawBook", &solveJigsaw},       {"EMiniJeuTresor", &solveTresor},
        {"EMiniJeuSearchgrid", &solveSearchgrid},   {"EMiniJeuMikado", &solveMikado},
        {"EMiniJeuSimonShark", &solveSimonShark},   {"EMinijeuBonzai", &solveBonsai},
        {"EMiniJeuUnscrew", &solveUnscrew},         {"EMiniJeuStones", &solvePropositions},
        {"EMiniJeuZenGarden", &solvePropositions},  {"EMiniJeuMasterMind", &solveMasterMind},
        {"EMiniJeuMissingParts", &solveMissingParts}, {"EMiniJeuPhotoComp", &solvePhotoComp},
        {"EMiniJeuCubes", &solveCubes},             {"EMiniJeuFlacons", &solveFlacons},
        {"EMiniJeuSymbolMatch", &solveSymbolMatch}, {"EMiniJeuDice", &solveDice},
        {"EMiniJeuConnect", &solveConnect},         {"EMiniJeuMirorBeam", &solveMirorBeam},
        {"EMiniJeuMemoryPlant", &solveMemoryPlant}, {"EMiniJeuPlantAddition", &solvePlantAddition},
        {"EMiniJeuGardening", &solveGardening},     {"EMiniJeuPentagram", &solvePentagram},
        {"EMiniJeuDemelage", &solveDemelage},       {"EMiniJeuMatch3", &solveMatch3},
        {"EMiniJeuPoltergeist", &solvePoltergeist}, {"EMiniJeuTemplate", &solveTemplate},
        {"EMiniJeuTest", &solveTestBench},          {"EMiniJeuPiano", &solvePiano},
    };
    return table;
}

// The ids the story hosts its games under, where they are not a factory entry's names.
const std::map<std::string, Solver>& storyIds() {
    // Many ids share a solver: fresco1 and fresco2 take the missing parts solver, fresco3 and
    // fresco4 the photo solver, and the four herb ids the memory plant solver. prepare_plant1 and
    // 3 take plant addition, 2 and 4 gardening.
    static const std::map<std::string, Solver> table = {
        {"livingroom_box", &solveJigsaw},    {"book", &solveJigsaw},
        {"livingroom_piano", &solvePiano},   {"code", &solveTresor},
        {"digit", &solveSearchgrid},         {"sharksimon", &solveSimonShark},
        {"bonzai", &solveBonsai},            {"grid", &solveUnscrew},
        {"stones", &solvePropositions},      {"garden", &solvePropositions},
        {"bank", &solveMasterMind},          {"fresco1", &solveMissingParts},
        {"fresco2", &solveMissingParts},     {"fresco3", &solvePhotoComp},
        {"fresco4", &solvePhotoComp},        {"cubes", &solveCubes},
        {"blokoban", &solveFlacons},         {"mirror_mirrors", &solveMirorBeam},
        {"rue", &solveMemoryPlant},          {"ail", &solveMemoryPlant},
        {"pavot", &solveMemoryPlant},        {"ginkgo", &solveMemoryPlant},
        {"prepare_plant1", &solvePlantAddition}, {"prepare_plant2", &solveGardening},
        {"prepare_plant3", &solvePlantAddition}, {"prepare_plant4", &solveGardening},
        {"penta", &solvePentagram},          {"untangle", &solveDemelage},
        {"geisha", &solveMatch3},            {"poltergeist", &solvePoltergeist},
    };
    return table;
}

// True for T and for every class derived from it, so in forHosted a base class tested before a
// derived one would also catch the derived game.
template <class T>
bool is(EMiniJeuBase* g) {
    return dynamic_cast<T*>(g) != nullptr;
}

}  // namespace

Solver forEntry(int nEntry) {
    // An unknown entry number gives null here, before any table is read.
    const EMiniJeuFactory::Entry* lpEntry = EMiniJeuFactory::Find(nEntry);
    if (!lpEntry) return nullptr;
    // The entry is matched by its class name, so two entries of one class get the same solver.
    auto it = byClass().find(lpEntry->szClass);
    return it == byClass().end() ? nullptr : it->second;
}

Solver forName(const std::string& name) {
    // Story ids are tried before class names, so a name found in both tables takes the story's
    // solver.
    if (auto it = storyIds().find(name); it != storyIds().end()) return it->second;
    if (auto it = byClass().find(name); it != byClass().end()) return it->second;
    // Last, factory entries 1 to 99 are scanned for one whose game name equals `name`, and the
    // first hit is resolved through its class. For example, if an entry's game name is "connect",
    // its class EMiniJeuConnect gives solveConnect. A name that matches nothing gives null.
    for (int n = 1; n < 100; n++)
        if (const EMiniJeuFactory::Entry* e = EMiniJeuFactory::Find(n); e && name == e->szGameName) return forEntry(n);
    return nullptr;
}

Solver forHosted(MiniGameHarness& h) {
    // With no hosted game there is nothing to test, so the result is null.
    EMiniJeuBase* g = h.game();
    if (!g) return nullptr;
    // The most derived classes first: the propositions' two sets share one solver.
    if (is<EMiniJeuPropositions>(g)) return &solvePropositions;
    if (is<EMiniJeuJigsawBook>(g)) return &solveJigsaw;
    if (is<EMiniJeuTresor>(g)) return &solveTresor;
    if (is<EMiniJeuSearchgrid>(g)) return &solveSearchgrid;
    if (is<EMiniJeuMikado>(g)) return &solveMikado;
    if (is<EMiniJeuSimonShark>(g)) return &solveSimonShark;
    if (is<EMinijeuBonzai>(g)) return &solveBonsai;
    if (is<EMiniJeuUnscrew>(g)) return &solveUnscrew;
    if (is<EMiniJeuMasterMind>(g)) return &solveMasterMind;
    if (is<EMiniJeuMissingParts>(g)) return &solveMissingParts;
    if (is<EMiniJeuPhotoComp>(g)) return &solvePhotoComp;
    if (is<EMiniJeuCubes>(g)) return &solveCubes;
    if (is<EMiniJeuFlacons>(g)) return &solveFlacons;
    if (is<EMiniJeuSymbolMatch>(g)) return &solveSymbolMatch;
    if (is<EMiniJeuDice>(g)) return &solveDice;
    if (is<EMiniJeuConnect>(g)) return &solveConnect;
    if (is<EMiniJeuMirorBeam>(g)) return &solveMirorBeam;
    if (is<EMiniJeuMemoryPlant>(g)) return &solveMemoryPlant;
    if (is<EMiniJeuPlantAddition>(g)) return &solvePlantAddition;
    if (is<EMiniJeuGardening>(g)) return &solveGardening;
    if (is<EMiniJeuPentagram>(g)) return &solvePentagram;
    if (is<EMiniJeuDemelage>(g)) return &solveDemelage;
    if (is<EMiniJeuMatch3>(g)) return &solveMatch3;
    if (is<EMiniJeuPoltergeist>(g)) return &solvePoltergeist;
    if (is<EMiniJeuTemplate>(g)) return &solveTemplate;
    if (is<EMiniJeuTest>(g)) return &solveTestBench;
    if (is<EMiniJeuPiano>(g)) return &solvePiano;
    return nullptr;
}

// The solver is found first, so a game with no known solver returns false without its state being
// touched.
bool solve(MiniGameHarness& h) {
    Solver lpSolver = forHosted(h);
    if (!lpSolver) return false;
    // A failed attempt (a previous wrong move) starts over before the solver plays.
    if (h.state() == MINIJEU_STATE_FAILED && !support::waitPlaying(h)) return false;
    const bool bWon = lpSolver(h);
    // The game is read again after the solver has played; a null game counts as not won.
    EMiniJeuBase* g = h.game();
    // A hint level at or above MINIJEU_HINT_SKIP means a skip was taken, so even a game that
    // stands won returns false. The checks short-circuit, so a lost game never has its hint level
    // read.
    return bWon && g && g->GetHintLevel() < MINIJEU_HINT_SKIP;
}

}  // namespace minigamesolvers

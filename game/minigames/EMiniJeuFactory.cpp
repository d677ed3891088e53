#include "game/minigames/EMiniJeuFactory.h"

#include "engine/core/KPlatform.h"
#include "game/minigames/EMiniJeuBonzai.h"
#include "game/minigames/EMiniJeuConnect.h"
#include "game/minigames/EMiniJeuCubes.h"
#include "game/minigames/EMiniJeuDemelage.h"
#include "game/minigames/EMiniJeuDice.h"
#include "game/minigames/EMiniJeuFlacons.h"
#include "game/minigames/EMiniJeuGardening.h"
#include "game/minigames/EMiniJeuJigsawBook.h"
#include "game/minigames/EMiniJeuMasterMind.h"
#include "game/minigames/EMiniJeuMatch3.h"
#include "game/minigames/EMiniJeuPlaceholder.h"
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

namespace EMiniJeuFactory {
namespace {

EMiniJeuBase* placeholder(const Entry& e) { return new EMiniJeuPlaceholder(e.szClass, e.nNumber, e.nWinsNeeded); }
template <class T>
EMiniJeuBase* build(const Entry&) {
    return new T();
}
EMiniJeuBase* jigsawBox(const Entry&) { return new EMiniJeuJigsawBook(0); }
EMiniJeuBase* jigsawBook(const Entry&) { return new EMiniJeuJigsawBook(1); }
// Played again from the menu, a wrong garden only fails the attempt.
EMiniJeuBase* gardening(const Entry&) {
    auto* lpGame = new EMiniJeuGardening();
    lpGame->_bFailEnds = false;
    return lpGame;
}
void preloadCommon() { EMiniJeuBase::PreloadCommon(); }

const Entry kTable[] = {
    {1, "EMiniJeuJigsawBook", "jigsaw book", "minijeu", 1, 12, &jigsawBox, &EMiniJeuJigsawBook::Preload},
    {2, "EMiniJeuTresor", "tresor", "minijeu", 1, 12, &build<EMiniJeuTresor>, &EMiniJeuTresor::Preload},
    {3, "EMiniJeuSearchgrid", "searchgrid", "minijeu", 1, 14, &build<EMiniJeuSearchgrid>, &EMiniJeuSearchgrid::Preload},
    {4, "EMiniJeuMikado", "mikado", "minijeu", 1, 14, &placeholder, &preloadCommon},
    {5, "EMiniJeuSimonShark", "Simon Shark", "minijeu", 1, 14, &build<EMiniJeuSimonShark>, &EMiniJeuSimonShark::Preload},
    {6, "EMinijeuBonzai", "EMinijeuBonzai", "minijeu", 1, 12, &build<EMinijeuBonzai>, &EMinijeuBonzai::Preload},
    {7, "EMiniJeuUnscrew", "EMiniJeuUnscrew", "minijeu", 1, 12, &build<EMiniJeuUnscrew>, &EMiniJeuUnscrew::Preload},
    {8, "EMiniJeuStones", "EMinijeuStone", "minijeu", 1, 18, &build<EMiniJeuStones>, &EMiniJeuStones::Preload},
    {9, "EMiniJeuZenGarden", "EMiniJeuZenGarden", "minijeu", 1, 18, &build<EMiniJeuZenGarden>, &EMiniJeuZenGarden::Preload},
    {10, "EMiniJeuMasterMind", "MasterMind", "minijeu", 1, 18, &build<EMiniJeuMasterMind>, &EMiniJeuMasterMind::Preload},
    {11, "EMiniJeuJigsawBook", "jigsaw book", "minijeu", 1, 12, &jigsawBook, &EMiniJeuJigsawBook::Preload},
    {12, "EMiniJeuMissingParts", "EMiniJeuCuts", "minijeu", 2, 16, &placeholder, &preloadCommon},
    {13, "EMiniJeuPhotoComp", "EMiniJeuPhotoComp", "minijeu", 2, 16, &placeholder, &preloadCommon},
    {14, "EMiniJeuCubes", "EMiniJeuCubes", "minijeu", 1, 16, &build<EMiniJeuCubes>, &EMiniJeuCubes::Preload},
    {15, "EMiniJeuFlacons", "EMiniJeuFlacons", "minijeu", 1, 12, &build<EMiniJeuFlacons>, &EMiniJeuFlacons::Preload},
    {16, "EMiniJeuSymbolMatch", "EMiniJeuSymbolMatch", "minijeu", 1, 15, &build<EMiniJeuSymbolMatch>, &EMiniJeuSymbolMatch::Preload},
    {17, "EMiniJeuDice", "dice", "minijeu", 1, 15, &build<EMiniJeuDice>, &EMiniJeuDice::Preload},
    {18, "EMiniJeuConnect", "connect", "minijeu", 1, 15, &build<EMiniJeuConnect>, &EMiniJeuConnect::Preload},
    {19, "EMiniJeuMirorBeam", "EMiniJeuMirorBeam", "minijeu", 1, 12, &placeholder, &preloadCommon},
    {20, "EMiniJeuMemoryPlant", "EMiniJeuMemoryPlant", "minijeu", 3, 17, &placeholder, &preloadCommon},
    {21, "EMiniJeuPlantAddition", "EMiniJeuPlantAddition", "minijeu", 1, 17, &build<EMiniJeuPlantAddition>,
     &EMiniJeuPlantAddition::Preload},
    {22, "EMiniJeuGardening", "EMiniJeuGardening", "minijeu", 1, 17, &gardening, &EMiniJeuGardening::Preload},
    {23, "EMiniJeuPentagram", "EMiniJeuPentagram", "minijeu", 1, 12, &placeholder, &preloadCommon},
    {24, "EMiniJeuDemelage", "EMiniJeuDemelage", "minijeu", 1, 12, &build<EMiniJeuDemelage>, &EMiniJeuDemelage::Preload},
    {25, "EMiniJeuMatch3", "EMiniJeuMatch3", "minijeu", 1, 13, &build<EMiniJeuMatch3>, &EMiniJeuMatch3::Preload},
    // The second set of puzzles: placeholders until their classes are built.
    {30, "SecondSetPuzzle30", "SecondSetPuzzle30", "minijeu", 1, 0, &placeholder, &preloadCommon},
    {31, "SecondSetPuzzle31", "SecondSetPuzzle31", "minijeu", 1, 0, &placeholder, &preloadCommon},
    {32, "SecondSetPuzzle32", "SecondSetPuzzle32", "minijeu", 1, 0, &placeholder, &preloadCommon},
    {33, "SecondSetPuzzle33", "SecondSetPuzzle33", "minijeu", 1, 0, &placeholder, &preloadCommon},
    {34, "SecondSetPuzzle34", "SecondSetPuzzle34", "minijeu", 1, 0, &placeholder, &preloadCommon},
    {35, "SecondSetPuzzle35", "SecondSetPuzzle35", "minijeu", 1, 0, &placeholder, &preloadCommon},
    {36, "SecondSetPuzzle36", "SecondSetPuzzle36", "minijeu", 1, 0, &placeholder, &preloadCommon},
    {37, "EMiniJeuPoltergeist", "EMiniJeuPoltergeist", "poltergeist", 1, 0, &build<EMiniJeuPoltergeist>,
     &EMiniJeuPoltergeist::Preload},
    {38, "EMiniJeuTemplate", "Minijeu Template", "minijeu", 1, 0, &build<EMiniJeuTemplate>, &EMiniJeuTemplate::Preload},
    {39, "EMiniJeuTest", "Test", "minijeu", 1, 0, &build<EMiniJeuTest>, &EMiniJeuTest::Preload},
};

}  // namespace

const Entry* Find(int nNumber) {
    for (const Entry& e : kTable)
        if (e.nNumber == nNumber) return &e;
    return nullptr;
}

EMiniJeuBase* Build(int nNumber) {
    const Entry* lpEntry = Find(nNumber);
    if (!lpEntry) {
        KPlatform::writeLog("EMiniJeuFactory: no game %d", nNumber);
        return nullptr;
    }
    if (EMiniJeuBase::Current()) {
        KPlatform::writeLog("EMiniJeuFactory: game %d refused, a game is already running", nNumber);
        return nullptr;
    }
    return lpEntry->lpBuild(*lpEntry);
}

void Preload(int nNumber) {
    if (const Entry* lpEntry = Find(nNumber)) lpEntry->lpPreload();
}

}  // namespace EMiniJeuFactory

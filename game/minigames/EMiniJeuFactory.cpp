/*
 * Maps a puzzle number to a builder and a preloader through one constant table, and refuses to
 * build while a game is current. Find scans the table in order and returns the matching row. Build
 * calls that row's builder with the row itself and the moved hooks, and Preload calls the row's
 * preloader. Most rows use the generic builder. A few small builders pass constructor arguments or
 * settings that depend on the row's number, such as the jigsaw variant, the fresco pictures or the
 * memory question.
 */
#include "game/minigames/EMiniJeuFactory.h"

#include <utility>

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
#include "game/minigames/EMiniJeuMemoryPlant.h"
#include "game/minigames/EMiniJeuMikado.h"
#include "game/minigames/EMiniJeuMirorBeam.h"
#include "game/minigames/EMiniJeuMissingParts.h"
#include "game/minigames/EMiniJeuPentagram.h"
#include "game/minigames/EMiniJeuPhotoComp.h"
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
#include "game/assets/EUtil.h"

namespace EMiniJeuFactory {
namespace {

// Builds a game whose constructor takes only the hooks and ignores the row, so rows sharing a
// class through this builder get the same kind of game.
template <class T>
EMiniJeuBase* build(const Entry&, EMiniJeuHooks hooks) {
    return new T(std::move(hooks));
}
// Rows 1 and 11 share the jigsaw class and differ only in the 0 or 1 passed here, which is why
// each has its own builder.
EMiniJeuBase* jigsawBox(const Entry&, EMiniJeuHooks hooks) { return new EMiniJeuJigsawBook(0, std::move(hooks)); }
EMiniJeuBase* jigsawBook(const Entry&, EMiniJeuHooks hooks) { return new EMiniJeuJigsawBook(1, std::move(hooks)); }
// Played again from the menu, a wrong garden only fails the attempt.
EMiniJeuBase* gardening(const Entry&, EMiniJeuHooks hooks) {
    auto* lpGame = new EMiniJeuGardening(std::move(hooks));
    // This is set after construction, so it overrides the true that the gardening constructor
    // sets.
    lpGame->SetFailEnds(false);
    return lpGame;
}
// Entry 20 asks a random question; 30, 31 and 32 one question each, under their own number.
EMiniJeuBase* memoryPlant(const Entry& e, EMiniJeuHooks hooks) {
    auto* lpGame = new EMiniJeuMemoryPlant(std::move(hooks));
    // Row 20 keeps the constructor's game number and question. Row 31, for example, takes game
    // number 31 with its row's 1 win needed and query variant 31 - 30 = 1.
    if (e.nNumber != 20) {
        lpGame->SetGameNumber(e.nNumber, e.nWinsNeeded);
        lpGame->SetQueryVariant(e.nNumber - 30);
    }
    return lpGame;
}
// The fresco games: entries 12 and 13 pick either fresco, 36 and 35 always the second.
bool secondFresco(const Entry& e) { return e.nNumber >= 30 || int(RandomFloat(0, 2)) % 2 == 1; }
EMiniJeuBase* missingParts(const Entry& e, EMiniJeuHooks hooks) {
    // The fresco is chosen again at every build, so replaying row 12 may show a different fresco
    // each time. Rows 35 and 36 skip the random draw because their numbers are at least 30.
    if (secondFresco(e))
        return new EMiniJeuMissingParts("mg_missingpart_fresque2.png", "mg_missingpart_bg_f2.jpg",
                                        "mg_missingpart_artefact_f2.png", 462, 265, std::move(hooks));
    return new EMiniJeuMissingParts("mg_missingpart_fresque1.png", "mg_missingpart_bg_f1.jpg",
                                    "mg_missingpart_artefact_f1.png", 492, 267, std::move(hooks));
}
EMiniJeuBase* photoComp(const Entry& e, EMiniJeuHooks hooks) {
    // This uses the same test as the missing parts but makes its own draw, so the two games need
    // not land on the same fresco.
    if (secondFresco(e))
        return new EMiniJeuPhotoComp("mg_photocomp_fresque2.png", "mg_photocomp_bg_f2.jpg",
                                     "mg_photocomp_artefact_f2.png", "mg_photocomp_cartouche_f2.png", 462, 235,
                                     std::move(hooks));
    return new EMiniJeuPhotoComp("mg_photocomp_fresque1.png", "mg_photocomp_bg_f1.jpg", "mg_photocomp_artefact_f1.png",
                                 "mg_photocomp_cartouche_f1.png", 458, 225, std::move(hooks));
}

// Each row holds the number, class name, hosted game name, host scene, wins needed, music track,
// builder and preloader. Numbers are unique, and 26 to 29, 33 and 34 have no row, so Find returns
// null for them. Rows 30 to 32 reuse the memory builder, which reads the number to tell them apart
// from 20.
const Entry kTable[] = {
    {1, "EMiniJeuJigsawBook", "jigsaw book", "minijeu", 1, 12, &jigsawBox, &EMiniJeuJigsawBook::Preload},
    {2, "EMiniJeuTresor", "tresor", "minijeu", 1, 12, &build<EMiniJeuTresor>, &EMiniJeuTresor::Preload},
    {3, "EMiniJeuSearchgrid", "searchgrid", "minijeu", 1, 14, &build<EMiniJeuSearchgrid>, &EMiniJeuSearchgrid::Preload},
    {4, "EMiniJeuMikado", "mikado", "minijeu", 1, 14, &build<EMiniJeuMikado>, &EMiniJeuMikado::Preload},
    {5, "EMiniJeuSimonShark", "Simon Shark", "minijeu", 1, 14, &build<EMiniJeuSimonShark>, &EMiniJeuSimonShark::Preload},
    {6, "EMinijeuBonzai", "EMinijeuBonzai", "minijeu", 1, 12, &build<EMinijeuBonzai>, &EMinijeuBonzai::Preload},
    {7, "EMiniJeuUnscrew", "EMiniJeuUnscrew", "minijeu", 1, 12, &build<EMiniJeuUnscrew>, &EMiniJeuUnscrew::Preload},
    {8, "EMiniJeuStones", "EMinijeuStone", "minijeu", 1, 18, &build<EMiniJeuStones>, &EMiniJeuStones::Preload},
    {9, "EMiniJeuZenGarden", "EMiniJeuZenGarden", "minijeu", 1, 18, &build<EMiniJeuZenGarden>, &EMiniJeuZenGarden::Preload},
    {10, "EMiniJeuMasterMind", "MasterMind", "minijeu", 1, 18, &build<EMiniJeuMasterMind>, &EMiniJeuMasterMind::Preload},
    {11, "EMiniJeuJigsawBook", "jigsaw book", "minijeu", 1, 12, &jigsawBook, &EMiniJeuJigsawBook::Preload},
    {12, "EMiniJeuMissingParts", "EMiniJeuCuts", "minijeu", 2, 16, &missingParts, &EMiniJeuMissingParts::Preload},
    {13, "EMiniJeuPhotoComp", "EMiniJeuPhotoComp", "minijeu", 2, 16, &photoComp, &EMiniJeuPhotoComp::Preload},
    {14, "EMiniJeuCubes", "EMiniJeuCubes", "minijeu", 1, 16, &build<EMiniJeuCubes>, &EMiniJeuCubes::Preload},
    {15, "EMiniJeuFlacons", "EMiniJeuFlacons", "minijeu", 1, 12, &build<EMiniJeuFlacons>, &EMiniJeuFlacons::Preload},
    {16, "EMiniJeuSymbolMatch", "EMiniJeuSymbolMatch", "minijeu", 1, 15, &build<EMiniJeuSymbolMatch>, &EMiniJeuSymbolMatch::Preload},
    {17, "EMiniJeuDice", "dice", "minijeu", 1, 15, &build<EMiniJeuDice>, &EMiniJeuDice::Preload},
    {18, "EMiniJeuConnect", "connect", "minijeu", 1, 15, &build<EMiniJeuConnect>, &EMiniJeuConnect::Preload},
    {19, "EMiniJeuMirorBeam", "EMiniJeuMirorBeam", "minijeu", 1, 12, &build<EMiniJeuMirorBeam>, &EMiniJeuMirorBeam::Preload},
    {20, "EMiniJeuMemoryPlant", "EMiniJeuMemoryPlant", "minijeu", 3, 17, &memoryPlant, &EMiniJeuMemoryPlant::Preload},
    {21, "EMiniJeuPlantAddition", "EMiniJeuPlantAddition", "minijeu", 1, 17, &build<EMiniJeuPlantAddition>,
     &EMiniJeuPlantAddition::Preload},
    {22, "EMiniJeuGardening", "EMiniJeuGardening", "minijeu", 1, 17, &gardening, &EMiniJeuGardening::Preload},
    {23, "EMiniJeuPentagram", "EMiniJeuPentagram", "minijeu", 1, 12, &build<EMiniJeuPentagram>, &EMiniJeuPentagram::Preload},
    {24, "EMiniJeuDemelage", "EMiniJeuDemelage", "minijeu", 1, 12, &build<EMiniJeuDemelage>, &EMiniJeuDemelage::Preload},
    {25, "EMiniJeuMatch3", "EMiniJeuMatch3", "minijeu", 1, 13, &build<EMiniJeuMatch3>, &EMiniJeuMatch3::Preload},
    // The second set: single variants and second frescoes, the poltergeist, the developers' games.
    {30, "EMiniJeuMemoryPlant", "EMiniJeuMemoryPlant", "minijeu", 1, 17, &memoryPlant, &EMiniJeuMemoryPlant::Preload},
    {31, "EMiniJeuMemoryPlant", "EMiniJeuMemoryPlant", "minijeu", 1, 17, &memoryPlant, &EMiniJeuMemoryPlant::Preload},
    {32, "EMiniJeuMemoryPlant", "EMiniJeuMemoryPlant", "minijeu", 1, 17, &memoryPlant, &EMiniJeuMemoryPlant::Preload},
    {35, "EMiniJeuPhotoComp", "EMiniJeuPhotoComp", "minijeu", 2, 16, &photoComp, &EMiniJeuPhotoComp::Preload},
    {36, "EMiniJeuMissingParts", "EMiniJeuCuts", "minijeu", 2, 16, &missingParts, &EMiniJeuMissingParts::Preload},
    {37, "EMiniJeuPoltergeist", "EMiniJeuPoltergeist", "poltergeist", 1, 0, &build<EMiniJeuPoltergeist>,
     &EMiniJeuPoltergeist::Preload},
    {38, "EMiniJeuTemplate", "Minijeu Template", "minijeu", 1, 0, &build<EMiniJeuTemplate>, &EMiniJeuTemplate::Preload},
    {39, "EMiniJeuTest", "Test", "minijeu", 1, 0, &build<EMiniJeuTest>, &EMiniJeuTest::Preload},
};

}  // namespace

// Scans linearly in table order; since numbers are unique, the first match is the only one. Both
// Build and Preload test the null result.
const Entry* Find(int nNumber) {
    for (const Entry& e : kTable)
        if (e.nNumber == nNumber) return &e;
    return nullptr;
}

// An unknown number is logged and refused before the running-game test, so a bad number is
// reported even while a game is alive. While EMiniJeuBase::Current reports a game, no second one
// is built here.
EMiniJeuBase* Build(int nNumber, EMiniJeuHooks hooks) {
    const Entry* lpEntry = Find(nNumber);
    if (!lpEntry) {
        KPlatform::writeLog("EMiniJeuFactory: no game %d", nNumber);
        return nullptr;
    }
    if (EMiniJeuBase::Current()) {
        KPlatform::writeLog("EMiniJeuFactory: game %d refused, a game is already running", nNumber);
        return nullptr;
    }
    return lpEntry->lpBuild(*lpEntry, std::move(hooks));
}

// An unknown number is ignored here without a log line, unlike in Build.
void Preload(int nNumber) {
    if (const Entry* lpEntry = Find(nNumber)) lpEntry->lpPreload();
}

}  // namespace EMiniJeuFactory

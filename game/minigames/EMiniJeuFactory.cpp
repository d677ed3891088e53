#include "game/minigames/EMiniJeuFactory.h"

#include "engine/core/KPlatform.h"
#include "game/minigames/EMiniJeuBonzai.h"
#include "game/minigames/EMiniJeuCubes.h"
#include "game/minigames/EMiniJeuMemoryPlant.h"
#include "game/minigames/EMiniJeuMikado.h"
#include "game/minigames/EMiniJeuMirorBeam.h"
#include "game/minigames/EMiniJeuMissingParts.h"
#include "game/minigames/EMiniJeuPentagram.h"
#include "game/minigames/EMiniJeuPhotoComp.h"
#include "game/minigames/EMiniJeuPlaceholder.h"
#include "game/scene/EUtil.h"

namespace EMiniJeuFactory {
namespace {

EMiniJeuBase* placeholder(const Entry& e) { return new EMiniJeuPlaceholder(e.szClass, e.nNumber, e.nWinsNeeded); }
EMiniJeuBase* bonzai(const Entry&) { return new EMinijeuBonzai(); }
EMiniJeuBase* cubes(const Entry&) { return new EMiniJeuCubes(); }
void preloadCommon() { EMiniJeuBase::PreloadCommon(); }
EMiniJeuBase* mikado(const Entry&) { return new EMiniJeuMikado(); }
EMiniJeuBase* mirorBeam(const Entry&) { return new EMiniJeuMirorBeam(); }
EMiniJeuBase* pentagram(const Entry&) { return new EMiniJeuPentagram(); }
// Entry 20 asks a random question; 30, 31 and 32 one question each, under their own number.
EMiniJeuBase* memoryPlant(const Entry& e) {
    auto* lpGame = new EMiniJeuMemoryPlant();
    if (e.nNumber != 20) {
        lpGame->SetGameNumber(e.nNumber, e.nWinsNeeded);
        lpGame->SetQueryVariant(e.nNumber - 30);
    }
    return lpGame;
}
// The fresco games: entries 12 and 13 pick either fresco, 36 and 35 always the second.
bool secondFresco(const Entry& e) { return e.nNumber >= 30 || int(RandomFloat(0, 2)) % 2 == 1; }
EMiniJeuBase* missingParts(const Entry& e) {
    if (secondFresco(e))
        return new EMiniJeuMissingParts("mg_missingpart_fresque2.png", "mg_missingpart_bg_f2.jpg",
                                        "mg_missingpart_artefact_f2.png", 462, 265);
    return new EMiniJeuMissingParts("mg_missingpart_fresque1.png", "mg_missingpart_bg_f1.jpg",
                                    "mg_missingpart_artefact_f1.png", 492, 267);
}
EMiniJeuBase* photoComp(const Entry& e) {
    if (secondFresco(e))
        return new EMiniJeuPhotoComp("mg_photocomp_fresque2.png", "mg_photocomp_bg_f2.jpg",
                                     "mg_photocomp_artefact_f2.png", "mg_photocomp_cartouche_f2.png", 462, 235);
    return new EMiniJeuPhotoComp("mg_photocomp_fresque1.png", "mg_photocomp_bg_f1.jpg", "mg_photocomp_artefact_f1.png",
                                 "mg_photocomp_cartouche_f1.png", 458, 225);
}

const Entry kTable[] = {
    {1, "EMiniJeuJigsawBook", "jigsaw book", "minijeu", 1, 12, &placeholder, &preloadCommon},
    {2, "EMiniJeuTresor", "tresor", "minijeu", 1, 12, &placeholder, &preloadCommon},
    {3, "EMiniJeuSearchgrid", "searchgrid", "minijeu", 1, 14, &placeholder, &preloadCommon},
    {4, "EMiniJeuMikado", "mikado", "minijeu", 1, 14, &mikado, &EMiniJeuMikado::Preload},
    {5, "EMiniJeuSimonShark", "Simon Shark", "minijeu", 1, 14, &placeholder, &preloadCommon},
    {6, "EMinijeuBonzai", "EMinijeuBonzai", "minijeu", 1, 12, &bonzai, &EMinijeuBonzai::Preload},
    {7, "EMiniJeuUnscrew", "EMiniJeuUnscrew", "minijeu", 1, 12, &placeholder, &preloadCommon},
    {8, "EMiniJeuStones", "EMinijeuStone", "minijeu", 1, 18, &placeholder, &preloadCommon},
    {9, "EMiniJeuZenGarden", "EMiniJeuZenGarden", "minijeu", 1, 18, &placeholder, &preloadCommon},
    {10, "EMiniJeuMasterMind", "MasterMind", "minijeu", 1, 18, &placeholder, &preloadCommon},
    {11, "EMiniJeuJigsawBook", "jigsaw book", "minijeu", 1, 12, &placeholder, &preloadCommon},
    {12, "EMiniJeuMissingParts", "EMiniJeuCuts", "minijeu", 2, 16, &missingParts, &EMiniJeuMissingParts::Preload},
    {13, "EMiniJeuPhotoComp", "EMiniJeuPhotoComp", "minijeu", 2, 16, &photoComp, &EMiniJeuPhotoComp::Preload},
    {14, "EMiniJeuCubes", "EMiniJeuCubes", "minijeu", 1, 16, &cubes, &EMiniJeuCubes::Preload},
    {15, "EMiniJeuFlacons", "EMiniJeuFlacons", "minijeu", 1, 12, &placeholder, &preloadCommon},
    {16, "EMiniJeuSymbolMatch", "EMiniJeuSymbolMatch", "minijeu", 1, 15, &placeholder, &preloadCommon},
    {17, "EMiniJeuDice", "dice", "minijeu", 1, 15, &placeholder, &preloadCommon},
    {18, "EMiniJeuConnect", "connect", "minijeu", 1, 15, &placeholder, &preloadCommon},
    {19, "EMiniJeuMirorBeam", "EMiniJeuMirorBeam", "minijeu", 1, 12, &mirorBeam, &EMiniJeuMirorBeam::Preload},
    {20, "EMiniJeuMemoryPlant", "EMiniJeuMemoryPlant", "minijeu", 3, 17, &memoryPlant, &EMiniJeuMemoryPlant::Preload},
    {21, "EMiniJeuPlantAddition", "EMiniJeuPlantAddition", "minijeu", 1, 17, &placeholder, &preloadCommon},
    {22, "EMiniJeuGardening", "EMiniJeuGardening", "minijeu", 1, 17, &placeholder, &preloadCommon},
    {23, "EMiniJeuPentagram", "EMiniJeuPentagram", "minijeu", 1, 12, &pentagram, &EMiniJeuPentagram::Preload},
    {24, "EMiniJeuDemelage", "EMiniJeuDemelage", "minijeu", 1, 12, &placeholder, &preloadCommon},
    {25, "EMiniJeuMatch3", "EMiniJeuMatch3", "minijeu", 1, 13, &placeholder, &preloadCommon},
    // The second set of puzzles: placeholders until their classes are built.
    {30, "EMiniJeuMemoryPlant", "EMiniJeuMemoryPlant", "minijeu", 1, 17, &memoryPlant, &EMiniJeuMemoryPlant::Preload},
    {31, "EMiniJeuMemoryPlant", "EMiniJeuMemoryPlant", "minijeu", 1, 17, &memoryPlant, &EMiniJeuMemoryPlant::Preload},
    {32, "EMiniJeuMemoryPlant", "EMiniJeuMemoryPlant", "minijeu", 1, 17, &memoryPlant, &EMiniJeuMemoryPlant::Preload},
    {33, "SecondSetPuzzle33", "SecondSetPuzzle33", "minijeu", 1, 0, &placeholder, &preloadCommon},
    {34, "SecondSetPuzzle34", "SecondSetPuzzle34", "minijeu", 1, 0, &placeholder, &preloadCommon},
    {35, "EMiniJeuPhotoComp", "EMiniJeuPhotoComp", "minijeu", 2, 16, &photoComp, &EMiniJeuPhotoComp::Preload},
    {36, "EMiniJeuMissingParts", "EMiniJeuCuts", "minijeu", 2, 16, &missingParts, &EMiniJeuMissingParts::Preload},
    {37, "SecondSetPuzzle37", "SecondSetPuzzle37", "poltergeist", 1, 0, &placeholder, &preloadCommon},
    {38, "SecondSetPuzzle38", "SecondSetPuzzle38", "minijeu", 1, 0, &placeholder, &preloadCommon},
    {39, "SecondSetPuzzle39", "SecondSetPuzzle39", "minijeu", 1, 0, &placeholder, &preloadCommon},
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

/*
 * The statuette's close-up, where the player sets two symbol slots and then works the wonder. Each
 * slot's current symbol lives in the global bank under its slot key, so the choice outlasts the
 * close-up. Every click on a symbol turns that slot to its other colour. The eye passes the
 * current effect to the scene underneath as an item used on the object named by the additional
 * name, and closes the close-up.
 */
#include "game/locations/worlds/Vignette_Inca_Statuette.h"

#include <cstring>

#include "game/locations/ELocation.h"
#include "game/locations/LocationSpeech.h"
#include "game/locations/worlds/IncaStatuette.h"
#include "game/minigames/EMiniJeuBase.h"
#include "game/player/EGlobalBank.h"
#include "game/assets/EImageBank.h"
#include "game/scene/ESceneDirectorServices.h"

namespace {
// Each symbol, the slot it sits in and the symbol a click turns it to.
struct Symbol {
    const char* szName;
    const char* szSlot;
    const char* szNext;
};
const Symbol kSymbols[] = {
    {"inca_statuette_symbol_blue1", inca::kSlot1, "inca_statuette_symbol_red1"},
    {"inca_statuette_symbol_red1", inca::kSlot1, "inca_statuette_symbol_blue1"},
    {"inca_statuette_symbol_blue2", inca::kSlot2, "inca_statuette_symbol_red2"},
    {"inca_statuette_symbol_red2", inca::kSlot2, "inca_statuette_symbol_blue2"},
};
}  // namespace

Vignette_Inca_Statuette::Vignette_Inca_Statuette(ESceneDirectorServices* lpSceneDirector) : ELocation(lpSceneDirector) {
    // Slots with no stored symbol start as blue in slot 1 and red in slot 2.
    if (!strcmp(EGlobalBank::getValue(inca::kSlot1, ""), ""))
        EGlobalBank::addValue(inca::kSlot1, "inca_statuette_symbol_blue1", false);
    if (!strcmp(EGlobalBank::getValue(inca::kSlot2, ""), ""))
        EGlobalBank::addValue(inca::kSlot2, "inca_statuette_symbol_red2", false);
    EMiniJeuBase::PreloadCommon();
    // Loads the shared mini-game assets and two pictures ahead of time.
    EImageBank::getImage("mg_poltergeist_bg", "jpg", true, true, false, "pictures/");
    EImageBank::getImage("EConnectBRT", "png", true, true, false, "pictures/");
}

void Vignette_Inca_Statuette::Init() {
    SetVisible(EGlobalBank::getValue(inca::kSlot1, ""), true);
    SetVisible(EGlobalBank::getValue(inca::kSlot2, ""), true);
}

void Vignette_Inca_Statuette::TurnSymbol(const char* szSlot, const char* szNext) {
    location::playNow("kapangya_symbol");
    // The picture to hide is read from the bank before the new name is written there. For example,
    // slot 1 at blue1 hides blue1, stores red1 and shows red1.
    SetVisible(EGlobalBank::getValue(szSlot, ""), false);
    EGlobalBank::addValue(szSlot, szNext, false);
    SetVisible(szNext, true);
}

void Vignette_Inca_Statuette::WorkWonder() {
    location::playNow("drawer_open");
    EDirectorNavigation* lpDirector = &navigation();
    const char* szEffect = inca::currentEffect();
    // With no effect or no current scene, nothing is applied, but the close-up still closes.
    if (EScene* lpScene = lpDirector->getCurrentScene(); szEffect && lpScene)
        lpScene->ItemUsed(szEffect, GetAdditionalName());
    lpDirector->CloseVignette();
}

bool Vignette_Inca_Statuette::ObjectClicked(const std::string& szObjectName, float, float) {
    if (szObjectName == "back") {
        navigation().CloseVignette();
        // Returns false even though the click closes the close-up.
        return false;
    }
    for (const Symbol& symbol : kSymbols)
        if (szObjectName == symbol.szName) {
            TurnSymbol(symbol.szSlot, symbol.szNext);
            return true;
        }
    if (szObjectName == "inca_statuette_eye_zone") {
        WorkWonder();
        return true;
    }
    return false;
}

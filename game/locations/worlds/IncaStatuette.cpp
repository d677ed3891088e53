/*
 * The statuette has two symbol slots stored as global values. Each ordered pair of a first-slot
 * and a second-slot symbol gives one effect name from a four-row table. Places use openStatuette
 * to open the close-up aimed at an object, and they receive the effects back as item names that
 * isEffect recognises. noEffect is the shared reply when a wonder works nothing.
 */
#include "game/locations/worlds/IncaStatuette.h"

#include <cstring>

#include "game/locations/ELocation.h"
#include "game/locations/LocationSpeech.h"
#include "game/player/EGlobalBank.h"
#include "game/scene/ESceneDirectorServices.h"

namespace inca {

namespace {
struct Wonder {
    const char* szSymbol1;
    const char* szSymbol2;
    const char* szEffect;
};
// The slot order matters: blue1 with red2 gives light, while red1 with blue2 gives dark.
const Wonder kWonders[] = {
    {"inca_statuette_symbol_blue1", "inca_statuette_symbol_blue2", "statuette_effect_earthquake"},
    {"inca_statuette_symbol_blue1", "inca_statuette_symbol_red2", "statuette_effect_light"},
    {"inca_statuette_symbol_red1", "inca_statuette_symbol_blue2", "statuette_effect_dark"},
    {"inca_statuette_symbol_red1", "inca_statuette_symbol_red2", "statuette_effect_raise"},
};
constexpr char kEffectPrefix[] = "statuette_effect_";
}  // namespace

const char* effectOf(const std::string& szSymbol1, const std::string& szSymbol2) {
    for (const Wonder& wonder : kWonders)
        if (szSymbol1 == wonder.szSymbol1 && szSymbol2 == wonder.szSymbol2) return wonder.szEffect;
    // Any pair not in the table gives null, including an empty slot value.
    return nullptr;
}

// A slot that was never set reads as "", so the result is null until both slots hold symbols.
const char* currentEffect() { return effectOf(EGlobalBank::getValue(kSlot1, ""), EGlobalBank::getValue(kSlot2, "")); }

// This is a prefix test: "statuette_effect_light" matches, while a name shorter than the prefix
// compares unequal and fails.
bool isEffect(const std::string& szName) { return szName.compare(0, strlen(kEffectPrefix), kEffectPrefix) == 0; }

void openStatuette(ELocation& room, const char* szTarget) {
    location::playNow("success");
    room.navigation().GoToVignette("vignette_inca_statuette", szTarget);
}

void noEffect(ELocation& room) { room.heroineSays(nullptr, "INCA_MAIN_YUMANCO_STATUETTE_NOEFFECT", true); }

}  // namespace inca

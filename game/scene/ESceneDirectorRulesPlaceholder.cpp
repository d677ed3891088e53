// ESceneDirector: the inventory's story rules. The table of whole items is here; the rules
// themselves (completed items, combinations, the no-effect line) are PLACEHOLDERS until the
// inventory rules are built: they only log.
#include <cstring>

#include "engine/core/KPlatform.h"
#include "game/scene/ESceneDirector.h"

// Finds the whole item built from a pieces item by an exact, case-sensitive match on the first
// column; for example, "inv_vasepieces" gives "inv_dining_vase".
const char* ESceneDirector::GetCompletedItemName(const char* szPiecesName) {
    static const char* const kWhole[][2] = {
        {"inv_vasepieces", "inv_dining_vase"},
        {"inv_livingroom_page", "inv_livingroom_book"},
        {"inv_island_neckless1", "inv_island_neckless_full"},
        {"inv_bath_flacon_yellow_part", "inv_bath_flacon_yellow_full"},
        {"inv_bath_flacon_red_part", "inv_bath_flacon_red_full"},
        {"inv_bath_flacon_blue_part", "inv_bath_flacon_blue_full"},
        {"inv_bath_flacon_green_part", "inv_bath_flacon_green_full"},
        {"inv_middleage_flaskpieces", "inv_middleage_flask_empty"},
        {"inv_inca_spearbroken", "inv_inca_spearrepaired"},
        {"inv_inca_fresco1broken", "inv_inca_fresco1repaired"},
        {"inv_inca_fresco2broken", "inv_inca_fresco2repaired"},
        {"inv_japan_tablepieces", "inv_japan_table"},
        {"inv_hell_item_cane_part", "inv_hell_item_cane_full"},
    };
    // A null name and an unknown name both return the same empty string, never null.
    if (!szPiecesName) return "";
    // Linear scan of the 13 pairs; the first match wins.
    for (const auto& pair : kWhole)
        if (strcmp(szPiecesName, pair[0]) == 0) return pair[1];
    return "";
}

void ESceneDirector::ItemCompleted(const char* szItemName) {
    // Only logs the call; a null name is logged as empty.
    KPlatform::writeLog("ESceneDirector::ItemCompleted(%s) -- placeholder", szItemName ? szItemName : "");
}

bool ESceneDirector::CombineItems(const char* szCellItem, const char* szHeldItem) {
    // Logs both names, with null ones shown as empty.
    KPlatform::writeLog("ESceneDirector::CombineItems(%s,%s) -- placeholder", szCellItem ? szCellItem : "",
                        szHeldItem ? szHeldItem : "");
    // Empties the hand and reports the combination as accepted, whatever the two items are.
    ReleaseHandItem();
    return true;
}

// Only logs the call; no line is spoken.
void ESceneDirector::SayNoEffect() { KPlatform::writeLog("ESceneDirector::SayNoEffect() -- placeholder"); }

/*
 * Holds the inventory's story rules as two constant tables and the code that reads them.
 * kWholeItems maps a pieces item to its whole item. kRules lists combinations, each with an effect
 * function that drops, replaces or speaks through the director services. CombineItems scans kRules
 * in order and runs the first match. ItemCompleted runs a few story effects before it swaps the
 * pieces for the whole item. SayNoEffect picks one of eight numbered lines from the random
 * generator.
 */
#include "game/director/EInventoryRules.h"

#include <cstring>
#include <string>

#include "engine/core/KPlatform.h"
#include "engine/core/KRandom15.h"
#include "game/player/EGlobalBank.h"
#include "game/sequencer/ESceneSequencer.h"
#include "game/sequencer/ESequenceAssets.h"
#include "game/scene/ESceneDirectorServices.h"
#include "game/assets/EUtil.h"

namespace {

struct WholeItem {
    const char* szPieces;
    const char* szWhole;
};

// Looked up by exact name, and the first match wins. inv_switchpieces is not in this table;
// ItemCompleted maps it itself.
constexpr WholeItem kWholeItems[] = {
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

// Both names must be non-null: callers pass table strings or string copies.
bool is(const char* a, const char* b) { return strcmp(a, b) == 0; }

// The text of a strings-table id; the id itself when the table lacks it, so that a missing
// line shows what is missing instead of stopping the game.
const char* rulesText(const char* szId) {
    const char* szText = ESequenceAssets::get().getString(szId);
    if (szText) return szText;
    KPlatform::writeLog("EInventoryRules: no text for %s, WARNING", szId);
    return szId;
}

void voiceOver(ESceneDirectorServices& director, const char* szTextId, const char* szStepId = nullptr) {
    // Without a sequencer, the line is skipped and nothing is logged.
    if (ESceneSequencer* lpSequencer = director.getSequencer())
        lpSequencer->VoiceOver(szStepId, rulesText(szTextId), "", 0);
}

void talk(ESceneDirectorServices& director, const char* szTextId, const char* szStepId = nullptr) {
    if (ESceneSequencer* lpSequencer = director.getSequencer())
        lpSequencer->Talk(szStepId, 150, 620, rulesText(szTextId), "", true, false, nullptr);
}

void success() { ESequenceAssets::get().playSound("success"); }

// An inca piece found: its search task is done, the next one opens.
void incaTask(ESceneDirectorServices& director, const char* szDone, const char* szNext) {
    EGlobalBank::setValue(szDone, "1");
    director.RefreshTaskList();
    EGlobalBank::AddTask(szNext);
}

// One combination: A (in the cell) and B (held), whether it also matches with the two
// swapped, and what it does with the two names as they were given.
struct Rule {
    const char* szA;
    const char* szA2;  // a second cell item that takes the same rule, or null
    const char* szB;
    // When true, B in the cell with A held also matches, and the effect still gets the names as
    // given. dropThenReplace then drops the held A and turns the cell item B into the result: sand
    // in the cell with the empty hourglass held leaves a full hourglass in the sand's cell.
    bool bEitherOrder;
    // The captureless lambdas in kRules convert to this plain function pointer.
    void (*lpEffect)(ESceneDirectorServices& director, const char* szCell, const char* szHeld);
};

// "B dropped, A becomes X" with success, the drop first.
template <const char* const* X>
void dropThenReplace(ESceneDirectorServices& director, const char* szCell, const char* szHeld) {
    success();
    director.DropItem(szHeld);
    director.ReplaceItem(szCell, *X);
}

constexpr const char* kGrip = "inv_house_basement_grip";
constexpr const char* kBento = "inv_japan_bentofull";
constexpr const char* kEncens = "inv_japan_encensfull";
constexpr const char* kCap = "inv_middleage_cap";
constexpr const char* kPestle = "inv_middleage_pestle";
constexpr const char* kHourglass = "inv_hell_item_hourglass_full";
constexpr const char* kSling = "inv_hell_sling";
constexpr const char* kSlingArmed = "inv_hell_sling_armed";
constexpr const char* kFagot = "inv_house_brushwood_fagot";
constexpr const char* kZippo = "inv_house_zippo_full";
constexpr const char* kBlowpipe = "inv_island_blowpipearmed";
constexpr const char* kShovelFull = "inv_island_shovelfull";
constexpr const char* kShovelStrong = "inv_island_shovelstrong";
constexpr const char* kRopeHook = "inv_house_ropehook";

// Order matters because the first match wins. Entries 4, 5 and 13 change no item and only speak,
// and CombineItems still empties the hand after them.
const Rule kRules[] = {
    // 1: the replacement comes before the drop.
    {"inv_house_basement_gripbroken", nullptr, "inv_house_basement_bolt", false,
     [](ESceneDirectorServices& d, const char* a, const char* b) {
         success();
         d.ReplaceItem(a, kGrip);
         d.DropItem(b);
         voiceOver(d, "INVENTORY_ZEZEZU_WRISTFIXED");
     }},
    {"inv_japan_bentoempty", nullptr, "inv_japan_meal", false,
     [](ESceneDirectorServices& d, const char* a, const char* b) {
         dropThenReplace<&kBento>(d, a, b);
         talk(d, "INVENTORY_ZEZEZU_BENTO", "zezezuglobalnoeffect");
     }},
    {"inv_japan_encensholder", nullptr, "inv_japan_encensstick", false, dropThenReplace<&kEncens>},
    {"inv_japan_encensfull", nullptr, "inv_japan_torchon", false,
     [](ESceneDirectorServices& d, const char*, const char*) { talk(d, "INVENTORY_ZEZEZU_ENCENSNO"); }},
    {"inv_japan_encensstick", nullptr, "inv_japan_torchon", false,
     [](ESceneDirectorServices& d, const char*, const char*) { talk(d, "INVENTORY_ZEZEZU_ENCENSNO"); }},
    // 6 and 7: the sickle stays.
    {"inv_middleage_cork", nullptr, "inv_middleage_sickle", false,
     [](ESceneDirectorServices& d, const char* a, const char*) {
         success();
         d.ReplaceItem(a, kCap);
     }},
    {"inv_middleage_wood", nullptr, "inv_middleage_sickle", false,
     [](ESceneDirectorServices& d, const char* a, const char*) {
         success();
         d.ReplaceItem(a, kPestle);
         voiceOver(d, "INVENTORY_MONK_PESTLE");
         EGlobalBank::ResolveQuestion("middleage", "help", "pestle");
     }},
    {"inv_hell_item_hourglass_empty", nullptr, "inv_hell_sand", true, dropThenReplace<&kHourglass>},
    // 9: the new sling waits for a stone.
    {"inv_hell_sling_rope", nullptr, "inv_hell_sling_stick", true,
     [](ESceneDirectorServices& d, const char* a, const char* b) {
         dropThenReplace<&kSling>(d, a, b);
         d.SetItemPartsNeeded(kSling, -1);
     }},
    {"inv_hell_sling", nullptr, "inv_hell_stone", true, dropThenReplace<&kSlingArmed>},
    {"inv_house_brushwood", nullptr, "inv_house_cordon", true, dropThenReplace<&kFagot>},
    {"inv_house_zippo_empty", nullptr, "inv_house_zippo_fluid", true,
     [](ESceneDirectorServices& d, const char* a, const char* b) {
         dropThenReplace<&kZippo>(d, a, b);
         voiceOver(d, "INVENTORY_ZEZEZU_ZIPPO");
     }},
    {"inv_house_brushwood_fagot", nullptr, "inv_house_zippo_full", false,
     [](ESceneDirectorServices& d, const char*, const char*) { talk(d, "INVENTORY_ZEZEZU_FIRE"); }},
    {"inv_island_berry", nullptr, "inv_island_blowpipe", true,
     [](ESceneDirectorServices& d, const char* a, const char* b) {
         dropThenReplace<&kBlowpipe>(d, a, b);
         talk(d, "INVENTORY_MURRAY_BLOWPIPE");
     }},
    {"inv_island_shovelhandle", nullptr, "inv_island_shovelhead", true, dropThenReplace<&kShovelFull>},
    // 16: the shovel in the cell and the rope in the hand only.
    {"inv_island_shovelbroken", "inv_island_shovelfull", "inv_island_rope", false,
     [](ESceneDirectorServices& d, const char* a, const char* b) {
         // Resolved before the items change. Because this rule is one-way, the rope in the cell
         // with a shovel held gets the no-effect line.
         EGlobalBank::ResolveObjective("island", "shovel");
         dropThenReplace<&kShovelStrong>(d, a, b);
     }},
    {"inv_house_rope", nullptr, "inv_house_hook", true, dropThenReplace<&kRopeHook>},
};

bool isCellItem(const Rule& rule, const char* szName) {
    return is(szName, rule.szA) || (rule.szA2 && is(szName, rule.szA2));
}

bool matches(const Rule& rule, const char* szCell, const char* szHeld) {
    if (isCellItem(rule, szCell) && is(szHeld, rule.szB)) return true;
    // The swapped test: a cell of inv_hell_sand with inv_hell_item_hourglass_empty held matches
    // the hourglass rule here.
    return rule.bEitherOrder && is(szCell, rule.szB) && isCellItem(rule, szHeld);
}

}  // namespace

const char* EInventoryRules::GetCompletedItemName(const char* szPiecesName) {
    // Null gives "", the same as an unknown name. Any other result is a string literal from the
    // table.
    if (!szPiecesName) return "";
    for (const WholeItem& item : kWholeItems)
        if (is(szPiecesName, item.szPieces)) return item.szWhole;
    return "";
}

void EInventoryRules::ItemCompleted(ESceneDirectorServices& director, const char* szItemName) {
    K_ASSERT(szItemName != nullptr);
    // inv_switchpieces is completed here even though GetCompletedItemName returns "" for it.
    const char* szWhole =
        is(szItemName, "inv_switchpieces") ? "inv_switchrepaired" : GetCompletedItemName(szItemName);
    K_ASSERT(szWhole[0] != 0);
    // The pieces name may be the inventory's own storage, which the replacement frees.
    const std::string pieces = szItemName;
    // Only these five pieces items have a story effect, and it runs before the replacement; all
    // other items are only replaced.
    if (pieces == "inv_vasepieces")
        talk(director, "INVENTORY_ZEZEZU_BESTMOSAIC");
    else if (pieces == "inv_island_neckless1")
        director.GoToScene("island_beach", "completed", false);
    else if (pieces == "inv_inca_spearbroken")
        incaTask(director, "task_inca_findspear", "task_inca_givespear");
    else if (pieces == "inv_inca_fresco1broken")
        incaTask(director, "task_inca_findfresco1", "task_inca_repairfresco1");
    else if (pieces == "inv_inca_fresco2broken")
        incaTask(director, "task_inca_findfresco2", "task_inca_repairfresco2");
    director.ReplaceItem(pieces.c_str(), szWhole);
}

bool EInventoryRules::CombineItems(ESceneDirectorServices& director, const char* szCellItem, const char* szHeldItem) {
    // The names may be the inventory's own storage, which the rules free: work on copies.
    const std::string cell = szCellItem ? szCellItem : "", held = szHeldItem ? szHeldItem : "";
    bool bMatched = false;
    for (const Rule& rule : kRules) {
        if (!matches(rule, cell.c_str(), held.c_str())) continue;
        rule.lpEffect(director, cell.c_str(), held.c_str());
        bMatched = true;
        break;
    }
    // This unnumbered id differs from the eight numbered ids that SayNoEffect picks from.
    if (!bMatched) voiceOver(director, "GLOBAL_ZEZEZU_NOEFFECT");
    director.ReleaseHandItem();
    return true;
}

// Splits the draw range into eight equal bands with integer arithmetic. If kMax is 32767 (a 15-bit
// range), draw 0 gives 1, 4096 gives 2, and 32767 gives 8 (262136 / 32768 = 7, plus 1).
int EInventoryRules::NoEffectLine(int32_t nDraw) { return static_cast<int>(nDraw) * 8 / (KRandom15::kMax + 1) + 1; }

void EInventoryRules::SayNoEffect(ESceneDirectorServices& director) {
    int n = 0;
    do {
        n = NoEffectLine(KRandom15::next());
    } while (n < 1 || n > 8);
    // n = 3 gives the id GLOBAL_ZEZEZU_NOEFFECT3, spoken with the step id "nice try".
    const std::string id = "GLOBAL_ZEZEZU_NOEFFECT" + IntToString(n);
    voiceOver(director, id.c_str(), "nice try");
}

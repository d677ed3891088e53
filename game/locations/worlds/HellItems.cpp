/*
 * A fixed table lists each underworld object that can be picked up, the inventory item it gives,
 * and how it is taken. findPickup finds a row by object name, and pickup then takes it either
 * directly (with a part count) or as a queued step. isCanePart tells the three cane parts apart
 * from whole items.
 */
#include "game/locations/worlds/HellItems.h"

#include "game/scene/EScene.h"

namespace hell {

namespace {
constexpr char kCanePart[] = "inv_hell_item_cane_part";
// The three cane objects differ only by their bracketed index. All three give the same item with 3
// parts, so together they make one cane.
const Pickup kPickups[] = {
    // the arrival
    {"hell_item_crow", "inv_hell_item_crow", false, -1},
    {"hell_item_beetle", "inv_hell_item_beetle", false, -1},
    {"hell_lemon", "inv_hell_lemon", false, -1},
    {"hell_item_hourglass", "inv_hell_item_hourglass_empty", true, -1},
    {"hell_knife", "inv_hell_knife", false, -1},
    {"hell_item_cane[1]", kCanePart, true, 3},
    // the vale (the eyeball is cut out with the knife, never picked up by hand)
    {"hell_item_heart", "inv_hell_item_heart", false, -1},
    {"hell_item_butterfly", "inv_hell_item_butterfly", false, -1},
    {"hell_sling_stick", "inv_hell_sling_stick", true, -1},
    {"hell_item_cane[2]", kCanePart, true, 3},
    // the river
    {"hell_stone", "inv_hell_stone", false, -1},
    {"hell_sand", "inv_hell_sand", false, -1},
    {"hell_sling_rope", "inv_hell_sling_rope", true, -1},
    {"hell_item_clover", "inv_hell_item_clover", false, -1},
    {"hell_item_cane[3]", kCanePart, true, 3},
};
}  // namespace

const Pickup* findPickup(const std::string& szObject) {
    // This is a linear search, and the first row with that name wins.
    for (const Pickup& row : kPickups)
        if (szObject == row.szObject) return &row;
    return nullptr;
}

void setupItems(EScene& scene, const char* const* lpObjects, int nCount) {
    // lpObjects must hold at least nCount names.
    for (int i = 0; i < nCount; i++) scene.SetupItem(lpObjects[i]);
}

void pickup(EScene& scene, const Pickup& row) {
    if (row.bAtOnce)
        scene.PickupItemDirect(row.szObject, row.szItem, row.nParts);
    else
        scene.PickupItem(row.szObject, row.szItem);
}

// Whole items use -1 and only the cane rows use 3, so "more than one part" picks out the cane.
bool isCanePart(const Pickup& row) { return row.nParts > 1; }

}  // namespace hell

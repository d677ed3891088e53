#pragma once
// The things lying about the underworld's places, and how each is picked up.
#include <string>

class EScene;

namespace hell {

struct Pickup {
    const char* szObject;
    const char* szItem;
    bool bAtOnce;  // flies to the inventory at once (else a queued step)
    int nParts;    // the cane's parts make one item; -1 for a whole item
};

// The row of that object, or null.
const Pickup* findPickup(const std::string& szObject);
// Sets up each item object of the list (shown until taken).
void setupItems(EScene& scene, const char* const* lpObjects, int nCount);
// Picks up the row's item from its object.
void pickup(EScene& scene, const Pickup& row);
// The cane's part object (its pickup lets the click go on to the base handling in two places).
bool isCanePart(const Pickup& row);

}  // namespace hell

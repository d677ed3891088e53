/*
 * The open safe on the beach. Init sets up the necklace's second half and has the heroine say the
 * info line, and a click on the half resolves the island objective "findchest" and picks the half
 * up. "close" shuts the close-up, and ObjectClicked returns false on every path.
 */
#include "game/locations/worlds/Vignette_Island_Safe.h"

#include "game/locations/ELocation.h"
#include "game/locations/LocationSpeech.h"
#include "game/locations/worlds/IslandTalk.h"
#include "game/minigames/EMiniJeuBase.h"
#include "game/player/EGlobalBank.h"
#include "game/assets/EImageBank.h"
#include "game/scene/ESceneDirectorServices.h"
#include "game/assets/ESoundBank.h"

namespace {
constexpr char kHalf[] = "island_safe_neckless[2]";
}

Vignette_Island_Safe::Vignette_Island_Safe(ESceneDirectorServices* lpSceneDirector) : ELocation(lpSceneDirector) {
    EMiniJeuBase::PreloadCommon();
    EImageBank::getImage("ETresorBG", "jpg", true, true, false, "pictures/");
    // Preloads the shared mini-game assets, the treasure background and the digit sound.
    ESoundBank::getSound("mg_digit", false, true, false);
}

void Vignette_Island_Safe::Init() {
    SetupItem(kHalf);
    location::islandLine(*this, "ISLAND_BEACH_NECKLESS_INFO", true);
}

bool Vignette_Island_Safe::ObjectClicked(const std::string& szObjectName, float, float) {
    if (szObjectName == "close") {
        navigation().CloseVignette();
    } else if (szObjectName == kHalf) {
        // The objective is resolved before the pickup, on the same click.
        EGlobalBank::ResolveObjective("island", "findchest");
        // The second half flies to the inventory and completes the necklace.
        PickupItemDirect(kHalf, "inv_island_neckless1", 2);
        queueSound(nullptr, "successisland");
    }
    return false;
}

/*
 * The dining room's bookshelf is a scene of its own. Its constructor preloads the book jigsaw, and
 * Init sends the player back to the dining room as soon as the book task is done. Clicking the
 * pages gives a hint. Using the clock's page on them opens the book close-up, and "close" closes
 * that close-up first, or otherwise leaves the shelf.
 */
#include "game/locations/house/Vignette_Diningroom_Lib.h"

#include "game/locations/ELocation.h"
#include "game/locations/LocationSpeech.h"
#include "game/locations/LocationTasks.h"
#include "game/minigames/EMiniJeuFactory.h"
#include "game/scene/ESceneDirectorServices.h"

using namespace location;

namespace {
constexpr int kJigsawBook = 11;  // the game factory's entry of the book jigsaw

void backToDiningRoom(ELocation& room) {
    room.navigation().GoToScene("house_diningroom", "", true);
}
}  // namespace

Vignette_Diningroom_Lib::Vignette_Diningroom_Lib(ESceneDirectorServices* lpSceneDirector) : ELocation(lpSceneDirector) {
    // Preloading here means the jigsaw's resources are ready before the book close-up builds the
    // game.
    EMiniJeuFactory::Preload(kJigsawBook);
}

void Vignette_Diningroom_Lib::Init() {
    // After the book is mended, entering the shelf leaves it at once, so the flakes and pages are
    // never shown again.
    if (isDone("task_house_dining_openbook"))
        backToDiningRoom(*this);
    else
        StartEmitter("flake");
}

bool Vignette_Diningroom_Lib::ObjectClicked(const std::string& szObjectName, float, float) {
    if (szObjectName == "close") {
        // The shelf is a scene of its own: with no close-up over it, "close" leaves it.
        if (navigation().isVignetteOpen()) navigation().CloseVignette();
        else
            backToDiningRoom(*this);
        return true;
    }
    if (szObjectName == "pages") {
        heroineSays("pages", "DININGLIB_ZEZEZU_MISSPART", false);
        return true;
    }
    return false;
}

bool Vignette_Diningroom_Lib::ItemUsed(const std::string& szItemName, const std::string& szObjectName) {
    // Only the page used on the pages does anything; any other item or target returns false so the
    // caller can handle it.
    if (szItemName != "inv_dining_page" || szObjectName != "pages") return false;
    queueSound(nullptr, "book_pageturn");
    navigation().GoToVignette("vignette_diningroom_book", "");
    return true;
}

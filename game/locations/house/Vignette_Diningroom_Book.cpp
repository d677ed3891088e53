/*
 * Runs the book close-up. Until "task_house_dining_openbook" is set, the torn illustration and the
 * jigsaw zone are shown, and a click on the zone opens the book jigsaw from the game factory. A
 * win drops the page item, sets the variable, adds the second-drawer task and calls Init again to
 * redraw the book.
 */
#include "game/locations/house/Vignette_Diningroom_Book.h"

#include "game/locations/ELocation.h"
#include "game/locations/LocationSpeech.h"
#include "game/locations/LocationTasks.h"
#include "game/minigames/EMiniJeuFactory.h"
#include "game/player/EGlobalBank.h"
#include "game/scene/ESceneDirectorServices.h"

using namespace location;

namespace {
constexpr int kJigsawBook = 11;  // the game factory's entry of the book jigsaw
}

Vignette_Diningroom_Book::Vignette_Diningroom_Book(ESceneDirectorServices* lpSceneDirector)
    : ELocation(lpSceneDirector) {
    EMiniJeuFactory::Preload(kJigsawBook);
}

void Vignette_Diningroom_Book::Init() {
    if (!isDone("task_house_dining_openbook")) {
        // The heroine makes this remark on every entry while the book is still broken.
        heroineSays(nullptr, "DININGBOOK_ZEZEZU_ILLUS", true);
        SetVisible("bookbg_broken", true);
        SetVisible("book_jigsawzone", true);
    } else {
        SetVisible("bookbg_repaired", true);
        SetVisible("book_jigsawzone", false);
    }
}

bool Vignette_Diningroom_Book::ObjectClicked(const std::string& szObjectName, float, float) {
    if (szObjectName == "back") {
        navigation().CloseVignette();
    } else if (szObjectName == "bookbg_broken" || szObjectName == "bookbg_repaired") {
        heroineSays("stopfire", "DININGBOOK_ZEZEZU_CLUE", false);
    } else if (szObjectName == "book_jigsawzone") {
        openMiniGame(kJigsawBook, "book");
        // Only this branch reports the click as handled.
        return true;
    }
    return false;
}

void Vignette_Diningroom_Book::MiniGameDone(const std::string& szGameName, bool bIsResolved) {
    if (szGameName != "book" || !bIsResolved) return;
    playNow("success");
    dropItem("inv_dining_page");
    setDone("task_house_dining_openbook");
    EGlobalBank::AddTask("task_house_dining_seconddrawer");
    Init();
}

/*
 * Shows the Inca book one page at a time. The constructor reads the stored page from the global
 * bank and Init shows it. Arrow clicks move one page either way through ShowPage, which hides
 * every page's pictures and texts, shows the chosen page's and writes its index back to
 * "house_book_page". Draw adds the page number, counted from 1, over the scene. The first Init
 * also marks the book discovered and queues the "living_buildbase" objective with "fire".
 */
#include "game/locations/house/Scene_House_IncaBook.h"

#include <cctype>

#include "game/locations/ELocation.h"
#include "game/locations/LocationSpeech.h"
#include "game/locations/LocationTasks.h"
#include "game/minigames/EMiniJeuBase.h"
#include "game/assets/EFont.h"
#include "game/player/EGlobalBank.h"
#include "game/assets/EFontBank.h"
#include "game/assets/EImageBank.h"
#include "game/sequencer/ESceneSequencer.h"

using namespace location;

namespace {
constexpr char kPageKey[] = "house_book_page";

// Object names count from 1 while pages count from 0, so page 0 with the prefix
// "livingroom_book_page" gives "livingroom_book_page1".
std::string pageObject(const char* szPrefix, int nPage) { return szPrefix + std::to_string(nPage + 1); }
}  // namespace

Scene_House_IncaBook::Scene_House_IncaBook(ESceneDirectorServices* lpSceneDirector) : ELocation(lpSceneDirector) {
    // The page is read at construction so that Init can reopen the book where it was left; a
    // missing value reads as "0".
    _nPage = StoredPage(EGlobalBank::getValue(kPageKey, "0"));
    _lpFont = EFontBank::getFont("tahoma.ttf", 12);
    EMiniJeuBase::PreloadCommon();
    EImageBank::getImage("mg_poltergeist_bg", "jpg", true, true, false, "pictures/");
    EImageBank::getImage("EConnectBRT", "png", true, true, false, "pictures/");
}

Scene_House_IncaBook::~Scene_House_IncaBook() { delete _lpFont; }

int Scene_House_IncaBook::StoredPage(const std::string& szValue) {
    int nPage = 0;
    // The loop stops at the first non-digit, so "-3" or "abc" give 0 and "3x" gives 3. It returns
    // as soon as the value reaches 6, so a long run of digits cannot overflow: "12" gives 1, then
    // 12, which is clamped to 5.
    for (char c : szValue) {
        if (!std::isdigit(static_cast<unsigned char>(c))) break;
        nPage = nPage * 10 + (c - '0');
        if (nPage >= kPages) return kPages - 1;
    }
    return nPage;
}

void Scene_House_IncaBook::ShowPage(int nPage) {
    // The clamp keeps the arrows, the object names and the stored value within the six pages.
    if (nPage < 0) nPage = 0;
    if (nPage >= kPages) nPage = kPages - 1;
    _nPage = nPage;
    SetVisible("livingroom_book_left", nPage != 0);
    SetVisible("livingroom_book_right", nPage != kPages - 1);
    // All six pages' objects are hidden before one is shown, so nothing from the previous page
    // stays visible. The first page has no text object, hence the i > 0 checks here and below.
    for (int i = 0; i < kPages; i++) {
        SetVisible(pageObject("livingroom_book_page", i), false);
        SetVisible(pageObject("txt_title_left_page", i), false);
        SetVisible(pageObject("txt_subtitle_left_page", i), false);
        if (i > 0) SetVisible(pageObject("txt_text_page", i), false);
    }
    SetVisible(pageObject("livingroom_book_page", nPage), true);
    SetVisible(pageObject("txt_subtitle_left_page", nPage), true);
    SetVisible(pageObject("txt_title_left_page", nPage), true);
    if (nPage > 0) SetVisible(pageObject("txt_text_page", nPage), true);
    // The page is stored on every turn, so leaving the scene keeps it.
    EGlobalBank::addValue(kPageKey, std::to_string(nPage).c_str(), false);
}

void Scene_House_IncaBook::Init() {
    if (!isDone("task_house_incabook_discover")) {
        setDone("task_house_incabook_discover");
        queueObjective("house", "living_buildbase", "fire");
    }
    ShowPage(_nPage);
}

void Scene_House_IncaBook::Draw() {
    EScene::Draw();
    if (_lpFont) _lpFont->drawText(std::to_string(_nPage + 1).c_str(), 50, 50, 0, -1);
}

bool Scene_House_IncaBook::ObjectClicked(const std::string& szObjectName, float, float) {
    // These guards repeat the arrows' visibility rules, so a click at either end of the book
    // neither turns a page nor plays the sound.
    if (szObjectName == "livingroom_book_left" && _nPage != 0) {
        ShowPage(_nPage - 1);
        playNow("book_pageturn");
    } else if (szObjectName == "livingroom_book_right" && _nPage != kPages - 1) {
        ShowPage(_nPage + 1);
        playNow("book_pageturn");
    }
    return false;
}

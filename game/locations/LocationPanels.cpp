/*
 * Collects diary page parts in order and replays them into the diary in one pass.
 */
#include "game/locations/LocationPanels.h"

#include "game/locations/LocationTasks.h"
#include "game/player/EDiary.h"

namespace location {

// A null background is stored as empty; add turns empty back into null for NewPage.
DiaryPage::DiaryPage(const char* szBackground) : _szBackground(szBackground ? szBackground : "") {}

DiaryPage& DiaryPage::picture(const char* szFileName) {
    _parts.push_back({true, szFileName, 0});
    return *this;
}

DiaryPage& DiaryPage::text(const char* szTextId, int nFont) {
    _parts.push_back({false, szTextId, nFont});
    return *this;
}

void DiaryPage::add(EDiary* lpDiary) {
    if (!lpDiary) return;
    // NewPage opens the page, the parts fill it in insertion order, and AddPage commits it, so the
    // parts must come between those two calls.
    lpDiary->NewPage(_szBackground.empty() ? nullptr : _szBackground.c_str());
    for (const Part& part : _parts) {
        if (part.bPicture)
            lpDiary->AddPicture(part.name.c_str());
        else
            lpDiary->AddText(part.name.c_str(), part.nFont, 0, 0);
    }
    lpDiary->AddPage();
}

// The tutorial flag is read like a done task: on only when "__tutorial__" reads 1.
bool tutorialOn() { return isDone("__tutorial__"); }

}  // namespace location

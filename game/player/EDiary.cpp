// EDiary: building pages, and the saved value "__diary__".
#include "game/player/EDiary.h"

#include <cstring>

#include "engine/app/KGame.h"
#include "engine/app/KGameStrings.h"
#include "engine/core/KPlatform.h"
#include "game/player/EDiaryPage.h"
#include "game/player/EFancyStringMultiline.h"
#include "game/assets/EFont.h"
#include "game/player/EGlobalBank.h"
#include "game/player/EPanelSavedValue.h"
#include "game/assets/EFontBank.h"
#include "game/assets/EImageBank.h"

namespace {

// Null-safe, and used to check that a picture name carries an extension.
bool hasDot(const char* szName) { return szName && std::strchr(szName, '.'); }

}  // namespace

// Each of the three styles pairs a font with the colour and alpha that AddText gives a line. The
// style's index is the font number that is saved with each text.
EDiary::EDiary() {
    _lpArrowLeft = EImageBank::getImage("diary/diary_arrow_left", "png", false, false, false, "pictures/");
    _lpArrowRight = EImageBank::getImage("diary/diary_arrow_right", "png", false, false, false, "pictures/");
    _fonts[0] = {EFontBank::getFont("armadillo.ttf", 24), 0.3f, 0.18f, 0.1f, 1};
    _fonts[1] = {EFontBank::getFont("armadillo.ttf", 24), 0, 0, 0, 1};
    _fonts[2] = {EFontBank::getFont("tahoma.ttf", 12), 1, 0, 0, 1};
}

// The diary deletes the fonts it got from the bank.
EDiary::~EDiary() {
    // The texts draw with the fonts: they go first.
    _lpBuildingPage.reset();
    _lstPages.clear();
    for (EDiaryFont& font : _fonts) delete font._lpFont;
}

// Any unfinished building page is discarded. A null name gives a page without a background, and a
// name without an extension is logged before the assertion.
void EDiary::NewPage(const char* szFileName) {
    _lpBuildingPage = std::make_unique<EDiaryPage>();
    if (!szFileName) return;
    if (!hasDot(szFileName)) KPlatform::writeLog("EDiary::NewPage %s has no extension, ERROR", szFileName);
    K_ASSERT(hasDot(szFileName));
    _lpBuildingPage->_lpBackground = std::make_unique<EDiaryPicture>(szFileName);
}

// Needs a page started by NewPage. AddPage moves that page away, so NewPage must come first again.
void EDiary::AddPicture(const char* szFileName) {
    K_ASSERT(_lpBuildingPage);
    K_ASSERT(hasDot(szFileName));
    auto lpItem = std::make_unique<EDiaryItem>();
    lpItem->_lpPicture = std::make_unique<EDiaryPicture>(szFileName);
    _lpBuildingPage->_lstItems.push_back(std::move(lpItem));
}

// The text runs from x to the fixed column edge, which is kColumnRight - x wide.
void EDiary::AddText(const char* szTextId, int nFont, float x, float y) {
    K_ASSERT(_lpBuildingPage && szTextId && szTextId[0] && nFont >= 0 && nFont < kFontCount);
    const EDiaryFont& font = _fonts[nFont];
    auto lpLine = std::make_unique<ETextLine>();
    lpLine->SetText(szTextId);
    lpLine->_szText = lookUpString(szTextId, szTextId);
    lpLine->_fX = x;
    lpLine->_fY = y;
    lpLine->_fRed = font._fRed, lpLine->_fGreen = font._fGreen, lpLine->_fBlue = font._fBlue;
    // The column ends at the same place whatever x is.
    lpLine->_lpText = std::make_unique<EFancyStringMultiline>(font._lpFont, lpLine->_szText.c_str(), x,
                                                              kColumnRight - x, y, font._fAlpha, font._fRed,
                                                              font._fGreen, font._fBlue);
    // The tag keeps the style index so that Save can write it and Restore can rebuild the same
    // style.
    lpLine->_lpText->_nTag = nFont;
    auto lpItem = std::make_unique<EDiaryItem>();
    lpItem->_lpText = std::move(lpLine);
    _lpBuildingPage->_lstItems.push_back(std::move(lpItem));
}

// A page equal to a stored one is dropped and stays as the building page. The saved value is
// rewritten after each new page, except while Restore is rebuilding from it.
void EDiary::AddPage() {
    K_ASSERT(_lpBuildingPage);
    if (HasPage(_lpBuildingPage.get())) return;
    _lstPages.push_back(std::move(_lpBuildingPage));
    _bNewPage = true;
    if (!_bRestoring) Save();
}

// Only the item kinds, their order, picture names and text ids are compared; positions, styles and
// backgrounds are not. A page with no items is never a duplicate.
bool EDiary::HasPage(const EDiaryPage* lpPage) const {
    if (!lpPage || lpPage->_lstItems.empty()) return false;
    for (const auto& lpOther : _lstPages) {
        if (lpOther->_lstItems.size() != lpPage->_lstItems.size()) continue;
        bool bEqual = true;
        for (size_t i = 0; bEqual && i < lpPage->_lstItems.size(); ++i) {
            const EDiaryItem& a = *lpPage->_lstItems[i];
            const EDiaryItem& b = *lpOther->_lstItems[i];
            if (a._lpPicture && b._lpPicture)
                bEqual = a._lpPicture->_szName == b._lpPicture->_szName;
            else if (a._lpText && b._lpText)
                bEqual = a._lpText->_szTextId == b._lpText->_szTextId;
            else
                bEqual = false;
        }
        if (bEqual) return true;
    }
    return false;
}

void EDiary::Reset() {
    _lpBuildingPage.reset();
    _lstPages.clear();
    ClampCurrentPage();
}

// For example, with 3 pages a current page of 5 becomes 2, and with no pages it becomes 0.
void EDiary::ClampCurrentPage() {
    const int nLast = getPageCount() - 1;
    if (_nCurrentPage > nLast) _nCurrentPage = nLast;
    if (_nCurrentPage < 0) _nCurrentPage = 0;
}

// Each page becomes an optional "b:name," followed by "i:name," for pictures or "s:id,font,x,y,"
// for texts, with positions truncated, and ends with ";". A background p.png and text T1 in style
// 2 at (10.7, 20) give "b:p.png,s:T1,2,10,20,;".
void EDiary::Save() {
    std::string value;
    for (const auto& lpPage : _lstPages) {
        if (lpPage->_lpBackground) value += "b:" + lpPage->_lpBackground->_szName + ",";
        for (const auto& lpItem : lpPage->_lstItems) {
            if (lpItem->_lpPicture) {
                value += "i:" + lpItem->_lpPicture->_szName + ",";
            } else if (lpItem->_lpText) {
                const ETextLine& line = *lpItem->_lpText;
                value += "s:" + line._szTextId + "," + std::to_string(line._lpText->_nTag) + "," +
                         std::to_string(static_cast<int>(line._fX)) + "," +
                         std::to_string(static_cast<int>(line._fY)) + ",";
            }
        }
        value += ";";
    }
    EGlobalBank::addValue(kSaveKey, value.c_str(), false);
}

// The flag blocks re-entry and stops AddPage from saving while the pages are rebuilt. Problems
// found while reading are logged as warnings.
void EDiary::Restore() {
    if (_bRestoring) return;
    _bRestoring = true;
    Reset();
    std::vector<std::string> lstLog;
    const std::vector<panelvalue::DiaryPageRecord> pages =
        panelvalue::ReadDiary(EGlobalBank::getValue(kSaveKey, ""), kFontCount, lstLog);
    for (const std::string& line : lstLog) KPlatform::writeLog("EDiary::Restore %s, WARNING", line.c_str());
    for (const panelvalue::DiaryPageRecord& page : pages) {
        // An empty background name gives a page without a background.
        NewPage(page.szBackground.empty() ? nullptr : page.szBackground.c_str());
        for (const panelvalue::DiaryItemRecord& item : page.lstItems) {
            if (item.bText)
                AddText(item.szName.c_str(), item.nFont, static_cast<float>(item.x), static_cast<float>(item.y));
            else
                AddPicture(item.szName.c_str());
        }
        // Duplicate pages in the saved value are dropped here again, and text positions come back
        // as whole numbers.
        AddPage();
    }
    _bRestoring = false;
    // The page count may have shrunk, so the current page is clamped again.
    ClampCurrentPage();
}

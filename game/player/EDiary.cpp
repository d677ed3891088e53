// EDiary: building pages, and the saved value "__diary__".
#include "game/player/EDiary.h"

#include <algorithm>
#include <cstring>

#include "engine/app/KGame.h"
#include "engine/core/KPlatform.h"
#include "game/player/EDiaryPage.h"
#include "game/player/EFancyStringMultiline.h"
#include "game/player/EFont.h"
#include "game/player/EGlobalBank.h"
#include "game/player/EPanelSavedValue.h"
#include "game/scene/EFontBank.h"
#include "game/scene/EImageBank.h"

namespace {

// The longest picture name a restored value may give.
constexpr size_t kMaxPictureName = 255;
constexpr float kColumnRight = 330;

bool hasDot(const char* szName) { return szName && std::strchr(szName, '.'); }

bool isPictureName(std::string_view name) {
    return name.find('.') != std::string_view::npos && panelvalue::IsSafeName(name, kMaxPictureName);
}

void logDamage(const char* szWhat, std::string_view piece) {
    KPlatform::writeLog("EDiary::Restore %s '%s', WARNING", szWhat, panelvalue::Shown(piece).c_str());
}

}  // namespace

EDiary::EDiary() {
    _lpArrowLeft = EImageBank::getImage("diary/diary_arrow_left", "png", false, false, false, "pictures/");
    _lpArrowRight = EImageBank::getImage("diary/diary_arrow_right", "png", false, false, false, "pictures/");
    _fonts[0] = {EFontBank::getFont("armadillo.ttf", 24), 0.3f, 0.18f, 0.1f, 1};
    _fonts[1] = {EFontBank::getFont("armadillo.ttf", 24), 0, 0, 0, 1};
    _fonts[2] = {EFontBank::getFont("tahoma.ttf", 12), 1, 0, 0, 1};
}

EDiary::~EDiary() {
    // The texts draw with the fonts: they go first.
    _lpBuildingPage.reset();
    _lstPages.clear();
    for (EDiaryFont& font : _fonts) delete font._lpFont;
}

void EDiary::NewPage(const char* szFileName) {
    _lpBuildingPage = std::make_unique<EDiaryPage>();
    if (!szFileName) return;
    if (!hasDot(szFileName)) KPlatform::writeLog("EDiary::NewPage %s has no extension, ERROR", szFileName);
    K_ASSERT(hasDot(szFileName));
    _lpBuildingPage->_lpBackground = std::make_unique<EDiaryPicture>(szFileName);
}

void EDiary::AddPicture(const char* szFileName) {
    K_ASSERT(_lpBuildingPage);
    K_ASSERT(hasDot(szFileName));
    auto lpItem = std::make_unique<EDiaryItem>();
    lpItem->_lpPicture = std::make_unique<EDiaryPicture>(szFileName);
    _lpBuildingPage->_lstItems.push_back(std::move(lpItem));
}

void EDiary::AddText(const char* szTextId, int nFont, float x, float y) {
    K_ASSERT(_lpBuildingPage && szTextId && szTextId[0] && nFont >= 0 && nFont < kFontCount);
    const EDiaryFont& font = _fonts[nFont];
    auto lpLine = std::make_unique<ETextLine>();
    lpLine->SetText(szTextId);
    const char* szText = g_lpGame ? g_lpGame->getString(szTextId) : nullptr;
    lpLine->_szText = szText ? szText : szTextId;
    lpLine->_fX = x;
    lpLine->_fY = y;
    lpLine->_fRed = font._fRed, lpLine->_fGreen = font._fGreen, lpLine->_fBlue = font._fBlue;
    // The column ends at 330 whatever x is.
    lpLine->_lpText = std::make_unique<EFancyStringMultiline>(font._lpFont, lpLine->_szText.c_str(), x,
                                                              kColumnRight - x, y, font._fAlpha, font._fRed,
                                                              font._fGreen, font._fBlue);
    lpLine->_lpText->_nTag = nFont;
    auto lpItem = std::make_unique<EDiaryItem>();
    lpItem->_lpText = std::move(lpLine);
    _lpBuildingPage->_lstItems.push_back(std::move(lpItem));
}

void EDiary::AddPage() {
    K_ASSERT(_lpBuildingPage);
    if (HasPage(_lpBuildingPage.get())) return;
    _lstPages.push_back(std::move(_lpBuildingPage));
    _bNewPage = true;
    if (!_bRestoring) Save();
}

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

void EDiary::ClampCurrentPage() {
    const int nLast = getPageCount() - 1;
    if (_nCurrentPage > nLast) _nCurrentPage = nLast;
    if (_nCurrentPage < 0) _nCurrentPage = 0;
}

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

void EDiary::Restore() {
    if (_bRestoring) return;
    _bRestoring = true;
    Reset();
    const std::string value = EGlobalBank::getValue(kSaveKey, "");
    for (std::string_view page : panelvalue::SplitTerminated(value, ';')) RestorePage(std::string(page));
    _bRestoring = false;
    ClampCurrentPage();
}

void EDiary::RestorePage(const std::string& page) {
    size_t nPos = 0;
    if (page.rfind("b:", 0) == 0) {
        const size_t nComma = page.find(',', 2);
        if (nComma == std::string::npos) return logDamage("dropped a page cut short", page);
        const std::string name = page.substr(2, nComma - 2);
        if (isPictureName(name)) {
            NewPage(name.c_str());
        } else {
            logDamage("left out a damaged background", name);
            NewPage(nullptr);
        }
        nPos = nComma + 1;
    } else {
        NewPage(nullptr);
    }
    // Each item begins with two characters: the scan stops at the page's second-to-last.
    while (nPos + 1 < page.size()) {
        bool bWhole = true;
        if (page[nPos] == 's' && page[nPos + 1] == ':')
            bWhole = RestoreText(page, nPos);
        else if (page[nPos] == 'i' && page[nPos + 1] == ':')
            bWhole = RestorePicture(page, nPos);
        else
            ++nPos;
        if (!bWhole) {
            logDamage("ended a page at an item cut short", page.substr(nPos));
            break;
        }
    }
    AddPage();
}

bool EDiary::RestoreText(const std::string& page, size_t& nPos) {
    // s:<id>,<digit><one character><x>,<y>,
    const size_t nIdEnd = page.find(',', nPos + 2);
    if (nIdEnd == std::string::npos || nIdEnd + 2 > page.size()) return false;
    const size_t nXStart = nIdEnd + 3;
    const size_t nXEnd = nXStart <= page.size() ? page.find(',', nXStart) : std::string::npos;
    if (nXEnd == std::string::npos) return false;
    const size_t nYEnd = page.find(',', nXEnd + 1);
    if (nYEnd == std::string::npos) return false;
    const std::string item = page.substr(nPos, nYEnd + 1 - nPos);
    const std::string id = page.substr(nPos + 2, nIdEnd - nPos - 2);
    const char cFont = page[nIdEnd + 1];
    nPos = nYEnd + 1;
    int32_t x = 0, y = 0;
    if (id.empty() || cFont < '0' || cFont >= '0' + kFontCount ||
        !panelvalue::ParseInt(std::string_view(page).substr(nXStart, nXEnd - nXStart), x) ||
        !panelvalue::ParseInt(std::string_view(page).substr(nXEnd + 1, nYEnd - nXEnd - 1), y)) {
        logDamage("left out a damaged text", item);
        return true;
    }
    if (x < -kMaxRestoredOffset || x > kMaxRestoredOffset || y < -kMaxRestoredOffset || y > kMaxRestoredOffset) {
        logDamage("moved a text back onto its page", item);
        x = std::max(-kMaxRestoredOffset, std::min(x, kMaxRestoredOffset));
        y = std::max(-kMaxRestoredOffset, std::min(y, kMaxRestoredOffset));
    }
    AddText(id.c_str(), cFont - '0', static_cast<float>(x), static_cast<float>(y));
    return true;
}

bool EDiary::RestorePicture(const std::string& page, size_t& nPos) {
    const size_t nEnd = page.find(',', nPos + 2);
    if (nEnd == std::string::npos) return false;
    const std::string name = page.substr(nPos + 2, nEnd - nPos - 2);
    nPos = nEnd + 1;
    if (isPictureName(name))
        AddPicture(name.c_str());
    else
        logDamage("left out a damaged picture", name);
    return true;
}

// EDiary: the open book's drawing and its clicks.
#include "engine/render/KGraphic.h"
#include "game/player/EDiary.h"
#include "game/player/EDiaryPage.h"
#include "game/player/EFancyString.h"
#include "game/player/EPanelHost.h"
#include "game/assets/EPointer.h"

namespace {

// The arrows' left edges, and their top measured down from _fPageTop; the right arrow begins past
// x 880, the edge where a click closes the book.
constexpr int kLeftArrowX = 108, kRightArrowX = 901, kArrowTop = 545;

// Truncates toward zero rather than flooring: 170.7 gives 170, but -0.5 gives 0.
float whole(float f) { return static_cast<float>(static_cast<int>(f)); }

// Draws the whole picture with its corner moved to whole pixels.
void drawWhole(KGraphic* lpPicture, float x, float y) {
    lpPicture->drawRegionBlendedFloat(0, 0, lpPicture->getWidth(), lpPicture->getHeight(), whole(x), whole(y), false,
                                      false);
}

}  // namespace

void EDiary::Draw() {
    if (_lstPages.empty()) return;
    // A page added since the last Draw opens the book on the last page; the flag is cleared below,
    // so this happens in one Draw only.
    if (_bNewPage) _nCurrentPage = getPageCount() - 1;
    ClampCurrentPage();
    // Spreads start at even indices: current 5 gives left 4, right 5.
    const int nLeft = _nCurrentPage % 2 == 0 ? _nCurrentPage : _nCurrentPage - 1;
    // With 5 pages and current 4, left is 4 and right is -1, so no right page is drawn.
    const int nRight = nLeft + 1 < getPageCount() ? nLeft + 1 : -1;
    DrawPage(*_lstPages[nLeft], kLeftPageX);
    if (nRight >= 0) DrawPage(*_lstPages[nRight], kRightPageX);
    _bNewPage = false;
    // Without the left arrow's picture, neither arrow is drawn.
    if (!_lpArrowLeft) return;
    // Both arrows take the left arrow's size.
    const float w = _lpArrowLeft->getWidth(), h = _lpArrowLeft->getHeight();
    const float y = whole(_fPageTop + kArrowTop);
    // The left arrow shows only when an earlier spread exists.
    if (nLeft >= 2) _lpArrowLeft->drawRegionBlendedFloat(0, 0, w, h, kLeftArrowX, y, false, false);
    // The right arrow shows only when a page follows the right one.
    if (nRight >= 0 && nRight + 1 < getPageCount() && _lpArrowRight)
        _lpArrowRight->drawRegionBlendedFloat(0, 0, w, h, kRightArrowX, y, false, false);
}

void EDiary::DrawPage(const EDiaryPage& page, float fPageX) {
    if (page._lpBackground && page._lpBackground->_lpGraphic)
        drawWhole(page._lpBackground->_lpGraphic, fPageX - 25, _fPageTop + 15);
    // Items stack downward; each starts kItemGap below the previous item's bottom.
    float fFlow = _fPageTop + kFlowTop;
    for (const auto& lpItem : page._lstItems) {
        if (lpItem->_lpText && lpItem->_lpText->_lpText) {
            ETextLine& line = *lpItem->_lpText;
            EFancyString& text = *line._lpText;
            // The string is moved to screen pixels only for this draw, then set back to its page
            // offsets, so line._fX and line._fY keep holding the offsets.
            text._fX = whole(fPageX + line._fX);
            text._fY = whole(fFlow + line._fY);
            text.Draw();
            text._fX = line._fX;
            text._fY = line._fY;
            // The flow grows by the text's height alone, so a text's own y offset does not push
            // later items down.
            fFlow += text.GetHeight() + kItemGap;
        } else if (lpItem->_lpPicture && lpItem->_lpPicture->_lpGraphic) {
            KGraphic* lpPicture = lpItem->_lpPicture->_lpGraphic;
            // Centred on the page: a 200-wide picture on the left page starts at 170 + 165 - 100 =
            // 235.
            drawWhole(lpPicture, fPageX + kPictureMiddle - lpPicture->getWidth() / 2, fFlow);
            fFlow += lpPicture->getHeight() + kItemGap;
        }
    }
}

// An inclusive rectangle sized by the left arrow; with no left arrow it shrinks to the single
// point at the arrow's corner.
bool EDiary::ArrowHit(int x, int y, int nArrowX) const {
    const int w = _lpArrowLeft ? static_cast<int>(_lpArrowLeft->getWidth()) : 0;
    const int h = _lpArrowLeft ? static_cast<int>(_lpArrowLeft->getHeight()) : 0;
    const int nTop = static_cast<int>(_fPageTop + kArrowTop);
    return x >= nArrowX && x <= nArrowX + w && y >= nTop && y <= nTop + h;
}

// Clamps the page to [0, last], with last 0 for an empty diary; the sound plays only for a turn
// that stays in range, so pressing left on page 0 is silent.
void EDiary::TurnPage(int nDelta) {
    const int nPage = _nCurrentPage + nDelta;
    const int nLast = getPageCount() - 1 > 0 ? getPageCount() - 1 : 0;
    if (nPage < 0) {
        _nCurrentPage = 0;
    } else if (nPage > nLast) {
        _nCurrentPage = nLast;
    } else {
        _nCurrentPage = nPage;
        EPanelHost::get()->PlaySample("book_pageturn");
    }
}

void EDiary::Check() {
    // A press another handler has taken (the HUD's diary button, a tab) is not the book's.
    if (!EPointer::isLeftClicked()) return;
    // The click is consumed whatever it hits, so later handlers never see it.
    EPointer::ConsumeClick();
    const int x = static_cast<int>(EPointer::getX()), y = static_cast<int>(EPointer::getY());
    // Either arrow moves a whole spread: from 2 or 3, left lands on 1 and right on 4.
    if (ArrowHit(x, y, kLeftArrowX)) return TurnPage(_nCurrentPage % 2 != 0 ? -2 : -1);
    // The right arrow lies beyond x 880, where a click would close the book.
    if (ArrowHit(x, y, kRightArrowX)) return TurnPage(_nCurrentPage % 2 != 0 ? 1 : 2);
    // Clicks on the pages themselves do nothing; the left margin, anything past x 880 and the
    // strip below y 660 close the book.
    if ((x < 100 && y < 670) || x > 880 || (y > 660 && x >= 151 && x <= 880)) EPanelHost::get()->ShowDiary(false);
}

/*
 * Builds and owns the notebook's task list and diary, slides the book and its tab strip together,
 * and routes clicks between the tabs, the shown page and the space beside the book. Open, Close
 * and the diary-page calls only set flags. Draw then starts the slides, draws the strip, tabs,
 * book and page, and hands the book's current y to the page so it follows the slide. Check reads
 * the same y, so the tab hit tests match where the tabs are drawn. The constructor makes the task
 * list the global bank's task-list hook, and the destructor clears it before deleting the list.
 */
#include "game/player/ENotebook.h"

#include "engine/core/KEaseCurve.h"
#include "engine/render/KGraphic.h"
#include "game/player/EDiary.h"
#include "game/assets/EFont.h"
#include "game/player/EGlobalBank.h"
#include "game/player/ENotebookCloseLine.h"
#include "game/player/EPanelHost.h"
#include "game/player/ETaskList.h"
#include "game/assets/EFontBank.h"
#include "game/assets/EImageBank.h"
#include "game/assets/EPointer.h"
#include "game/player/EObjectiveBanner.h"
#include "game/assets/ESmartImage.h"

namespace {

constexpr int kNotebookFadeMs = 300;
constexpr float kDiaryTabX = 300, kHintTabX = 600;
constexpr float kLogoX = 210, kLogoDY = 70;

KGraphic* notebookPicture(const char* szName) {
    return EImageBank::getImage(szName, "png", false, false, false, "pictures/");
}

void pageTurn() { EPanelHost::get()->PlaySample("book_pageturn"); }

// The book's outline and the HUD's notebook button below it.
bool isBesideBook(float x, float y) {
    const bool bOutside = x < 127 || x > 880 || y < 50 || y > 660;
    const bool bOnHudButton = x >= 148 && x <= 215 && y >= 660 && y <= 734;
    return bOutside && !bOnHudButton;
}

}  // namespace

// The task list gets a back pointer to this notebook. Both tab graphics come from the same
// picture. The book picture is wrapped in a smart image that starts at the hidden position.
ENotebook::ENotebook(EObjectiveBanner* (*lpMakeBanner)(const char* szText)) {
    _lpTaskList = new ETaskList(lpMakeBanner);
    _lpTaskList->_lpNotebook = this;
    _lpDiary = new EDiary();
    KGraphic* lpBook = notebookPicture("diary/house_diary_croped");
    _lpLogo = notebookPicture("logo-for-notepad");
    _lpTabStripGraphic = notebookPicture("diary/onglet_diary_close");
    _lpDiaryTabGraphic = notebookPicture("diary/onglet_diary_simple");
    _lpHintTabGraphic = notebookPicture("diary/onglet_diary_simple");
    _lpFont = EFontBank::getFont("tahoma.ttf", 16);
    _lpCloseFont = EFontBank::getFont("armadillo.ttf", 28);
    _lpBook = new ESmartImage(lpBook, kBookX, kBookHiddenY, 1, true, true, kNotebookFadeMs);
    _lpTabStrip = new ESmartImage(_lpTabStripGraphic, kStripX, kStripHiddenY, 1, true, true, kNotebookFadeMs);
    EGlobalBank::setTaskListHook(_lpTaskList);
}

ENotebook::~ENotebook() {
    // The hook is cleared first, so the global bank no longer reaches the task list deleted next.
    EGlobalBank::setTaskListHook(nullptr);
    delete _lpTaskList;
    delete _lpDiary;
    delete _lpBook;
    delete _lpTabStrip;
    delete _lpFont;
    delete _lpCloseFont;
}

float ENotebook::getBookY() const { return _lpBook->getCurrentY(); }
float ENotebook::getStripY() const { return _lpTabStrip->getCurrentY(); }

void ENotebook::Open(int nPage) {
    // The page turn is skipped exactly when IsOpen(nPage) already holds, so reopening the shown
    // page is silent.
    if (!(_bOpen && _nPage == nPage && getBookY() != kBookHiddenY)) pageTurn();
    _nPage = nPage;
    _bOpen = true;
    _bClosing = false;
    // Only the objectives page is rebuilt, in hint mode, and this happens each time it is opened.
    if (nPage != NOTEBOOK_TAB_TASKS) return;
    _lpTaskList->_nMode = ETaskList::kModeHint;
    _lpTaskList->_bLayoutDirty = true;
    _lpTaskList->Refresh();
}

void ENotebook::Close() {
    // A book that is not open neither plays the sound nor gets the closing flag.
    if (_bOpen) {
        _bClosing = true;
        pageTurn();
    }
    _bOpen = false;
}

void ENotebook::ShowDiaryPage() {
    _nPage = kPageDiary;
    _bOpen = true;
    _bClosing = false;
}

void ENotebook::HideDiaryPage() {
    if (_bOpen) _bClosing = true;
    _bOpen = false;
}

bool ENotebook::IsOpen(int nPage) const { return _bOpen && _nPage == nPage && getBookY() != kBookHiddenY; }

void ENotebook::Draw() {
    // A notebook never opened (page NONE) draws nothing.
    if (_nPage == NOTEBOOK_TAB_NONE) return;
    EPanelHost* lpHost = EPanelHost::get();
    if (_bOpen) {
        // An open request while the book is still going up is acted on only once the book has
        // reached -650.
        if (getBookY() == kBookHiddenY) {
            _bClosing = false;
            _lpBook->Move(kBookX, kBookShownY, kSlideMs, 0, false, K_EASE_OUT);
            _lpTabStrip->Move(kStripX, kStripShownY, kSlideMs, 0, false, K_EASE_OUT);
        }
        lpHost->SetMousePointer(0);
        lpHost->ClearSceneInfoText();
    } else if (getBookY() != kBookHiddenY && !_lpBook->isMoving()) {
        _bClosing = true;
        _lpBook->Move(kBookX, kBookHiddenY, kSlideMs, 0, false, K_EASE_OUT);
        _lpTabStrip->Move(kStripX, kStripHiddenY, kSlideMs, 0, false, K_EASE_OUT);
        lpHost->ForgetSceneHover();
    }
    if (getBookY() == kBookHiddenY && !_bOpen) {
        _bClosing = false;
        return;
    }
    // The tab of the page shown lies in front of the book, the other one behind it.
    _lpTabStrip->Draw();
    if (_nPage == NOTEBOOK_TAB_DIARY)
        DrawHintTabLabel();
    else
        DrawDiaryTabLabel();
    _lpBook->Draw();
    if (_nPage == NOTEBOOK_TAB_DIARY)
        DrawDiaryTabLabel();
    else
        DrawHintTabLabel();
    // The logo and the page both take the book's current y; e.g. the logo sits at 63 + 70 = 133
    // when the book is fully down.
    const float fBookY = getBookY();
    if (_nPage == NOTEBOOK_TAB_TASKS) {
        if (_lpLogo)
            _lpLogo->drawRegionBlendedFloat(0, 0, _lpLogo->getWidth(), _lpLogo->getHeight(), kLogoX, fBookY + kLogoDY,
                                            false, false);
        _lpTaskList->_fOriginY = fBookY;
        _lpTaskList->Draw();
    } else {
        _lpDiary->_fPageTop = fBookY;
        _lpDiary->Draw();
        notebookclose::draw(_lpCloseFont, fBookY);
    }
}

// Draws the tab picture whole at (x, y), then its label in white, centred between x and x plus the
// picture's width at fTextY. Without a font only the picture is drawn.
void ENotebook::DrawTab(KGraphic* lpTab, float x, float y, const char* szTextId, float fTextY) {
    if (!lpTab) return;
    const float w = lpTab->getWidth();
    lpTab->drawRegionBlendedFloat(0, 0, w, lpTab->getHeight(), x, y, false, false);
    if (!_lpFont) return;
    _lpFont->setColor(1, 1, 1, 1);
    _lpFont->setDrawColor(1, 1, 1, 1);
    _lpFont->drawTextCentered(TaskListText(szTextId).c_str(), static_cast<int>(x), static_cast<int>(x + w),
                              static_cast<int>(fTextY), 0);
}

// The tab sits 55 above the strip's y and its label 5 lower: 88 - 55 = 33 when the strip is down.
void ENotebook::DrawDiaryTabLabel() {
    const float y = getStripY();
    DrawTab(_lpDiaryTabGraphic, kDiaryTabX, y - 55, "UI_DIARY", y - 50);
}

void ENotebook::DrawHintTabLabel() {
    const float y = getStripY();
    DrawTab(_lpHintTabGraphic, kHintTabX, y - 52, "UI_HINT", y - 47);
}

// An inclusive rectangle of the tab picture's size with its top left at (x, fTop).
bool ENotebook::TabHit(KGraphic* lpTab, float x, float fTop) const {
    if (!lpTab) return false;
    const float px = EPointer::getX(), py = EPointer::getY();
    return px >= x && px <= x + lpTab->getWidth() && py >= fTop && py <= fTop + lpTab->getHeight();
}

void ENotebook::Check() {
    EPanelHost* lpHost = EPanelHost::get();
    const bool bClick = EPointer::isLeftClicked();
    const float fBookY = getBookY();
    // The tabs are tested at book y - 30 and - 27. Book and strip slide the same 713 pixels in the
    // same time, so the strip stays 25 below the book and this is where the tabs are drawn; e.g.
    // 63 - 30 = 33 = 88 - 55.
    if (bClick && TabHit(_lpDiaryTabGraphic, kDiaryTabX, fBookY - 30)) {
        lpHost->ShowDiary(true);
        EPointer::ConsumeClick();
        return;
    }
    if (bClick && TabHit(_lpHintTabGraphic, kHintTabX, fBookY - 27)) {
        // The objectives tab opens only when no sequencer step is queued, but the click is
        // consumed either way.
        if (lpHost->isSequencerEmpty()) Open(NOTEBOOK_TAB_TASKS);
        EPointer::ConsumeClick();
        return;
    }
    if (_nPage == NOTEBOOK_TAB_DIARY) {
        // The page's Close line before the book's own clicks, as on the objectives page.
        if (bClick && notebookclose::isHovered(_lpCloseFont, fBookY)) {
            lpHost->ShowDiary(false);
            EPointer::ConsumeClick();
            return;
        }
        _lpDiary->Check();
        return;
    }
    if (_nPage != NOTEBOOK_TAB_TASKS) return;
    // An empty task list is rebuilt before its clicks are handled.
    if (!_lpTaskList->hasObjectives()) _lpTaskList->Refresh();
    if (EObjectiveBanner* lpBanner = _lpTaskList->getBanner()) lpBanner->Check();
    // The page takes its own clicks (questions, its close button) before the book does.
    if (_lpTaskList->Check()) return;
    // A remaining left click closes the book only when it lands beside it and no sequencer step is
    // queued; a click at (180, 700) lies below the book but on the HUD button, so it does not
    // close it here. Any such click is consumed.
    if (!IsOpen(NOTEBOOK_TAB_TASKS) || !EPointer::isLeftClicked()) return;
    if (isBesideBook(EPointer::getX(), EPointer::getY()) && lpHost->isSequencerEmpty()) Close();
    EPointer::ConsumeClick();
}

// Forwarders for the director, passing each request to the owned diary or task list.
bool ENotebook::HasNewDiaryEntries() const { return _lpDiary->hasNewPage(); }
void ENotebook::SaveDiary() { _lpDiary->Save(); }
void ENotebook::RestoreDiary() { _lpDiary->Restore(); }
void ENotebook::ResetDiary() { _lpDiary->Reset(); }
void ENotebook::RefreshTaskList() { _lpTaskList->Refresh(); }
void ENotebook::SetTaskListUniverse(const char* szUniverse) { _lpTaskList->SetUniverse(szUniverse); }
EObjectiveBanner* ENotebook::getNewObjectiveBanner() { return _lpTaskList->getBanner(); }

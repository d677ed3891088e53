/*
 * Runs the herb memory game in three phases: waiting for START, showing the dealt grid under a
 * countdown, and asking a question. The constructor builds one prototype tile per kind, the grid
 * and the START button, then picks a question variant, which also deals. GameReset deals again
 * until all four kinds appear on the grid. GameCheck and GameDraw branch on the phase, given by
 * _bWaitingStart and _lpDisplayCounter. In the asking phase checking, drawing, hints and the win
 * test all go to the query object, which receives this game at construction.
 */
#include "game/minigames/EMiniJeuMemoryPlant.h"

#include <cmath>

#include "engine/core/KMersenneTwister.h"
#include "engine/core/KPlatform.h"
#include "engine/render/KGraphic.h"
#include "game/minigames/EMiniJeuKit.h"
#include "game/minigames/QueryVariante0.h"
#include "game/minigames/QueryVariante1.h"
#include "game/minigames/QueryVariante2.h"
#include "game/assets/EFont.h"
#include "game/assets/EPointer.h"
#include "game/scene/SceneObject.h"

using namespace EMiniJeuKit;

namespace {

// By kind: the herb picture and the colour tile of its kind.
const char* const kPlants[4][2] = {
    {"mg_memorygrid_garlic", "mg_memorygrid_case_white_color"},
    {"mg_memorygrid_gingko", "mg_memorygrid_case_green_color"},
    {"mg_memorygrid_pavot", "mg_memorygrid_case_red_color"},
    {"mg_memorygrid_rue", "mg_memorygrid_case_yellow_color"},
};

}  // namespace

EMiniJeuMemoryPlant::EMiniJeuMemoryPlant(EMiniJeuHooks hooks) : EMiniJeuBase(std::move(hooks)) {
    LoadTexts("PLANTMEMORY");
    SetMode(MINIJEU_MODE_SUBMIT);
    SetGameNumber(20, 3);
    _lpBackground = GetPicture("mg_memorygrid_bg", "jpg");
    _lpShowFont = GetFont("tahoma.ttf", 32, 1, 1, 1, 1);
    _lpStartFont = GetFont("tahoma.ttf", 40, 1, 1, 1, 1);
    _lpSecondsFont = GetFont("tahoma.ttf", 40, 1, 1, 1, 1);
    _szStartText = GetText("PLANTMEMORY_START", 253);
    _szShowText = GetText("PLANTMEMORY_SHOW", 253);
    // One prototype per kind, in kPlants order; deal copies these prototypes into the cells.
    for (const auto& plant : kPlants)
        _vPlants.push_back(
            std::make_unique<EMemoryPlantPart>(GetPicture(plant[0], "png"), GetPicture(plant[1], "png")));
    const EMemoryPlantPart& first = *_vPlants[0];
    // The cell size comes from the first prototype, with no gap across the columns and 10 px
    // between the rows.
    _lpGrid = std::make_unique<EMiniJeuGrid>(0, kColumns, kRows, first._fWidth, first._fHeight, 0, 10);
    _lpGrid->_fX = 288, _lpGrid->_fY = 100;
    _lpStartButton =
        std::make_unique<EMiniJeuPart>(GetPicture("mg_memorygrid_start_bouton", "png"), 1, 0, 0, 0, 1, 0, 0);
    _lpStartButton->_fX = 214, _lpStartButton->_fY = 464;
    _fDisplayTime = 30000;
    _nShownSeconds = 0;
    _bWaitingStart = true;
    // -1 picks a random variant; SetQueryVariant then resets, so the first deal happens here.
    SetQueryVariant(-1);
}

EMiniJeuMemoryPlant::~EMiniJeuMemoryPlant() = default;

void EMiniJeuMemoryPlant::Preload() {
    PreloadCommon();
    PreloadPicture("mg_memorygrid_bg", "jpg");
    for (const auto& plant : kPlants) PreloadPicture(plant[1], "png");
    for (const auto& plant : kPlants) PreloadPicture(plant[0], "png");
    for (const char* szName : {"mg_memorygrid_start_bouton", "mg_memorygrid_query", "minigame_middleage_wrong",
                               "mg_memorygrid_case_variante"})
        PreloadPicture(szName, "png");
    for (const char* szName : {"mg_apparition", "mg_counter_tic", "mg_disparition", "mg_end_counter"})
        PreloadSound(szName);
}

void EMiniJeuMemoryPlant::SetQueryVariant(int nVariant) {
    if (nVariant == -1) nVariant = RandomChoice(3);
    // The old query is destroyed before the new one is made.
    _lpQuery.reset();
    _nVariant = nVariant;
    switch (nVariant) {
        case 0: _lpQuery = std::make_unique<QueryVariante0>(this); break;
        case 1: _lpQuery = std::make_unique<QueryVariante1>(this); break;
        case 2: _lpQuery = std::make_unique<QueryVariante2>(this); break;
        default:
            // On an unknown variant no query is left and no reset is done, so IsResolved stays
            // false.
            KPlatform::writeLog("EMiniJeuMemoryPlant: no question variant %d", nVariant);
            K_ASSERT(nVariant >= 0 && nVariant <= 2);
            return;
    }
    // "Well done!" on the herbs' grid, between the names of its first two rows.
    SetEndTitleArea({290, 158, 667, 226});
    // Reset comes after the new query exists, so the fresh deal gets prepared by it.
    Reset();
}

void EMiniJeuMemoryPlant::deal() {
    for (int r = 0; r < kRows; r++)
        for (int c = 0; c < kColumns; c++) {
            // Each of the 12 cells draws its kind on its own, so a kind can be missing or
            // repeated; each tile is hidden and then fades in over 3000 ms.
            int k = RandomChoice(4);
            auto lpPiece = std::make_unique<EMemoryPlantPart>(*_vPlants[size_t(k)]);
            EPoint p = _lpGrid->CellToPixel(c, r);
            lpPiece->_fX = p.x, lpPiece->_fY = p.y;
            lpPiece->Hide();
            lpPiece->FadeIn(3000, false);
            _vCells[size_t(r)][size_t(c)] = std::move(lpPiece);
        }
}

void EMiniJeuMemoryPlant::GameReset() {
    // A deal that misses a kind is thrown away whole.
    for (;;) {
        deal();
        bool bAll = true;
        for (const auto& lpPlant : _vPlants) {
            bool bFound = false;
            for (const auto& row : _vCells)
                for (const auto& lpCell : row) bFound |= lpCell->Herb() == lpPlant->Herb();
            bAll &= bFound;
        }
        if (bAll) break;
    }
    _lpDisplayCounter.reset();
    _bWaitingStart = true;
    // The countdown is dropped and the game goes back to waiting for START, with the query
    // prepared on the new cells.
    if (_lpQuery) _lpQuery->Prepare();
}

void EMiniJeuMemoryPlant::GameCheck() {
    if (!EPointer::isLeftClicked()) return;
    if (_bWaitingStart) {
        if (!_lpStartButton->IsMouseOver()) return;
        PlaySound("mg_apparition");
        _bWaitingStart = false;
        EPointer::ConsumeLeftClick();
        for (auto& row : _vCells)
            for (auto& lpCell : row) lpCell->FadeIn(500, false);
        // The counter runs from -3 to 30 over 33000 ms. In GameDraw s = 30 - value, so it starts
        // at 33 and is shown only from 30 down, which leaves the first three seconds without a
        // number.
        _lpDisplayCounter = std::make_unique<KEasedValue>();
        _lpDisplayCounter->start(-3, _fDisplayTime / 1000, 0, _fDisplayTime + 3000, 0);
        return;
    }
    if (IsDisplaying()) {
        // A click ends the countdown at once; during the first three seconds it leaves what
        // was still left of them.
        _lpDisplayCounter->move(_fDisplayTime);
        EPointer::ConsumeLeftClick();
        return;
    }
    if (_lpQuery) _lpQuery->Check();
}

void EMiniJeuMemoryPlant::drawButtonText(EFont* lpFont, const std::string& text, float fDy) {
    if (!lpFont) return;
    const EMiniJeuPart& b = *_lpStartButton;
    // The text is centred between 44 px inside the button's left edge and 30 px inside its right
    // edge, fDy px below its top.
    lpFont->drawTextCentered(text.c_str(), int(b._fX + 44), int(b._fX + b._fWidth - 30), int(b._fY + fDy), 0);
}

void EMiniJeuMemoryPlant::GameDraw() {
    if (_bWaitingStart) {
        _lpStartButton->Draw();
        drawButtonText(_lpStartFont.get(), _szStartText, 27);
        return;
    }
    if (IsDisplaying()) {
        _lpDisplayCounter->move(SceneFrameTime());
        for (auto& row : _vCells)
            for (auto& lpCell : row) lpCell->Draw();
        // The text is rebuilt and the tick sound played only when the whole second changes, not on
        // every frame.
        int s = int(std::trunc(30 - _lpDisplayCounter->getValue()));
        if (s != _nShownSeconds) {
            _nShownSeconds = s;
            _szCounterText = std::to_string(s) + GetText("MINIGAME_SECONDS", 240);
            if (s <= 30) PlaySound("mg_counter_tic");
        }
        if (_nShownSeconds <= 30) drawButtonText(_lpShowFont.get(), _szShowText, 27);
        return;
    }
    // This runs once, on the first frame after the countdown: setting _nShownSeconds to -1 stops
    // the closing sounds from repeating.
    if (_nShownSeconds >= 0) {
        PlaySound("mg_disparition");
        PlaySound("mg_end_counter");
        _nShownSeconds = -1;
    }
    if (_lpQuery) _lpQuery->Draw();
}

void EMiniJeuMemoryPlant::GameDrawOverlay() {
    if (IsDisplaying() && _nShownSeconds <= 30)
        drawButtonText(_lpSecondsFont.get(), _szCounterText, 82);
}

// Without a query the game can never be won.
bool EMiniJeuMemoryPlant::IsResolved() { return _lpQuery && _lpQuery->IsResolved(); }

void EMiniJeuMemoryPlant::Resolve() {
    if (_lpQuery) _lpQuery->Resolve();
    // The start screen and the countdown are skipped: the counter is made with zero length and
    // moved once, and _nShownSeconds is -1 so no closing sounds play.
    _bWaitingStart = false;
    _lpDisplayCounter = std::make_unique<KEasedValue>();
    _lpDisplayCounter->start(0, 0, 0, 0, 0);
    _lpDisplayCounter->move(0);
    _nShownSeconds = -1;
}

bool EMiniJeuMemoryPlant::GameHint(int nLevel) {
    // The hint goes to the query, and Reset deals a new grid.
    if (_lpQuery) _lpQuery->GiveHint(nLevel);
    Reset();
    return true;
}

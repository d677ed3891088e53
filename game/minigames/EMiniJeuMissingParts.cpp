/*
 * Cuts a fresco picture into pieces with one randomly drawn mask, punches holes where some of the
 * pieces came from, and lays every piece, turned at random, in a stock row below the fresco.
 * GameReset draws the mask, deals cuts with cutPieces and marks holes with chooseHoles, dealing
 * again while the holes cannot be kept apart. _vCuts keeps each piece's cut position, which links
 * a piece to its hole. Clicks in the stock select pieces, and IsResolved asks every piece to
 * Evaluate itself.
 */
#include "game/minigames/EMiniJeuMissingParts.h"

#include <algorithm>
#include <cmath>

#include "engine/core/KImageBuffer.h"
#include "engine/core/KPlatform.h"
#include "engine/render/KGraphic.h"
#include "game/minigames/EMiniJeuKit.h"
#include "game/minigames/EMiniJeuMask.h"
#include "game/assets/EPointer.h"

using namespace EMiniJeuKit;

EMiniJeuMissingParts::EMiniJeuMissingParts(const char* szFresco, const char* szBackground, const char* szArtefact,
                                           int x, int y, EMiniJeuHooks hooks)
    : EMiniJeuBase(std::move(hooks)), _szFrescoName(szFresco) {
    LoadTexts("MISSINGPARTS");
    SetMode(MINIJEU_MODE_SUBMIT);
    SetGameNumber(12, 2);
    _lpBackground = GetPicture(szBackground, "png");
    _nPartCount = 5, _nMissingCount = 2;
    // The artefact starts hidden, with four states and full alpha; IsResolved fades it in once the
    // answer is right.
    _lpArtefact = std::make_unique<EMiniJeuPart>(GetPicture(szArtefact, "png"), 4, 0, 0, 0, 1, 0, 0);
    _lpArtefact->Hide();
    _lpArtefact->_fX = float(x), _lpArtefact->_fY = float(y);
    _lpFrescoBuffer = EMiniJeuHelper::LoadImageBuffer(szFresco, "png");
    // A missing fresco is logged and asserted on here, since FrescoWidth and FrescoHeight read
    // this buffer for all later layout and cutting.
    if (FrescoWidth() <= 0 || FrescoHeight() <= 0) {
        KPlatform::writeLog("EMiniJeuMissingParts: fresco %s is missing or empty", szFresco);
        K_ASSERT(FrescoWidth() > 0);
    }
    // The fresco's screen position 79,129 is stored relative to the play area, so the stock grid
    // and every piece target are placed in play-area coordinates.
    _fFrescoX = 79.0f - float(_nPlayAreaX), _fFrescoY = 129.0f - float(_nPlayAreaY);
    // "Well done!" on the fresco, on the wider side of the artefact that names itself.
    SetEndTitleArea(WiderSide({_fFrescoX + 8, _fFrescoY + 8, _fFrescoX + float(FrescoWidth()) - 8,
                               _fFrescoY + float(FrescoHeight()) - 8},
                              float(x), float(x) + _lpArtefact->_fWidth, 8));
    _vMaskNames = {"ecuts_mask1.png", "ecuts_mask2.png", "ecuts_mask3.png", "ecuts_mask4.png"};
    // Five empty slots stand until Reset deals the first set of pieces.
    _vParts.resize(5);
    Reset();
}

EMiniJeuMissingParts::~EMiniJeuMissingParts() = default;

void EMiniJeuMissingParts::Preload() {
    PreloadCommon();
    PreloadPicture("minijeu_selection.png", "png");
    for (const char* szName : {"ecuts_mask1.png", "ecuts_mask2.png", "ecuts_mask3.png", "ecuts_mask4.png",
                               "mg_missingpart_fresque1.png", "mg_missingpart_fresque2.png"})
        PreloadPicture(szName, "png");
}

int EMiniJeuMissingParts::FrescoWidth() const { return int(_lpFrescoBuffer->getWidth()); }
int EMiniJeuMissingParts::FrescoHeight() const { return int(_lpFrescoBuffer->getHeight()); }

int EMiniJeuMissingParts::SelectedCount() const {
    return int(std::count_if(_vParts.begin(), _vParts.end(), [](const auto& p) { return p && p->_bSelected; }));
}

// Each piece gets its own random offset, so cuts may overlap. The piece sits in stock cell i,
// turned by a random whole angle below 360, and its cut is saved in fresco pixels; GameReset later
// moves its target into play-area coordinates.
void EMiniJeuMissingParts::cutPieces(const EFrescoCut::Mask& mask) {
    _vParts.clear();
    _vParts.resize(size_t(_nPartCount));
    _vCuts.assign(size_t(_nPartCount), EPoint());
    for (int i = 0; i < _nPartCount; i++) {
        int y0 = EFrescoCut::RandomOffset(FrescoHeight(), mask.nHeight);
        int x0 = EFrescoCut::RandomOffset(FrescoWidth(), mask.nWidth);
        auto pixels = EFrescoCut::CutPiece(_lpFrescoBuffer->getPixels(), FrescoWidth(), x0, y0, mask);
        auto lpPart = std::make_unique<EMissingPart>(EFrescoCut::MakePicture(pixels, mask.nWidth, mask.nHeight));
        EPoint p = _lpStockGrid->CellToPixel(i, 0);
        lpPart->_fX = p.x, lpPart->_fY = p.y;
        lpPart->_fBaseAngle = float(RandomChoice(360));
        lpPart->_fTargetX = float(x0), lpPart->_fTargetY = float(y0);
        _vCuts[size_t(i)] = EPoint(float(x0), float(y0));
        _vParts[size_t(i)] = std::move(lpPart);
    }
}

// A draw is rejected when the piece is already a hole or, under the spacing rule, when its cut
// overlaps the cut of any other piece, hole or decoy alike.
bool EMiniJeuMissingParts::holeRejected(size_t j, bool bSpaced, const EFrescoCut::Mask& mask) const {
    if (_vParts[j]->_bMissing) return true;
    if (!bSpaced) return false;
    for (size_t i = 0; i < _vParts.size(); i++)
        if (i != j && EFrescoCut::Overlap(int(_vCuts[j].x), int(_vCuts[j].y), int(_vCuts[i].x), int(_vCuts[i].y), mask))
            return true;
    return false;
}

// Holes are drawn one at a time by random index until a draw is accepted. With spacing,
// kMaxHoleDraws rejections for one hole give up on the deal and return false, leaving holes
// already marked in place. Without spacing only an already missing piece is rejected, and at most
// as many holes as pieces are marked, so a piece that is not missing is always left to draw.
bool EMiniJeuMissingParts::chooseHoles(bool bSpaced) {
    int n = int(_vParts.size());
    for (int h = 0; h < _nMissingCount && h < n; h++) {
        int nRejected = 0;
        size_t j;
        for (;;) {
            j = size_t(RandomChoice(n));
            if (!holeRejected(j, bSpaced, _mask)) break;
            if (++nRejected >= kMaxHoleDraws && bSpaced) return false;
        }
        _vParts[j]->_bMissing = true;
    }
    return true;
}

void EMiniJeuMissingParts::GameReset() {
    _nMaskIndex = RandomChoice(4);
    _mask = EFrescoCut::LoadMask(_vMaskNames[size_t(_nMaskIndex)].c_str());
    _vParts.clear();
    // The stock is one row of _nPartCount cells, each the size of the drawn mask.
    _lpStockGrid = std::make_unique<EMiniJeuGrid>(0, _nPartCount, 1, float(_mask.nWidth), float(_mask.nHeight), 2, 15);
    // The row is centred under the fresco and sits 80 pixels below its bottom edge.
    _lpStockGrid->_fX = _fFrescoX + (float(FrescoWidth()) - _lpStockGrid->GetWidth()) * 0.5f;
    _lpStockGrid->_fY = _fFrescoY + float(FrescoHeight()) + 80;
    // Holes keep their distance from every other cut; a deal where they cannot is cut again,
    // a bounded number of times, after which the last deal's holes are taken unspaced.
    bool bPlaced = false;
    for (int nDeal = 0; nDeal < kMaxDeals && !bPlaced; nDeal++) {
        cutPieces(_mask);
        bPlaced = chooseHoles(true);
    }
    // The partial holes of the last spaced attempt are cleared first, so the unspaced draw ends
    // with exactly min(_nMissingCount, piece count) holes.
    if (!bPlaced) {
        KPlatform::writeLog("EMiniJeuMissingParts: no spaced holes after %d deals; holes taken unspaced", kMaxDeals);
        for (auto& lpPart : _vParts) lpPart->_bMissing = false;
        chooseHoles(false);
    }
    // Holes are punched into a copy of the fresco pixels, so the loaded buffer stays whole for the
    // next deal's cuts.
    std::vector<uint32_t> holed(_lpFrescoBuffer->getPixels(),
                                _lpFrescoBuffer->getPixels() + size_t(FrescoWidth()) * size_t(FrescoHeight()));
    for (size_t i = 0; i < _vParts.size(); i++) {
        EMissingPart& part = *_vParts[i];
        if (part._bMissing)
            EFrescoCut::PunchHole(holed.data(), FrescoWidth(), int(_vCuts[i].x), int(_vCuts[i].y), _mask);
        // Targets move into play-area coordinates: with _fFrescoX at 60, a cut at fresco x 30 gets
        // a target x of 90.
        part._fTargetX = _fFrescoX + _vCuts[i].x, part._fTargetY = _fFrescoY + _vCuts[i].y;
    }
    _lpHoledFresco = EFrescoCut::MakePicture(holed, FrescoWidth(), FrescoHeight());
}

void EMiniJeuMissingParts::GameCheck() {
    // Only a left click inside the stock grid counts.
    if (!EPointer::isLeftClicked() || !_lpStockGrid->IsMouseInside()) return;
    int nSelected = SelectedCount();
    for (auto& lpPart : _vParts) {
        if (lpPart->IsMouseOver()) {
            // With two or more holes, selection is capped at _nMissingCount. For example, with 2
            // holes and 2 pieces selected, a click on a third unselected piece is consumed and
            // refused with a sound, while a click on a selected piece still reaches its Check.
            if (_nMissingCount > 1 && nSelected == _nMissingCount && !lpPart->_bSelected) {
                EPointer::ConsumeClick();
                PlaySound("mg_forbid");
                return;
            }
            lpPart->Check();
            PlaySound("mg_select_deselect");
        } else if (_nMissingCount < 2) {
            lpPart->Deselect();
        }
    }
}

void EMiniJeuMissingParts::GameLogic() {
    for (auto& lpPart : _vParts) lpPart->FollowMouse();
}

void EMiniJeuMissingParts::GameDraw() {
    if (_lpHoledFresco)
        _lpHoledFresco->drawRegionBlended(0, 0, float(FrescoWidth()), float(FrescoHeight()), int16_t(_fFrescoX),
                                          int16_t(_fFrescoY), false, false);
    _lpStockGrid->DrawCells(_lpHoledFresco.get(), 0.2f);
    for (auto& lpPart : _vParts) lpPart->Draw();
    _lpArtefact->Draw();
}

bool EMiniJeuMissingParts::IsResolved() {
    bool bRight = true;
    // Using &= rather than && makes Evaluate run on every piece, even after one has failed.
    for (auto& lpPart : _vParts) bRight &= lpPart->Evaluate();
    if (!bRight) return false;
    _lpArtefact->FadeIn(1000, false);
    return true;
}

void EMiniJeuMissingParts::Resolve() {
    // All pieces are deselected first, so only the true pieces end up selected.
    for (auto& lpPart : _vParts) lpPart->Deselect();
    for (auto& lpPart : _vParts)
        if (lpPart->_bMissing) lpPart->Select();
}

bool EMiniJeuMissingParts::GameHint(int nLevel) {
    ShowHint(nLevel);
    // The first hint cuts the deal down to one hole, and a later hint cuts it down to three
    // pieces; the changed count is set before Reset.
    if (nLevel == MINIJEU_HINT_FIRST)
        _nMissingCount = 1;
    else
        _nPartCount = 3;
    Reset();
    return true;
}

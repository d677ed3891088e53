/*
 * Deals random pieces of a fresco picture and checks how the player places them. GameReset picks
 * one of four masks, finds cut positions in the fresco's pixel buffer with drawCut, cuts out each
 * piece and sets it, turned at random, in a one-row stock grid with its target on the fresco. One
 * click picks a piece from the stock; the next click pins its line on the fresco, or drops the
 * piece if it lands elsewhere. While a piece is held, GameDraw moves the end of its line with the
 * pointer. Submitting runs IsResolved over every piece, and hints lower the piece count and deal
 * again.
 */
#include "game/minigames/EMiniJeuPhotoComp.h"

#include "engine/core/KImageBuffer.h"
#include "engine/core/KPlatform.h"
#include "engine/render/KGraphic.h"
#include "game/minigames/EMiniJeuKit.h"
#include "game/minigames/EMiniJeuMask.h"
#include "game/assets/EPointer.h"

using namespace EMiniJeuKit;

EMiniJeuPhotoComp::EMiniJeuPhotoComp(const char* szFresco, const char* szBackground, const char* szArtefact,
                                     const char* szCartouche, int x, int y, EMiniJeuHooks hooks)
    : EMiniJeuBase(std::move(hooks)), _szFrescoName(szFresco) {
    LoadTexts("PHOTOCOMP");
    SetMode(MINIJEU_MODE_SUBMIT);
    // Game number 13, with two wins needed.
    SetGameNumber(13, 2);
    _lpBackground = GetPicture(szBackground, "png");
    _nPartCount = 5;
    _lpFrescoBuffer = EMiniJeuHelper::LoadImageBuffer(szFresco, "png");
    // Cuts are drawn within the buffer's size, so a missing or empty fresco leaves nothing to cut;
    // this case is logged and asserted.
    if (FrescoWidth() <= 0 || FrescoHeight() <= 0) {
        KPlatform::writeLog("EMiniJeuPhotoComp: fresco %s is missing or empty", szFresco);
        K_ASSERT(FrescoWidth() > 0);
    }
    _lpFrescoPicture = GetPicture(szFresco, "png");
    _lpArtefact = std::make_unique<EMiniJeuPart>(GetPicture(szArtefact, "png"), 4, 0, 0, 0, 1, 0, 0);
    _lpArtefact->Hide();
    _lpArtefact->_fX = float(x), _lpArtefact->_fY = float(y);
    // The fresco sits at (79, 129) on screen. Subtracting the play area's origin puts it, and
    // every target taken from it, in play-area coordinates.
    _fFrescoX = 79.0f - float(_nPlayAreaX), _fFrescoY = 129.0f - float(_nPlayAreaY);
    // "Well done!" on the fresco's sky above the artefact's row, on the wider side of the
    // artefact that names itself (the drawings below hold thin light strokes).
    SetEndTitleArea(WiderSide({_fFrescoX + 8, _fFrescoY + 8, _fFrescoX + float(FrescoWidth()) - 8, float(y) - 4},
                              float(x), float(x) + _lpArtefact->_fWidth, 8));
    _vMaskNames = {"ecuts_mask1.png", "ecuts_mask2.png", "ecuts_mask3.png", "ecuts_mask4.png"};
    _lpCartouche = GetPicture(szCartouche, "png");
    _vParts.resize(5);
    Reset();
}

EMiniJeuPhotoComp::~EMiniJeuPhotoComp() = default;

void EMiniJeuPhotoComp::Preload() {
    PreloadCommon();
    // The cartouches the two frescoes really use.
    for (const char* szName : {"mg_photocomp_cartouche_f1.png", "mg_photocomp_cartouche_f2.png", "ephotocomp_point.png",
                               "ecuts_mask1.png", "ecuts_mask2.png", "ecuts_mask3.png", "ecuts_mask4.png",
                               "mg_photocomp_fresque1.png", "mg_photocomp_fresque2.png"})
        PreloadPicture(szName, "png");
}

int EMiniJeuPhotoComp::FrescoWidth() const { return int(_lpFrescoBuffer->getWidth()); }
int EMiniJeuPhotoComp::FrescoHeight() const { return int(_lpFrescoBuffer->getHeight()); }

bool EMiniJeuPhotoComp::OnFresco(float x, float y) const {
    return _fFrescoX <= x && x <= _fFrescoX + float(FrescoWidth()) && _fFrescoY <= y &&
           y <= _fFrescoY + float(FrescoHeight());
}

// A cut that overlaps none of the earlier ones; after kMaxCutDraws draws the last one is
// taken as it is (a fresco too small for five apart would otherwise never deal).
EPoint EMiniJeuPhotoComp::drawCut(const EFrescoCut::Mask& mask, const std::vector<EPoint>& cuts) {
    // Each try draws a fresh offset on both axes and tests it against every cut taken so far; the
    // fifth piece, for example, is checked against four.
    for (int n = 1;; n++) {
        int y0 = EFrescoCut::RandomOffset(FrescoHeight(), mask.nHeight);
        int x0 = EFrescoCut::RandomOffset(FrescoWidth(), mask.nWidth);
        bool bOverlap = false;
        for (const EPoint& c : cuts) bOverlap |= EFrescoCut::Overlap(x0, y0, int(c.x), int(c.y), mask);
        if (!bOverlap) return EPoint(float(x0), float(y0));
        if (n >= kMaxCutDraws) {
            KPlatform::writeLog("EMiniJeuPhotoComp: no free place after %d draws; a piece overlaps another", n);
            return EPoint(float(x0), float(y0));
        }
    }
}

void EMiniJeuPhotoComp::GameReset() {
    // One of the four masks, chosen at random; every piece of a deal shares its shape and size.
    _nMaskIndex = RandomChoice(4);
    EFrescoCut::Mask mask = EFrescoCut::LoadMask(_vMaskNames[size_t(_nMaskIndex)].c_str());
    _lpCurrentPart = nullptr;
    _vParts.clear();
    // One row of _nPartCount cells, each the size of the mask, centred in the 391-pixel band that
    // starts at x 348: a grid 291 pixels wide starts at 348 + 50 = 398.
    _lpStockGrid = std::make_unique<EMiniJeuGrid>(0, _nPartCount, 1, float(mask.nWidth), float(mask.nHeight), 2, 15);
    _lpStockGrid->_fX = 348 + (391 - _lpStockGrid->GetWidth()) * 0.5f;
    _lpStockGrid->_fY = 465;
    std::vector<EPoint> cuts;
    for (int i = 0; i < _nPartCount; i++) {
        EPoint cut = drawCut(mask, cuts);
        cuts.push_back(cut);
        // The piece's pixels come from the buffer at the cut. Its target is the same offset added
        // to the fresco's origin, so a correct pin lands where the piece was cut from.
        auto pixels = EFrescoCut::CutPiece(_lpFrescoBuffer->getPixels(), FrescoWidth(), int(cut.x), int(cut.y), mask);
        auto lpPart = std::make_unique<EPhotoCompPart>(EFrescoCut::MakePicture(pixels, mask.nWidth, mask.nHeight));
        EPoint p = _lpStockGrid->CellToPixel(i, 0);
        lpPart->_fX = p.x, lpPart->_fY = p.y;
        lpPart->_fBaseAngle = float(RandomChoice(360));
        lpPart->_fTargetX = _fFrescoX + cut.x, lpPart->_fTargetY = _fFrescoY + cut.y;
        _vParts.push_back(std::move(lpPart));
    }
}

void EMiniJeuPhotoComp::GameCheck() {
    // A click while a piece is held ends the hold wherever it lands; the same click may then pick
    // another piece from the stock.
    if (!EPointer::isLeftClicked()) return;
    float px = EPointer::getX(), py = EPointer::getY();
    if (_lpCurrentPart) {
        // A press on the fresco pins the line at the press (where the last drawn frame left
        // it may be elsewhere: the pointer can move and press between two frames); anywhere
        // else drops it.
        if (OnFresco(px, py))
            _lpCurrentPart->_fPointX = px, _lpCurrentPart->_fPointY = py;
        else
            _lpCurrentPart->Deselect();
        PlaySound("mg_select_deselect");
        _lpCurrentPart = nullptr;
    }
    if (!_lpStockGrid->IsInside(px, py)) return;
    for (auto& lpPart : _vParts) {
        if (!lpPart->IsMouseOver()) continue;
        _lpCurrentPart = lpPart.get();
        lpPart->Check();
        PlaySound("mg_select_deselect");
        return;
    }
}

void EMiniJeuPhotoComp::GameLogic() {
    for (auto& lpPart : _vParts) lpPart->FollowMouse();
}

void EMiniJeuPhotoComp::GameDraw() {
    _lpFrescoPicture->drawRegionBlended(0, 0, _lpFrescoPicture->getWidth(), _lpFrescoPicture->getHeight(),
                                        int16_t(_fFrescoX), int16_t(_fFrescoY), false, false);
    GameDrawScenery();
    // This runs before the pieces are drawn, so the held piece's line ends at the pointer in this
    // same frame.
    if (_lpCurrentPart && _lpCurrentPart->_bSelected)
        _lpCurrentPart->_fPointX = EPointer::getX(), _lpCurrentPart->_fPointY = EPointer::getY();
    for (auto& lpPart : _vParts) lpPart->Draw();
    _lpArtefact->Draw();
}

// The cartouche the row of pieces lies on.
void EMiniJeuPhotoComp::GameDrawScenery() { DrawWhole(_lpCartouche, 251, 435, 1); }

bool EMiniJeuPhotoComp::IsResolved() {
    bool bRight = true;
    // &= calls Evaluate on every piece instead of stopping at the first wrong one.
    for (auto& lpPart : _vParts) bRight &= lpPart->Evaluate();
    if (!bRight) return false;
    // The artefact fades in over 1000 ms once every piece is right.
    _lpArtefact->FadeIn(1000, false);
    return true;
}

void EMiniJeuPhotoComp::Resolve() {
    for (auto& lpPart : _vParts) {
        // Each piece is selected if it is not already, and its line is set to the centre of its
        // target.
        if (!lpPart->_bSelected) lpPart->Select(false);
        EPoint c = lpPart->TargetCentre();
        lpPart->_fPointX = c.x, lpPart->_fPointY = c.y;
    }
}

bool EMiniJeuPhotoComp::GameHint(int nLevel) {
    ShowHint(nLevel);
    // The first hint deals four pieces and any later hint three; Reset then deals again.
    _nPartCount = nLevel == MINIJEU_HINT_FIRST ? 4 : 3;
    Reset();
    return true;
}

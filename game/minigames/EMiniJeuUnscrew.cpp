/*
 * Runs the screw-grid game: a click over a screw's side view turns that screw one step, and a turn
 * only goes through when the screw and the screws linked to it stay inside their range of
 * positions. GameCheck finds the screw under the pointer. turn asks Blocker and
 * EUnScrewPart::TryMoveLinked whether the move may happen, then either plays the screw sound and
 * steps the screw or starts the refusal sign. GameDraw runs that sign's ease and draws each screw
 * raised by Rise. The game is won when every screw stands at position 9, and GameReset sets each
 * screw's state back to 4.
 */
#include "game/minigames/EMiniJeuUnscrew.h"

#include "engine/core/KEaseCurve.h"
#include "engine/core/KPlatform.h"
#include "engine/render/KGraphic.h"
#include "game/assets/EImageBank.h"
#include "game/assets/EPointer.h"
#include "game/assets/ESoundBank.h"
#include "game/assets/EUtil.h"

EMiniJeuUnscrew::EMiniJeuUnscrew(EMiniJeuHooks hooks) : EMiniJeuBase(std::move(hooks)) {
    LoadTexts("UNSCREWMG");
    SetMode(MINIJEU_MODE_AUTO);
    _nGameFlags |= 1;
    SetGameNumber(MINIJEU_UNSCREW, 1);
    _lpBackground = GetPicture("eunscrew_bg", "jpg");
    _nBackgroundX = _nBackgroundY = 0;
    _lpSideScrew = GetPicture("eunscrew_sidescrew", "png");
    _lpGridPicture = GetPicture("eunscrew_grid", "png");
    KGraphic* lpMini = GetPicture("eunscrew_screwmini", "png");
    const EPoint o = _ptOrigin;
    _vSidePoints = {EPoint(o.x + 72, o.y + 6), EPoint(o.x + 456, o.y + 6), EPoint(o.x + 14, o.y + 168),
                    EPoint(o.x + 521, o.y + 176)};
    for (int i = 0; i < kScrews; i++) _vScrews.push_back(std::make_unique<EUnScrewPart>(lpMini));
    // Links each screw to the next with factor -1, so a move of screw i asks screw i+1 to move the
    // other way; the last screw gets no link of its own.
    for (int i = 0; i + 1 < kScrews; i++) _vScrews[size_t(i)]->Link(_vScrews[size_t(i + 1)].get(), -1);
    // "Well done!" on the grid between the screws' rods, above the key's plate.
    SetEndTitleArea({305, 245, 755, 382});
    Reset();
}

EMiniJeuUnscrew::~EMiniJeuUnscrew() = default;

void EMiniJeuUnscrew::Preload() {
    PreloadCommon();
    EImageBank::getImage("eunscrew_bg", "jpg", true, true, false, "pictures/");
    EImageBank::getImage("eunscrew_grid", "png", true, true, false, "pictures/");
    EImageBank::getImage("eunscrew_sidescrew", "png", true, true, false, "pictures/");
    EImageBank::getImage("eunscrew_screwmini", "png", true, true, false, "pictures/");
    ESoundBank::getSound("mg_bruit_de_vis", false, true, false);
}

int EMiniJeuUnscrew::Rise(int i) const {
    float h = _lpSideScrew->getHeight();
    // Maps positions 0..9 linearly onto the picture's height less 12 pixels: with a 120-pixel
    // picture each step rises 12 pixels, so position 4 rises 48 and position 9 rises 108.
    return int((h - 12) / 9 * float(_vScrews[size_t(i)]->Position()));
}

bool EMiniJeuUnscrew::IsOverScrew(int i, float x, float y) const {
    const EPoint& p = _vSidePoints[size_t(i)];
    // The rectangle runs from the visible top (p.y minus the rise) down to 12 pixels below p.y, so
    // it grows as the screw comes out.
    return x >= p.x && x <= p.x + _lpSideScrew->getWidth() && y >= p.y - float(Rise(i)) && y <= p.y + 12;
}

namespace {
bool isPosition(int p) { return p >= 0 && p < EUnScrewPart::kPositions; }
}  // namespace

int EMiniJeuUnscrew::Blocker(int i, int nDirection) const {
    const EUnScrewPart* lpScrew = _vScrews[size_t(i)].get();
    // The clicked screw blocks itself when its own next position would leave 0..kPositions-1.
    if (!isPosition(lpScrew->Position() + nDirection)) return i;
    // Each linked screw would move by nDirection times its link factor; the first one pushed out
    // of range is reported by its index in _vScrews, and a linked screw not found there is passed
    // over.
    for (const auto& [lpOther, c] : lpScrew->_lLinks) {
        if (isPosition(lpOther->Position() + nDirection * c)) continue;
        for (int j = 0; j < kScrews; j++)
            if (_vScrews[size_t(j)].get() == lpOther) return j;
    }
    return -1;
}

void EMiniJeuUnscrew::refuse(int nScrew) {
    PlaySound("mg_forbid");
    _nRefused = nScrew;
    _refusal.start(1, 0, 0, kRefusalMs, K_EASE_LINEAR);
}

int EMiniJeuUnscrew::RefusalShake() const {
    if (_nRefused < 0 || _refusal.getValue() <= 0) return 0;
    // Left and right by 3 pixels, a swing each 50 ms.
    return int(_refusal.getValue() * 8) % 2 ? 3 : -3;
}

void EMiniJeuUnscrew::turn(int i, int nDirection) {
    EUnScrewPart* lpScrew = _vScrews[size_t(i)].get();
    const int nBlocker = Blocker(i, nDirection);
    // Blocker is asked first so the red sign lands on the screw that stops the move; if
    // TryMoveLinked still fails, the clicked screw shows it.
    if (nBlocker >= 0 || !EUnScrewPart::TryMoveLinked(lpScrew, nDirection)) {
        refuse(nBlocker >= 0 ? nBlocker : i);
        return;
    }
    _nRefused = -1;
    PlaySound("mg_bruit_de_vis");
    if (nDirection < 0)
        lpScrew->StepLeft(false);
    else
        lpScrew->StepRight(false);
}

void EMiniJeuUnscrew::GameCheck() {
    bool bLeft = EPointer::isLeftClicked();
    bool bRight = EPointer::isPressed(1);
    // Without a left click or a held right button nothing is read.
    if (!bLeft && !bRight) return;
    // While any screw still rotates the click is ignored and left unconsumed.
    for (const auto& lpScrew : _vScrews)
        if (lpScrew->_bRotating) return;
    float x = EPointer::getX(), y = EPointer::getY();
    for (int i = 0; i < kScrews; i++) {
        if (!IsOverScrew(i, x, y)) continue;
        if (bLeft) turn(i, -1);
        if (bRight) turn(i, +1);
        // The click is consumed and the win tested for each screw under the pointer; the loop does
        // not stop at the first hit.
        EPointer::ConsumeClick();
        TestResolved();
    }
}

void EMiniJeuUnscrew::GameDraw() {
    if (_nRefused >= 0) {
        // The refusal ease runs on the scene's frame time, and _nRefused returns to -1 once it
        // reaches 0, which also ends the red tint.
        _refusal.move(SceneFrameTime());
        if (_refusal.getValue() <= 0) _nRefused = -1;
    }
    float w = _lpSideScrew->getWidth();
    for (int i = 0; i < kScrews; i++) {
        int d = Rise(i);
        const EPoint& p = _vSidePoints[size_t(i)];
        const bool bRefused = i == _nRefused;
        if (bRefused) _lpSideScrew->setTint(1, 0.3f, 0.3f, 1);
        // Draws only the top d + 12 rows of the picture at p.y - d, so the screw's bottom stays at
        // p.y + 12 whatever its rise.
        _lpSideScrew->drawRegionBlended(0, 0, w, float(d + 12), int16_t(p.x + float(bRefused ? RefusalShake() : 0)),
                                        int16_t(p.y - float(d)), false, false);
        // The tint is restored so the screws after the refused one draw in their own colours.
        if (bRefused) _lpSideScrew->setTint(1, 1, 1, 1);
    }
}

bool EMiniJeuUnscrew::IsResolved() {
    for (const auto& lpScrew : _vScrews)
        if (lpScrew->Position() != 9) return false;
    return true;
}

void EMiniJeuUnscrew::Resolve() {
    // Forces every screw to 9 but tests for the win only while the game is between playing and
    // resolved.
    for (auto& lpScrew : _vScrews) lpScrew->_nState = 9;
    if (_nState >= MINIJEU_STATE_PLAYING && _nState < MINIJEU_STATE_RESOLVED) TestResolved();
}

bool EMiniJeuUnscrew::GameHint(int nLevel) {
    ShowHint(nLevel);
    // The hint is shown, then the screws go back to their start, and the call always reports
    // success.
    Reset();
    return true;
}

void EMiniJeuUnscrew::GiveHint(int nLevel) {
    if (nLevel == 3) {
        Reset();
    } else if (nLevel == MINIJEU_HINT_FIRST || nLevel == MINIJEU_HINT_SECOND || nLevel == MINIJEU_HINT_SKIP) {
        EMiniJeuBase::GiveHint(nLevel);
    }
    // This game ignores any other level.
}

void EMiniJeuUnscrew::GameReset() {
    for (auto& lpScrew : _vScrews) lpScrew->_nState = 4;
    _nRefused = -1;
}

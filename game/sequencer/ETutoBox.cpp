#include "game/sequencer/ETutoBox.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/KEaseCurve.h"
#include "engine/render/KTextFace.h"
#include "game/player/ETextBox.h"
#include "game/assets/EPointer.h"
#include "game/scene/EScene.h"
#include "game/sequencer/ESequenceAssets.h"
#include "game/scene/EDirectorHud.h"
#include "game/scene/EDirectorNavigation.h"
#include "game/sequencer/ETutoBoxArrow.h"
#include "game/scene/SceneObject.h"

constinit ETutoBox* ETutoBox::_lpShown = nullptr;

namespace {

constexpr float kScreenWidth = 1024;
// Steps outward before the placement gives up (only a box bigger than the screen gets there).
constexpr int kMaxPlacementSteps = 4096;

KGraphic* takeBackground() {
    ESequenceAssets& assets = ESequenceAssets::get();
    KGraphic* lpPicture = assets.getPicture("tuto_img_bg.png", false);
    assets.keepPicture(lpPicture, true);
    return lpPicture;
}

// The polar offset of length d from the angle of an arrow, turned half round: the box
// lies on the side the arrow comes from.
void polar(float fArrowAngle, float d, float& dx, float& dy) {
    const float theta = (fArrowAngle + 180) * std::numbers::pi_v<float> / 180;
    dx = d * std::cos(theta);
    dy = -d * std::sin(theta);
}

// The press seen now goes no further in this pass.
void consume() { EPointer::ConsumeClick(); }

}  // namespace

ETutoBox::ETutoBox(const char* szText, float x, float y, float fAngle, float fDistance,
                   EDirectorNavigation* lpNavigation, EDirectorHud* lpHud)
    : EImgExpendableBox(takeBackground(), 6, 6, 6, 6, 2, 0, 0), _lpNavigation(lpNavigation), _lpHud(lpHud) {
    SetWidth(kWidth);
    _fade.start(0, 0, 0, 0, K_EASE_LINEAR);
    _fade.move(1);
    _fClickRadius = fDistance;
    if (x >= 0 && y >= 0)
        _lpArrow = std::make_unique<ETutoBoxArrow>(x, y, fAngle, 1.2f, 500);
    else
        _fClickRadius = 0;

    ESequenceAssets& assets = ESequenceAssets::get();
    std::unique_ptr<KTextFace> lpFont(assets.getFont("jancient22", -19));
    _lpMessage = new ETextBox(lpFont.get(), szText, 350, -1);  // keeps its own copy of the font
    _lpMessage->SetWidth(_lpMessage->GetWidth() * 2);
    _lpMessage->SetMargins(30, 30, 15, 15);
    _lpMessage->SetParent(this);
    _lpMessage->SetHeight(_lpMessage->GetHeight());

    const char* szHint = assets.getString(_fClickRadius > 0 ? "TUTOBOX_CLICK_ZONE" : "TUTOBOX_CLICK_EVERYWHERE");
    _lpHintLine = new ETextBox(nullptr, szHint, 350, -1);
    lpFont.reset(assets.getFont("tahoma.ttf", 12));
    _lpHintLine->SetFont(lpFont.get());
    lpFont.reset();
    // Its margins first: a box sizes itself from its children when one joins it, so margins
    // set afterwards would leave the line hanging over the box's bottom edge.
    _lpHintLine->SetMargins(4, 4, 4, 4);
    _lpHintLine->SetParent(this);

    UpdatePosition();
}

void ETutoBox::LeaveInputPass() {
    if (_lpShown == this) _lpShown = nullptr;
}

ETutoBox::~ETutoBox() {
    if (_lpShown == this) _lpShown = nullptr;
    _lpArrow.reset();
    ESequenceAssets::get().keepPicture(_lpGraphic, false);
}

// True when the box covers any of the disc of radius r about (cx, cy).
bool ETutoBox::Covers(float cx, float cy, float r) {
    const float nx = std::clamp(cx, _fX, _fX + GetWidth()), ny = std::clamp(cy, _fY, _fY + GetHeight());
    return (nx - cx) * (nx - cx) + (ny - cy) * (ny - cy) < r * r;
}

// Inside the play area: the screen's width, above the HUD.
void ETutoBox::KeepInPlayArea() {
    if (_fX < 0)
        Move(-_fX, 0);
    else if (_fX + GetWidth() > kScreenWidth)
        MoveTo(kScreenWidth - GetWidth(), _fY);
    if (_fY < 0)
        Move(0, -_fY);
    else if (_fY + GetHeight() > kBottom)
        MoveTo(_fX, kBottom - GetHeight());
}

void ETutoBox::UpdatePosition() {
    if (!_lpArrow) {
        SetKeepCentred(true);
        SetCenter(kCenterX, kCenterY);
        return;
    }
    const float tx = _lpArrow->_fTargetX, ty = _lpArrow->_fTargetY, fAngle = _lpArrow->_fAngle;
    const float w = _lpArrow->_fWidth;
    // What the arrow points at lies about its target, as far as the arrow's own length: the
    // box keeps clear of that disc.
    const float r = w;
    float dx = 0, dy = 0;
    polar(fAngle, w, dx, dy);
    SetCenter(tx + dx, ty + dy);
    float d = w + std::min(GetWidth(), GetHeight()) / 2;
    for (int n = 0; n < kMaxPlacementSteps && Covers(tx, ty, r); ++n) {
        d += 1;
        polar(fAngle, d, dx, dy);
        SetCenter(tx + dx, ty + dy);
    }
    KeepInPlayArea();
    if (!Covers(tx, ty, r)) return;
    // Pushed back over the target by the screen's edge: beside it, on the first side where
    // the box clears it.
    const float fX = _fX, fY = _fY, bw = GetWidth(), bh = GetHeight();
    const float sides[4][2] = {{tx + r, ty - bh / 2}, {tx - r - bw, ty - bh / 2}, {tx - bw / 2, ty + r},
                               {tx - bw / 2, ty - r - bh}};
    for (const auto& side : sides) {
        MoveTo(side[0], side[1]);
        KeepInPlayArea();
        if (!Covers(tx, ty, r)) return;
    }
    MoveTo(fX, fY);
}

void ETutoBox::SetTarget(float x, float y) {
    if (!_lpArrow) return;
    _lpArrow->SetTarget(x, y);
    UpdatePosition();
}

void ETutoBox::Show() {
    if (_lpShown) return;
    _lpShown = this;
    _fade.start(_fade.getValue(), 1, 0, _fFadeTime, K_EASE_LINEAR);
    ESequenceAssets::get().playSound("dialogshow");
}

void ETutoBox::Close() {
    _bClosing = true;
    _fade.start(_fade.getValue(), 0, 0, 300, K_EASE_LINEAR);
}

void ETutoBox::Check() {
    if (!EPointer::isLeftClicked()) return;
    // Presses are swallowed while the box fades out and until it has fully faded in.
    if ((_bClosing && _fBlend > 0) || _fade.getValue() != 1) {
        consume();
        return;
    }
    if (_fClickRadius <= 0) {
        Close();
        consume();
        return;
    }
    const float dx = EPointer::getX() - _lpArrow->_fTargetX, dy = EPointer::getY() - _lpArrow->_fTargetY;
    if (std::sqrt(dx * dx + dy * dy) <= _fClickRadius)
        Close();  // the scene receives this press too
    else
        consume();
}

void ETutoBox::Draw() {
    if (!_fade.isCompleted()) _fade.move(SceneFrameTime());
    SetBlend(_fade.getValue());
    for (ETextBox* lpText : {_lpMessage, _lpHintLine})
        if (lpText && lpText->_lpFont) lpText->_lpFont->setOpacity(_fBlend);
    if (_lpArrow) _lpArrow->SetOpacity(_fBlend);
    if (_fBlend <= 0) {
        if (_lpShown == this) _lpShown = nullptr;
        return;
    }
    if (_lpArrow) _lpArrow->Draw();
    EImgExpendableBox::Draw();
    const bool bOver = IsMouseOver();
    if (bOver && !_bHovered) ClearHover();
    _bHovered = bOver;
}

// The pointer entered the box: plain arrow, no hover text in the scene or the close-up.
void ETutoBox::ClearHover() {
    if (_lpHud) _lpHud->SetMousePointer(0);
    if (!_lpNavigation) return;
    if (EScene* lpScene = _lpNavigation->getCurrentScene()) lpScene->SetInfoText("", "");
    if (EScene* lpVignette = _lpNavigation->getVignette()) lpVignette->SetInfoText("", "");
}

// EMap: the slide, the drawing and the clicks.
#include "engine/core/KEaseCurve.h"
#include "engine/render/KGraphic.h"
#include "game/player/DrawOutlinedText.h"
#include "game/assets/EFont.h"
#include "game/player/EMap.h"
#include "game/player/EPanelHost.h"
#include "game/assets/EPointer.h"
#include "game/assets/ESmartImage.h"

namespace {

// The close button's top left relative to the map's origin, and the hover text's offset from the
// pointer.
constexpr float kCloseDX = 839, kCloseDY = 46;
constexpr float kHoverDX = 18, kHoverDY = 43;

// Draws the whole picture with its top left at (x, y).
void drawWhole(KGraphic* lpPicture, float x, float y) {
    lpPicture->drawRegionBlendedFloat(0, 0, lpPicture->getWidth(), lpPicture->getHeight(), x, y, false, false);
}

}  // namespace

// Without a background nothing is drawn and no slide starts. Open: a map resting at -768 starts
// coming down, while a map still going up keeps going up and only comes down once it has reached
// -768. Closed: a map that stands still away from -768 starts going up; once it rests at -768 the
// closing flag drops and nothing is drawn.
void EMap::Draw() {
    if (!_lpBackground) return;
    EPanelHost* lpHost = EPanelHost::get();
    if (_bOpen) {
        if (getBackgroundY() == kHiddenY) _lpBackground->Move(0, 0, kSlideMs, 0, false, K_EASE_OUT);
        lpHost->SetMousePointer(0);
        lpHost->ClearSceneInfoText();
    } else if (getBackgroundY() != kHiddenY && !_lpBackground->isMoving()) {
        _bClosing = true;
        _lpBackground->Move(0, kHiddenY, kSlideMs, 0, false, K_EASE_OUT);
        lpHost->ForgetSceneHover();
    } else if (getBackgroundY() == kHiddenY) {
        _bClosing = false;
        return;
    }
    _lpBackground->Draw();
    // The origin is read each frame after the background is drawn, so the worlds, the zones, the
    // close button and Check's hit tests all follow the slide.
    _fOriginX = _lpBackground->getCurrentX();
    _fOriginY = _lpBackground->getCurrentY();
    lpHost->SetMousePointer(0);
    lpHost->ClearSceneInfoText();
    for (const EMapUniverse& universe : _universes) {
        // A visited world uses its visited picture when it has one. Otherwise it uses the
        // not-visited picture, and the visited one only when there is no other; e.g. a visited
        // world with only a not-visited picture shows that picture.
        KGraphic* lpPicture = universe.bVisited && universe.lpVisited ? universe.lpVisited
                              : universe.lpNotVisited                 ? universe.lpNotVisited
                                                                      : universe.lpVisited;
        if (lpPicture)
            drawWhole(lpPicture, _fOriginX + static_cast<float>(universe.x), _fOriginY + static_cast<float>(universe.y));
    }
    DrawZones();
    if (_lpCloseButton) drawWhole(_lpCloseButton, _fOriginX + kCloseDX, _fOriginY + kCloseDY);
}

// Centres the picture on the zone: a zone at x 100, w 60 with a 20-wide picture puts it at origin
// + 100 + 30 - 10 = origin + 120.
void EMap::DrawCentred(KGraphic* lpPicture, const EMapZone& zone) {
    drawWhole(lpPicture,
              _fOriginX + static_cast<float>(zone.x) + static_cast<float>(zone.w) / 2 - lpPicture->getWidth() / 2,
              _fOriginY + static_cast<float>(zone.y) + static_cast<float>(zone.h) / 2 - lpPicture->getHeight() / 2);
}

void EMap::DrawZones() {
    // The pointer relative to the map's origin, truncated to whole pixels, to compare with the
    // zones' rectangles.
    const int mx = static_cast<int>(EPointer::getX() - _fOriginX);
    const int my = static_cast<int>(EPointer::getY() - _fOriginY);
    const std::string* lpHover = nullptr;
    for (auto& [name, zone] : _zones) {
        if (!zone.bVisited && _lpUnvisitedSign) DrawCentred(_lpUnvisitedSign, zone);
        if (name == _szCurrentZone && _szCurrentZone != "none" && _lpCross) DrawCentred(_lpCross, zone);
        // The rectangle test includes its edges. Zones are met in name order, so the first visited
        // zone under the pointer gives the hover text.
        if (!lpHover && zone.bVisited && mx >= zone.x && mx <= zone.x + zone.w && my >= zone.y &&
            my <= zone.y + zone.h) {
            // The room's title, as the player reads it elsewhere; one not found when the zone
            // was added is looked up again.
            if (zone.szHoverText.empty()) zone.szHoverText = ZoneTitle(name);
            // With no title at all, the zone's name is shown.
            lpHover = zone.szHoverText.empty() ? &name : &zone.szHoverText;
        }
    }
    // The text goes 18 right of and 43 below the pointer.
    if (lpHover && _lpFont)
        DrawOutlinedText(_lpFont, lpHover->c_str(), _fOriginX + static_cast<float>(mx) + kHoverDX,
                         _fOriginY + static_cast<float>(my) + kHoverDY, 0, true, 1);
}

// The closing flag is set at once, before any slide, so IsClosing reports the close straight away;
// Draw starts the slide up once the map stands still.
void EMap::CloseFromClick() {
    EPanelHost::get()->PlaySample("mapclose");
    _bOpen = false;
    _bClosing = true;
    EPointer::ConsumeClick();
}

void EMap::Check() {
    if (!_bOpen || !EPointer::isLeftClicked()) return;
    const float px = EPointer::getX(), py = EPointer::getY();
    if (_lpCloseButton) {
        const float x = _fOriginX + kCloseDX, y = _fOriginY + kCloseDY;
        if (px >= x && px <= x + _lpCloseButton->getWidth() && py >= y && py <= y + _lpCloseButton->getHeight())
            return CloseFromClick();
    }
    // The close button is tested even mid-slide, but a click beside the map closes it only once it
    // has fully come down (y 0); during the slide such clicks do nothing here.
    if (!_lpBackground || _lpBackground->getCurrentY() != 0) return;
    const float w = static_cast<float>(_lpBackground->getWidth()), h = static_cast<float>(_lpBackground->getHeight());
    if (px < _fOriginX || px > _fOriginX + w || py < _fOriginY || py > _fOriginY + h) CloseFromClick();
}

/*
 * Builds and draws one extras-menu thumbnail. FetchShared loads the frame, the overlay and the
 * default screenshot once for a whole grid. The constructor takes those, or loads any that are
 * null, adds the game's own screenshot, reads the won flag from the global bank and sizes the box
 * to the frame. Draw then paints the screenshot, the overlay when the game is not won, and the
 * frame on top, all at the box's blend.
 */
#include "game/minigames/BoxGameShot.h"

#include <string>

#include "engine/core/KPlatform.h"
#include "engine/core/KResourceRegistry.h"
#include "engine/render/KGraphic.h"
#include "game/minigames/EMiniJeuBase.h"
#include "game/player/EGlobalBank.h"
#include "game/assets/EImageBank.h"

namespace {

// A picture of "pictures/" that may be missing: null without the bank's error report.
KGraphic* optionalPicture(const std::string& name) {
    // The registry is checked before the bank is asked, so a missing overlay or per-game
    // screenshot gives null instead of going to the bank.
    KResourceFileInfo info;
    const std::string path = KPlatform::makeDataPath(("pictures/" + name + ".png").c_str());
    if (!KResourceRegistry::getFileInfo(path.c_str(), info)) return nullptr;
    return EImageBank::getImage(name.c_str(), "png", false, true, false, "pictures/");
}

KGraphic* picture(const char* szName) { return EImageBank::getImage(szName, "png", false, false, false, "pictures/"); }

}  // namespace

BoxGameShot::Pictures BoxGameShot::FetchShared() {
    return {picture("mg_screenshot_frame"), optionalPicture("mg_screenshot_overlay"), picture("mg_default_screenshot")};
}

BoxGameShot::BoxGameShot(int32_t nGameNumber, Pictures shared)
    : EBox(0, 0, 0, 0, 0, 0, 0, 0), _nGameNumber(nGameNumber) {
    // Null shared pictures are fetched here, so the one-argument constructor, which passes all
    // nulls, loads everything itself.
    _lpFrame = shared.lpFrame ? shared.lpFrame : picture("mg_screenshot_frame");
    _lpOverlay = shared.lpOverlay ? shared.lpOverlay : optionalPicture("mg_screenshot_overlay");
    // For example game 3 looks for "mg_screenshot_3"; when it is absent, the default screenshot is
    // used.
    _lpScreenshot = optionalPicture("mg_screenshot_" + std::to_string(nGameNumber));
    if (!_lpScreenshot) _lpScreenshot = shared.lpDefault ? shared.lpDefault : picture("mg_default_screenshot");
    SetSizeMode(EBOX_SIZE_OWN);
    // Without a frame, SetSize is skipped.
    if (_lpFrame) SetSize(_lpFrame->getWidth(), _lpFrame->getHeight());
    SetMargins(0, 0, 0, 0);
    UpdateSize();
    // Only a stored value of exactly 1 counts as won; a game with no stored value reads the
    // default 0.
    _bWon = EGlobalBank::getIntValue(EMiniJeuBase::WonFlagKey(nGameNumber).c_str(), 0) == 1;
}

BoxGameShot::BoxGameShot(int32_t nGameNumber) : BoxGameShot(nGameNumber, Pictures{}) {}

BoxGameShot::~BoxGameShot() = default;

void BoxGameShot::Draw() {
    EBox::Draw();
    // The screenshot and the overlay sit 8 pixels right of and 5 pixels below the box corner; the
    // frame is drawn at the corner itself.
    const int16_t x = int16_t(_fX + 8), y = int16_t(_fY + 5);
    if (_lpScreenshot) {
        // An unwon game is drawn at half brightness, with a tint of 0.5 on red, green and blue.
        const float fShade = _bWon ? 1.0f : 0.5f;
        _lpScreenshot->setTint(fShade, fShade, fShade, _fBlend);
        _lpScreenshot->drawRegionBlended(0, 0, _lpScreenshot->getWidth(), _lpScreenshot->getHeight(), x, y, false,
                                         false);
        // The tint is put back to 1 after each draw because the pictures belong to the bank and
        // are shared by every thumbnail.
        _lpScreenshot->setTint(1, 1, 1, 1);
        if (!_bWon && _lpOverlay) {
            _lpOverlay->setTint(1, 1, 1, _fBlend);
            // The overlay uses the screenshot's width and height, so it covers exactly the
            // screenshot's area.
            _lpOverlay->drawRegionBlended(0, 0, _lpScreenshot->getWidth(), _lpScreenshot->getHeight(), x, y, false,
                                          false);
            _lpOverlay->setTint(1, 1, 1, 1);
        }
    }
    // The frame is drawn last so it lies over the screenshot's edges.
    if (_lpFrame) {
        _lpFrame->setTint(1, 1, 1, _fBlend);
        _lpFrame->drawRegionBlended(0, 0, _lpFrame->getWidth(), _lpFrame->getHeight(), int16_t(_fX), int16_t(_fY),
                                    false, false);
        _lpFrame->setTint(1, 1, 1, 1);
    }
}

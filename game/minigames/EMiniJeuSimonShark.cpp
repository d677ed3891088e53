/*
 * Plays a follow-the-pirate memory game on a map of twelve crossings. GameReset picks a route of
 * distinct crossings, the last one drawn with the final picture, and the start button launches the
 * first show. While _bShowing, GameLogic calls showStep each time the step timer has run out and
 * the pirate has stopped, walking the pirate along the first _nLength legs. Clicks in playerClick
 * must then repeat those crossings in order: a wrong one fails the attempt, and a full repeat adds
 * one leg and starts a new show until _nLength reaches _nTargetLength.
 */
#include "game/minigames/EMiniJeuSimonShark.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/app/KGame.h"
#include "engine/app/KGameStrings.h"
#include "engine/core/KMersenneTwister.h"
#include "engine/core/KPlatform.h"
#include "engine/render/KGraphic.h"
#include "game/minigames/EGeometry.h"
#include "game/assets/EFont.h"
#include "game/assets/EFontBank.h"
#include "game/assets/EImageBank.h"
#include "game/assets/EPointer.h"
#include "game/assets/ESoundBank.h"
#include "game/scene/SceneObject.h"
#include "game/assets/ThreadLoaderGlobals.h"

namespace {

// Crossing 9 stands at y 530, not 587: at 587 its cross lay under the panel (which starts at
// y 561) with a strip of 10 pixels in sight, so a route through it could not be followed or
// repeated. At 530 the cross (50 pixels), its flag and the pirate standing on it end above
// the panel.
const float kCrossings[12][2] = {{218, 93},  {700, 92},  {909, 196}, {321, 72},  {664, 202}, {446, 306},
                                 {172, 360}, {627, 400}, {213, 453}, {705, 530}, {171, 274}, {915, 424}};
// Index 0 is the only jpg; Preload loads it apart and the rest as png.
const char* const kSharkPictures[] = {"mg_simon_bg",          "mg_memorygrid_start_bouton", "mg_simon_pirate",
                                 "mg_simon_cross_inter", "mg_simon_cross_final",       "esimonshark_fanion",
                                 "mg_simon_path"};
constexpr size_t kLabelMax = 253;

EPoint centreOf(const EMiniJeuPart& part) { return EPoint(part._fX + part._fWidth / 2, part._fY + part._fHeight / 2); }

}  // namespace

EMiniJeuSimonShark::EMiniJeuSimonShark(EMiniJeuHooks hooks) : EMiniJeuBase(std::move(hooks)) {
    LoadTexts("SIMONSHARKMG");
    SetMode(MINIJEU_MODE_AUTO);
    _nGameFlags |= 2;
    SetGameNumber(MINIJEU_SIMONSHARK, 1);
    _nTargetLength = 9;
    if (SharedReady()) {
        _lpLabelFont.reset(EFontBank::getFont("tahoma.ttf", 40));
        if (_lpLabelFont) _lpLabelFont->setColor(1, 1, 1, 1);
        KScopedLock lock(Loader::_csFile);
        _lpCounterFont.reset(EFontBank::getFont("acmesa.ttf", 40));
        if (_lpCounterFont) _lpCounterFont->setColor(0, 0, 0, 0.4f);
    }
    // A missing string gives an empty label; the label is cut to kLabelMax characters.
    const char* szLabel = lookUpString("PLANTMEMORY_START", nullptr);
    _szStartLabel = std::string(szLabel ? szLabel : "").substr(0, kLabelMax);
    _lpStartButton = std::make_unique<EMiniJeuPart>(GetPicture("mg_memorygrid_start_bouton", "png"), 4, 0, 0, 0, 1, 0, 0);
    _lpPirate = std::make_unique<EMiniJeuPart>(GetPicture("mg_simon_pirate", "png"), 1, 0, 0, 0, 1, 0, 0);
    _lpStartButton->_bDraggable = _lpPirate->_bDraggable = false;
    _lpPirate->Hide();
    _lpMapPicture = GetPicture("mg_simon_bg", "jpg");
    _lpCrossPicture = GetPicture("mg_simon_cross_inter", "png");
    _lpFinalPicture = GetPicture("mg_simon_cross_final", "png");
    _lpFlagPicture = GetPicture("esimonshark_fanion", "png");
    _lpPathPicture = GetPicture("mg_simon_path", "png");
    _fStepBase = 1500, _fStepDecrement = 100;
    _nShown = _nPlayed = -1;
    for (const auto& p : kCrossings) _vCrossingPoints.emplace_back(p[0], p[1]);
    // "Well done!" on the map between the crossings, which name themselves: right of the one
    // at (213, 453), left of (627, 400), under (446, 306).
    SetEndTitleArea({242, 336, 598, 520});
    Reset();
    _lpStartButton->_fX = (1024 - _lpStartButton->_fWidth) / 2;
    _lpStartButton->_fY = 618 - _lpStartButton->_fHeight;
    _lpStartButton->Show();
}

EMiniJeuSimonShark::~EMiniJeuSimonShark() = default;

void EMiniJeuSimonShark::Preload() {
    PreloadCommon();
    EImageBank::getImage(kSharkPictures[0], "jpg", true, true, false, "pictures/");
    for (size_t i = 1; i < std::size(kSharkPictures); i++)
        EImageBank::getImage(kSharkPictures[i], "png", true, true, false, "pictures/");
    EImageBank::getImage("minijeu_success", "png", true, true, false, "pictures/");
    ESoundBank::getSound("mg_put_flag", false, true, false);
    ESoundBank::getSound("mg_dig", false, true, false);
}

// A part already fading ignores the request, so a fade in progress is never restarted or
// redirected.
void EMiniJeuSimonShark::fadeTo(EMiniJeuPart& part, float fAlpha, double fDuration) {
    if (part._bFading) return;
    part._lpFade->start(part._fAlpha, fAlpha, 0, fDuration, K_EASE_LINEAR);
    part._bFading = true;
}

std::unique_ptr<EMiniJeuPart> EMiniJeuSimonShark::crossingAt(KGraphic* lpPicture, const EPoint& p) const {
    auto lpPart = std::make_unique<EMiniJeuPart>(lpPicture, 4, 0, 0, 0, 0.6f, 0, 0);
    lpPart->_bDraggable = false;
    lpPart->_fX = p.x - lpPart->_fWidth * lpPart->_fScale / 2;
    lpPart->_fY = p.y - lpPart->_fHeight * lpPart->_fScale / 2;
    return lpPart;
}

// Puts the pirate's bottom centre on the crossing's centre, so it stands on the cross.
EPoint EMiniJeuSimonShark::PirateSpot(const EMiniJeuPart& crossing) const {
    EPoint c = centreOf(crossing);
    return EPoint(c.x - _lpPirate->_fWidth / 2, c.y - _lpPirate->_fHeight);
}

void EMiniJeuSimonShark::GameReset() {
    fadeTo(*_lpStartButton, _lpStartButton->_fFullAlpha, 200);
    _lpStepTimer.reset();
    _vCrossings.clear();
    // All crossings are rebuilt, so the previous route's final picture goes back to a plain cross.
    for (const EPoint& p : _vCrossingPoints) _vCrossings.push_back(crossingAt(_lpCrossPicture, p));
    const int n = int(_vCrossingPoints.size());
    std::vector<int> route;
    _vSequence.assign(size_t(_nTargetLength), nullptr);
    for (int i = 0; i < _nTargetLength; i++) {
        int k;
        // Draws again until the index is new, so _nTargetLength must not exceed the 12 crossings
        // or this never ends.
        do k = int(KMersenneTwister::nextFloat() * float(n)) % n;
        while (std::find(route.begin(), route.end(), k) != route.end());
        route.push_back(k);
        // The final picture replaces the part before its pointer is stored below, so _vSequence
        // never points at a discarded part.
        if (i == _nTargetLength - 1) _vCrossings[size_t(k)] = crossingAt(_lpFinalPicture, _vCrossingPoints[size_t(k)]);
        _vSequence[size_t(i)] = _vCrossings[size_t(k)].get();
    }
    // A length of 1 is one leg: the first show walks two crossings.
    _nLength = 1;
    _nPlayed = _nShown = -1;
}

void EMiniJeuSimonShark::StartShow(double fDelay) {
    _nShown = -1;
    _bShowing = true;
    _lpStepTimer.reset();
    // With no delay there is no timer, so GameLogic takes the first step at once.
    if (fDelay != 0) {
        _lpStepTimer = std::make_unique<KEasedValue>();
        _lpStepTimer->start(0, 1, 0, fDelay, K_EASE_LINEAR);
    }
}

void EMiniJeuSimonShark::GameCheck() {
    if (StartVisible()) {
        pressStart();
        return;
    }
    if (!_bShowing) playerClick();
}

void EMiniJeuSimonShark::pressStart() {
    EMiniJeuPart& b = *_lpStartButton;
    if (!EPointer::hasButtonChanged() || !b.IsMouseOver() || b._bMoving || b._bFading || b._bRotating) return;
    EPointer::ConsumeLeftClick();
    fadeTo(b, 0, 200);
    // The show waits 400 more, though its timer moves only in GameDraw, which returns before
    // moving it while the button is still partly visible.
    StartShow(400);
}

void EMiniJeuSimonShark::playerClick() {
    if (!EPointer::isLeftClicked()) return;
    float x = EPointer::getX(), y = EPointer::getY();
    EMiniJeuPart* lpHit = nullptr;
    for (const auto& lpCrossing : _vCrossings)
        if (lpCrossing->IsInside(x, y)) {
            lpHit = lpCrossing.get();
            break;
        }
    EPointer::ConsumeLeftClick();
    if (!lpHit) {
        PlaySound("mg_forbid");
        return;
    }
    PlaySound("mg_put_flag");
    // _nPlayed starts at -1, so the first expected crossing is _vSequence[0]; a click on any other
    // crossing, in the route or not, fails.
    if (lpHit != _vSequence[size_t(_nPlayed + 1)]) {
        _nState = MINIJEU_STATE_FAILED;
        return;
    }
    // With _nLength 2 the player clicks three crossings: _nPlayed goes 0, 1, 2, and only the third
    // reaches the length.
    if (++_nPlayed < _nLength) return;
    _nLength++;
    // If the lengthened route is not yet the target, a new show starts after 1500.
    if (!TestResolved()) StartShow(1500);
}

void EMiniJeuSimonShark::GameLogic() {
    if (StartVisible() || !_bShowing) return;
    if ((_lpStepTimer && !_lpStepTimer->isCompleted()) || _lpPirate->_bMoving) return;
    showStep();
}

void EMiniJeuSimonShark::showStep() {
    _lpStepTimer.reset();
    // After a round _nPlayed still holds the player's last index, so _nShown drops to -2 and this
    // call only moves both to -1, an empty pause of one step with no route drawn; a show started
    // by the button already has both at -1 and skips this pause.
    if (_nPlayed != _nShown) _nShown = -2;
    // Once every crossing up to index _nLength has been shown, the pirate fades out and the
    // player's turn begins with both counters at -1.
    if (_nShown == _nLength) {
        PlaySound("mg_dig");
        fadeTo(*_lpPirate, 0, 500);
        _bShowing = false;
        _nShown = _nPlayed = -1;
        return;
    }
    _nShown = _nPlayed = _nShown + 1;
    _lpStepTimer = std::make_unique<KEasedValue>();
    // Steps shorten as the route grows: 1400 at length 1, 700 at length 8.
    _lpStepTimer->start(0, 1, 0, _fStepBase - _fStepDecrement * float(_nLength), K_EASE_LINEAR);
    if (_nShown < 0) return;
    EPoint spot = PirateSpot(*_vSequence[size_t(_nShown)]);
    // The pirate appears at the first crossing and walks to each next one over 500.
    if (_nShown == 0) {
        _lpPirate->StopMove();
        _lpPirate->_fX = spot.x, _lpPirate->_fY = spot.y;
        _lpPirate->FadeIn(0, true);
        PlaySound("mg_dig");
    } else {
        PlaySound("mg_put_flag");
        _lpPirate->MoveTo(spot.x, spot.y, 500, K_EASE_LINEAR);
    }
}

// The map is the game's own background.
void EMiniJeuSimonShark::GameDrawScenery() {
    if (_lpMapPicture)
        _lpMapPicture->drawRegionBlendedFloat(0, 0, _lpMapPicture->getWidth(), _lpMapPicture->getHeight(), 0, 0, false,
                                              false);
}

void EMiniJeuSimonShark::GameDraw() {
    GameDrawScenery();
    for (const auto& lpCrossing : _vCrossings) lpCrossing->Draw();
    EMiniJeuPart& b = *_lpStartButton;
    b.Draw();
    // While the start button shows, only its label is drawn over it; the counter, route and pirate
    // are left out.
    if (b._fAlpha > 0) {
        if (_lpLabelFont) {
            _lpLabelFont->setColor(1, 1, 1, b._fAlpha);
            _lpLabelFont->drawTextCentered(_szStartLabel.c_str(), int(b._fX + 44), int(b._fX + b._fWidth - 30),
                                           int(b._fY + 27), 0);
        }
        return;
    }
    if (_lpCounterFont) {
        std::string length = std::to_string(_nLength), target = "/";
        target += std::to_string(_nTargetLength);
        _lpCounterFont->drawTextRight(length.c_str(), 60, 60, 0);
        _lpCounterFont->drawText(target.c_str(), 60, 60, 0, -1);
    }
    drawRoute();
    _lpPirate->Draw();
    if (_lpStepTimer) _lpStepTimer->move(SceneFrameTime());
}

void EMiniJeuSimonShark::drawRoute() {
    EPoint prev;
    for (int i = 0; i <= _nPlayed && i < int(_vSequence.size()); i++) {
        EPoint p = centreOf(*_vSequence[size_t(i)]);
        if (i > 0) {
            EPoint end = p;
            // During a show the newest leg ends at the pirate's feet, so the path follows its
            // walk.
            if (i == _nPlayed && _lpPirate->_fAlpha > 0)
                end = EPoint(_lpPirate->_fX + _lpPirate->_fWidth / 2, _lpPirate->_fY + _lpPirate->_fHeight);
            drawPath(prev, end);
        }
        // The crossing the pirate is on gets no flag while it is being shown.
        if (!(_bShowing && i == _nShown)) {
            float w = _lpFlagPicture->getWidth(), h = _lpFlagPicture->getHeight();
            _lpFlagPicture->drawRegionBlended(0, 0, w, h, int16_t(p.x - w / 2), int16_t(p.y - h / 2), false, false);
        }
        prev = p;
    }
}

void EMiniJeuSimonShark::drawPath(const EPoint& from, const EPoint& to) {
    float d = std::hypot(to.x - from.x, to.y - from.y);
    if (d <= 0) return;
    float a = EGeometry::Angle(from.x, from.y, to.x, to.y);
    EPoint half = EGeometry::PolarToVector(d / 2, a);
    float h = _lpPathPicture->getHeight();
    // The picture is centred on the leg's midpoint and cut to the leg's length; a leg longer than
    // the picture shows only its middle stretch.
    float w = std::min(d, _lpPathPicture->getWidth());
    float mx = from.x + half.x, my = from.y + half.y;
    _lpPathPicture->drawRegionBlendedRotated(0, 0, w, h, int16_t(mx - w / 2), int16_t(my - h / 2), a, 1, 0.3f, false,
                                             false, 0, 0);
}

// With a target of 9 the player must repeat an 8-leg route of 9 crossings.
bool EMiniJeuSimonShark::IsResolved() { return _nLength == _nTargetLength; }

void EMiniJeuSimonShark::Resolve() { _nLength = _nTargetLength; }

bool EMiniJeuSimonShark::GameHint(int nLevel) {
    ShowHint(nLevel);
    // Each hint shortens the route by two legs and starts a new one.
    _nTargetLength -= 2;
    Reset();
    return true;
}

/*
 * Drives the ghost from its Draw. Each frame runs the health gauge and picks a new wander point in
 * the quarter whenever the last move has ended. It ends a flight once the centre reaches the new
 * quarter, advances the animation and draws the current frame tilted and flipped for its side. Hit
 * and Kill change health through setGauge, which eases the shown gauge to the new value over one
 * second while the ghost's alpha follows it. After each such change a pause timer runs, and a
 * wounded living ghost then heals 2 through a negative hit. Every random draw goes through
 * _random.
 */
#include "game/minigames/EPoltergeist.h"

#include <algorithm>

#include "engine/core/KEaseCurve.h"
#include "engine/core/KMersenneTwister.h"
#include "engine/render/KGraphic.h"
#include "game/assets/ESmartImage.h"
#include "game/scene/SceneObject.h"

// By default the draws come from the Mersenne Twister.
std::function<float()> EPoltergeist::_random = [] { return KMersenneTwister::nextFloat(); };

EPoltergeist::EPoltergeist(ESmartImage* lpFrames)
    : EMiniJeuPart(lpFrames->getGraphic(), 1, 0, 0, 0, 1, 0, 0), _lpFrames(lpFrames) {
    // The ghost is shot, never carried nor turned.
    _bDraggable = _bRotatable = false;
    // The part's own drawing only runs its counters; the ghost is drawn tilted (see Draw).
    _bHidden = true;
    _lpGauge = std::make_unique<KEasedValue>();
    // The gauge starts as an already completed ease at full health, so the first frame finds no
    // pending hit.
    _lpGauge->start(float(_nMaxHealth), float(_nMaxHealth), 0, 0, K_EASE_LINEAR);
    _lpGauge->move(1);
    _lpRegenTimer = std::make_unique<KEasedValue>();
    // Quarter and previous quarter agree, so no flight starts; finishMove puts the ghost on its
    // first point at once instead of gliding there.
    _nQuarter = _nPrevQuarter = drawBelow(4);
    MoveInQuarter();
    finishMove();
    setSide();
}

EPoltergeist::~EPoltergeist() = default;

int EPoltergeist::drawBelow(int n) {
    if (n <= 0) return 0;  // a ghost as big as its quarter stays at the quarter's corner
    // The modulo keeps the result below n even if the product rounds up to n.
    return int(_random() * float(n)) % n;
}

int EPoltergeist::QuarterOf(float x, float y) {
    // Quarters of the 1024×768 screen are 0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right:
    // (700, 500) gives row 1, column 1, quarter 3.
    int row = int(y / 768 * 2), column = int(x / 1024 * 2);
    return 2 * row + column;
}

void EPoltergeist::finishMove() {
    if (!_bMoving) return;
    StopMove();
    _fX = _fTargetX, _fY = _fTargetY;
}

void EPoltergeist::setSide() {
    _bFlipped = _nQuarter % 2 == 1;
    // The right quarters draw flipped; the upper quarters tilt 80 degrees toward their own side,
    // the lower ones not at all.
    _fTilt = _nQuarter == 0 ? -80.0f : _nQuarter == 1 ? 80.0f : 0.0f;
    _bUpperHalf = _nQuarter < 2;
}

void EPoltergeist::setGauge(int nNewHealth) {
    _nPrevHealth = _nHealth;
    _nHealth = nNewHealth;
    float fShown = _lpGauge->getValue();
    _lpGauge = std::make_unique<KEasedValue>();
    // The new ease starts from the value shown, not the old health, so a hit during a running ease
    // continues without a jump.
    _lpGauge->start(fShown, float(_nHealth), 0, 1000, K_EASE_LINEAR);
    _bHitPending = true;
}

void EPoltergeist::Hit(int nAmount) {
    // A gauge still rising after a heal lies below health, so heals and hits pass then.
    if (_lpGauge->getValue() > float(_nHealth)) return;  // the last hit still shows
    int nOld = _nHealth;
    // Heals are capped at the maximum: health 49 healed by -2 gives 51, kept at 50.
    setGauge(std::min(_nHealth - nAmount, _nMaxHealth));
    if (_nHealth <= 0)
        Kill();
    else if (_nHealth < nOld)
        Flee();
}

void EPoltergeist::Kill() {
    // A kill always takes, even while the gauge still falls from a hit: the skip must end
    // the game, never leave the ghost faded out but alive.
    if (_nHealth > 0) setGauge(_nHealth - 2 * _nMaxHealth);
    if (!_bFading) {
        _lpFade->start(_fAlpha, 0, 0, 500, K_EASE_LINEAR);
        _bFading = true;
    }
}

void EPoltergeist::Flee() {
    finishMove();
    _nPrevQuarter = _nQuarter;
    // Draws again until the quarter differs from the one left.
    do _nQuarter = drawBelow(4);
    while (_nQuarter == _nPrevQuarter);
    _bChangingQuarter = true;
    MoveInQuarter();
}

void EPoltergeist::MoveInQuarter() {
    const float s = _fScale, w = _fWidth, h = _fHeight;
    const int column = _nQuarter % 2, row = _nQuarter / 2;
    // Each range is the quarter's size less twice the scaled size; drawBelow gives 0 when that is
    // not positive.
    const int r1 = drawBelow(int(512 - 2 * s * w)), r2 = drawBelow(int(384 - 2 * s * h));
    // With scale s the ghost's centre lands between s·w and 512 − s·w from the quarter's left
    // edge, and likewise vertically.
    const float x = float(column * 512 + r1) + s * w - w / 2, y = float(row * 384 + r2) + s * h - h / 2;
    MoveTo(x, y, 1000, K_EASE_IN_OUT);
    _bUpperHalf = row == 0;
}

void EPoltergeist::runGauge(double dt) {
    if (!_lpGauge->isCompleted()) {
        _lpGauge->move(dt);
        float fRatio = std::max(0.0f, _lpGauge->getValue() / float(_nMaxHealth));
        _fFullAlpha = _fAlphaBase + _fAlphaRange * fRatio;
        // The alpha follows the gauge only while visible and not fading, so a fade-out is never
        // undone.
        if (_fAlpha > 0 && !_bFading) _fAlpha = _fFullAlpha;
    } else if (_bHitPending) {
        // One pause timer starts after each gauge ease ends.
        _bHitPending = false;
        _lpRegenTimer = std::make_unique<KEasedValue>();
        _lpRegenTimer->start(0, 1, 0, _fRegenDelay, K_EASE_LINEAR);
    } else if (_lpRegenTimer->isCompleted() && _nHealth > 0 && _nHealth < _nMaxHealth) {
        // The heal sets a new gauge and a new pending hit, so heals repeat after each pause until
        // health is full.
        Hit(-2);
    } else {
        _lpRegenTimer->move(dt);
    }
}

void EPoltergeist::Draw() {
    double dt = _fPendingElapsed >= 0 ? _fPendingElapsed : SceneFrameTime();
    runGauge(dt);
    // A new wander point is drawn as soon as the last move ends.
    if (!_bMoving) MoveInQuarter();
    if (_bChangingQuarter) {
        EPoint c(_fX + _fWidth / 2, _fY + _fHeight / 2);
        // The flight ends when the centre enters the new quarter; only then do flip and tilt
        // change.
        if (QuarterOf(c.x, c.y) == _nQuarter) {
            _nPrevQuarter = _nQuarter;
            _bChangingQuarter = false;
            setSide();
        }
    }
    _lpFrames->UpdateSequence(dt);
    if (_lpFrames->getGraphic()) _lpGraphic = _lpFrames->getGraphic();
    // The part is hidden, so its own draw only runs its counters.
    EMiniJeuPart::Draw();
    _lpGraphic->drawRegionBlendedRotatedFloat(0, 0, _lpGraphic->getWidth(), _lpGraphic->getHeight(), _fX, _fY, _fTilt,
                                              1, _fAlpha, _bFlipped, false, 0, 0);
}

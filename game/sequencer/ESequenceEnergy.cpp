/*
 * Launches energy flames from random points of an ellipse toward a target: one at Start, then one
 * more per second from Draw while fewer than _nFlames are out. isFinished defers entirely to
 * EnergyFlamesArrived, so flames still flying keep the step open.
 */
#include "game/sequencer/ESequenceEnergy.h"

#include "engine/core/KEaseCurve.h"
#include "engine/core/KRandom15.h"
#include "game/player/EEnergyFlame.h"
#include "game/sequencer/ESequenceAssets.h"
#include "game/scene/SceneObject.h"

namespace {
constexpr float kFlightTime = 4000;
constexpr double kLaunchInterval = 1000;

// The 15-bit value is scaled by 1/32768 into [center - radius, center + radius): center 100,
// radius 20 and value 16384 give 80 + 16384 * 40 / 32768 = 100.
float draw(float fCenter, float fRadius) {
    const float fLow = fCenter - fRadius, fHigh = fCenter + fRadius;
    return fLow + static_cast<float>(KRandom15::next()) * (fHigh - fLow) / 32768.0f;
}
}  // namespace

ESequenceEnergy::ESequenceEnergy(ESceneDirectorServices* lpSceneDirector, float fCenterX, float fCenterY,
                                 float fRadiusX, float fRadiusY, float fTargetX, float fTargetY)
    : _fCenterX(fCenterX),
      _fCenterY(fCenterY),
      _fRadiusX(fRadiusX),
      _fRadiusY(fRadiusY),
      _fTargetX(fTargetX),
      _fTargetY(fTargetY) {
    _lpSceneDirector = lpSceneDirector;
}

ESequenceEnergy::~ESequenceEnergy() = default;

void ESequenceEnergy::RandomPoint(float& x, float& y) const {
    // (dx/rx)^2 + (dy/ry)^2 > 1 without dividing, so that a flat ellipse takes its points.
    const float rx2 = _fRadiusX * _fRadiusX, ry2 = _fRadiusY * _fRadiusY;
    for (int n = 0; n < kMaxDraws; ++n) {
        x = draw(_fCenterX, _fRadiusX);
        y = draw(_fCenterY, _fRadiusY);
        const float dx = x - _fCenterX, dy = y - _fCenterY;
        // If no draw passes within kMaxDraws, the last drawn point is left in x and y.
        if (dx * dx * ry2 + dy * dy * rx2 <= rx2 * ry2) return;
    }
}

void ESequenceEnergy::Launch() {
    float x = _fCenterX, y = _fCenterY;
    RandomPoint(x, y);
    ESequenceAssets::get().playSound("energy");
    AddEnergyFlame(x, y, _fTargetX, _fTargetY, kFlightTime);
    _nLaunched++;
}

void ESequenceEnergy::Start() {
    _bStarted = true;
    // The timer runs from 0 to 1 over kLaunchInterval ms, and its completion is Draw's cue for the
    // next launch.
    _launchTimer.start(0, 1, 0, kLaunchInterval, K_EASE_LINEAR);
    Launch();
}

void ESequenceEnergy::Draw() {
    _launchTimer.move(SceneFrameTime());
    // A launch needs a full interval and fewer than _nFlames launched; with the default _nFlames
    // of 1, the launch made in Start is the only one.
    if (_launchTimer.isCompleted() && _nLaunched < _nFlames) {
        Launch();
        _launchTimer.start(0, 1, 0, kLaunchInterval, K_EASE_LINEAR);
    }
}

bool ESequenceEnergy::isFinished() { return EnergyFlamesArrived(); }

/*
 * Draws the tutorial box's hint arrow. The constructor reads the picture's size, settles the pulse
 * at scale 1 and the opacity at 0, then centres the arrow on its target. Each Draw advances both
 * eased values by the scene's frame time, restarts a finished pulse toward its other end, and
 * draws the picture rotated and scaled by the pulse.
 */
#include "game/sequencer/ETutoBoxArrow.h"

#include "engine/core/KEaseCurve.h"
#include "engine/render/KGraphic.h"
#include "game/sequencer/ESequencePicture.h"
#include "game/scene/SceneObject.h"

ETutoBoxArrow::ETutoBoxArrow(float x, float y, float fAngle, float fScale, float fPulseDuration)
    : _fAngle(fAngle),
      _fPulseDuration(fPulseDuration),
      _fPulseScale(fScale),
      _lpPicture(std::make_unique<ESequencePicture>("hint_arrow")) {
    if (KGraphic* lpPicture = _lpPicture->get()) {
        _fWidth = lpPicture->getWidth();
        _fHeight = lpPicture->getHeight();
    }
    // A zero-length ease from 1 to 1, moved at once, leaves the pulse completed at 1, so the first
    // Draw starts a swell.
    _pulse.start(1, 1, 0, 0, K_EASE_LINEAR);
    _pulse.move(1);
    SetOpacity(0);
    SetTarget(x, y);
}

ETutoBoxArrow::~ETutoBoxArrow() = default;

void ETutoBoxArrow::SetTarget(float x, float y) {
    _fTargetX = x;
    _fTargetY = y;
    // This is the top-left corner; without a loaded picture the size stays 0 and the corner equals
    // the target.
    _fDrawX = x - _fWidth / 2;
    _fDrawY = y - _fHeight / 2;
}

void ETutoBoxArrow::SetOpacity(float fOpacity) {
    _opacity.start(fOpacity, fOpacity, 0, 0, K_EASE_LINEAR);
    _opacity.move(1);
}

void ETutoBoxArrow::Draw() {
    const double t = SceneFrameTime();
    if (!_opacity.isCompleted()) _opacity.move(t);
    if (!_pulse.isCompleted()) _pulse.move(t);
    // Swells to the pulse scale, then shrinks back to 1, and so on.
    if (_pulse.isCompleted()) {
        const float v = _pulse.getValue();
        // For example, a pulse completed at 1.2 heads back to 1, and one completed at 1 heads to
        // _fPulseScale.
        _pulse.start(v, v > 1.0f ? 1.0f : _fPulseScale, 0, _fPulseDuration, K_EASE_IN);
    }
    KGraphic* lpPicture = _lpPicture->get();
    if (!lpPicture) return;
    lpPicture->drawRegionBlendedRotated(0, 0, _fWidth, _fHeight, static_cast<int16_t>(_fDrawX),
                                        static_cast<int16_t>(_fDrawY), _fAngle, _pulse.getValue(),
                                        _opacity.getValue(), false, false, 0, 0);
}

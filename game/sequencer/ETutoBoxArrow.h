#pragma once
#include <memory>

#include "engine/core/KEasedValue.h"

class ESequencePicture;

// The pulsing hint arrow of a tutorial box: the picture "hint_arrow" turned by its angle,
// centred on its target, swelling between 1 and its pulse scale every pulse duration.
// Owned by its box.
class ETutoBoxArrow {
public:
    ETutoBoxArrow(float x, float y, float fAngle, float fScale, float fPulseDuration);
    ~ETutoBoxArrow();
    ETutoBoxArrow(const ETutoBoxArrow&) = delete;
    ETutoBoxArrow& operator=(const ETutoBoxArrow&) = delete;

    // Moves the target (and the drawing position with it).
    void SetTarget(float x, float y);
    // The opacity, set at once.
    void SetOpacity(float fOpacity);
    // Advances the counters by the frame time, then draws.
    void Draw();

    float _fTargetX = 0, _fTargetY = 0;
    float _fAngle = 0;
    KEasedValue _pulse;
    float _fPulseDuration = 500;
    float _fPulseScale = 1.2f;
    KEasedValue _opacity;
    float _fDrawX = 0, _fDrawY = 0;  // the target less half the picture
    std::unique_ptr<ESequencePicture> _lpPicture;
    float _fWidth = 0, _fHeight = 0;
};

// ESmartImage: the per-frame step and the drawing.
#include <algorithm>
#include <cmath>

#include "engine/core/KPlatform.h"
#include "engine/media/KVideo.h"
#include "engine/render/KGraphic.h"
#include "game/assets/ESceneNumbers.h"
#include "game/assets/ESmartImage.h"
#include "game/assets/EUtil.h"

// Every counter moves by the frame time before any state is looked at, so fades, rotation, moves
// and the frame sequence keep running even on a frame that draws nothing. When a video has no
// frame yet, `_bFrameDue` is raised and the state changes and drawing wait for a later frame. A
// single-frame video is drawn with `getAlpha()` rather than the state alpha. An unrotated, fully
// opaque picture takes the plain blended draw.
void ESmartImage::Draw() {
    const double dt = SceneFrameTime();
    _lpFadeOut->move(dt);
    _lpFadeIn->move(dt);
    if (_bRotating) _lpRotation->move(dt);
    _lpMoveX->move(dt);
    _lpMoveY->move(dt);
    if (_fFrameTime != 0) UpdateSequence(dt);
    if (_lpVideo && !_lpVideo->hasFrame()) {
        _bFrameDue = true;
        return;
    }
    AdvanceFades();
    AdvanceRotation();
    AdvanceMove();

    const float fAlpha = StateAlpha();
    // This is the weight of the next strip frame during a cross-fade: the two weights add to 1, so
    // the current frame at 0.3 leaves 0.7 for the next one.
    const float fSecondAlpha = std::max(0.0f, 1.0f - fAlpha);
    // While a ping-pong rotation runs, the counter's value is mirrored by the sign, which flips on
    // each pass. Otherwise the image rests at the end angle.
    const float fAngle = _bRotating ? _lpRotation->getValue() * static_cast<float>(_nRotationSign) : _fAngle2;
    const float x = getCurrentX(), y = getCurrentY();
    if (!_lpGraphic) return;
    if (_lpScroll) {
        DrawScroll(x, y, fAlpha, dt);
    } else if (_nFrames <= 1) {
        if (_lpVideo) {
            _lpGraphic->drawRegionBlendedRotatedFloat(0, 0, _lpVideo->getWidth(), _lpVideo->getHeight(), x, y, fAngle,
                                                      1, getAlpha(), false, false, 0, 0);
        } else if (fAngle == 0 && fAlpha == 1) {
            _lpGraphic->drawRegionBlendedFloat(0, 0, _lpGraphic->getWidth(), _lpGraphic->getHeight(), x, y, false,
                                               false);
        } else {
            _lpGraphic->drawRegionBlendedRotatedFloat(0, 0, _lpGraphic->getWidth(), _lpGraphic->getHeight(), x, y,
                                                      fAngle, 1, fAlpha, false, false, 0, 0);
        }
    } else {
        DrawStrip(x, y, fAngle, fAlpha, fSecondAlpha);
    }
}

// The transitions only happen when `_bFade` is set and the running fade counter has completed.
// Until then `_fGlitchAlpha` just follows the counter, so a glitch that starts later begins from
// the faded value.
void ESmartImage::AdvanceFades() {
    const bool bCrossFading = _bFrameCrossFade && _nFrames > 1;
    if (_nState == SMARTIMAGE_FADEIN) {
        _fGlitchAlpha = _lpFadeIn->getValue();
        if (!_bFade || !_lpFadeIn->isCompleted()) return;
        // Cross-fading strips never settle: the end of the first fade-in clears `_bFirstFade`,
        // which lets `DrawStrip` start drawing the next frame, and then hands over to an endless
        // chain of fade-outs.
        if (bCrossFading) {
            _bFirstFade = false;
            SetState(SMARTIMAGE_FADEOUT);
        } else {
            _nState = SMARTIMAGE_SHOWN;
            // The glitch flicker in `StateAlpha` starts from full blend.
            _fGlitchAlpha = _fMaxBlend;
        }
    } else if (_nState == SMARTIMAGE_FADEOUT) {
        _fGlitchAlpha = _lpFadeOut->getValue();
        if (!_bFade || !_lpFadeOut->isCompleted()) return;
        if (bCrossFading) {
            // Each completed fade-out moves to the next strip frame, with frames numbered from 1.
            // With 4 frames, frame 4 wraps to 1.
            _nCurrentFrame = _nCurrentFrame >= _nFrames ? 1 : _nCurrentFrame + 1;
            SetState(SMARTIMAGE_FADEOUT);
        } else {
            _nState = SMARTIMAGE_HIDDEN;
            // The glitch value is reset for the next show, and a video stops playing while hidden.
            _fGlitchAlpha = 1;
            if (_lpVideo) _lpVideo->pause();
        }
    }
}

void ESmartImage::AdvanceRotation() {
    if (!_bRotating || !_lpRotation->isCompleted()) return;
    if (!_bRotationLoop) {
        _bRotating = false;
        return;
    }
    _nRotationSign = _nRotationSign == 1 ? -1 : 1;
    // Each pass runs the same `_fAngle1` to `_fAngle2` counter again; only the sign change makes
    // the image swing back.
    _lpRotation->start(_fAngle1, _fAngle2, 0, _fRotationTime, _nRotationCurve);
}

void ESmartImage::AdvanceMove() {
    if (!_bMoving || !_lpMoveX->isCompleted() || !_lpMoveY->isCompleted()) return;
    const float fEndX = _lpMoveX->getValue(), fEndY = _lpMoveY->getValue();
    // The position settles on the counters' end values, so `getCurrentX`/`getCurrentY` stay put
    // once the move stops.
    _fX = fEndX;
    _fY = fEndY;
    if (_bMoveReturn) {
        // Back to where this leg started; the next leg comes here again.
        const float fBackX = _fMoveStartX, fBackY = _fMoveStartY;
        Move(fBackX, fBackY, _fMoveTime, 0, true, K_EASE_OUT);
        _nReturnLeg = 1;
    } else {
        _bMoving = false;
        _bMoveEnded = true;
    }
}

float ESmartImage::StateAlpha() {
    switch (_nState) {
        case SMARTIMAGE_SHOWN:
            // A maximum blend of 0 or below means no limit was set, so the image is drawn opaque.
            if (!_bGlitch) return _fMaxBlend <= 0 ? 1.0f : _fMaxBlend;
            // Glitch flicker: each frame steps the alpha by `_fGlitchStep` toward the target. Once
            // the alpha reaches or passes the target, a new random target in [0.5, `_fMaxBlend`)
            // is picked, so the alpha wanders between those bounds.
            if (_fGlitchAlpha < _fGlitchTarget) {
                _fGlitchAlpha += _fGlitchStep;
                if (_fGlitchAlpha >= _fGlitchTarget) _fGlitchTarget = RandomFloat(0.5f, _fMaxBlend);
            } else {
                _fGlitchAlpha -= _fGlitchStep;
                if (_fGlitchAlpha <= _fGlitchTarget) _fGlitchTarget = RandomFloat(0.5f, _fMaxBlend);
            }
            return _fGlitchAlpha;
        case SMARTIMAGE_FADEIN: return _lpFadeIn->getValue();
        case SMARTIMAGE_FADEOUT: return _lpFadeOut->getValue();
        default: return 0;
    }
}

void ESmartImage::DrawScroll(float x, float y, float fAlpha, double dt) {
    if (_bScrolling) {
        _lpScroll->move(dt);
        // The scroll restarts when its counter has completed, or when the value has gone past the
        // distance. Either way it begins again at 0, giving a seamless loop.
        if (_lpScroll->isCompleted() || std::fabs(_lpScroll->getValue()) > std::fabs(_fScrollDistance))
            _lpScroll->start(0, _fScrollDistance, 0, _fScrollTime, K_EASE_LINEAR);
    }
    const float fLength = std::fabs(_fScrollDistance);
    int j = 0;
    if (fLength > 0) {
        // `j` is the scroll offset wrapped into [0, length). With a distance of -100 and a value
        // of -30, s = 70 gives j = 70. With a distance of 100 and a value of 30, s = 130 and
        // trunc(1.3) = 1 give j = 30.
        const float s = fLength + _lpScroll->getValue();
        j = SceneTruncInt(s - fLength * std::trunc(s / fLength));
    }
    const float fJ = static_cast<float>(j);
    const float fPictureW = _lpGraphic->getWidth(), fPictureH = _lpGraphic->getHeight();
    const float fImageW = static_cast<float>(getWidth()), fImageH = static_cast<float>(getHeight());
    // Even directions wrap vertically: the rows from `j` down are drawn at the top, and rows 0 to
    // `j` fill the last `j` pixels of the image. Odd directions do the same with columns, with
    // columns 0 to `j` drawn at the right edge.
    if (_nScrollDirection % 2 == 0) {
        _lpGraphic->drawRegionBlendedRotatedFloat(0, fJ, fPictureW, fPictureH, x, y, 0, 1, fAlpha, false, false, 0,
                                                  0);
        _lpGraphic->drawRegionBlendedRotatedFloat(0, 0, fPictureW, fJ, x, y + fImageH - fJ, 0, 1, fAlpha, false,
                                                  false, 0, 0);
    } else {
        _lpGraphic->drawRegionBlendedRotatedFloat(0, 0, fJ, fPictureH, x + fImageW - fJ, y, 0, 1, fAlpha, false,
                                                  false, 0, 0);
        _lpGraphic->drawRegionBlendedRotatedFloat(fJ, 0, fPictureW, fPictureH, x, y, 0, 1, fAlpha, false, false, 0,
                                                  0);
    }
}

void ESmartImage::DrawStrip(float x, float y, float fAngle, float fAlpha, float fSecondAlpha) {
    // Boost multiplies the alpha by ten, capped at 1, so a fade at 0.05 shows at 0.5.
    if (_bBoost) fAlpha = std::min(1.0f, fAlpha * 10);
    if (fAlpha == 0) return;
    // Frames sit side by side with an integer width. A 400-pixel sheet with 4 frames gives 100,
    // and frame 3 covers 200 to 300.
    const int nFrameWidth = SceneTruncInt(_lpGraphic->getWidth()) / _nFrames;
    const float fHeight = _lpGraphic->getHeight();
    const float fLeft = static_cast<float>((_nCurrentFrame - 1) * nFrameWidth);
    _lpGraphic->drawRegionBlendedRotatedFloat(fLeft, 0, fLeft + static_cast<float>(nFrameWidth), fHeight, x, y,
                                              fAngle, 1, fAlpha, false, false, 0, 0);
    if (!_bFrameCrossFade || _bFirstFade) return;
    // The next frame, wrapping after the last, is drawn over the current one with the
    // complementary weight.
    const int nNext = _nCurrentFrame >= _nFrames ? 1 : _nCurrentFrame + 1;
    const float fNextLeft = static_cast<float>((nNext - 1) * nFrameWidth);
    _lpGraphic->drawRegionBlendedRotated(fNextLeft, 0, fNextLeft + static_cast<float>(nFrameWidth), fHeight,
                                         SceneTruncShort(x), SceneTruncShort(y), fAngle, 1, fSecondAlpha, false, false, 0,
                                         0);
}

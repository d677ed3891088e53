#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/KEasedValue.h"

class EImageBank;
class KGraphic;
class KVideo;

// Visibility states of a smart image.
enum ESmartImageState : int32_t {
    SMARTIMAGE_SHOWN = 0,
    SMARTIMAGE_HIDDEN = 1,
    SMARTIMAGE_FADEIN = 2,
    SMARTIMAGE_FADEOUT = 3,
};

// What the game puts on screen for scene pictures, HUD pictures and many puzzle parts: a
// picture (or a horizontal strip of equal frames), a numbered picture sequence played at a
// frame rate, or a video, with timed fades, a random flicker ("glitch"), a rotation between
// two angles, a straight move with an optional way back, a cross-fade between the frames of
// a strip and a continuous scroll. Every counter moves by the window's frame time when the
// image is drawn, so an image that is not drawn stands still. The pictures and videos belong
// to the picture bank. Main thread only.
//
// Owners set the glitch settings, the maximum blend, the rotation settings and the cross-fade
// flag through the setters below.
class ESmartImage {
public:
    // A picture, or a strip of nFrames frames side by side.
    ESmartImage(KGraphic* lpPicture, float x, float y, int nFrames, bool bVisible, bool bFade, int nFadeMs);
    // A video (its picture is the video's texture).
    ESmartImage(KVideo* lpVideo, float x, float y, bool bVisible, bool bFade, int nFadeMs);
    // The numbered sequence "pictures/<name>/<name>0001.png", 0002 ... at nFps frames a
    // second. A sequence without its first frame is told as a missing picture (the resource
    // box, once for the name) and has no frames: it draws nothing.
    ESmartImage(const char* szName, float x, float y, bool bVisible, bool bFade, int nFadeMs, bool bLoop, int nFps);
    ~ESmartImage();
    ESmartImage(const ESmartImage&) = delete;
    ESmartImage& operator=(const ESmartImage&) = delete;

    void Draw();
    void SetVisible(bool bVisible, bool bFade);
    void ForceVisible(bool bVisible);
    void SetState(int nState);
    void Rotate(bool bStart, int nSign);
    void Move(float x, float y, float fDuration, float fDelay, bool bReturn, int nCurve);
    void Play();
    void Stop();
    bool isEnded();
    bool isAnimationFinished();
    void UpdateSequence(double fElapsed);
    void StartScroll(int nDirection, double fDuration);
    void RestartScroll();
    void StopScroll();
    int getWidth();
    int getHeight();
    float getAlpha() const;

    // The position drawn now: the move's while it moves, else (x, y).
    float getCurrentX() const { return _bMoving ? _lpMoveX->getValue() : _fX; }
    float getCurrentY() const { return _bMoving ? _lpMoveY->getValue() : _fY; }
    bool isMoving() const { return _bMoving; }
    bool hasScroll() const { return _lpScroll != nullptr; }
    float getScrollValue() const { return _lpScroll ? _lpScroll->getValue() : 0.0f; }
    int getFrameCount() const { return static_cast<int>(_lstFrames.size()); }

    // The picture drawn now (a video's texture once its first frame is shown), and the video.
    KGraphic* getGraphic() const { return _lpGraphic; }
    void setGraphic(KGraphic* lpGraphic) { _lpGraphic = lpGraphic; }
    KVideo* getVideo() const { return _lpVideo; }

    // The visibility state (SMARTIMAGE_...) and the flag asked for by SetVisible. setStateOnly
    // changes the state alone, without starting the fade counter SetState starts.
    int getState() const { return _nState; }
    void setStateOnly(int nState) { _nState = nState; }
    bool isVisible() const { return _bVisible; }
    void setFade(bool bFade) { _bFade = bFade; }
    void setBoost(bool bBoost) { _bBoost = bBoost; }

    // The position (top-left corner) without a move under way.
    float getX() const { return _fX; }
    float getY() const { return _fY; }
    void setX(float x) { _fX = x; }
    void setY(float y) { _fY = y; }

    float getMaxBlend() const { return _fMaxBlend; }
    void setMaxBlend(float fMaxBlend) { _fMaxBlend = fMaxBlend; }
    // The fade counters, set going by SetState.
    KEasedValue* getFadeIn() const { return _lpFadeIn.get(); }
    KEasedValue* getFadeOut() const { return _lpFadeOut.get(); }

    // The flicker: on or off, its step a frame and the alpha it heads for, and the alpha now.
    bool isGlitching() const { return _bGlitch; }
    void setGlitch(bool bGlitch) { _bGlitch = bGlitch; }
    float getGlitchStep() const { return _fGlitchStep; }
    void setGlitchStep(float fStep) { _fGlitchStep = fStep; }
    float getGlitchTarget() const { return _fGlitchTarget; }
    void setGlitchTarget(float fTarget) { _fGlitchTarget = fTarget; }
    float getGlitchAlpha() const { return _fGlitchAlpha; }

    // The rotation Rotate starts: from angle 1 to angle 2 in the rotation time, on a curve,
    // once or to and fro.
    bool isRotating() const { return _bRotating; }
    void setAngle1(float fAngle) { _fAngle1 = fAngle; }
    float getAngle2() const { return _fAngle2; }
    void setAngle2(float fAngle) { _fAngle2 = fAngle; }
    float getRotationTime() const { return _fRotationTime; }
    void setRotationTime(float fTime) { _fRotationTime = fTime; }
    bool isRotationLoop() const { return _bRotationLoop; }
    void setRotationLoop(bool bLoop) { _bRotationLoop = bLoop; }
    int getRotationSign() const { return _nRotationSign; }
    void setRotationCurve(int nCurve) { _nRotationCurve = nCurve; }

    // A strip's frame count and its cross-fade from frame to frame.
    int getStripFrames() const { return _nFrames; }
    bool isFrameCrossFade() const { return _bFrameCrossFade; }
    void setFrameCrossFade(bool bCrossFade) { _bFrameCrossFade = bCrossFade; }

    // A sequence's or a video's ms per frame, whether a sequence plays, and whether a video's
    // next frame should be presented (the owner presents it and clears the flag).
    double getFrameTime() const { return _fFrameTime; }
    bool isPlaying() const { return _bPlaying; }
    bool isFrameDue() const { return _bFrameDue; }
    void setFrameDue(bool bDue) { _bFrameDue = bDue; }

private:
    KGraphic* _lpGraphic = nullptr;
    KVideo* _lpVideo = nullptr;
    int _nState = SMARTIMAGE_HIDDEN;
    bool _bVisible = false, _bFade = false, _bBoost = false;
    int _nFadeTime = 0;
    float _fX = 0, _fY = 0;
    float _fGlitchAlpha = 0;
    float _fMaxBlend = 1;
    std::unique_ptr<KEasedValue> _lpFadeIn, _lpFadeOut;
    bool _bGlitch = false;
    float _fGlitchStep = 0, _fGlitchTarget = 0;
    std::unique_ptr<KEasedValue> _lpRotation;
    bool _bRotating = false;
    float _fAngle1 = 0, _fAngle2 = 0;
    float _fRotationTime = 0;
    bool _bRotationLoop = false;
    int _nRotationSign = 1;
    int _nRotationCurve = 0;
    bool _bFrameCrossFade = false;
    int _nFrames = 1;
    int _nCurrentFrame = 1;
    bool _bFirstFade = true;
    bool _bMoving = false, _bMoveEnded = false, _bMoveReturn = false;
    int16_t _nReturnLeg = 0;
    float _fMoveStartX = 0, _fMoveStartY = 0, _fMoveTargetX = 0, _fMoveTargetY = 0;
    float _fMoveTime = 0;
    std::unique_ptr<KEasedValue> _lpMoveX, _lpMoveY;
    std::unique_ptr<KEasedValue> _lpScroll;  // none until a scroll is started
    bool _bScrolling = false;
    double _fScrollTime = 0;
    float _fScrollDistance = 0;
    int _nScrollDirection = -1;
    std::vector<EImageBank*> _lstFrames;  // the frames of a sequence, in order
    std::vector<KGraphic*> _lstKeptPictures;  // their pictures, kept in the bank while listed here
    size_t _nFramePos = 0;                // index of the next frame to show
    EImageBank* _lpNextEntry = nullptr;   // the frame to upload before it is shown
    double _fFrameTime = 0;               // ms per frame of a sequence or a video
    double _fFrameClock = 0;
    bool _bPlaying = false, _bLoop = false;
    std::string _szSequenceFormat;
    bool _bFrameDue = false;  // a video's next frame should be presented (owner clears it)

    void SetupVisibility(bool bVisible, bool bFade, int nFadeMs);
    void AdvanceFades();
    void AdvanceRotation();
    void AdvanceMove();
    float StateAlpha();
    void DrawScroll(float x, float y, float fAlpha, double dt);
    void DrawStrip(float x, float y, float fAngle, float fAlpha, float fSecondAlpha);
    void ShowFrame(size_t nIndex);
};

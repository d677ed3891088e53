/*
 * Builds smart images of three kinds (a picture or strip, a picture sequence, a video) and runs
 * their visibility states, moves, rotations, sequence clock and scroll. Every constructor ends in
 * SetupVisibility, which makes the eased counters that SetState, Move, Rotate and the getters
 * dereference. A sequence holds its bank entries in _lstFrames and keeps their pictures in the
 * bank's cache until the destructor releases them. Frames are uploaded one update before they are
 * shown, through _lpNextEntry.
 */
#include "game/assets/ESmartImage.h"

#include <cmath>
#include <cstdio>
#include <set>
#include <string>

#include "engine/core/KPlatform.h"
#include "engine/media/KVideo.h"
#include "engine/render/KGraphic.h"
#include "game/assets/EImageBank.h"
#include "game/assets/EResourceError.h"
#include "game/assets/ESceneNumbers.h"
#include "game/assets/ThreadLoaderGlobals.h"

namespace {

// Milliseconds between video frames: a video's frame time, and the clock UpdateSequence checks for
// a due frame.
constexpr double kVideoFrameMs = 41;
// The frame names of a sequence have four digits.
constexpr int kMaxSequenceFrames = 9999;

// The bank entry of "pictures/" + relative, or null.
EImageBank* findFrame(const std::string& relative) {
    // A linear scan of the whole bank list under its lock, comparing full paths; the sequence
    // constructor calls it once per frame.
    std::string path;
    EImageBank::MakePath("pictures/", relative.c_str(), "", path);
    KScopedLock lock(g_ImageBankLock);
    EImageBank* lpEntry = nullptr;
    for (bool bMore = g_ImageBankList.getFirst(lpEntry); bMore; bMore = g_ImageBankList.getNext(lpEntry))
        if (lpEntry->_szPath == path) return lpEntry;
    return nullptr;
}

// A sequence whose first frame the data lacks (a scene file with a damaged name, a frame left
// out of the data) is told as a missing picture, once for each name (main thread).
void tellMissingSequence(const std::string& name) {
    static std::set<std::string> s_told;
    KPlatform::writeLog("ESmartImage -- picture sequence %s has no first frame, ERROR", name.c_str());
    // The log line is written on every call; the box appears only on the first call for a name.
    if (!s_told.insert(name).second) return;
    std::string path;
    EImageBank::MakePath("pictures/", (name + "/" + name + "0001.png").c_str(), "", path);
    ShowResourceErrorBox(path.c_str());
}

}  // namespace

// ---------------------------------------------------------------- construction

ESmartImage::ESmartImage(KGraphic* lpPicture, float x, float y, int nFrames, bool bVisible, bool bFade,
                         int nFadeMs)
    : _lpGraphic(lpPicture), _fX(x), _fY(y) {
    // A strip of no frames (a damaged scene file) is drawn as one picture.
    _nFrames = nFrames >= 1 ? nFrames : 1;
    SetupVisibility(bVisible, bFade, nFadeMs);
}

ESmartImage::ESmartImage(KVideo* lpVideo, float x, float y, bool bVisible, bool bFade, int nFadeMs)
    : _lpVideo(lpVideo), _fX(x), _fY(y) {
    // A null video leaves the image with no picture.
    _lpGraphic = lpVideo ? lpVideo->getGraphic() : nullptr;
    _fFrameTime = kVideoFrameMs;
    SetupVisibility(bVisible, bFade, nFadeMs);
}

ESmartImage::ESmartImage(const char* szName, float x, float y, bool bVisible, bool bFade, int nFadeMs, bool bLoop,
                         int nFps)
    : _fX(x), _fY(y) {
    const std::string name = szName ? szName : "";
    // Without its first frame the image has no frames and draws nothing.
    if (!EImageBank::PreloadSequence(name.c_str(), false)) tellMissingSequence(name);
    _szSequenceFormat = name + "/" + name + "%04d.png";
    // Frames are looked up from 0001 on and the first gap ends the sequence: with 0001 to 0003 and
    // 0005 present, three frames are kept.
    for (int n = 1; n <= kMaxSequenceFrames; ++n) {
        char szFrame[32];
        snprintf(szFrame, sizeof szFrame, "%04d.png", n);
        EImageBank* lpEntry = findFrame(name + "/" + name + szFrame);
        if (!lpEntry) break;
        _lstFrames.push_back(lpEntry);
        // The image holds the entry itself, not only its picture: the bank must not drop it
        // (not even a queued frame of a scene fading out) while the image lives.
        EImageBank::KeepInCache(lpEntry->_lpPicture);
        _lstKeptPictures.push_back(lpEntry->_lpPicture);
        // Only the first two frames are uploaded now; UpdateSequence uploads each later one a step
        // before it is shown.
        if (n <= 2) EImageBank::UploadImg(lpEntry, true);
    }
    if (!_lstFrames.empty()) _lpGraphic = _lstFrames[0]->_lpPicture;
    // Frame 0 is already the picture, so the next one to show is 1.
    _nFramePos = 1;
    _bLoop = bLoop;
    // Frames a second below 1 would divide by zero; such a sequence shows one frame a second.
    _fFrameTime = static_cast<double>(1000 / (nFps >= 1 ? nFps : 1));
    SetupVisibility(bVisible, bFade, nFadeMs);
}

ESmartImage::~ESmartImage() {
    // Each frame's picture was kept once and is released once.
    for (KGraphic* lpPicture : _lstKeptPictures) EImageBank::NotKeepInCache(lpPicture);
}

void ESmartImage::SetupVisibility(bool bVisible, bool bFade, int nFadeMs) {
    _lpFadeIn = std::make_unique<KEasedValue>();
    _lpFadeOut = std::make_unique<KEasedValue>();
    _lpRotation = std::make_unique<KEasedValue>();
    _lpMoveX = std::make_unique<KEasedValue>();
    _lpMoveY = std::make_unique<KEasedValue>();
    _bVisible = bVisible;
    _bFade = bFade;
    _nFadeTime = nFadeMs;
    const bool bShown = bVisible && !bFade;
    // The flicker alpha starts at 1 only for an image shown straight away.
    _fGlitchAlpha = bShown ? 1.0f : 0.0f;
    _nState = bShown ? SMARTIMAGE_SHOWN : SMARTIMAGE_HIDDEN;
    // A visible image with a fade starts hidden and then fades in from 0 to the maximum blend.
    if (bFade && bVisible) SetState(SMARTIMAGE_FADEIN);
}

// ---------------------------------------------------------------- visibility

void ESmartImage::SetVisible(bool bVisible, bool bFade) {
    _bVisible = bVisible;
    _bFade = bFade;
    // Without a fade only the flags change here; the state is left as it is.
    if (!bFade) return;
    if (bVisible) {
        // An image already shown or fading in is not restarted, so repeated calls do not reset its
        // fade.
        if (_nState != SMARTIMAGE_SHOWN && _nState != SMARTIMAGE_FADEIN) SetState(SMARTIMAGE_FADEIN);
    } else if (_nState != SMARTIMAGE_HIDDEN && _nState != SMARTIMAGE_FADEOUT) {
        SetState(SMARTIMAGE_FADEOUT);
    }
}

void ESmartImage::ForceVisible(bool bVisible) {
    _nState = bVisible ? SMARTIMAGE_SHOWN : SMARTIMAGE_HIDDEN;
    _fGlitchAlpha = bVisible ? 1.0f : 0.0f;
    _bVisible = bVisible;
}

void ESmartImage::SetState(int nState) {
    switch (nState) {
        case SMARTIMAGE_SHOWN:
        case SMARTIMAGE_HIDDEN: _nState = nState; break;
        case SMARTIMAGE_FADEIN:
            _lpFadeIn->start(0, _fMaxBlend, 0, _nFadeTime, K_EASE_LINEAR);
            // A video resumes when it fades in; fading out does not pause it.
            if (_lpVideo) _lpVideo->resume();
            _nState = nState;
            break;
        case SMARTIMAGE_FADEOUT:
            _lpFadeOut->start(_fMaxBlend, 0, 0, _nFadeTime, K_EASE_LINEAR);
            _nState = nState;
            break;
        // Other values leave the state unchanged.
        default: break;
    }
}

float ESmartImage::getAlpha() const {
    switch (_nState) {
        case SMARTIMAGE_SHOWN: return _fMaxBlend;
        case SMARTIMAGE_FADEIN: return _lpFadeIn->getValue();
        case SMARTIMAGE_FADEOUT: return _lpFadeOut->getValue();
        default: return 0;
    }
}

// ---------------------------------------------------------------- motion

void ESmartImage::Rotate(bool bStart, int nSign) {
    _bRotating = bStart;
    _nRotationSign = nSign;
    // Stopping leaves the rotation counter where it was; the angles, time and curve come from the
    // setters called beforehand.
    if (bStart) _lpRotation->start(_fAngle1, _fAngle2, 0, _fRotationTime, _nRotationCurve);
}

void ESmartImage::Move(float x, float y, float fDuration, float fDelay, bool bReturn, int nCurve) {
    // The move starts from the position drawn now, so a new move begun mid-move goes on from the
    // current point.
    _fMoveStartX = getCurrentX();
    _fMoveStartY = getCurrentY();
    _fMoveTargetX = x;
    _fMoveTargetY = y;
    _fMoveTime = fDuration;
    _lpMoveX->start(_fMoveStartX, x, fDelay, fDuration, nCurve);
    _lpMoveY->start(_fMoveStartY, y, fDelay, fDuration, nCurve);
    _bMoving = true;
    _bMoveEnded = false;
    _bMoveReturn = bReturn;
    _nReturnLeg = 0;
}

bool ESmartImage::isAnimationFinished() {
    // A move takes precedence over a rotation; a moving video is finished only once the video has
    // finished too.
    if (_bMoving) return _lpMoveX->isCompleted() && (!_lpVideo || _lpVideo->isFinished());
    if (_bRotating) return _lpRotation->isCompleted();
    return true;
}

// ---------------------------------------------------------------- sequences and videos

void ESmartImage::ShowFrame(size_t nIndex) {
    _lpGraphic = _lstFrames[nIndex]->_lpPicture;
    _nFramePos = nIndex + 1;
    _lpNextEntry = _nFramePos < _lstFrames.size() ? _lstFrames[_nFramePos] : nullptr;
}

void ESmartImage::Play() {
    if (_lpVideo) {
        _lpVideo->resume();
        EImageBank::SetVideoPlaying(_lpVideo, true);
        // A video that has a frame is rewound and its first frame presented at once.
        if (_lpVideo->hasFrame()) {
            _lpVideo->rewind();
            _lpVideo->presentFrame();
        }
    } else if (!_lstFrames.empty()) {
        _bPlaying = true;
        _fFrameClock = 0;
        ShowFrame(0);
    }
}

void ESmartImage::Stop() {
    if (_lpVideo) {
        _lpVideo->pause();
        EImageBank::SetVideoPlaying(_lpVideo, false);
    } else {
        _bPlaying = false;
    }
}

bool ESmartImage::isEnded() {
    if (_lpVideo) return _lpVideo->isFinished();
    // A looping sequence never ends, and an image with neither frames nor video never does either.
    if (!_lstFrames.empty()) return !_bLoop && _nFramePos >= _lstFrames.size();
    return false;
}

void ESmartImage::UpdateSequence(double fElapsed) {
    // A one-frame sequence never advances.
    if (_lstFrames.size() >= 2 && _bPlaying) {
        if (_lpNextEntry) {
            // The frame queued on the last update is uploaded now, before it can become due.
            EImageBank::UploadImg(_lpNextEntry, true);
            _lpNextEntry = nullptr;
        }
        _fFrameClock += fElapsed;
        // The test is strict: with a 33 ms frame time, a clock of exactly 33 does not advance.
        if (!(_fFrameClock > _fFrameTime)) return;
        // After the last frame the next due tick either wraps, so frame 0 shows on the tick after,
        // or stops the sequence.
        if (_nFramePos >= _lstFrames.size()) {
            if (_bLoop)
                _nFramePos = 0;
            else
                Stop();
        } else {
            _lpGraphic = _lstFrames[_nFramePos]->_lpPicture;
            ++_nFramePos;
        }
        // The remainder is kept but extra whole frames are dropped: a 100 ms step at 33 ms shows
        // one frame and keeps 1 ms.
        _fFrameClock = _fFrameTime > 0 ? std::fmod(_fFrameClock, _fFrameTime) : 0;
        _lpNextEntry = _nFramePos < _lstFrames.size() ? _lstFrames[_nFramePos] : nullptr;
    } else if (_lpVideo) {
        _fFrameClock += fElapsed;
        if (_fFrameClock > kVideoFrameMs) {
            _bFrameDue = true;
            _fFrameClock = std::fmod(_fFrameClock, kVideoFrameMs);
        }
    }
}

// ---------------------------------------------------------------- scrolling

void ESmartImage::StartScroll(int nDirection, double fDuration) {
    K_ASSERT(_lpVideo == nullptr);
    const int nOldDirection = _nScrollDirection;
    _fScrollTime = fDuration;
    // Direction 0 is read as -1; an odd direction scrolls by the width, an even one by the height,
    // and its sign gives the sign: -2 scrolls by minus the height.
    _nScrollDirection = nDirection == 0 ? -1 : nDirection;
    int nLength = _nScrollDirection % 2 != 0 ? getWidth() : getHeight();
    _fScrollDistance = static_cast<float>(_nScrollDirection < 0 ? -nLength : nLength);
    float fValue = 0;
    if (_lpScroll) {
        fValue = _lpScroll->getValue();
        const float fLength = std::fabs(_fScrollDistance);
        // Raised by whole lengths until above 0, computed at once rather than looped.
        if (_fScrollDistance < 0 && fValue <= 0 && fLength > 0)
            fValue += (std::floor(-fValue / fLength) + 1) * fLength;
        // A restarted scroll must stay on the same axis.
        K_ASSERT(std::abs(_nScrollDirection) == std::abs(nOldDirection));
    } else {
        _lpScroll = std::make_unique<KEasedValue>();
    }
    // A zero-length run at fValue, so that RestartScroll's getValue starts the scroll from there.
    _lpScroll->start(fValue, fValue, 0, 0, K_EASE_LINEAR);
    _lpScroll->move(0);
    RestartScroll();
}

void ESmartImage::RestartScroll() {
    if (!_lpScroll) return;
    const float fValue = _lpScroll->getValue();
    // Each run covers one full length onward from the current value.
    _lpScroll->start(fValue, fValue + _fScrollDistance, 0, _fScrollTime, K_EASE_LINEAR);
    _bScrolling = true;
}

void ESmartImage::StopScroll() { _bScrolling = false; }

// ---------------------------------------------------------------- size

int ESmartImage::getWidth() {
    if (_lpVideo) return SceneTruncInt(_lpVideo->getWidth());
    // A strip's width is one frame: a 300-pixel picture of 3 frames gives 100.
    if (_lpGraphic) return SceneTruncInt(_lpGraphic->getWidth() / static_cast<float>(_nFrames >= 1 ? _nFrames : 1));
    return 0;
}

int ESmartImage::getHeight() {
    if (_lpVideo) return SceneTruncInt(_lpVideo->getHeight());
    if (_lpGraphic) return SceneTruncInt(_lpGraphic->getHeight());
    return 0;
}

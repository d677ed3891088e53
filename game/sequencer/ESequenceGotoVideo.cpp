/*
 * Plays a full-screen video through ESequenceAssets with optional streamed music, using two eased
 * counters for its opacity. Start creates a 2 s fade-in; Opacity swaps it for a 0.5 s fade-out
 * near the end, and Check does so on a click. Draw advances whichever counter exists, presents the
 * frame and stretches it to 1024x768. isFinished waits for the fade-out, and the destructor stops
 * the video.
 */
#include "game/sequencer/ESequenceGotoVideo.h"

#include <cstring>

#include "engine/core/KEaseCurve.h"
#include "engine/render/KGraphic.h"
#include "game/assets/EPointer.h"
#include "game/sequencer/ESequenceAssets.h"
#include "game/scene/SceneObject.h"

namespace {
constexpr char kVideoFolder[] = "videos/";

std::unique_ptr<KEasedValue> counter(float fFrom, float fTo, double fDuration, int nCurve) {
    auto lpCounter = std::make_unique<KEasedValue>();
    lpCounter->start(fFrom, fTo, 0, fDuration, nCurve);
    return lpCounter;
}
}  // namespace

KVideo* ESequenceGotoVideo::LoadVideo(const char* szVideo, bool bPreload) {
    const char* szName = szVideo ? szVideo : "";
    // sizeof kVideoFolder - 1 is 7, the prefix without its terminator, so "videos/intro" is looked
    // up as "intro"; a null name is looked up as empty.
    if (strncmp(szName, kVideoFolder, sizeof kVideoFolder - 1) == 0) szName += sizeof kVideoFolder - 1;
    return ESequenceAssets::get().getVideo(szName, bPreload);
}

ESequenceGotoVideo::ESequenceGotoVideo(ESceneDirectorServices* lpSceneDirector, const char* szVideo,
                                       const char* szMusic) {
    _lpSceneDirector = lpSceneDirector;
    _lpVideo = LoadVideo(szVideo, false);
    CopySceneText(_szMusic, szMusic);
}

// The music is not stopped here: it ends with the fade-out, or plays on.
ESequenceGotoVideo::~ESequenceGotoVideo() { ESequenceAssets::get().stopVideo(_lpVideo); }

void ESequenceGotoVideo::Start() {
    _bStarted = true;
    if (!_lpVideo) return;
    _lpFadeIn = counter(0, 1, 2000, K_EASE_LINEAR);
    ESequenceAssets& assets = ESequenceAssets::get();
    KSound* lpMusic = _szMusic[0] ? assets.getMusic(_szMusic) : nullptr;  // a silent video names none
    assets.playVideo(_lpVideo);
    assets.playStream(lpMusic, false);
}

// The swap to the fade-out waits for the fade-in to complete, so a video shorter than 2.5 s still
// fades fully in first. Once the fade-out completes, named music still playing is stopped.
float ESequenceGotoVideo::Opacity() {
    ESequenceAssets& assets = ESequenceAssets::get();
    if (_lpFadeIn) {
        const float a = _lpFadeIn->getValue();
        // The last half second fades out.
        if (_lpFadeIn->isCompleted() && assets.getRemainingTime(_lpVideo) <= 0.5) {
            _lpFadeIn.reset();
            _lpFadeOut = counter(1, 0, 500, K_EASE_LINEAR);
        }
        return a;
    }
    if (_lpFadeOut) {
        if (_lpFadeOut->isCompleted() && _szMusic[0]) {
            KSound* lpMusic = assets.getMusic(_szMusic);
            if (assets.isPlaying(lpMusic)) assets.stopStream(lpMusic);
        }
        return _lpFadeOut->getValue();
    }
    return 0;
}

void ESequenceGotoVideo::Draw() {
    if (!_lpVideo) return;
    const double t = SceneFrameTime();
    if (_lpFadeIn) _lpFadeIn->move(t);
    if (_lpFadeOut) _lpFadeOut->move(t);
    const float a = Opacity();
    ESequenceAssets& assets = ESequenceAssets::get();
    assets.presentFrame(_lpVideo);
    // Once the video ends or before its first frame, nothing is drawn, though the counters still
    // advance.
    if (assets.isVideoFinished(_lpVideo) || !assets.hasFrame(_lpVideo)) return;
    if (KGraphic* lpPicture = assets.getVideoPicture(_lpVideo))
        lpPicture->drawRegionStretched(0, 0, lpPicture->getWidth(), lpPicture->getHeight(), 0, 0, 1024, 768, a, 0,
                                       false, false, 0, 0);
}

void ESequenceGotoVideo::Check() {
    if (!_lpVideo || _lpFadeOut || !EPointer::isLeftClicked()) return;
    const float v = _lpFadeIn ? _lpFadeIn->getValue() : 1.0f;
    // The fade-out starts from the current opacity and lasts in proportion: a click at opacity 0.4
    // fades from 0.4 to 0 over 200 ms.
    _lpFadeOut = counter(v, 0, 500.0 * v, K_EASE_IN);
    _lpFadeIn.reset();
    // The press is not consumed.
}

bool ESequenceGotoVideo::isFinished() { return !_lpVideo || (_lpFadeOut && _lpFadeOut->isCompleted()); }

/*
 * Shows an off-screen voice line in a band at the top of the screen. It uses a fade-in counter and
 * then a hold counter, whose start delay is the reading time and whose run is the fade-out. Check
 * moves both counters and handles a press by stopping the voice and consuming the click. Draw
 * takes its opacity from whichever counter applies and slides the band with it. isFinished also
 * waits for the voice sample to stop.
 */
#include "game/sequencer/ESequenceVoiceOver.h"

#include <cstring>

#include "engine/core/KEaseCurve.h"
#include "engine/core/KPlatform.h"
#include "engine/render/KGraphic.h"
#include "engine/render/KTextFace.h"
#include "engine/render/KWindow.h"
#include "game/assets/EPointer.h"
#include "game/sequencer/ESequenceAssets.h"
#include "game/scene/ESceneDirectorServices.h"
#include "game/sequencer/ESequencePicture.h"
#include "game/scene/SceneObject.h"

namespace {
// The band is 110 px high, and the view is offset by the same amount when the band is hidden.
constexpr int kBandHeight = 110;
constexpr float kVoiceLineHeight = 23;
constexpr float kVoiceLetterSpacing = -1;
}  // namespace

ESequenceVoiceOver::ESequenceVoiceOver(ESceneDirectorServices* lpSceneDirector, const char* szText, const char* szVoice,
                                       int nStyle)
    : _nStyle(nStyle) {
    _lpSceneDirector = lpSceneDirector;
    ESequenceAssets& assets = ESequenceAssets::get();
    _lpFont.reset(assets.getFont("jancient22", -1));
    _lpRect.reset(assets.makePicture());
    // Only style 1 makes the red band picture, and Draw reads it only under that style.
    if (_nStyle == 1) _lpRedBand = std::make_unique<ESequencePicture>("voiceover_red");
    CopySceneText(_szText, szText);
    CopySceneText(_szVoice, szVoice);
}

// The voice plays on: a press or its end stops it. Only the reference goes.
ESequenceVoiceOver::~ESequenceVoiceOver() { _lpVoice = nullptr; }

void ESequenceVoiceOver::Start() {
    _bStarted = true;
    _lpFadeIn = std::make_unique<KEasedValue>();
    _lpFadeIn->start(0, 1, 0, 500, K_EASE_OUT);
    ESequenceAssets& assets = ESequenceAssets::get();
    if (_szVoice[0]) {
        _lpVoice = assets.getSound(_szVoice, false, false);
        assets.playSample(_lpVoice);
    } else {
        // A line with no voice plays the dialog sound instead.
        assets.playSound("talkdialog");
    }
}

void ESequenceVoiceOver::Check() {
    const double t = SceneFrameTime();
    if (!_lpFadeIn) return;
    // The text stays fully visible for 100 ms a byte, then fades out over a second.
    if (_lpFadeIn->isCompleted() && !_lpHold) {
        _lpHold = std::make_unique<KEasedValue>();
        _lpHold->start(1, 0, 100.0 * static_cast<double>(strlen(_szText)), 1000, K_EASE_IN);
    } else {
        _lpFadeIn->move(t);
    }
    if (_lpHold) _lpHold->move(t);
    // The click is consumed, so a press here never reaches the scene.
    if (!EPointer::isLeftClicked()) return;
    ESequenceAssets::get().stopSample(_lpVoice);
    EPointer::ConsumeLeftClick();
    // A press during the fade-in ends it and replaces the hold with a 500 ms fade-out with no
    // delay.
    if (!_lpHold) {
        _lpFadeIn->move(99999);
        _lpHold = std::make_unique<KEasedValue>();
        _lpHold->start(1, 0, 0, 500, K_EASE_IN);
    } else {
        // A delay longer than that is only shortened.
        _lpHold->move(9999);
    }
}

bool ESequenceVoiceOver::isFinished() {
    if (!_lpFadeIn || !_lpHold) return false;
    // The line does not end while its voice still plays, even after both counters have completed.
    if (_szVoice[0] && ESequenceAssets::get().isPlaying(_lpVoice)) return false;
    return _lpFadeIn->isCompleted() && _lpHold->isCompleted();
}

void ESequenceVoiceOver::Draw() {
    float a = 1;
    if (_lpFadeIn && !_lpFadeIn->isCompleted())
        a = _lpFadeIn->getValue();
    else if (_lpHold)
        a = _lpHold->getValue();
    KWindow* lpWindow = KPlatform::getCurrentWindow();
    if (_lpFont) {
        _lpFont->setColor(1, 1, 1, 1);
        _lpFont->setOpacity(a);
    }
    // The view shifts by 110*(1-a): 110 px when transparent, 55 at half opacity and none when
    // opaque.
    if (lpWindow) lpWindow->setViewTransform(0, kBandHeight * (1 - a), 0, 1, false);
    // In cut-scene mode only the text is drawn, with no band.
    if (!(_lpSceneDirector && _lpSceneDirector->isCutscene())) {
        if (_nStyle == 1) {
            if (KGraphic* lpBand = _lpRedBand->get()) lpBand->drawRegionBlended(0, 0, 1024, 100, 0, 0, false, false);
        } else if (_lpRect) {
            _lpRect->fillRect(0, 0, 1024, kBandHeight, 0.1f, 0.1f, 0.1f, a);
        }
    }
    if (_lpFont) {
        _lpFont->setOpacity(a);
        const int h =
            _lpFont->getTextBoxHeight(_szText, 15, 1009, 0, K_TEXTBOX_ALIGN_CENTER, kVoiceLetterSpacing, kVoiceLineHeight);
        // The text is centred in the band: a text 46 high starts at y=32.
        _lpFont->drawTextBox(_szText, 15, 1009, (kBandHeight - h) / 2, K_TEXTBOX_ALIGN_CENTER, kVoiceLetterSpacing,
                             kVoiceLineHeight);
    }
    if (lpWindow) lpWindow->setViewTransform(0, 0, 0, 1, false);
}

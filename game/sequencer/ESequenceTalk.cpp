/*
 * Runs one spoken line as a timed step with three eased counters used in order: fade-in, reading,
 * then fade-out. Check moves the counters with the frame time and reacts to presses, and
 * isFinished waits for both fades to complete. Draw reads only the current opacity and picks one
 * of three layouts. The voice sample comes from the sound bank at Start and is stopped in the
 * destructor. The caller's sound only has its volume made to follow the opacity.
 */
#include "game/sequencer/ESequenceTalk.h"

#include <algorithm>
#include <cstring>

#include "engine/core/KEaseCurve.h"
#include "engine/core/KPlatform.h"
#include "engine/render/KGraphic.h"
#include "engine/render/KTextFace.h"
#include "engine/render/KWindow.h"
#include "game/assets/EPointer.h"
#include "game/scene/EScene.h"
#include "game/sequencer/ESequenceAssets.h"
#include "game/scene/ESceneDirectorServices.h"
#include "game/sequencer/ESequencePicture.h"
#include "game/scene/SceneObject.h"

namespace {
constexpr int kPortraitX = 150;  // the heroine's comments
constexpr float kLineHeight = 23;
constexpr float kLetterSpacing = -1;
}  // namespace

ESequenceTalk::ESequenceTalk(ESceneDirectorServices* lpSceneDirector, int x, int y, const char* szText,
                             const char* szVoice, bool bLetInput, bool bNarrationStyle, KSound* lpSound)
    : _lpSound(lpSound), _bNarrationStyle(bNarrationStyle) {
    _lpSceneDirector = lpSceneDirector;
    ESequenceAssets& assets = ESequenceAssets::get();
    // These are two separate faces of the same font, so each style sets its own opacity.
    _lpFont.reset(assets.getFont("jancient22", -1));
    _lpBubbleFont.reset(assets.getFont("jancient22", -1));
    _lpHintFont.reset(assets.getFont("OldNewspaperTypes.ttf", 15));
    _lpRect.reset(assets.makePicture());
    _lpBubble = std::make_unique<ESequencePicture>("ihm_bulle");
    // The portrait style is chosen by the position the caller gave, before clamping.
    _bPortraitStyle = x == kPortraitX;
    // The clamp is asymmetric: x=100 becomes 270 and x=800 becomes 754. This keeps the bubble's
    // corner (x-250, y-140) at or right of 20 and at or below 0.
    if (x < 250) x = 270;
    if (x > 774) x = 754;
    if (y < 140) y = 140;
    _x = x;
    _y = y;
    CopySceneText(_szText, szText);
    CopySceneText(_szVoice, szVoice);
    _bLetInput = bLetInput;
}

ESequenceTalk::~ESequenceTalk() {
    ESequenceAssets& assets = ESequenceAssets::get();
    // The voice is stopped here because the sound bank, not this step, keeps the sample.
    assets.stopSample(_lpVoice);
    _lpVoice = nullptr;
    // The caller's sound plays on silently; its owner stops it.
    assets.setVolume(_lpSound, 0);
}

// This is 100 ms per text byte with a 4 s floor: 30 bytes give 4000 ms and 60 bytes give 6000 ms.
// Bytes, not characters, are counted.
double ESequenceTalk::ReadingTime(size_t nBytes) { return std::max(4000.0, 100.0 * static_cast<double>(nBytes)); }

void ESequenceTalk::Start() {
    _bStarted = true;
    // Narration was asked for but the director is not in narration mode, so the line falls back to
    // the bubble or portrait layout and the interface is shown again.
    if (_bNarrationStyle && !(_lpSceneDirector && _lpSceneDirector->isNarration())) {
        _bNarrationStyle = false;
        if (_lpSceneDirector) _lpSceneDirector->ShowIHM(true);
    }
    _lpFadeIn = std::make_unique<KEasedValue>();
    _lpFadeIn->start(0, 1, 0, 200, K_EASE_OUT);
    ESequenceAssets& assets = ESequenceAssets::get();
    assets.playSound("talkdialog");
    // With an empty voice name no sample is fetched and _lpVoice stays null.
    if (_szVoice[0]) {
        _lpVoice = assets.getSound(_szVoice, false, false);
        if (_lpVoice) {
            assets.setVolume(_lpVoice, 100);
            assets.playSample(_lpVoice);
        }
    }
}

void ESequenceTalk::Check() {
    const double t = SceneFrameTime();
    const bool bPress = EPointer::isLeftClicked();
    ESequenceAssets& assets = ESequenceAssets::get();
    // A press during the fade-in only completes it; reading starts at the next pass.
    if (_lpFadeIn && !_lpFadeIn->isCompleted()) {
        _lpFadeIn->move(bPress ? 999999 : t);
    } else if (_lpFadeIn && !_bReadingDone && !_lpReading) {
        _lpReading = std::make_unique<KEasedValue>();
        // Only its completion matters. The value it runs from 1 to 0 is never drawn.
        _lpReading->start(1, 0, 0, ReadingTime(strlen(_szText)), K_EASE_IN);
    }
    if (_lpReading) {
        _lpReading->move(t);
        // A press ends reading at once. Otherwise both the reading time must have run out and the
        // voice must have stopped.
        if (bPress || (_lpReading->isCompleted() && !assets.isPlaying(_lpVoice))) {
            _lpReading.reset();
            _bReadingDone = true;
            // This guard means repeated presses never restart a fade-out already under way.
            if (!_lpFadeOut) {
                _lpFadeOut = std::make_unique<KEasedValue>();
                _lpFadeOut->start(1, 0, 0, 200, K_EASE_OUT);
            }
        }
    }
    if (_lpFadeOut) {
        _lpFadeOut->move(t);
        // The sounds follow the fade-out, so a value of 0.5 gives volume 50 and a value of 0
        // silences them.
        const int nVolume = static_cast<int>(100 * _lpFadeOut->getValue());
        assets.setVolume(_lpVoice, nVolume);
        assets.setVolume(_lpSound, nVolume);
    }
    // The press is not consumed: with bLetInput the scene receives it as well.
}

bool ESequenceTalk::isFinished() {
    // Before Start both counters are null, so the step is not finished.
    return _lpFadeIn && _lpFadeOut && _lpFadeIn->isCompleted() && _lpFadeOut->isCompleted();
}

float ESequenceTalk::Opacity() const {
    // The fade-in value applies while it runs, the fade-out value once that exists, and full
    // opacity during reading.
    if (_lpFadeIn && !_lpFadeIn->isCompleted()) return _lpFadeIn->getValue();
    if (_lpFadeOut) return _lpFadeOut->getValue();
    return 1;
}

void ESequenceTalk::Draw() {
    const float a = Opacity();
    // This runs every frame, so in the fade-in the caller's sound rises with the text.
    ESequenceAssets::get().setVolume(_lpSound, static_cast<int>(100 * a));
    if (_bNarrationStyle)
        DrawNarration(a);
    else if (_bPortraitStyle)
        DrawPortrait(a);
    else
        DrawBubble(a);
}

void ESequenceTalk::DrawNarration(float a) {
    if (_lpFont) {
        _lpFont->setOpacity(a);
        _lpFont->drawTextBox(_szText, 225, 870, 660, K_TEXTBOX_ALIGN_LEFT, kLetterSpacing, kLineHeight);
    }
    const char* szHint = ESequenceAssets::get().getString("DIALOG_CLOSETXT");
    if (_lpHintFont && szHint) {
        _lpHintFont->setColor(0.9f, 0.9f, 0.9f, 0.9f);
        _lpHintFont->drawTextRight(szHint, 1014, 738, 0);
    }
}

void ESequenceTalk::DrawPortrait(float a) {
    EScene* lpScene = _lpSceneDirector ? _lpSceneDirector->getCurrentScene() : nullptr;
    KGraphic* lpPortrait = lpScene ? _lpSceneDirector->getPortrait(lpScene->GetUniverse()) : nullptr;
    KWindow* lpWindow = KPlatform::getCurrentWindow();
    // Without a current scene, its portrait or the font, nothing of the band is drawn.
    if (!lpPortrait || !_lpFont) return;
    const float w = lpPortrait->getWidth(), h = lpPortrait->getHeight();
    // The band and text start follow the portrait size. For example, h=120 gives a band 100 high,
    // and w=128 gives text starting at x=140.
    const float b = 0.75f * h + 10;  // the band's height
    const int x1 = static_cast<int>(0.75f * w * 1.25f + 20);
    const int nTextHeight =
        _lpFont->getTextBoxHeight(_szText, x1, 1009, 0, K_TEXTBOX_ALIGN_LEFT, kLetterSpacing, kLineHeight);
    // The band slides down from above the screen as it fades in.
    if (lpWindow) lpWindow->setViewTransform(0, b * (1 - a), 0, 1, false);
    if (_lpRect) _lpRect->fillRect(0, 0, 1024, b, 0.1f, 0.1f, 0.1f, a);
    // The portrait is drawn at three-quarter scale near the top-left corner, inside the band.
    lpPortrait->drawRegionBlendedRotated(0, 0, w, h, 5, 5, 0, 0.75f, a, false, false, 0, 0);
    _lpFont->setOpacity(a);
    // The text is centred vertically in the band: with b=100 and a text 46 high it starts at y=27.
    _lpFont->drawTextBox(_szText, x1, 1009, static_cast<int>((b - static_cast<float>(nTextHeight)) / 2),
                         K_TEXTBOX_ALIGN_LEFT, kLetterSpacing, kLineHeight);
    // The view offset is reset so that later drawing is not shifted.
    if (lpWindow) lpWindow->setViewTransform(0, 0, 0, 1, false);
}

// The bubble's top-left corner, from the speaker's point.
constexpr int kBubbleLeft = 250, kBubbleTop = 140;

// The rectangle matches where DrawBubble places the picture. For example, _x=400 and _y=300 give a
// top-left corner of (150, 160).
bool ESequenceTalk::BubbleArea(float& x1, float& y1, float& x2, float& y2) const {
    if (!_bStarted || _bNarrationStyle || _bPortraitStyle || !_lpBubble) return false;
    KGraphic* lpBubble = _lpBubble->get();
    if (!lpBubble) return false;
    x1 = static_cast<float>(_x - kBubbleLeft);
    y1 = static_cast<float>(_y - kBubbleTop);
    x2 = x1 + lpBubble->getWidth();
    y2 = y1 + lpBubble->getHeight();
    return true;
}

void ESequenceTalk::DrawBubble(float a) {
    if (!_lpBubbleFont) return;
    // The text box runs from _x-230 to _x+210, which is 440 px wide.
    const int h =
        _lpBubbleFont->getTextBoxHeight(_szText, _x - 230, _x + 210, 0, K_TEXTBOX_ALIGN_CENTER, kLetterSpacing,
                                        kLineHeight);
    // If the bubble picture is not loaded, only the text is drawn.
    if (KGraphic* lpBubble = _lpBubble->get())
        lpBubble->drawRegionBlendedRotated(0, 0, lpBubble->getWidth(), lpBubble->getHeight(),
                                           static_cast<int16_t>(_x - kBubbleLeft),
                                           static_cast<int16_t>(_y - kBubbleTop), 0, 1, a, false, false, 0, 0);
    _lpBubbleFont->setOpacity(a);
    // The text is centred in the 120 px below the bubble's top: a text 46 high starts 37 px down.
    _lpBubbleFont->drawTextBox(_szText, _x - 230, _x + 210, _y - kBubbleTop + (120 - h) / 2, K_TEXTBOX_ALIGN_CENTER,
                               kLetterSpacing, kLineHeight);
}

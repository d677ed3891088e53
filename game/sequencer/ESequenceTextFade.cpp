/*
 * Shows a centred text through three eased counters used one after another: fade-in, hold, then
 * fade-out. After that it replaces the text with a sparkle particle effect that drifts left and
 * down. Draw drives everything: NextPhase swaps a completed counter for the next one, and the
 * counters and the drift move with each frame's time. Logic only steps the particles. The step is
 * finished once the drift has gone past kDriftEnd.
 */
#include "game/sequencer/ESequenceTextFade.h"

#include "engine/core/KEaseCurve.h"
#include "engine/render/KTextFace.h"
#include "game/player/DrawOutlinedText.h"
#include "game/player/EParticleEffect.h"
#include "game/sequencer/ESequenceAssets.h"
#include "game/sequencer/ESequencePicture.h"
#include "game/scene/SceneObject.h"

namespace {
// The stars are done once they have drifted this far to the left.
constexpr float kDriftEnd = -420;

// This makes and starts a counter in one call, so each phase is a single assignment.
std::unique_ptr<KEasedValue> counter(float fFrom, float fTo, double fDelay, double fDuration, int nCurve) {
    auto lpCounter = std::make_unique<KEasedValue>();
    lpCounter->start(fFrom, fTo, fDelay, fDuration, nCurve);
    return lpCounter;
}
}  // namespace

ESequenceTextFade::ESequenceTextFade(const char* szText) {
    _lpFont.reset(ESequenceAssets::get().getFont("jancientgrey22", -4));
    CopySceneText(_szText, szText);
}

ESequenceTextFade::~ESequenceTextFade() {
    if (_lpStars) _lpStars->Stop();
}

void ESequenceTextFade::Start() {
    // Restarting clears any later phase, so the sequence begins again from the fade-in.
    _lpHold.reset();
    _lpFadeOut.reset();
    _lpFadeIn = counter(0, 1, _nDelay, _nFadeIn, K_EASE_OUT);
}

void ESequenceTextFade::Logic() {
    if (_lpStars) _lpStars->Logic();
}

bool ESequenceTextFade::isFinished() {
    // The drift stays at 0 until stars exist, so the step cannot finish while the text is showing.
    if (_fDriftX > kDriftEnd) return false;
    if (_lpStars) _lpStars->_bRunning = false;
    return true;
}

void ESequenceTextFade::Draw() {
    const double t = SceneFrameTime();
    NextPhase();
    if (_lpStars)
        DrawStars(t);
    else
        DrawText(t);
}

void ESequenceTextFade::NextPhase() {
    // At most one counter exists at a time. Each completed one is dropped and the next is made,
    // and after the fade-out the stars are made.
    if (_lpFadeIn && _lpFadeIn->isCompleted()) {
        _lpFadeIn.reset();
        _lpHold = counter(0, 1, 0, _nHold, K_EASE_LINEAR);
    }
    if (_lpHold && _lpHold->isCompleted()) {
        _lpHold.reset();
        _lpFadeOut = counter(1, 0, 0, _nFadeOut, K_EASE_IN);
    }
    if (_lpFadeOut && _lpFadeOut->isCompleted()) {
        _lpFadeOut.reset();
        MakeStars();
    }
}

void ESequenceTextFade::MakeStars() {
    _lpStars = std::make_unique<EParticleEffect>(0.0f, 0.0f);
    _lpStarPicture = std::make_unique<ESequencePicture>("particule-etoile2");
    if (!_lpStarPicture->get()) return;
    _lpStars->SetPicture(_lpStarPicture->get());
    _lpStars->_nParticlesPerEmission = 1;
    _lpStars->_nStyle = EPARTICLE_SPARKLE;
    _lpStars->AddSource(-10, -10, 10, 10, 1);
    // The stars appear 50 px right of the text centre. DrawStars then moves them to the centre
    // plus the drift.
    _lpStars->Move(static_cast<float>(_nCenterX + 50), static_cast<float>(_nCenterY));
    _lpStars->Start();
}

void ESequenceTextFade::DrawStars(double t) {
    _lpStars->Draw(t);
    if (isFinished()) return;
    // The move uses the drift from before this frame's step. At 16 ms frames x falls by about 8.4
    // px each frame, so -420 is reached after about 50 frames.
    _lpStars->Move(static_cast<float>(_nCenterX) + _fDriftX, static_cast<float>(_nCenterY) + _fDriftY);
    _fDriftX -= kDriftFactorX * static_cast<float>(t) * 0.5f;
    _fDriftY += kDriftFactorY * static_cast<float>(t) * 0.5f;
}

void ESequenceTextFade::DrawText(double t) {
    // With no counter left the text would be drawn fully transparent.
    float a = 0;
    if (_lpFadeIn) {
        _lpFadeIn->move(t);
        a = _lpFadeIn->getValue();
    } else if (_lpHold) {
        _lpHold->move(t);
        a = 1;
    } else if (_lpFadeOut) {
        _lpFadeOut->move(t);
        // The fade-out can complete in this move, before NextPhase sees it; this frame then draws
        // nothing.
        if (_lpFadeOut->isCompleted()) return;
        a = _lpFadeOut->getValue();
    }
    if (!_lpFont) return;
    const int w = static_cast<int>(_lpFont->getTextWidth(_szText, 0, 1, -1));
    const int lh = _lpFont->getLineHeight();
    const int y = _nCenterY - lh / 2;
    _lpFont->setColor(1, 1, 1, a);
    // The text is drawn centred in a 1024 px span, then outlined from the left edge worked out
    // from its measured width.
    _lpFont->drawTextCentered(_szText, _nCenterX - 512, _nCenterX + 512, y, 0);
    DrawOutlinedText(_lpFont.get(), _szText, static_cast<float>(_nCenterX - w / 2), static_cast<float>(y), 0, false,
                     a);
}

#pragma once
#include <memory>

#include "engine/core/KEasedValue.h"
#include "game/sequencer/ESequenceBase.h"

class EParticleEffect;
class ESequencePicture;
class KTextFace;

// A short text in the middle of the screen that fades in (1.5 s), stays (2 s), fades out
// (1 s) and dissolves into stars drifting left and down. Never queued: the objectives list
// makes one for its new-objective banner, starts it, then runs its Logic each tick and its
// Draw each frame and deletes it once it is finished.
class ESequenceTextFade : public ESequenceBase {
public:
    static constexpr int kTextSize = 1024;
    static constexpr float kDriftFactorX = 1.05429864f;
    static constexpr float kDriftFactorY = 0.94849783f;

    explicit ESequenceTextFade(const char* szText);
    ~ESequenceTextFade() override;

    void Logic() override;
    void Draw() override;
    bool isFinished() override;
    // Starts the fade-in; the started flag stays clear (the step is never queued).
    void Start() override;

    std::unique_ptr<KTextFace> _lpFont;
    std::unique_ptr<KEasedValue> _lpFadeIn, _lpHold, _lpFadeOut;
    std::unique_ptr<EParticleEffect> _lpStars;
    std::unique_ptr<ESequencePicture> _lpStarPicture;
    float _fDriftX = 0, _fDriftY = 0;
    int _nDelay = 0, _nFadeIn = 1500, _nHold = 2000, _nFadeOut = 1000;
    int _nCenterX = 512, _nCenterY = 384;
    char _szText[kTextSize] = {};

private:
    void NextPhase();
    void MakeStars();
    void DrawStars(double t);
    void DrawText(double t);
};

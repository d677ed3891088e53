#pragma once
#include <memory>

#include "engine/core/KEasedValue.h"
#include "game/sequencer/ESequenceBase.h"

class ESequencePicture;
class KGraphic;
class KSound;
class KTextFace;

// An off-screen voice: its text in a band at the top of the screen (red with style 1, dark
// otherwise, none in cut-scene mode), faded in over 500 ms, held 100 ms a text byte, faded
// out over 1000 ms, and not over while its voice plays. A press stops the voice and
// shortens the rest. The counters move in the input pass (Check).
class ESequenceVoiceOver : public ESequenceBase {
public:
    static constexpr int kTextSize = 1024;
    static constexpr int kNameSize = 256;

    ESequenceVoiceOver(ESceneDirectorServices* lpSceneDirector, const char* szText, const char* szVoice, int nStyle);
    ~ESequenceVoiceOver() override;

    void Check() override;
    void Draw() override;
    bool isFinished() override;
    void Start() override;

    std::unique_ptr<KTextFace> _lpFont;
    std::unique_ptr<KEasedValue> _lpFadeIn, _lpHold;
    std::unique_ptr<KGraphic> _lpRect;  // a bare picture, only filled
    std::unique_ptr<ESequencePicture> _lpRedBand;  // style 1 only
    KSound* _lpVoice = nullptr;  // the sound bank's; forgotten with the step
    int _nStyle = 0;
    char _szText[kTextSize] = {};
    char _szVoice[kNameSize] = {};
};

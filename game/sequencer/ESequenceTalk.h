#pragma once
#include <memory>

#include "engine/core/KEasedValue.h"
#include "game/sequencer/ESequenceBase.h"

class ESequencePicture;
class KGraphic;
class KSound;
class KTextFace;

// A line spoken by a character: in a speech bubble beside the speaker, in a band with the
// heroine's portrait (x = 150), or in the narration style at the bottom of the screen. It
// fades in over 200 ms, stays for the reading time (at least 4 s, 100 ms a text byte, and
// as long as its voice plays) and fades out over 200 ms; a press shortens it. Its voice is
// stopped when the step goes. The counters move in the input pass (Check).
class ESequenceTalk : public ESequenceBase {
public:
    static constexpr int kTextSize = 1024;
    static constexpr int kNameSize = 256;

    // lpSound: a sound of the caller's that follows the talk's opacity (not owned).
    ESequenceTalk(ESceneDirectorServices* lpSceneDirector, int x, int y, const char* szText, const char* szVoice,
                  bool bLetInput, bool bNarrationStyle, KSound* lpSound);
    ~ESequenceTalk() override;

    void Check() override;
    void Draw() override;
    bool isFinished() override;
    void Start() override;

    // The reading time of a text of that many bytes, in milliseconds.
    static double ReadingTime(size_t nBytes);
    // Where the speaker's bubble is drawn while one is (a started line, neither narration nor
    // portrait, its picture loaded): false otherwise.
    bool BubbleArea(float& x1, float& y1, float& x2, float& y2) const;

    // Fonts: narration and portrait styles, bubble style, close hint.
    std::unique_ptr<KTextFace> _lpFont, _lpBubbleFont, _lpHintFont;
    std::unique_ptr<KEasedValue> _lpFadeIn, _lpReading, _lpFadeOut;
    std::unique_ptr<KGraphic> _lpRect;  // a bare picture, only filled
    std::unique_ptr<ESequencePicture> _lpBubble;
    KSound* _lpVoice = nullptr;  // the sound bank's, stopped and forgotten with the step
    KSound* _lpSound = nullptr;  // the caller's
    bool _bNarrationStyle = false;
    bool _bPortraitStyle = false;
    bool _bReadingDone = false;
    int _x = 0, _y = 0;
    char _szText[kTextSize] = {};
    char _szVoice[kNameSize] = {};

private:
    float Opacity() const;
    void DrawNarration(float a);
    void DrawPortrait(float a);
    void DrawBubble(float a);
};

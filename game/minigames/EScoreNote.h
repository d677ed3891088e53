#pragma once
#include <string>

#include "game/minigames/EMiniJeuPart.h"

class KGraphic;

// A note of the rune piano's score: the lit rune (the part's picture), faded in when the
// note is played; its unlit rune, drawn 89 pixels higher; and the note's own sound.
class ScoreNote : public EMiniJeuPart {
public:
    ScoreNote(KGraphic* lpOffPicture, KGraphic* lpOnPicture, const char* szSound, float x, float y);
    ~ScoreNote() override = default;

    // Fades the note from its alpha to full over 700 ms, unless a fade runs.
    void Light();
    // A linear fade from the current alpha to fTarget, unless a fade runs.
    void FadeTo(float fTarget, double fDurationMs);

    KGraphic* _lpOffPicture = nullptr;
    std::string _szNoteSound;
};

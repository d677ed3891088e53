/*
 * Builds a score note hidden at its place and fades its lit rune in through a single fade at a
 * time.
 */
#include "game/minigames/EScoreNote.h"

ScoreNote::ScoreNote(KGraphic* lpOffPicture, KGraphic* lpOnPicture, const char* szSound, float x, float y)
    : EMiniJeuPart(lpOnPicture, 1, 0, 0, 0, 1, 0, 0), _lpOffPicture(lpOffPicture), _szNoteSound(szSound) {
    _fX = x, _fY = y;
    Hide();
}

void ScoreNote::Light() { FadeTo(_fFullAlpha, 700); }

void ScoreNote::FadeTo(float fTarget, double fDurationMs) {
    // A call made while a fade runs is dropped, not queued.
    if (_bFading) return;
    _lpFade->start(_fAlpha, fTarget, 0, fDurationMs, 0);
    _bFading = true;
}

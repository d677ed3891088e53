#include "game/minigames/EMasterMindPart.h"

#include <utility>

EMasterMindPart::EMasterMindPart(KGraphic* lpPicture, KGraphic* lpAltPicture)
    : EMiniJeuPart(lpPicture, 1, 1, 0, 0, 1, 0, 0), _lpAltPicture(lpAltPicture) {
    _bRotatable = false;
}

EMasterMindPart::EMasterMindPart(const EMasterMindPart& other) : EMiniJeuPart(other), _bHidden(other._bHidden) {}

// A fade still running in the other direction is cut short: a token taken or given back
// within 200 ms would otherwise stay invisible while usable, or shown while in use.
void EMasterMindPart::Conceal() {
    if (_bHidden) return;
    StopFade();
    _lpFade->start(_fAlpha, 0, 0, 200, 0);
    _bFading = true;
    _bHidden = true;
}

void EMasterMindPart::Reveal(float fDuration) {
    if (!_bHidden) return;
    FadeIn(fDuration, true);
    _bHidden = false;
}

void EMasterMindPart::SwapPictures() {
    if (_lpAltPicture) std::swap(_lpGraphic, _lpAltPicture);
}

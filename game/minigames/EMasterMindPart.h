#pragma once
#include "game/minigames/EMiniJeuPart.h"

// One colour token of the colour code game. A palette token is concealed while its colour
// is in use and revealed when the colour comes back. Copies (the carried token, the code,
// the guesses) keep no colour-blind picture.
class EMasterMindPart : public EMiniJeuPart {
public:
    EMasterMindPart(KGraphic* lpPicture, KGraphic* lpAltPicture);
    EMasterMindPart(const EMasterMindPart& other);
    ~EMasterMindPart() override = default;

    // Fades the token out (200 ms) while its colour is in use.
    void Conceal();
    // Fades it back in over fDuration ms.
    void Reveal(float fDuration);
    // The shown picture and the other one change places.
    void SwapPictures();

    // The token's colour is in use (not the base's drawing switch of the same name).
    bool _bHidden = false;
    KGraphic* _lpAltPicture = nullptr;
};

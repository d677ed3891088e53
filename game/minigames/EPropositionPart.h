#pragma once
#include <memory>

#include "engine/core/KEasedValue.h"
#include "game/minigames/EMiniJeuPart.h"

// A proposition picture of a riddle game: selected with a halo, or eliminated by a hint
// and then shown dimmed, no longer choosable. Neither draggable nor turned by the input.
class EPropositionPart : public EMiniJeuPart {
public:
    EPropositionPart(KGraphic* lpPicture, KGraphic* lpSelectionPicture, float x, float y);
    ~EPropositionPart() override;

    // A fresh left press over it toggles the selection and uses the click up.
    void Check() override;
    void Draw() override;

    void Select();
    void Deselect();
    void Eliminate();

    bool _bSelected = false;
    bool _bEliminated = false;
    KGraphic* _lpSelectionPicture = nullptr;
    std::unique_ptr<KEasedValue> _lpSelectionFade;
    std::unique_ptr<KEasedValue> _lpEliminationFade;
    float _fSelectionAlpha = 0;
    float _fEliminationAlpha = 0;

private:
    static void fadeTo(std::unique_ptr<KEasedValue>& lpFade, float fFrom, float fTo);
    static float advance(std::unique_ptr<KEasedValue>& lpFade, float fValue, double dt);
};

#pragma once
#include "game/minigames/EFrescoPart.h"

// A piece of the missing-parts game in the stock row: one of the pieces that fill the
// fresco's holes, or a decoy cut from a whole place. Selected by a click; a selection frame
// fades in and out around it.
class EMissingPart : public EFrescoPart {
public:
    explicit EMissingPart(std::unique_ptr<KGraphic> lpPicture);
    ~EMissingPart() override;

    void Check() override;
    void Draw() override;
    void Select();
    void Deselect();
    // The piece's verdict on a submit (true pieces fly into their holes).
    bool Evaluate();

    bool _bMissing = false;
    KGraphic* _lpSelectionPicture = nullptr;
    float _fSelectionZoom = 1;
};

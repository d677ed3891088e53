#pragma once
#include "game/minigames/EFrescoPart.h"

// A piece of the photo composition: the player draws a line from it to the place on the
// fresco where it belongs and pins the line's end there.
class EPhotoCompPart : public EFrescoPart {
public:
    explicit EPhotoCompPart(std::unique_ptr<KGraphic> lpPicture);
    ~EPhotoCompPart() override;

    void Check() override;
    void Draw() override;
    void Select(bool bAnimated);
    void Deselect();
    // The piece's verdict on a submit: its pinned point lies on its true place.
    bool Evaluate();
    bool PointOnTarget() const;
    EPoint TargetCentre() const { return EPoint(_fTargetX + _fWidth / 2, _fTargetY + _fHeight / 2); }

    float _fPointX = -1, _fPointY = -1;
    KGraphic* _lpPointPicture = nullptr;
    float _fPointZoom = 1;

private:
    void drawMarker(const EPoint& centre);
};

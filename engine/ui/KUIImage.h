#pragma once
#include "engine/ui/KFloatRect.h"
#include "engine/ui/KUIElement.h"

class KGraphic;

// Draws a source rectangle of a picture into the element: at its own size (cropped to the
// element), or stretched by three slices along either axis so that borders keep their size.
class KUIImage : public KUIElement {
public:
    explicit KUIImage(KUIElement* lpParent);
    ~KUIImage() override;

    void copyFromTemplate(KUIElement* lpTemplate) override;
    void draw(float fBlend, const KTransformMatrix* lpMatrix) override;

    // The picture is not owned; null draws nothing.
    void setGraphic(KGraphic* lpGraphic, float fX1, float fY1, float fX2, float fY2);
    // The bands are the source columns (rows) that stretch.
    void setStretch(bool bStretchX, float fX1, float fX2, bool bStretchY, float fY1, float fY2);

    KGraphic* getGraphic() const { return _lpGraphic; }

protected:
    KGraphic* _lpGraphic = nullptr;
    KFloatRect _rcSource;
    bool _bStretchX = false;
    float _fStretchX1 = 0;
    float _fStretchX2 = 0;
    bool _bStretchY = false;
    float _fStretchY1 = 0;
    float _fStretchY2 = 0;
};

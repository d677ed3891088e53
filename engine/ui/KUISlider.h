#pragma once
#include <cstdint>

#include "engine/ui/KFloatRect.h"
#include "engine/ui/KUIElement.h"

class KGraphic;
class KUIButton;
class KUIImage;

// A value from 0 to 1 shown by a thumb that travels along a horizontal or vertical slide area
// over a track picture. Dragging the thumb or pressing the track moves the value; with a step,
// pressing the track beside the thumb pages one step toward the pointer, repeating while held.
class KUISlider : public KUIElement {
public:
    static constexpr int32_t kStateCount = 5;
    static constexpr double kFirstRepeatMs = 500;
    static constexpr double kRepeatMs = 125;
    static constexpr double kStallMs = 1000;  // a frame this much late stops the repeat

    explicit KUISlider(KUIElement* lpParent);
    ~KUISlider() override;

    void copyFromTemplate(KUIElement* lpTemplate) override;
    void setState(int32_t nState) override;
    void setLayer(void* lpLayer) override;
    void setSize(float fWidth, float fHeight) override;
    bool handleEvent(KEvent* lpEvent) override;
    void onCaptureLost() override;
    void update() override;

    virtual void onValueChanged();
    virtual void onUnusedHook();

    // Per-state settings (states 0 to 4; others are ignored). Pictures are not owned.
    void setBackground(int32_t nState, KGraphic* lpGraphic, float fX1, float fY1, float fX2, float fY2);
    void setBackgroundStretch(int32_t nState, bool bStretchX, float fX1, float fX2, bool bStretchY, float fY1,
                              float fY2);
    void setBackgroundPosition(int32_t nState, float fX, float fY);
    void setThumb(int32_t nState, KGraphic* lpGraphic, float fX1, float fY1, float fX2, float fY2);

    void setSlideArea(bool bUseArea, float fX1, float fY1, float fX2, float fY2);
    // 1 vertical, anything else horizontal.
    void setOrientation(int32_t nOrientation);
    // 0 for no paging.
    void setStep(float fStep);
    void setValue(float fValue);
    float getValue() const { return _fValue; }
    // Returns the changed flag and clears it.
    bool isValueChanged();

protected:
    struct StateLook {
        KGraphic* lpTrack = nullptr;
        KFloatRect rcTrack;
        bool bStretchX = false;
        float fStretchX1 = 0, fStretchX2 = 0;
        bool bStretchY = false;
        float fStretchY1 = 0, fStretchY2 = 0;
        float fTrackX = 0, fTrackY = 0;
        KGraphic* lpThumb = nullptr;
        KFloatRect rcThumb;
    };

    static bool isStateIndex(int32_t nState) { return nState >= 0 && nState < kStateCount; }
    bool isVertical() const { return _nOrientation == 1; }
    const StateLook& currentLook() const;
    void applyTrack(const StateLook& look);
    void sizeThumb();
    // The slide area clamped into the element, or the element.
    KFloatRect slideArea() const;
    void placeThumb(bool bFloor);
    // The value that puts the thumb's centre on the pointer.
    float valueAtPointer(float fX, float fY) const;
    // Steps the paging divides the track into: never below 1.
    int32_t pageCount() const;
    void page(int32_t nDirection);

    KUIImage* _lpTrack = nullptr;
    KUIButton* _lpThumb = nullptr;
    int32_t _nOrientation = 0;
    bool _bValueChanged = false;
    float _fValue = 0;
    bool _bOverThumb = false;
    bool _bUseSlideArea = false;
    KFloatRect _rcSlideArea;
    StateLook _looks[kStateCount];
    float _fStep = 0;
    bool _bDragging = false;
    int32_t _nPageDirection = 0;
    double _fRepeatTimer = 0;
};

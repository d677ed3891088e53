#pragma once
#include <cstdint>

#include "engine/ui/KFloatRect.h"
#include "engine/ui/KUIElement.h"

class KGraphic;
class KTextFace;
class KUIImage;
class KUIText;

// A push button: per element state a background picture, an icon and a caption offset, with
// the background and caption zooming smoothly toward per-state scales. Presses, clicks and
// double clicks are sent as messages and kept in a clicked flag that owners poll.
class KUIButton : public KUIElement {
public:
    static constexpr int32_t kStateCount = 5;

    explicit KUIButton(KUIElement* lpParent);
    ~KUIButton() override;

    void copyFromTemplate(KUIElement* lpTemplate) override;
    void setState(int32_t nState) override;
    void setLayer(void* lpLayer) override;
    void setSize(float fWidth, float fHeight) override;
    bool handleEvent(KEvent* lpEvent) override;
    void update() override;

    virtual void onClick();
    virtual void onDoubleClick();
    virtual void onPress();

    // Per-state settings (states 0 to 4; others are ignored). Pictures are not owned.
    void setBackground(int32_t nState, KGraphic* lpGraphic, float fX1, float fY1, float fX2, float fY2);
    void setBackgroundStretch(int32_t nState, bool bStretchX, float fX1, float fX2, bool bStretchY, float fY1,
                              float fY2);
    void setBackgroundPosition(int32_t nState, float fX, float fY);
    void setBackgroundCenter(int32_t nState, float fX, float fY);
    void setBackgroundScale(int32_t nState, float fScale);
    void setTextPosition(int32_t nState, float fX, float fY);
    void setTextScale(int32_t nState, float fScale);
    void setIcon(int32_t nState, KGraphic* lpGraphic, float fX1, float fY1, float fX2, float fY2);

    // The caption.
    void setTextFont(KTextFace* lpFont, float fHeight);
    void setText(const char* szText);
    void setTextAlignment(int32_t nAlignment);
    void setTextVAlignment(int32_t nAlignment);
    void setTextColor(float r, float g, float b, float a);
    void setTextOutlineSize(float fSize);
    void setTextOutlineColor(float r, float g, float b, float a);

    // Returns the clicked flag and clears it.
    bool isClicked();
    // Sets the flag, calls onClick and sends K_UIBUTTON_MSG_CLICKED.
    void click();
    // Owners read their buttons' flags once a frame, each in its own order; the clicks of one
    // frame are served in the order they were made by this: the number of the button's last
    // click among the clicks of every button (0 before its first), and the clicks so far.
    uint32_t getClickOrder() const { return _nClickOrder; }
    static uint32_t getClickCount();
    // The element when it is a button, else null.
    static KUIButton* fromElement(KUIElement* lpElement);

protected:
    struct StateLook {
        float fTextX = 0, fTextY = 0;
        float fTextZoom = 1;
        float fBackZoom = 1;
        KGraphic* lpBack = nullptr;
        KFloatRect rcBack;
        bool bStretchX = false;
        float fStretchX1 = 0, fStretchX2 = 0;
        bool bStretchY = false;
        float fStretchY1 = 0, fStretchY2 = 0;
        float fBackX = 0, fBackY = 0;
        float fBackCenterX = 0, fBackCenterY = 0;
        KGraphic* lpIcon = nullptr;
        KFloatRect rcIcon;
    };

    static bool isStateIndex(int32_t nState) { return nState >= 0 && nState < kStateCount; }
    // The current state's look, or the normal one while the state is out of range.
    const StateLook& currentLook() const;
    void applyBackground(const StateLook& look);
    void applyIcon(const StateLook& look);

    KUIImage* _lpBackground = nullptr;
    KUIText* _lpCaption = nullptr;
    KUIImage* _lpIcon = nullptr;
    float _fBackZoom = 1;
    float _fTextZoom = 1;
    bool _bClicked = false;
    uint32_t _nClickOrder = 0;
    StateLook _looks[kStateCount];
};

#pragma once
#include <cstdint>
#include <vector>

#include "engine/ui/KFloatRect.h"
#include "engine/ui/KUIElement.h"

class KGraphic;
class KText;
class KTextFace;
class KUIImage;

// A one-line text entry: a background per state, a text in the font's encoding limited to a
// number of characters, a cursor block over the character at the cursor while the field has
// the keyboard focus, horizontal scrolling that keeps the cursor in view, an optional outline
// and a password display. Typed characters pass filterChar and the owner's callback; Enter
// validates the field.
class KUIEditField : public KUIElement {
public:
    static constexpr int32_t kStateCount = 5;
    static constexpr int32_t kDefaultMaxLength = 260;

    explicit KUIEditField(KUIElement* lpParent);
    ~KUIEditField() override;

    void copyFromTemplate(KUIElement* lpTemplate) override;
    void setState(int32_t nState) override;
    void setLayer(void* lpLayer) override;
    void setSize(float fWidth, float fHeight) override;
    bool handleEvent(KEvent* lpEvent) override;
    bool acceptFocus(bool bFocus) override;
    void update() override;
    void drawOverChildren(float fBlend, const KTransformMatrix* lpMatrix) override;

    // The character to insert for a typed one, 0 to refuse it.
    virtual int32_t filterChar(int32_t nChar);
    virtual void onTextChanged();
    virtual void onValidate();
    // Fills a rectangle with the UI's shared flat picture.
    virtual void drawRect(float fX1, float fY1, float fX2, float fY2, float fR, float fG, float fB, float fA);

    // The font is not owned; its encoding decides how the text is read.
    void setFont(KTextFace* lpFont);
    // At most the maximum length in characters is kept.
    void setText(const char* szText);
    const char* getText() const { return reinterpret_cast<const char*>(_text.data()); }
    void setMaxLength(int32_t nChars);
    void setPasswordMode(bool bPassword, int32_t nPasswordChar);
    void setTextArea(bool bUseArea, float fX1, float fY1, float fX2, float fY2);
    // Per-state background (states 0 to 4; others are ignored). Pictures are not owned.
    void setBackground(int32_t nState, KGraphic* lpGraphic, float fX1, float fY1, float fX2, float fY2);
    void setBackgroundStretch(int32_t nState, bool bStretchX, float fX1, float fX2, bool bStretchY, float fY1,
                              float fY2);
    void setBackgroundPosition(int32_t nState, float fX, float fY);
    void setLetterSpacing(float fSpacing);
    void setTextColor(float r, float g, float b, float a);
    void setCursorTextColor(float r, float g, float b, float a);
    void setOutlineSize(float fSize);
    void setOutlineColor(float r, float g, float b, float a);
    void setCursorOutlineColor(float r, float g, float b, float a);
    void setCursorColor(float r, float g, float b, float a);
    void validate();

    // The face calls this around the cursor's character (kind 0 before, 1 after) and once
    // after the whole text (kind 2).
    static void drawCursorCallback(KText* lpFace, int nUserData, int nKind, float fX1, float fY1, float fX2,
                                   float fY2);

protected:
    struct StateLook {
        KGraphic* lpBack = nullptr;
        KFloatRect rcBack;
        bool bStretchX = false;
        float fStretchX1 = 0, fStretchX2 = 0;
        bool bStretchY = false;
        float fStretchY1 = 0, fStretchY2 = 0;
        float fBackX = 0, fBackY = 0;
    };

    static bool isStateIndex(int32_t nState) { return nState >= 0 && nState < kStateCount; }
    void applyBackground(const StateLook& look);
    const StateLook& currentLook() const;
    // The text area clamped into the element, or the element.
    KFloatRect textArea() const;
    int32_t encoding() const;
    // Cuts the text after nChars characters.
    void cutText(int32_t nChars);
    void insertTyped(int32_t nChar);
    void deleteAt(int32_t nIndex);
    void onCursorEdge(int32_t nKind, float fLeft, float fRight);
    void scrollCursorIntoView();

    KUIImage* _lpBackground = nullptr;
    bool _bUseTextArea = false;
    KFloatRect _rcTextArea;
    int32_t _nCursor = 0;
    int32_t _nLength = 0;
    int32_t _nMaxLength = kDefaultMaxLength;
    bool _bPasswordMode = false;
    int32_t _nPasswordChar = '*';
    bool _bValidated = false;
    bool _bHasFocus = false;
    float _fScrollOffset = 0;
    bool _bDrawingOutline = false;
    KTextFace* _lpFont = nullptr;
    float _fLetterSpacing = 0;
    float _fTextColor[4] = {1, 1, 1, 1};
    float _fCursorTextColor[4] = {1, 1, 1, 1};
    float _fOutlineSize = 0;
    float _fOutlineColor[4] = {1, 1, 1, 1};
    float _fCursorOutlineColor[4] = {1, 1, 1, 1};
    float _fCursorColor[4] = {0, 0, 1, 0.3f};
    // Five bytes a character and a terminator: room for every encoding, four-byte units included.
    int32_t _nBufferSize = 5 * kDefaultMaxLength + 5;
    std::vector<unsigned char> _text;
    std::vector<unsigned char> _display;  // the password characters
    StateLook _looks[kStateCount];
};

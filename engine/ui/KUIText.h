#pragma once
#include <cstdint>
#include <vector>

#include "engine/ui/KUIElement.h"

class KTextFace;

// A string word-wrapped inside the element, aligned horizontally and vertically, in a colour,
// optionally outlined. The text is kept in the font's encoding.
class KUIText : public KUIElement {
public:
    explicit KUIText(KUIElement* lpParent);
    ~KUIText() override;

    void copyFromTemplate(KUIElement* lpTemplate) override;
    void setSize(float fWidth, float fHeight) override;
    void draw(float fBlend, const KTransformMatrix* lpMatrix) override;

    // The font is not owned; a negative height means the font's own line height.
    void setFont(KTextFace* lpFont, float fHeight);
    void setText(const char* szText);
    // KTextBoxAlign: 0 left, 1 right, 2 centred, 3 justified, 4 justified at any character.
    void setTextAlignment(int32_t nAlignment);
    void setLetterSpacing(float fSpacing);
    // 0 top, 1 bottom, 2 centred.
    void setTextVAlignment(int32_t nAlignment);
    void setLineSpacing(float fSpacing);
    void setTextColor(float r, float g, float b, float a);
    void setOutlineSize(float fSize);
    void setOutlineColor(float r, float g, float b, float a);

protected:
    void measure();
    void drawPass(float fX, float fY, float fTop);

    KTextFace* _lpFont = nullptr;
    float _fFontHeight = -1;
    int32_t _nAlignment = 0;
    float _fLetterSpacing = 0;
    int32_t _nVAlignment = 0;
    float _fLineSpacing = 2;
    float _fTextColor[4] = {1, 1, 1, 1};
    float _fOutlineSize = 0;
    float _fOutlineColor[4] = {1, 1, 1, 1};
    std::vector<unsigned char> _text;  // empty until a text is set; grown, never shrunk
    int32_t _nAlignMode = 0;
    float _fTextHeight = 0;
};

#pragma once
#include "game/player/EFancyString.h"

// A fancy string word-wrapped, left-aligned, in a column from x to x + width.
class EFancyStringMultiline : public EFancyString {
public:
    EFancyStringMultiline(KTextFace* lpFace, const char* szText, float x, float fWidth, float y, float fBlend, float r,
                          float g, float b);

    float GetHeight() override;  // the wrapped height
    float GetWidth() override;   // the widest wrapped line
    void DrawText() override;

    float _fWidth = 0;

protected:
    // The column edges and top, truncated, as every measure and draw of the column uses them.
    int columnLeft() const;
    int columnRight() const;
    int columnTop() const;
};

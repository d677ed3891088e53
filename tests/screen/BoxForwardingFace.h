/*
 * Passes every KTextFace call unchanged to one KText, so that a text box can measure and draw with
 * the font the test has loaded. copy is the copier handed to ETextBox::SetFontCopier. Every face
 * it makes points at the same KText, so state set through any of them, such as colour, opacity,
 * blend mode or line spacing, is seen by all of them and by the font itself. The KText must
 * outlive every face, because each call dereferences it. The panel test clears the copier before
 * resetting the font.
 */
#pragma once
// A copyable face over one shared engine font, as the game's fonts are: every copy forwards
// to the same KText, which it does not own. Text boxes keep copies of their font.
#include "engine/render/KText.h"

namespace screentest {

class BoxForwardingFace : public KTextFace {
public:
    explicit BoxForwardingFace(KText* lpFont) : font(lpFont) {}
    // The cast is unchecked, so the argument must really be a BoxForwardingFace. The result is a
    // new heap face that shares the same KText pointer; the font is not duplicated.
    static KTextFace* copy(KTextFace* lpFont) {
        return new BoxForwardingFace(static_cast<BoxForwardingFace*>(lpFont)->font);
    }

    // This is a non-owning pointer that is never checked for null, so a null font fails on the
    // first forwarded call.
    KText* font;

    int getTextEncoding() override { return font->getTextEncoding(); }
    int getLineHeight() override { return font->getLineHeight(); }
    float getTextWidth(const void* s, float ls, float sc, int e) override { return font->getTextWidth(s, ls, sc, e); }
    float getTextWidthUpTo(const void* s, int n, float ls, float sc) override {
        return font->getTextWidthUpTo(s, n, ls, sc);
    }
    float getCharAdvance(unsigned int c, float ls) override { return font->getCharAdvance(c, ls); }
    float getCharSpacing(unsigned int c) override { return font->getCharSpacing(c); }
    // This changes the shared font, so a later draw through any copy uses this colour until it is
    // set again.
    void setColor(float r, float g, float b, float a) override { font->setColor(r, g, b, a); }
    void setOpacity(float o) override { font->setOpacity(o); }
    void setBlendMode(int m) override { font->setBlendMode(m); }
    bool hasChar(unsigned int c) override { return font->hasChar(c); }
    float getLineSpacing() override { return font->getLineSpacing(); }
    // Line spacing lives in the shared KText, so setting it through one box's face changes the
    // layout of every box that uses the same font.
    void setLineSpacing(float s) override { font->setLineSpacing(s); }
    void setExtraSpaceWidth(float w) override { font->setExtraSpaceWidth(w); }
    void drawTextAt(const void* s, float x, float y, float ls, float z, int e, bool w) override {
        font->drawTextAt(s, x, y, ls, z, e, w);
    }
    void drawTextRightAt(const void* s, float x, float y, float ls, int e, bool w) override {
        font->drawTextRightAt(s, x, y, ls, e, w);
    }
    void drawTextCenteredAt(const void* s, float x1, float x2, float y, float ls, int e, bool w) override {
        font->drawTextCenteredAt(s, x1, x2, y, ls, e, w);
    }
    // The cursor callback and its arguments reach the font untouched; the return value is the
    // font's own.
    bool drawEditTextAt(const void* s, float x1, float y1, float x2, float y2, float sx, float sy, float ls, int c,
                        KTextCursorCallback cb, int u, int e, bool w) override {
        return font->drawEditTextAt(s, x1, y1, x2, y2, sx, sy, ls, c, cb, u, e, w);
    }
    bool getCharExtentAt(const void* s, float x, float y, float sx, float ls, int i, float* l, float* r, int e,
                         bool w) override {
        return font->getCharExtentAt(s, x, y, sx, ls, i, l, r, e, w);
    }
    int getCharIndexAtF(const void* s, float x, float y, float sx, float ls, float px, bool c, int e) override {
        return font->getCharIndexAtF(s, x, y, sx, ls, px, c, e);
    }
    void drawTextBox(const void* s, int x1, int x2, int y, int a, float ls, float lh) override {
        font->drawTextBox(s, x1, x2, y, a, ls, lh);
    }
    int getTextBoxWidth(const void* s, int x1, int x2, int y, int a, float ls, float lh) override {
        return font->getTextBoxWidth(s, x1, x2, y, a, ls, lh);
    }
    int getTextBoxHeight(const void* s, int x1, int x2, int y, int a, float ls, float lh) override {
        return font->getTextBoxHeight(s, x1, x2, y, a, ls, lh);
    }
    void drawTextBoxEdit(const void* s, int x1, int y1, int x2, int y2, int a, int sx, int sy, float ls, int c,
                         KTextCursorCallback cb, int u, float lh) override {
        font->drawTextBoxEdit(s, x1, y1, x2, y2, a, sx, sy, ls, c, cb, u, lh);
    }
    bool getTextBoxCharPosition(const void* s, int x1, int y1, int x2, int y2, int a, int sx, int sy, float ls,
                                int i, int* px1, int* py1, int* px2, int* py2, float lh) override {
        return font->getTextBoxCharPosition(s, x1, y1, x2, y2, a, sx, sy, ls, i, px1, py1, px2, py2, lh);
    }
    int getTextBoxCharIndexAt(const void* s, int x1, int y1, int x2, int y2, int a, int sx, int sy, float ls, int px,
                              int py, float lh) override {
        return font->getTextBoxCharIndexAt(s, x1, y1, x2, y2, a, sx, sy, ls, px, py, lh);
    }
};

}  // namespace screentest

#pragma once
// A game window, a picture and a text face that record what the UI toolkit asks of them,
// each draw together with the view matrix in force, so that tests can place it on screen.
#include <array>
#include <set>
#include <string>
#include <vector>

#include "engine/core/KTextCodec.h"
#include "engine/render/KTextFace.h"
#include "tests/support/RecordingGraphic.h"
#include "tests/support/StubWindow.h"

namespace uitest {

using Matrix = std::array<float, 16>;

struct Point {
    float x, y;
};

// A point of an element's drawing as it lands on the game screen: the view matrices work on
// (x, -y).
inline Point toScreen(const Matrix& m, float x, float y) {
    const float yUp = -y;
    return {x * m[0] + yUp * m[4] + m[12], -(x * m[1] + yUp * m[5] + m[13])};
}

// The view matrix every recorder stamps its draws with.
Matrix& currentView();

// Frame time follows the program clock between ticks (platform::clock, a ManualClock in tests).
class RecordingWindow : public testsupport::StubWindow {
public:
    double frameTime = 0;
    bool touchEmulation = false;
    int viewMatrixCalls = 0;

    void tick();  // one frame: the frame time becomes the clock's advance since the last tick
    double getFrameTime() override { return frameTime; }
    bool getTouchEmulation() override { return touchEmulation; }
    void setTouchEmulation(bool bOn) override { touchEmulation = bOn; }
    void setViewMatrix(const float* lpMatrix) override;

private:
    uint64_t lastMicros_ = 0;
    bool ticked_ = false;
};

// One picture draw: "region" (blended, rotated, float), "stretch" or "fill".
struct Draw {
    std::string op;
    float src[4];  // source rectangle (fill: the rectangle)
    float dst[4];  // destination rectangle in element coordinates
    float opacity;
    float color[4];  // fill colour
    Matrix view;
};

// Records the draws the toolkit makes, each with the view matrix in force.
class RecordingGraphic : public testsupport::RecordingGraphic {
public:
    std::vector<Draw> draws;

    void drawRegionBlendedRotatedFloat(float x1, float y1, float x2, float y2, float fDestX, float fDestY,
                                       float fAngle, float fZoom, float fOpacity, bool, bool, float,
                                       float) override;
    void drawRegionStretched(float x1, float y1, float x2, float y2, float fDestX1, float fDestY1, float fDestX2,
                             float fDestY2, float fOpacity, float, bool, bool, float, float) override;
    void fillRect(float x1, float y1, float x2, float y2, float r, float g, float b, float a) override;
};

// One text draw of the face: a box (drawTextBoxEdit) or an edit line (drawEditTextF).
struct TextDraw {
    std::string op;
    std::u32string text;
    float x1, y1, x2, y2;
    float scrollX, scrollY;
    int cursor;
    int align;
    float fontHeight;
    float color[4];
    float lineSpacing;
    Matrix view;
};

// A fixed-pitch face: every character is `advance` wide and `lineHeight` high; each line of
// a box is one paragraph of the text (no wrapping). Characters below 32 and those in
// `missing` have no glyph.
class RecordingFace : public KTextFace {
public:
    int encoding = 0;
    int lineHeight = 20;
    float advance = 10;
    std::set<unsigned int> missing;
    float color[4] = {1, 1, 1, 1};
    float lineSpacing = 0;
    int boxHeightCalls = 0;
    std::vector<TextDraw> draws;

    static std::u32string decode(int nEncoding, const void* lpStr);

    int getTextEncoding() override { return encoding; }
    int getLineHeight() override { return lineHeight; }
    void setColor(float r, float g, float b, float a) override;
    float getLineSpacing() override { return lineSpacing; }
    void setLineSpacing(float f) override { lineSpacing = f; }
    bool hasChar(unsigned int nCode) override { return nCode >= 32 && !missing.count(nCode); }
    int getTextBoxHeight(const void* lpStr, int, int, int, int, float, float fLineHeight) override;
    void drawTextBoxEdit(const void* lpStr, int x1, int y1, int x2, int y2, int nAlign, int nScrollX, int nScrollY,
                         float, int nCursor, KTextCursorCallback, int, float fLineHeight) override;
    // Records an "edit" draw in either pixel rule; the cursor's cell is its fixed-pitch cell.
    bool drawEditTextAt(const void* lpStr, float x1, float y1, float x2, float y2, float fScrollX, float fScrollY,
                        float fLetterSpacing, int nCursor, KTextCursorCallback lpCallback, int nUserData,
                        int nEncoding, bool bWholePixels) override;
    bool getCharExtentAt(const void* lpStr, float x, float, float fScrollX, float fLetterSpacing, int nIndex,
                         float* lpLeft, float* lpRight, int nEncoding, bool bWholePixels) override;
    int getCharIndexAtF(const void* lpStr, float x, float, float fScrollX, float fLetterSpacing, float fPointX,
                        bool bClamp, int nEncoding) override;

    float getTextWidth(const void*, float, float, int) override { return 0; }
    float getTextWidthUpTo(const void*, int, float, float) override { return 0; }
    float getCharAdvance(unsigned int, float) override { return advance; }
    float getCharSpacing(unsigned int) override { return 0; }
    void setOpacity(float) override {}
    void setBlendMode(int) override {}
    void drawTextAt(const void*, float, float, float, float, int, bool) override {}
    void drawTextRightAt(const void*, float, float, float, int, bool) override {}
    void drawTextCenteredAt(const void*, float, float, float, float, int, bool) override {}
    void setExtraSpaceWidth(float) override {}
    void drawTextBox(const void*, int, int, int, int, float, float) override {}
    int getTextBoxWidth(const void*, int, int, int, int, float, float) override { return 0; }
    bool getTextBoxCharPosition(const void*, int, int, int, int, int, int, int, float, int, int*, int*, int*, int*,
                                float) override {
        return false;
    }
    int getTextBoxCharIndexAt(const void*, int, int, int, int, int, int, int, float, int, int, float) override {
        return -1;
    }

private:
    int resolve(int nEncoding) const { return nEncoding == -1 ? encoding : nEncoding; }
};

}  // namespace uitest

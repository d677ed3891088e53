#pragma once
// Test doubles for the layout boxes and text drawing: a text face that measures with fixed
// advances (wrapping through the engine's real text-box layout) and records every draw with
// the colour and opacity it held, a picture that records its drawn regions, and a window
// whose frame time a test sets.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/KGraphic.h"
#include "engine/render/KTextFace.h"
#include "tests/support/RecordingGraphic.h"
#include "tests/support/StubWindow.h"

namespace boxtest {

struct TextDraw {
    std::string op;  // "textF", "text", "box" or "boxEdit"
    std::string text;
    float x1, y1, x2, y2;  // textF: (x, y); box: column x1..x2 at top y1; boxEdit: rectangle
    int align;
    float letterSpacing, lineHeight;
    float color[4];
    float opacity;
};

// What every copy of one face shares: the draws and the number of measures and copies.
struct FaceLog {
    std::vector<TextDraw> draws;
    int boxMeasures = 0;
    int copies = 0;
};

// Every character advances `advance` pixels (plus letter spacing); lines are `lineHeight`
// apart. Copies share the log and start from the source's colour and opacity.
class RecordingFace : public KTextFace {
public:
    explicit RecordingFace(float fAdvance = 10, int nLineHeight = 20);
    RecordingFace(const RecordingFace& other);

    // The copier to install with ETextBox::SetFontCopier.
    static KTextFace* copy(KTextFace* lpFont);

    std::shared_ptr<FaceLog> log = std::make_shared<FaceLog>();
    float advance;
    int lineHeight;
    float color[4] = {0.25f, 0.5f, 0.75f, 0.5f};  // anything but white, to see it overwritten
    float opacity = 0.5f;

    int getTextEncoding() override { return -1; }
    int getLineHeight() override { return lineHeight; }
    float getTextWidth(const void* lpStr, float fLetterSpacing, float fScale, int nEncoding) override;
    float getTextWidthUpTo(const void*, int, float, float) override { return 0; }
    float getCharAdvance(unsigned int nCode, float fLetterSpacing) override;
    float getCharSpacing(unsigned int) override { return 0; }
    void setColor(float r, float g, float b, float a) override;
    void setOpacity(float fOpacity) override { opacity = fOpacity; }
    void setBlendMode(int) override {}
    bool hasChar(unsigned int) override { return true; }
    float getLineSpacing() override { return 0; }
    void setLineSpacing(float) override {}
    void setExtraSpaceWidth(float) override {}
    // Records float-coordinate lines as "textF" and whole-pixel ones as "text".
    void drawTextAt(const void* lpStr, float x, float y, float fLetterSpacing, float fZoom, int nEncoding,
                    bool bWholePixels) override;
    void drawTextRightAt(const void*, float, float, float, int, bool) override {}
    void drawTextCenteredAt(const void*, float, float, float, float, int, bool) override {}
    bool drawEditTextAt(const void*, float, float, float, float, float, float, float, int, KTextCursorCallback, int,
                        int, bool) override {
        return false;
    }
    bool getCharExtentAt(const void*, float, float, float, float, int, float*, float*, int, bool) override {
        return false;
    }
    int getCharIndexAtF(const void*, float, float, float, float, float, bool, int) override { return -1; }
    void drawTextBox(const void* lpStr, int x1, int x2, int y, int nAlign, float fLetterSpacing,
                     float fLineHeight) override;
    int getTextBoxWidth(const void* lpStr, int x1, int x2, int y, int nAlign, float fLetterSpacing,
                        float fLineHeight) override;
    int getTextBoxHeight(const void* lpStr, int x1, int x2, int y, int nAlign, float fLetterSpacing,
                         float fLineHeight) override;
    void drawTextBoxEdit(const void* lpStr, int x1, int y1, int x2, int y2, int nAlign, int nScrollX, int nScrollY,
                         float fLetterSpacing, int nCursor, KTextCursorCallback lpCallback, int nUserData,
                         float fLineHeight) override;
    bool getTextBoxCharPosition(const void*, int, int, int, int, int, int, int, float, int, int*, int*, int*, int*,
                                float) override {
        return false;
    }
    int getTextBoxCharIndexAt(const void*, int, int, int, int, int, int, int, float, int, int, float) override {
        return -1;
    }

private:
    void record(const char* op, const void* lpStr, float x1, float y1, float x2, float y2, int align,
                float letterSpacing, float lineHeight);
    float layout(const void* lpStr, int x1, int x2, int y, int nAlign, float fLetterSpacing, float fLineHeight,
                 int nOperation);
};

// One drawRegionBlendedRotated call.
struct RegionDraw {
    float x1, y1, x2, y2;
    int dx, dy;
    float angle, zoom, opacity;
};

class RecordingPicture : public testsupport::RecordingGraphic {
public:
    RecordingPicture(float w, float h) { width = w, height = h; }
    std::vector<RegionDraw> draws;
    void drawRegionBlendedRotated(float x1, float y1, float x2, float y2, int16_t nDestX, int16_t nDestY,
                                  float fAngle, float fZoom, float fOpacity, bool, bool, float, float) override {
        draws.push_back({x1, y1, x2, y2, nDestX, nDestY, fAngle, fZoom, fOpacity});
    }
};

class FrameWindow : public testsupport::StubWindow {
public:
    double frameTime = 0;
    double getFrameTime() override { return frameTime; }
};

}  // namespace boxtest

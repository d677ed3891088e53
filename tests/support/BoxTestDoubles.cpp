/*
 * Text face double for box-layout tests: measuring goes through KText::layoutTextBox with this
 * face and counts each call in the shared log, while the draw methods only append a TextDraw
 * snapshot to that log. All copies made by the copy constructor or copy() point at one FaceLog, so
 * a test holding the first face sees the draws and measures of every copy. Colour and opacity are
 * kept per face and captured at each draw.
 */
#include "tests/support/BoxTestDoubles.h"

#include "engine/core/KTextCodec.h"
#include "engine/render/KText.h"

namespace boxtest {

namespace {
// Operations of KText::layoutTextBox used here.
constexpr int kMeasureHeight = 0;
constexpr int kMeasureWidth = 5;

// A negative encoding, which getTextEncoding always reports, stands for g_nDefaultTextEncoding.
int resolve(int nEncoding) { return nEncoding < 0 ? g_nDefaultTextEncoding : nEncoding; }
}  // namespace

RecordingFace::RecordingFace(float fAdvance, int nLineHeight) : advance(fAdvance), lineHeight(nLineHeight) {}

// The log pointer is shared, not duplicated, so the copy's draws land in the source's log; each
// copy adds one to the shared copies count.
RecordingFace::RecordingFace(const RecordingFace& other)
    : KTextFace(other), log(other.log), advance(other.advance), lineHeight(other.lineHeight), opacity(other.opacity) {
    for (int i = 0; i < 4; i++) color[i] = other.color[i];
    log->copies++;
}

KTextFace* RecordingFace::copy(KTextFace* lpFont) {
    // The argument must really be a RecordingFace: the static_cast does not check it.
    return new RecordingFace(*static_cast<RecordingFace*>(lpFont));
}

float RecordingFace::getTextWidth(const void* lpStr, float fLetterSpacing, float fScale, int nEncoding) {
    if (!lpStr) return 0;
    int pos = 0;
    float w = 0;
    while (KTextCodec::decodeChar(resolve(nEncoding), lpStr, &pos, true) != 0) w += advance + fLetterSpacing;
    return w * fScale;
}

float RecordingFace::getCharAdvance(unsigned int nCode, float fLetterSpacing) {
    // Code 0 takes no room, as in getTextWidth's loop.
    return nCode == 0 ? 0 : advance + fLetterSpacing;
}

void RecordingFace::setColor(float r, float g, float b, float a) {
    color[0] = r, color[1] = g, color[2] = b, color[3] = a;
}

void RecordingFace::record(const char* op, const void* lpStr, float x1, float y1, float x2, float y2, int align,
                           float letterSpacing, float lh) {
    // Colour and opacity are copied now, so a later setColor or setOpacity leaves this draw's
    // record as it was.
    TextDraw d{op, static_cast<const char*>(lpStr), x1, y1, x2, y2, align, letterSpacing, lh, {}, opacity};
    for (int i = 0; i < 4; i++) d.color[i] = color[i];
    log->draws.push_back(d);
}

float RecordingFace::layout(const void* lpStr, int x1, int x2, int y, int nAlign, float fLetterSpacing,
                            float fLineHeight, int nOperation) {
    // Only measures pass here; the draw methods never lay out text, so they leave boxMeasures
    // alone.
    log->boxMeasures++;
    // A negative line height means the face's own: -1 with the default lineHeight of 20 gives 20.
    const float lh = fLineHeight < 0 ? static_cast<float>(lineHeight) : fLineHeight;
    return KText::layoutTextBox(this, g_nDefaultTextEncoding, lpStr, float(x1), float(y), float(x2), 0, nAlign, 0, 0,
                                fLetterSpacing, lh, 0, nOperation, nullptr, nullptr, 0, nullptr, nullptr, nullptr,
                                nullptr, nullptr);
}

void RecordingFace::drawTextAt(const void* lpStr, float x, float y, float fLetterSpacing, float, int,
                               bool bWholePixels) {
    // Zoom and encoding are dropped; the opacity and colour come from the face.
    record(bWholePixels ? "text" : "textF", lpStr, x, y, 0, 0, 0, fLetterSpacing, 0);
}

void RecordingFace::drawTextBox(const void* lpStr, int x1, int x2, int y, int nAlign, float fLetterSpacing,
                                float fLineHeight) {
    record("box", lpStr, float(x1), float(y), float(x2), 0, nAlign, fLetterSpacing, fLineHeight);
}

int RecordingFace::getTextBoxWidth(const void* lpStr, int x1, int x2, int y, int nAlign, float fLetterSpacing,
                                   float fLineHeight) {
    return static_cast<int>(layout(lpStr, x1, x2, y, nAlign, fLetterSpacing, fLineHeight, kMeasureWidth));
}

int RecordingFace::getTextBoxHeight(const void* lpStr, int x1, int x2, int y, int nAlign, float fLetterSpacing,
                                    float fLineHeight) {
    // The layout's result is treated as a bottom coordinate: y = 100 and a result of 140 give a
    // height of 40.
    return static_cast<int>(layout(lpStr, x1, x2, y, nAlign, fLetterSpacing, fLineHeight, kMeasureHeight)) - y;
}

void RecordingFace::drawTextBoxEdit(const void* lpStr, int x1, int y1, int x2, int y2, int nAlign, int, int,
                                    float fLetterSpacing, int, KTextCursorCallback, int, float fLineHeight) {
    // Scroll, cursor and callback arguments are dropped; only the rectangle, alignment and spacing
    // are recorded.
    record("boxEdit", lpStr, float(x1), float(y1), float(x2), float(y2), nAlign, fLetterSpacing, fLineHeight);
}

}  // namespace boxtest

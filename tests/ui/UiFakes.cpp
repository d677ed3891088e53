/*
 * Records every call the UI toolkit makes on the fake picture and text face, and stamps each
 * record with the one shared view matrix that the fake window's setViewMatrix overwrites, so a
 * test can place any draw on screen. The window's tick turns the program clock's advance into a
 * frame time in milliseconds. The face is fixed-pitch: each character cell is advance wide plus
 * letter spacing, so cursor, extent and index lookups are multiplications over the decoded text.
 */
#include "tests/ui/UiFakes.h"

#include <cstring>

#include "platform/system/Clock.h"

namespace uitest {

Matrix& currentView() {
    // Starts as the identity and lives for the whole program, so a matrix left by one test is
    // still in force in the next unless overwritten.
    static Matrix view = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    return view;
}

void RecordingWindow::tick() {
    const uint64_t now = platform::clock::nowMicros();
    // The first tick has no earlier time and gives 0; later ticks give the advance in
    // milliseconds, e.g. 16000 microseconds since the last tick gives 16.0.
    frameTime = ticked_ ? static_cast<double>(now - lastMicros_) / 1000.0 : 0.0;
    lastMicros_ = now;
    ticked_ = true;
}

void RecordingWindow::setViewMatrix(const float* lpMatrix) {
    viewMatrixCalls++;
    memcpy(currentView().data(), lpMatrix, sizeof(float) * 16);
}

void RecordingGraphic::drawRegionBlendedRotatedFloat(float x1, float y1, float x2, float y2, float fDestX,
                                                     float fDestY, float fAngle, float fZoom, float fOpacity, bool,
                                                     bool, float, float) {
    // The destination keeps the source's size whatever the zoom; only op tells a turned or scaled
    // draw from a plain one.
    Draw d{"region", {x1, y1, x2, y2}, {fDestX, fDestY, fDestX + (x2 - x1), fDestY + (y2 - y1)}, fOpacity, {},
           currentView()};
    if (fAngle != 0 || fZoom != 1) d.op = "region rotated";
    draws.push_back(d);
}

void RecordingGraphic::drawRegionStretched(float x1, float y1, float x2, float y2, float fDestX1, float fDestY1,
                                           float fDestX2, float fDestY2, float fOpacity, float, bool, bool, float,
                                           float) {
    draws.push_back({"stretch", {x1, y1, x2, y2}, {fDestX1, fDestY1, fDestX2, fDestY2}, fOpacity, {}, currentView()});
}

void RecordingGraphic::fillRect(float x1, float y1, float x2, float y2, float r, float g, float b, float a) {
    // Fills record opacity 1 and keep their colour in color.
    draws.push_back({"fill", {x1, y1, x2, y2}, {x1, y1, x2, y2}, 1, {r, g, b, a}, currentView()});
}

std::u32string RecordingFace::decode(int nEncoding, const void* lpStr) {
    std::u32string out;
    int pos = 0;
    while (unsigned int c = KTextCodec::decodeChar(nEncoding, lpStr, &pos, true)) out.push_back(c);
    return out;
}

void RecordingFace::setColor(float r, float g, float b, float a) {
    color[0] = r, color[1] = g, color[2] = b, color[3] = a;
}

int RecordingFace::getTextBoxHeight(const void* lpStr, int, int, int, int, float, float fLineHeight) {
    boxHeightCalls++;
    int lines = 1;
    // One line plus one per newline; e.g. "a\nb" with lineHeight 20 and lineSpacing 4 gives 2 × 20
    // + 1 × 4 = 44.
    for (char32_t c : decode(encoding, lpStr)) lines += c == U'\n';
    // A negative fLineHeight means the face's own lineHeight.
    const float h = fLineHeight < 0 ? static_cast<float>(lineHeight) : fLineHeight;
    return static_cast<int>(static_cast<float>(lines) * h + static_cast<float>(lines - 1) * lineSpacing);
}

void RecordingFace::drawTextBoxEdit(const void* lpStr, int x1, int y1, int x2, int y2, int nAlign, int nScrollX,
                                    int nScrollY, float, int nCursor, KTextCursorCallback, int, float fLineHeight) {
    // Keeps the integer corners and scroll as floats; the cursor callback is never called.
    TextDraw d{"box",
               decode(encoding, lpStr),
               float(x1),
               float(y1),
               float(x2),
               float(y2),
               float(nScrollX),
               float(nScrollY),
               nCursor,
               nAlign,
               fLineHeight,
               {color[0], color[1], color[2], color[3]},
               lineSpacing,
               currentView()};
    draws.push_back(d);
}

bool RecordingFace::drawEditTextAt(const void* lpStr, float x1, float y1, float x2, float y2, float fScrollX,
                                   float fScrollY, float fLetterSpacing, int nCursor, KTextCursorCallback lpCallback,
                                   int nUserData, int nEncoding, bool) {
    // An encoding of -1 means the face's own encoding.
    const std::u32string text = decode(resolve(nEncoding), lpStr);
    draws.push_back({"edit",
                     text,
                     x1,
                     y1,
                     x2,
                     y2,
                     fScrollX,
                     fScrollY,
                     nCursor,
                     0,
                     -1,
                     {color[0], color[1], color[2], color[3]},
                     lineSpacing,
                     currentView()});
    // With no callback, or a cursor outside 0..length, false comes back; a cursor equal to the
    // length sits after the last character.
    if (!lpCallback || nCursor < 0 || nCursor > static_cast<int>(text.size())) return false;
    // E.g. x1 10, scroll -5, cursor 3, advance 10 and spacing 2 give 10 - 5 + 3 × 12 = 41, the
    // cell running to 51.
    const float left = x1 + fScrollX + static_cast<float>(nCursor) * (advance + fLetterSpacing);
    // The same cell is reported once for each phase 0, 1 and 2, with a null first argument.
    for (int phase = 0; phase < 3; phase++) lpCallback(nullptr, nUserData, phase, left, y1, left + advance, y2);
    return true;
}

bool RecordingFace::getCharExtentAt(const void* lpStr, float x, float, float fScrollX, float fLetterSpacing,
                                    int nIndex, float* lpLeft, float* lpRight, int nEncoding, bool) {
    const int n = static_cast<int>(decode(resolve(nEncoding), lpStr).size());
    *lpLeft = *lpRight = x;
    // Index n, one past the last character, is allowed.
    if (nIndex < 0 || nIndex > n) return false;
    *lpLeft = x + fScrollX + static_cast<float>(nIndex) * (advance + fLetterSpacing);
    *lpRight = *lpLeft + advance;
    return true;
}

int RecordingFace::getCharIndexAtF(const void* lpStr, float x, float, float fScrollX, float fLetterSpacing,
                                   float fPointX, bool bClamp, int nEncoding) {
    const int n = static_cast<int>(decode(resolve(nEncoding), lpStr).size());
    for (int i = 0; i <= n; i++) {
        const float cx = x + fScrollX + static_cast<float>(i) * (advance + fLetterSpacing);
        // Cells are half-open, so a point on a shared edge belongs to the right-hand cell, and
        // with letter spacing a point in the gap matches none; e.g. x 0, advance 10, no spacing
        // and point 25 gives 2.
        if (cx <= fPointX && fPointX < cx + advance) return i;
    }
    // A point matching no cell, left of the text, in a gap or past the end, gives the length when
    // clamping and -1 otherwise.
    return bClamp ? n : -1;
}

}  // namespace uitest

// The word-wrapping text box of KText: paragraphs and lines inside a box, handed line by
// line to the face's single-line operations as 32-bit code points.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/render/KText.h"
#include "engine/core/KTextChars.h"
#include "engine/core/KTextCodec.h"

namespace {

// The operations of layoutTextBox: kMeasureHeight returns the bottom of the last line,
// kMeasureWidth returns the widest line, kFindIndex returns early at the hit line, and the rest
// return the bottom as well.
enum LayoutOperation { kMeasureHeight = 0, kDraw = 1, kDrawEdit = 2, kFindCell = 3, kFindIndex = 4, kMeasureWidth = 5 };

// At most kMaxParagraph characters of a paragraph are kept, so the terminator written at buffer[n]
// always falls inside the buffer; characters past that are dropped but still consumed.
constexpr int kParagraphBuffer = 4096;
constexpr int kMaxParagraph = kParagraphBuffer - 2;

// Rounds ties upward, also for negatives: 2.5 gives 3 and -2.5 gives -2 (floor -3, remainder 0.5).
double layoutRoundHalfUp(double v) {
    double f = std::floor(v);
    return (v - f >= 0.5) ? f + 1.0 : f;
}

using ktext::isBlank;

// Scripts written without spaces between words, where a line may break after any
// character: CJK symbols, kana, Hangul and the ideographs with their compatibility forms.
bool breaksAnywhere(uint32_t c) {
    // Checked on every character a line takes; the first match lets the rest of the paragraph
    // break anywhere.
    return (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

// One paragraph: the characters up to a line feed or the end, kept when they are 32 or
// above (so carriage returns and tabs are dropped) and not a byte-order mark.
struct Paragraph {
    // Points into the caller's buffer, which readParagraph fills and terminates.
    uint32_t* lpChars;
    int n = 0;
    bool bEndedWithLineFeed = false;
};

// Decodes one character per step and counts every character read, the line feed or final 0
// included, in *lpConsumed, so paragraph starts are character indexes into the whole string: for
// "ab\ncd" the first paragraph consumes 3 and the second starts at index 3.
Paragraph readParagraph(int nEncoding, const void* lpStr, int* lpPos, int* lpConsumed, uint32_t* lpBuffer) {
    Paragraph p{lpBuffer};
    for (;;) {
        uint32_t c = KTextCodec::decodeChar(nEncoding, lpStr, lpPos, true);
        (*lpConsumed)++;
        if (c == 0) break;
        if (c == '\n') {
            p.bEndedWithLineFeed = true;
            break;
        }
        // Characters below 32 and the byte-order mark 0xFEFF are never stored, and once the
        // paragraph is full the rest are skipped.
        if (c >= 32 && c != 0xFEFF && p.n < kMaxParagraph) lpBuffer[p.n++] = c;
    }
    // Terminated so each line slice can be handed to the face as a zero-terminated UCS4 string.
    lpBuffer[p.n] = 0;
    return p;
}

}  // namespace

// Reads the string paragraph by paragraph, breaks each into lines that fit x2 - x1, then measures,
// draws or searches each line through the face's single-line calls at top, which grows by line
// height plus spacing.
float KText::layoutTextBox(KTextFace* lpFace, int nEncoding, const void* lpStr, float x1, float y1, float x2,
                           float y2, int nAlign, int nScrollX, int nScrollY, float fLetterSpacing,
                           float fLineHeight, float fLineSpacing, int nOperation, int* lpIndex,
                           KTextCursorCallback lpCallback, int nUserData, float* lpA, float* lpB, float* lpC,
                           float* lpD, bool* lpFound) {
    // One buffer for the whole process: all text is laid out on the main thread.
    static uint32_t buffer[kParagraphBuffer];
    // Cleared first so that every early return reports not found.
    if (lpFound) *lpFound = false;
    // A missing face or string lays out nothing: the result is y1, a zero height.
    if (!lpFace || !lpStr) return y1;
    const float boxW = x2 - x1;
    const int lineH = heldToInt(fLineHeight);
    const bool bKeepBlanks = (nAlign == K_TEXTBOX_ALIGN_JUSTIFY_KEEPSPACE);
    float widest = 0, top = y1;
    // pos is the decoder's position in the encoded string; consumed counts characters.
    int pos = 0, consumed = 0;

    for (;;) {
        const int paraStart = consumed;
        Paragraph para = readParagraph(nEncoding, lpStr, &pos, &consumed, buffer);
        const int n = para.n;
        // Reset for each paragraph; once a CJK character is seen it stays true for the rest of
        // that paragraph.
        bool bBreakAnywhere = (nAlign == K_TEXTBOX_ALIGN_JUSTIFY_CHARS || bKeepBlanks);
        int lineStart = 0;
        do {
            // Fill the line while it fits; remember the last break point.
            float w = lineStart < n ? -lpFace->getCharSpacing(buffer[lineStart]) : 0.0f;
            // w starts at minus the first character's spacing-before, since a line's first
            // character follows nothing. The loop takes the character that overflows: with boxW
            // 100 and advances of 30, it stops at i = 4 with w = 120.
            int breakAt = -1, i = lineStart;
            while (i < n && w <= boxW) {
                uint32_t c = buffer[i];
                // A break point is the index where the line ends, so breaking at a blank leaves
                // the blank out, and in break-anywhere mode the overflowing character goes to the
                // next line.
                if (isBlank(c) || bBreakAnywhere) breakAt = i;
                if (breaksAnywhere(c)) bBreakAnywhere = true;
                i++;
                w += lpFace->getCharAdvance(c, fLetterSpacing);
            }
            if (w <= boxW) {
                breakAt = n;  // the rest fits
            } else if (breakAt == -1) {
                // Nothing fits. Where lines may break anywhere, the line ends after what was
                // taken; otherwise one word wider than the box stays whole on an overflowing
                // line, and the words after it wrap as usual.
                breakAt = i;
                // A word wider than the box is kept whole by pushing the break to the next blank.
                if (!bBreakAnywhere)
                    while (breakAt < n && !isBlank(buffer[breakAt])) breakAt++;
            }
            // Every line takes at least one character, so a character wider than the box
            // cannot stop the layout from moving on.
            if (lineStart < n && breakAt <= lineStart) breakAt = lineStart + 1;
            // Blanks at a wrap are trimmed from the line's end and skipped at the next line's
            // start, except in keep-space mode.
            if (!bKeepBlanks)
                while (breakAt > lineStart && isBlank(buffer[breakAt - 1])) breakAt--;
            int next = breakAt;
            if (!bKeepBlanks)
                while (next < n && isBlank(buffer[next])) next++;
            // Ends the line in place; the character is put back at every exit from this step,
            // since it may be the next line's first.
            const uint32_t saved = buffer[breakAt];
            buffer[breakAt] = 0;
            const uint32_t* line = buffer + lineStart;

            float extraLetter = 0, extraSpace = 0;
            if (nOperation != kMeasureHeight && nAlign >= K_TEXTBOX_ALIGN_JUSTIFY && breakAt + 1 < n) {
                float lineWidth = lpFace->getTextWidth(line, fLetterSpacing, 1.0f, K_ENCODING_UCS4);
                int k = breakAt - lineStart;
                // Only U+0020 counts as a space here.
                int s = static_cast<int>(std::count(line, line + k, uint32_t(' ')));
                if (bBreakAnywhere && k >= 2)
                    extraLetter = (boxW - lineWidth) / static_cast<float>(k - 1);
                else if (!bBreakAnywhere && s >= 1)
                    extraSpace = (boxW - lineWidth) / static_cast<float>(s);
            }

            if (nOperation != kMeasureHeight) {
                // This width stays set on the face until it is reset to 0 before returning, so
                // later calls on the face are not justified.
                lpFace->setExtraSpaceWidth(extraSpace);
                const float spacing = fLetterSpacing + extraLetter;
                float lw = 0;
                // Widths are measured only when the alignment or the operation needs them, so
                // widest covers only these cases.
                if (nAlign == K_TEXTBOX_ALIGN_RIGHT || nAlign == K_TEXTBOX_ALIGN_CENTER || nOperation == kMeasureWidth) {
                    lw = lpFace->getTextWidth(line, spacing, 1.0f, K_ENCODING_UCS4);
                    widest = std::max(widest, lw);
                }
                float lineX;
                if (nAlign == K_TEXTBOX_ALIGN_RIGHT)
                    lineX = float(layoutRoundHalfUp(double(x2) - lw));
                else if (nAlign == K_TEXTBOX_ALIGN_CENTER)
                    lineX = float(layoutRoundHalfUp(double(x1) + (double(boxW) - lw) / 2.0));
                else
                    lineX = float(layoutRoundHalfUp(x1));

                // The character indexes this line owns; the position after a paragraph
                // belongs to its last line.
                const bool bLast = next >= n;
                // The last line also owns the index after its end, so a cursor on the line feed or
                // at the string's end lands there: in "ab\ncd" the first line owns 0 to 2 and the
                // second 3 to 5.
                const int ownFrom = paraStart + lineStart, ownTo = paraStart + breakAt + (bLast ? 1 : 0);
                int local = -1;
                if (lpIndex && *lpIndex >= ownFrom && *lpIndex < ownTo) local = *lpIndex - ownFrom;
                const int topT = heldToInt(top);
                // drawEditText draws from x1, so the line's alignment offset is folded into the
                // horizontal scroll.
                const int scrollX = heldToInt(double(nScrollX) + heldToInt(double(lineX) - x1));

                if (nOperation == kDrawEdit) {
                    const int lineTop = heldToInt(double(topT) + nScrollY);
                    // Only lines that overlap the box vertically are drawn.
                    if (double(lineTop) + lineH >= y1 && lineTop < y2)
                        lpFace->drawEditText(line, int(x1), int(y1), int(x2), int(y2), scrollX,
                                             heldToInt(double(lineTop) - int(y1)), spacing, local, lpCallback, nUserData,
                                             K_ENCODING_UCS4);
                } else if (nOperation == kFindCell && local != -1) {
                    // The y argument, which is not read, gets floor(x2); the left edge goes to lpA
                    // and the right edge to lpC.
                    if (lpFace->getCharExtentF(line, std::floor(x1), std::floor(x2),
                                               float(nScrollX) + lineX - float(int(x1)), spacing, local, lpA, lpC,
                                               K_ENCODING_UCS4)) {
                        // The cell's top is relative to the box top and scrolled; its bottom is
                        // one line height lower.
                        if (lpB) *lpB = float(double(nScrollY) + topT - int(y1));
                        if (lpD && lpB) *lpD = *lpB + fLineHeight;
                        if (lpFound) *lpFound = true;
                    }
                } else if (nOperation == kFindIndex && lpA && lpB) {
                    float lineTop = float(double(topT) + nScrollY - int(y1));
                    // The band includes the line spacing below the line, so a point in the gap
                    // maps to the line above.
                    if (lineTop <= *lpB && *lpB < lineTop + fLineHeight + fLineSpacing) {
                        int r = lpFace->getCharIndexAtF(line, std::floor(x1), std::floor(x2),
                                                        float(nScrollX) + lineX - float(int(x1)), spacing, *lpA,
                                                        true, K_ENCODING_UCS4);
                        // Clamping makes a point past the line's end give the line's length, and
                        // the result becomes an index into the whole string.
                        if (lpIndex) *lpIndex = (r == -1) ? -1 : paraStart + lineStart + r;
                        buffer[breakAt] = saved;
                        lpFace->setExtraSpaceWidth(0);
                        // The buffer and the extra space width are restored before this early
                        // return; callers read only *lpIndex.
                        return top;
                    }
                } else if (nOperation == kDraw) {
                    lpFace->drawText(line, heldToInt(lineX), topT, spacing, K_ENCODING_UCS4);
                }
            }
            buffer[breakAt] = saved;
            lineStart = next;
            // Every line, drawn or not, advances top, so measuring and drawing agree on line
            // positions.
            top += fLineHeight + fLineSpacing;
        } while (lineStart < n);
        // The do-while gives even an empty paragraph one line, so "" measures one line height.
        if (!para.bEndedWithLineFeed) break;
    }
    lpFace->setExtraSpaceWidth(0);
    return nOperation == kMeasureWidth ? widest : top - fLineSpacing;
}

// ---- The six text-box slots --------------------------------------------------------

float KText::boxLineHeight(float fLineHeight) {
    // A negative height asks for the font's own line height.
    return fLineHeight < 0 ? static_cast<float>(getLineHeight()) : fLineHeight;
}

void KText::drawTextBox(const void* lpStr, int x1, int x2, int y, int nAlign, float fLetterSpacing,
                        float fLineHeight) {
    // Without a glyph table there is nothing to measure or draw.
    if (!_lpGlyphs) return;
    // y2 is not used by drawing, and the string is always read in the default encoding.
    layoutTextBox(this, g_nDefaultTextEncoding, lpStr, float(x1), float(y), float(x2), 0, nAlign, 0, 0,
                  fLetterSpacing, boxLineHeight(fLineHeight), _fLineSpacing, kDraw, nullptr, nullptr, 0, nullptr,
                  nullptr, nullptr, nullptr, nullptr);
}

int KText::getTextBoxWidth(const void* lpStr, int x1, int x2, int y, int nAlign, float fLetterSpacing,
                           float fLineHeight) {
    if (!_lpGlyphs) return 0;
    return heldToInt(layoutTextBox(this, g_nDefaultTextEncoding, lpStr, float(x1), float(y), float(x2), 0, nAlign,
                                   0, 0, fLetterSpacing, boxLineHeight(fLineHeight), _fLineSpacing, kMeasureWidth,
                                   nullptr, nullptr, 0, nullptr, nullptr, nullptr, nullptr, nullptr));
}

int KText::getTextBoxHeight(const void* lpStr, int x1, int x2, int y, int nAlign, float fLetterSpacing,
                            float fLineHeight) {
    if (!_lpGlyphs) return 0;
    float bottom = layoutTextBox(this, g_nDefaultTextEncoding, lpStr, float(x1), float(y), float(x2), 0, nAlign, 0,
                                 0, fLetterSpacing, boxLineHeight(fLineHeight), _fLineSpacing, kMeasureHeight,
                                 nullptr, nullptr, 0, nullptr, nullptr, nullptr, nullptr, nullptr);
    // The height is the bottom of the last line minus y, each held to the int range.
    return heldToInt(double(heldToInt(bottom)) - y);
}

void KText::drawTextBoxEdit(const void* lpStr, int x1, int y1, int x2, int y2, int nAlign, int nScrollX,
                            int nScrollY, float fLetterSpacing, int nCursor, KTextCursorCallback lpCallback,
                            int nUserData, float fLineHeight) {
    if (!_lpGlyphs) return;
    // The cursor is passed by address as the index to look up; only kFindIndex writes through it,
    // so here it is only read.
    layoutTextBox(this, g_nDefaultTextEncoding, lpStr, float(x1), float(y1), float(x2), float(y2), nAlign, nScrollX,
                  nScrollY, fLetterSpacing, boxLineHeight(fLineHeight), _fLineSpacing, kDrawEdit, &nCursor,
                  lpCallback, nUserData, nullptr, nullptr, nullptr, nullptr, nullptr);
}

bool KText::getTextBoxCharPosition(const void* lpStr, int x1, int y1, int x2, int y2, int nAlign, int nScrollX,
                                   int nScrollY, float fLetterSpacing, int nIndex, int* lpX1, int* lpY1, int* lpX2,
                                   int* lpY2, float fLineHeight) {
    if (!_lpGlyphs) return false;
    float a = 0, b = 0, c = 0, d = 0;
    bool bFound = false;
    // The cell comes back in a to d; they are written only when bFound is set.
    layoutTextBox(this, g_nDefaultTextEncoding, lpStr, float(x1), float(y1), float(x2), float(y2), nAlign, nScrollX,
                  nScrollY, fLetterSpacing, boxLineHeight(fLineHeight), _fLineSpacing, kFindCell, &nIndex, nullptr,
                  0, &a, &b, &c, &d, &bFound);
    if (!bFound) return false;
    if (lpX1) *lpX1 = heldToInt(a);
    if (lpY1) *lpY1 = heldToInt(b);
    if (lpX2) *lpX2 = heldToInt(c);
    if (lpY2) *lpY2 = heldToInt(d);
    return true;
}

int KText::getTextBoxCharIndexAt(const void* lpStr, int x1, int y1, int x2, int y2, int nAlign, int nScrollX,
                                 int nScrollY, float fLetterSpacing, int nPointX, int nPointY, float fLineHeight) {
    if (!_lpGlyphs) return -1;
    int nIndex = -1;
    // The point goes in through lpA and lpB. nIndex stays -1 when no line's band contains the
    // point's y.
    float a = float(nPointX), b = float(nPointY);
    layoutTextBox(this, g_nDefaultTextEncoding, lpStr, float(x1), float(y1), float(x2), float(y2), nAlign, nScrollX,
                  nScrollY, fLetterSpacing, boxLineHeight(fLineHeight), _fLineSpacing, kFindIndex, &nIndex, nullptr,
                  0, &a, &b, nullptr, nullptr, nullptr);
    return nIndex;
}

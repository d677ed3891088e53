/*
 * Bitmap fonts: a text description gives glyph rectangles on up to kMaxPages page pictures, and
 * strings are measured, drawn, clipped and hit-tested with it. Loading parses the description into
 * a glyph table, indexes it by code point in blocks of 2048, and loads one picture per page from
 * numbered file names. Every drawing path decodes characters with KTextCodec, looks each one up
 * with glyphFor, and feeds regions to one batch shared by all fonts through GlyphRun. The globals
 * set by setDefaultEncoding change the encoding, and whether per-glyph page, spacing and y offset
 * are honoured, for every font at once.
 */
#include "engine/render/KText.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/core/KResourceRegistry.h"
#include "engine/core/KTextCodec.h"
#include "engine/render/KBatch.h"
#include "engine/render/KGraphic.h"
#include "engine/render/KRendererFactory.h"

// Used wherever a call passes -1 as encoding, and always by getTextWidthUpTo.
int g_nDefaultTextEncoding = K_ENCODING_ANSI;
// Until setDefaultEncoding runs, spacing-before and y offset read as 0 and every glyph is taken
// from page 0.
bool g_bGlyphPagesEnabled = false;
// Created by the first setPagePicture of any font; deleted only in releaseSharedBatch.
KBatch* g_lpSharedTextBatch = nullptr;

namespace {

constexpr int kSharedBatchQuads = 200;
// A code's block is code >> 11 and its slot code & 2047; e.g. 0x4E2D (20013) falls in block 9,
// slot 1581.
constexpr int kBlockShift = 11;
constexpr int kBlockSize = 1 << kBlockShift;
constexpr size_t kMaxDescriptionLine = 255;
constexpr unsigned int kSpace = 32;

// -1 stands for the global default encoding.
int resolveEncoding(int nEncoding) { return nEncoding == -1 ? g_nDefaultTextEncoding : nEncoding; }

// Floor, plus one when the fraction is one half or more.
double roundHalfUp(double v) {
    double f = std::floor(v);
    // Unlike std::round, -2.5 gives -2: the floor is -3 and the fraction 0.5 adds one.
    return (v - f >= 0.5) ? f + 1.0 : f;
}

int spacingBefore(const KTextGlyph& g) { return g_bGlyphPagesEnabled ? g.nSpacingBefore : 0; }
int yOffset(const KTextGlyph& g) { return g_bGlyphPagesEnabled ? g.nYOffset : 0; }
// Glyph rectangles are inclusive: nX1 = 10 and nX2 = 19 make 10 pixels.
int boxWidth(const KTextGlyph& g) { return g.nX2 + 1 - g.nX1; }
int boxHeight(const KTextGlyph& g) { return g.nY2 + 1 - g.nY1; }

}  // namespace

// The glyphs of one string go into the shared batch; a glyph of another page ends the
// running batch and begins one with its page.
class KText::GlyphRun {
public:
    // No page is held until use(), so a string with no drawable glyph never begins a batch.
    GlyphRun() : _lpBatch(g_lpSharedTextBatch) {}
    ~GlyphRun() { end(); }
    GlyphRun(const GlyphRun&) = delete;
    GlyphRun& operator=(const GlyphRun&) = delete;

    // Returns false without a batch or page, and the caller then skips the glyph; a different page
    // ends the running batch before beginning the next, and the same page keeps adding to it.
    bool use(KGraphic* lpPage) {
        if (!_lpBatch || !lpPage) return false;
        if (lpPage != _lpPage) {
            end();
            _lpBatch->beginBatch(lpPage);
            _lpPage = lpPage;
        }
        return true;
    }
    KBatch* batch() const { return _lpBatch; }
    // Ends the batch only if one was begun, so repeated calls, the destructor's included, end it
    // once.
    void end() {
        if (_lpPage) _lpBatch->endBatch();
        _lpPage = nullptr;
    }

private:
    KBatch* _lpBatch;
    KGraphic* _lpPage = nullptr;
};

// The clipping box and scroll of the edit-text drawing.
struct KText::EditArea {
    double x1, y1, x2, y2, fScrollX, fScrollY;
    float fLetterSpacing;
    bool bWholePixels;
};

KText::KText() = default;

KText::~KText() {
    // Pages and then the glyph table; only what this font owns is deleted.
    for (int i = kMaxPages - 1; i >= 0; i--) freePage(i);
    freeGlyphTable();
}

void KText::freePage(int nPage) {
    // A picture handed in through setPagePicture is only forgotten; one made by loadFontPage is
    // deleted.
    if (_bOwnsPage[nPage]) delete _lpPages[nPage];
    _lpPages[nPage] = nullptr;
    _bOwnsPage[nPage] = false;
}

void KText::freeGlyphTable() {
    // A table given to setGlyphTable stays the caller's; only one built by loadFontTableFromMemory
    // is deleted.
    if (_bOwnsGlyphTable) delete[] _lpGlyphs;
    _bOwnsGlyphTable = false;
    _lpGlyphs = nullptr;
    _nBlockCount = 0;
    _lpBlockIds.clear();
    _lpBlockTables.clear();
}

// ---- Loading ----------------------------------------------------------------------

namespace {

// A description read line by line: any run of CR and LF ends a line; at most the first
// 255 characters of a line are kept.
class DescriptionReader {
public:
    DescriptionReader(const unsigned char* lpData, uint32_t nSize, uint32_t nStart)
        : _lpData(lpData), _nSize(nSize), _nPos(nStart) {}

    // A run of line ends is consumed whole, so blank lines are skipped; an empty string comes back
    // once the data is used up.
    std::string nextLine() {
        std::string line;
        while (_nPos < _nSize && _lpData[_nPos] != '\r' && _lpData[_nPos] != '\n') {
            // Characters past the limit are consumed but dropped.
            if (line.size() < kMaxDescriptionLine) line += static_cast<char>(_lpData[_nPos]);
            _nPos++;
        }
        while (_nPos < _nSize && (_lpData[_nPos] == '\r' || _lpData[_nPos] == '\n')) _nPos++;
        return line;
    }

private:
    const unsigned char* _lpData;
    uint32_t _nSize;
    uint32_t _nPos;
};

// Up to nMax decimal integers, each after optional blanks and a sign, as "%ld" reads them;
// stops at the first that is missing. Values are held to the 32-bit range.
int readNumbers(const std::string& line, long long* lpValues, int nMax) {
    const char* p = line.c_str();
    int n = 0;
    while (n < nMax) {
        while (*p == ' ' || *p == '\t' || *p == '\v' || *p == '\f') p++;
        bool negative = false;
        if (*p == '+' || *p == '-') negative = (*p++ == '-');
        // A missing digit stops the scan; a sign before it is consumed but stores nothing.
        if (*p < '0' || *p > '9') break;
        long long v = 0;
        // Each step is capped at 2^32 so that long digit runs cannot overflow; the clamp below
        // then gives, e.g., 2147483647 for 99999999999 and INT32_MIN for -99999999999.
        for (; *p >= '0' && *p <= '9'; p++) v = std::min<long long>(v * 10 + (*p - '0'), 1LL << 32);
        v = negative ? -v : v;
        lpValues[n++] = std::clamp<long long>(v, INT32_MIN, INT32_MAX);
    }
    return n;
}

}  // namespace

bool KText::loadFontTable(const char* szFile, int* lpPages, int* lpGlyphs) {
    // An owned table is dropped first, so a failed load leaves the font without one.
    if (_bOwnsGlyphTable) freeGlyphTable();
    unsigned char* lpData = nullptr;
    uint32_t nSize = 0;
    // The returned buffer is deleted with delete[] after parsing, whatever the result.
    if (!szFile || !KResourceRegistry::loadFile(szFile, lpData, nSize, kMaxDescriptionBytes, nullptr)) return false;
    bool bResult = loadFontTableFromMemory(lpData, nSize, lpPages, lpGlyphs);
    delete[] lpData;
    return bResult;
}

bool KText::loadFontTableFromMemory(const unsigned char* lpData, uint32_t nSize, int* lpPages, int* lpGlyphs) {
    static const char kHeader[] = "%ktext ";
    if (_bOwnsGlyphTable) freeGlyphTable();
    // Needs the seven header bytes and at least one more.
    if (!lpData || nSize < 8 || memcmp(lpData, kHeader, 7) != 0) return false;

    DescriptionReader reader(lpData, nSize, 7);
    long long header[3] = {0, 0, 0};
    // The first number must be 1, the page count 1 to kMaxPages and the glyph count 0 to
    // kMaxGlyphs; numbers missing from the line stay 0 and fail the first two tests.
    readNumbers(reader.nextLine(), header, 3);
    // Counts are checked before anything is allocated from them.
    if (header[0] != 1 || header[1] < 1 || header[1] > kMaxPages || header[2] < 0 || header[2] > kMaxGlyphs)
        return false;
    const int nPages = static_cast<int>(header[1]);
    const int nGlyphs = static_cast<int>(header[2]);

    // One zeroed record more than the glyphs, so the table ends with a zero code that
    // setGlyphTable stops at.
    KTextGlyph* lpTable = new KTextGlyph[static_cast<size_t>(nGlyphs) + 1]();
    for (int i = 0; i < nGlyphs; i++) {
        long long v[10] = {};
        // Code, x1, y1, x2, y2, advance, line height, page, spacing before, y offset; missing
        // trailing numbers stay 0.
        readNumbers(reader.nextLine(), v, 10);
        KTextGlyph& g = lpTable[i];
        g.nCode = static_cast<uint32_t>(v[0]);
        g.nX1 = static_cast<int16_t>(v[1]);
        g.nY1 = static_cast<int16_t>(v[2]);
        g.nX2 = static_cast<int16_t>(v[3]);
        g.nY2 = static_cast<int16_t>(v[4]);
        g.nAdvance = static_cast<int16_t>(v[5]);
        g.nLineHeight = static_cast<int16_t>(v[6]);
        g.nPage = static_cast<int32_t>(v[7]);
        g.nSpacingBefore = static_cast<int32_t>(v[8]);
        g.nYOffset = static_cast<int32_t>(v[9]);
        // A page outside the header's count rejects the whole description and frees the partial
        // table.
        if (g.nPage < 0 || g.nPage >= nPages) {
            delete[] lpTable;
            return false;
        }
    }
    setGlyphTable(lpTable);
    // Set after the call: setGlyphTable would clear the flag through freeGlyphTable if it were
    // already true.
    _bOwnsGlyphTable = true;
    if (lpPages) *lpPages = nPages;
    if (lpGlyphs) *lpGlyphs = nGlyphs;
    return true;
}

void KText::setGlyphTable(KTextGlyph* lpTable) {
    if (_bOwnsGlyphTable && _lpGlyphs != lpTable) freeGlyphTable();
    _nBlockCount = 0;
    _lpBlockIds.clear();
    _lpBlockTables.clear();
    _lpGlyphs = lpTable;
    if (!lpTable) return;

    int n = 0;
    while (lpTable[n].nCode != 0) n++;
    for (int i = 0; i < n; i++) _lpBlockIds.push_back(static_cast<int32_t>(lpTable[i].nCode >> kBlockShift));
    std::sort(_lpBlockIds.begin(), _lpBlockIds.end());
    _lpBlockIds.erase(std::unique(_lpBlockIds.begin(), _lpBlockIds.end()), _lpBlockIds.end());
    _nBlockCount = static_cast<int>(_lpBlockIds.size());
    // Slots hold index + 1, so 0 marks an empty slot.
    _lpBlockTables.assign(_lpBlockIds.size(), std::vector<int32_t>(kBlockSize, 0));
    // Backward, so that the first record of a code point wins.
    for (int i = n - 1; i >= 0; i--) {
        uint32_t code = lpTable[i].nCode;
        auto it = std::lower_bound(_lpBlockIds.begin(), _lpBlockIds.end(), static_cast<int32_t>(code >> kBlockShift));
        // lower_bound always lands on the exact block, since every code's block was inserted
        // above.
        _lpBlockTables[static_cast<size_t>(it - _lpBlockIds.begin())][code & (kBlockSize - 1)] = i + 1;
    }
}

// Binary search over the sorted block ids, then a direct slot read; an unknown block gives -1, and
// so does an empty slot (0 - 1).
int KText::findGlyph(unsigned int nCode) const {
    if (!_lpGlyphs) return -1;
    int32_t block = static_cast<int32_t>(nCode >> kBlockShift);
    auto it = std::lower_bound(_lpBlockIds.begin(), _lpBlockIds.end(), block);
    if (it == _lpBlockIds.end() || *it != block) return -1;
    return _lpBlockTables[static_cast<size_t>(it - _lpBlockIds.begin())][nCode & (kBlockSize - 1)] - 1;
}

const KTextGlyph* KText::glyphFor(unsigned int nCode) const {
    int i = findGlyph(nCode);
    return i < 0 ? nullptr : &_lpGlyphs[i];
}

KGraphic* KText::pageOf(const KTextGlyph& g) const {
    // With pages off every glyph uses page 0; a page outside the array gives null, and drawing
    // then skips the glyph.
    int nPage = g_bGlyphPagesEnabled ? g.nPage : 0;
    return (nPage >= 0 && nPage < kMaxPages) ? _lpPages[nPage] : nullptr;
}

bool KText::loadFontPage(const char* szFile, int nPage) {
    if (nPage < 0 || nPage >= kMaxPages || !szFile) return false;
    // The slot's earlier picture is released first, deleted only if owned.
    freePage(nPage);
    KGraphic* lpPicture = createRendererGraphic();
    if (!lpPicture) return false;
    lpPicture->setTextureFilter(true);
    bool bLoaded = lpPicture->loadPicture(szFile, true, true, false, K_LOAD_FULL, nullptr);
    setPagePicture(nPage, lpPicture);
    // Marked after setPagePicture, whose freePage resets the flag; the picture is kept and owned
    // even when loadPicture fails.
    _bOwnsPage[nPage] = true;
    return bLoaded;
}

bool KText::setPagePicture(int nPage, KGraphic* lpPicture) {
    if (nPage < 0 || nPage >= kMaxPages) return false;
    freePage(nPage);
    _lpPages[nPage] = lpPicture;
    if (lpPicture) {
        // A new page takes the colour and blend mode set earlier with setColor and setBlendMode.
        lpPicture->setTint(_fColor[0], _fColor[1], _fColor[2], _fColor[3]);
        lpPicture->setBlendMode(_nBlendMode);
    }
    // Every font draws its glyphs through the one shared batch.
    if (!g_lpSharedTextBatch) {
        g_lpSharedTextBatch = createRendererBatch();
        // When the back-end gives no batch, the next setPagePicture tries again; until then every
        // glyph is skipped.
        if (g_lpSharedTextBatch) g_lpSharedTextBatch->allocateQuads(kSharedBatchQuads);
    }
    return true;
}

bool KText::loadFontTableAndBitmap(const char* szDescriptionFile, const char* szPictureFile) {
    int nPages = 0, nGlyphs = 0;
    // The description loads first, since its page count tells how many pictures follow.
    if (!szPictureFile || !loadFontTable(szDescriptionFile, &nPages, &nGlyphs)) return false;
    char szName[kMaxFileName + 1];
    // Copied into a buffer of kMaxFileName characters, because nextNumberedFileName rewrites it in
    // place.
    snprintf(szName, sizeof szName, "%s", szPictureFile);
    for (int i = 0; i < nPages; i++) {
        // Page 0 uses the name as given, each later page bumps the number: font.png, font2.png,
        // font3.png, or font0.png, font1.png; pages loaded before a failure stay in place.
        if (i > 0 && !nextNumberedFileName(szName)) return false;
        if (!loadFontPage(szName, i)) return false;
    }
    return true;
}

bool KText::nextNumberedFileName(char* szName) {
    if (!szName) return false;
    size_t len = strnlen(szName, kMaxFileName + 1);
    if (len > kMaxFileName) return false;
    const char* dot = strrchr(szName, '.');
    // Without a dot the digits are taken from the end of the name.
    size_t extStart = dot ? static_cast<size_t>(dot - szName) : len;
    size_t digitStart = extStart;
    while (digitStart > 0 && szName[digitStart - 1] >= '0' && szName[digitStart - 1] <= '9') digitStart--;
    size_t nDigits = extStart - digitStart;
    // At most nine digits keep the value within long; 999999999 becomes ten digits and fails
    // below.
    if (nDigits > 9) return false;
    long number = 1;
    if (nDigits > 0) {
        number = 0;
        for (size_t i = digitStart; i < extStart; i++) number = number * 10 + (szName[i] - '0');
    }
    char szNumber[16];
    int nNumber = snprintf(szNumber, sizeof szNumber, "%ld", number + 1);
    if (nNumber > 9) return false;
    // E.g. page9.png (length 9, digits from 4, extension from 5) becomes page10.png, length 4 + 2
    // + 4 = 10.
    size_t newLen = digitStart + static_cast<size_t>(nNumber) + (len - extStart);
    if (newLen > kMaxFileName) return false;
    // The extension and its terminator move first, since a longer number would otherwise overwrite
    // them.
    memmove(szName + digitStart + nNumber, szName + extStart, len - extStart + 1);
    memcpy(szName + digitStart, szNumber, static_cast<size_t>(nNumber));
    return true;
}

void KText::setDefaultEncoding(int nEncoding) {
    g_nDefaultTextEncoding = nEncoding;
    // Also turns on glyph pages, spacing-before and y offsets for every font.
    g_bGlyphPagesEnabled = true;
}

void KText::releaseSharedBatch() {
    // Fonts hold no pointer of their own to the batch; the next setPagePicture creates a new one.
    delete g_lpSharedTextBatch;
    g_lpSharedTextBatch = nullptr;
}

// ---- Simple state ---------------------------------------------------------------------

int KText::getTextEncoding() { return g_nDefaultTextEncoding; }
// The first record's line height stands for the whole font.
int KText::getLineHeight() { return _lpGlyphs ? _lpGlyphs[0].nLineHeight : 0; }
bool KText::hasChar(unsigned int nCode) { return findGlyph(nCode) >= 0; }
float KText::getLineSpacing() { return _fLineSpacing; }
void KText::setLineSpacing(float fLineSpacing) { _fLineSpacing = fLineSpacing; }
void KText::setExtraSpaceWidth(float fWidth) { _fExtraSpaceWidth = fWidth; }
void KText::setOpacity(float fOpacity) { _fOpacity = fOpacity; }

void KText::setColor(float r, float g, float b, float a) {
    _fColor[0] = r;
    _fColor[1] = g;
    _fColor[2] = b;
    _fColor[3] = a;
    // Loaded pages take the tint now; pages added later get it in setPagePicture.
    for (KGraphic* lpPage : _lpPages)
        if (lpPage) lpPage->setTint(r, g, b, a);
}

void KText::setBlendMode(int nMode) {
    _nBlendMode = nMode;
    for (KGraphic* lpPage : _lpPages)
        if (lpPage) lpPage->setBlendMode(nMode);
}

// ---- Measuring ------------------------------------------------------------------------

namespace {

// Sum of (spacing-before when not first) + advance + letter spacing over the first nChars
// characters that have a glyph.
template <class Lookup>
float measureWidth(const void* lpStr, int nEncoding, int nChars, float fLetterSpacing, Lookup glyphFor) {
    if (!lpStr) return 0.0f;
    int pos = 0;
    float w = 0.0f;
    // Characters without a glyph count towards nChars but add no width; spacing-before is left out
    // only for the string's first character, even if that one has no glyph. E.g. advances 10 and
    // 12, spacing-before 2 on the second and letter spacing 1 give 11 + 15 = 26.
    for (int i = 0; i < nChars; i++) {
        unsigned int c = KTextCodec::decodeChar(nEncoding, lpStr, &pos, true);
        if (c == 0) break;
        if (const KTextGlyph* g = glyphFor(c))
            // Summed wide: a description may give any 32-bit spacing.
            w += static_cast<float>(int64_t{i > 0 ? spacingBefore(*g) : 0} + g->nAdvance) + fLetterSpacing;
    }
    return w;
}

}  // namespace

float KText::getTextWidth(const void* lpStr, float fLetterSpacing, float fScale, int nEncoding) {
    auto lookup = [this](unsigned int c) { return glyphFor(c); };
    // _fExtraSpaceWidth is not part of the measured width; the sum is scaled once at the end.
    return measureWidth(lpStr, resolveEncoding(nEncoding), INT_MAX, fLetterSpacing, lookup) * fScale;
}

float KText::getTextWidthUpTo(const void* lpStr, int nChars, float fLetterSpacing, float fScale) {
    auto lookup = [this](unsigned int c) { return glyphFor(c); };
    // Always the default encoding; this call takes no encoding argument.
    return measureWidth(lpStr, g_nDefaultTextEncoding, nChars, fLetterSpacing, lookup) * fScale;
}

float KText::getCharAdvance(unsigned int nCode, float fLetterSpacing) {
    const KTextGlyph* g = nCode ? glyphFor(nCode) : nullptr;
    if (!g) return 0.0f;
    // Includes spacing-before, which the draw loops leave out for the first character.
    return static_cast<float>(g->nAdvance) + fLetterSpacing + static_cast<float>(spacingBefore(*g));
}

float KText::getCharSpacing(unsigned int nCode) {
    const KTextGlyph* g = glyphFor(nCode);
    return g ? static_cast<float>(spacingBefore(*g)) : 0.0f;
}

// ---- Single-line drawing -------------------------------------------------------------

void KText::drawGlyph(GlyphRun& run, const KTextGlyph& g, float x, float y, float fZoom, bool bPivot) {
    // A glyph whose page is missing is skipped.
    if (!run.use(pageOf(g))) return;
    // Offsets are half the glyph box, negated: -5 and -8 for a 10 by 16 glyph; 0 without bPivot.
    float fPivotX = bPivot ? -static_cast<float>(boxWidth(g)) / 2.0f : 0.0f;
    float fPivotY = bPivot ? -static_cast<float>(boxHeight(g)) / 2.0f : 0.0f;
    run.batch()->addRegionScaled(g.nX1, g.nY1, g.nX2 + 1, g.nY2 + 1, x, y, fZoom, _fOpacity, fPivotX, fPivotY);
}

// Left to right from x; whole pixels put each glyph on the pixel rounded half up,
// otherwise the glyphs are zoomed from their top-left corner.
void KText::drawTextAt(const void* lpStr, float x, float y, float fLetterSpacing, float fZoom, int nEncoding,
                       bool bWholePixels) {
    if (!lpStr) return;
    nEncoding = resolveEncoding(nEncoding);
    // Created after the null check, so a null string never touches the batch; its destructor ends
    // the last batch when the loop exits.
    GlyphRun run;
    double cx = x;
    int pos = 0;
    for (int i = 0;; i++) {
        unsigned int c = KTextCodec::decodeChar(nEncoding, lpStr, &pos, true);
        if (c == 0) break;
        const KTextGlyph* g = glyphFor(c);
        if (!g) continue;
        // Spacing-before and the y offset are scaled by fZoom, like the advance below.
        if (i > 0) cx += static_cast<double>(spacingBefore(*g)) * fZoom;
        double dx = bWholePixels ? roundHalfUp(cx) : cx;
        double dy = static_cast<double>(y) + static_cast<double>(fZoom) * yOffset(*g);
        drawGlyph(run, *g, static_cast<float>(dx), static_cast<float>(dy), fZoom, !bWholePixels);
        // E.g. zoom 2, advance 10 and letter spacing 1 put the next glyph 22 pixels further right.
        cx += static_cast<double>(fZoom) * (g->nAdvance + fLetterSpacing);
        // Spaces get the extra width on top of their advance.
        if (c == kSpace) cx += static_cast<double>(fZoom) * _fExtraSpaceWidth;
    }
}

// Right to left from x, so that the string ends at x; whole pixels round each glyph down.
void KText::drawTextRightAt(const void* lpStr, float x, float y, float fLetterSpacing, int nEncoding,
                            bool bWholePixels) {
    if (!lpStr) return;
    nEncoding = resolveEncoding(nEncoding);
    GlyphRun run;
    double cx = x;
    // Starts past the last code unit; the loop relies on decodeChar with false moving pos down
    // towards 0.
    int pos = KTextCodec::getUnitLength(nEncoding, lpStr);
    while (pos > 0) {
        unsigned int c = KTextCodec::decodeChar(nEncoding, lpStr, &pos, false);
        const KTextGlyph* g = glyphFor(c);
        // A zero code is skipped, not treated as the end, since the length bounds the walk.
        if (!g || c == 0) continue;
        // Advance comes off before drawing, so the last character's right edge lands on x; no zoom
        // and no extra space width apply here.
        cx -= g->nAdvance + fLetterSpacing;
        double dx = bWholePixels ? std::floor(cx) : cx;
        drawGlyph(run, *g, static_cast<float>(dx), static_cast<float>(static_cast<double>(y) + yOffset(*g)), 1.0f,
                  false);
        // Spacing-before lies left of the glyph, so it is taken after drawing, for every glyph,
        // the first included.
        cx -= spacingBefore(*g);
    }
}

// In whole pixels the width is taken as an int and halved with integer division.
void KText::drawTextCenteredAt(const void* lpStr, float x1, float x2, float y, float fLetterSpacing, int nEncoding,
                               bool bWholePixels) {
    float w = getTextWidth(lpStr, fLetterSpacing, 1.0f, nEncoding);
    if (bWholePixels) {
        const long left1 = static_cast<long>(x1);
        // E.g. x1 = 10.7, x2 = 110.2 and a width taken as 41 give 10 + (110 - 10 - 41) / 2 = 39.
        long left = left1 + (static_cast<long>(x2) - left1 - heldToInt(w)) / 2;
        drawTextAt(lpStr, float(heldToInt(double(left))), y, fLetterSpacing, 1.0f, nEncoding, true);
    } else {
        // Fractions kept: x1 = 0, x2 = 100 and width 41 start at 29.5.
        drawTextAt(lpStr, x1 + (x2 - x1 - w) / 2.0f, y, fLetterSpacing, 1.0f, nEncoding, false);
    }
}

// ---- Edit text, extents and hit tests ---------------------------------------------------

bool KText::drawEditTextAt(const void* lpStr, float x1, float y1, float x2, float y2, float fScrollX,
                           float fScrollY, float fLetterSpacing, int nCursor, KTextCursorCallback lpCallback,
                           int nUserData, int nEncoding, bool bWholePixels) {
    EditArea area{x1, y1, x2, y2, fScrollX, fScrollY, fLetterSpacing, bWholePixels};
    return drawEdit(lpStr, resolveEncoding(nEncoding), area, nCursor, lpCallback, nUserData);
}

// The characters clipped to the box, then the terminator measured as a space (never
// drawn), so that a cursor at the end of the string has a cell.
bool KText::drawEdit(const void* lpStr, int nEncoding, const EditArea& area, int nCursor,
                     KTextCursorCallback lpCallback, int nUserData) {
    if (!lpStr) return false;
    const double x1 = area.x1, y1 = area.y1;
    // A box with x2 below x1 or y2 below y1 gets zero width or height instead of being inverted.
    const double x2 = std::max(area.x2, x1), y2 = std::max(area.y2, y1);
    double cx = x1 + area.fScrollX;
    bool bMet = false;
    float cell[4] = {0, 0, 0, 0};
    GlyphRun run;
    int pos = 0;
    for (int i = 0;; i++) {
        unsigned int c = KTextCodec::decodeChar(nEncoding, lpStr, &pos, true);
        const bool bTerminator = (c == 0);
        // A character without a glyph is skipped whole: no advance and no cursor callback, even at
        // nCursor; without a space glyph the end of the string has no cell.
        const KTextGlyph* g = glyphFor(bTerminator ? kSpace : c);
        if (g) {
            if (i > 0) cx += spacingBefore(*g);
            double dx = area.bWholePixels ? roundHalfUp(cx) : cx;
            // The first glyph at or right of the box's right edge ends the scan, so a cursor
            // further on is never reported.
            if (dx >= x2) break;
            double w = boxWidth(*g), h = boxHeight(*g), clipL = 0, clipT = 0;
            double dy = y1 + area.fScrollY + yOffset(*g);
            bool bVisible = false;
            // w is cut at x2 and clipL counts the source pixels cut on the left; a 10-wide glyph
            // at dx = 95 in a box from 100 gets clipL 5 and dx 100, and its source runs nX1 + 5 to
            // nX1 + 10.
            if (dx + w > x1) {
                if (dx + w > x2) w = x2 - dx;
                if (x1 > dx) {
                    clipL = x1 - dx;
                    dx = x1;
                }
                // A glyph counts as visible when its top is above y2 and its bottom reaches y1.
                if (dy < y2 && dy >= y1 - h) {
                    if (dy + h > y2) h = y2 - dy;
                    if (y1 > dy) {
                        clipT = y1 - dy;
                        dy = y1;
                    }
                    bVisible = true;
                }
            }
            const bool bCursor = (i == nCursor && lpCallback);
            if (bCursor) {
                // The cell spans one line height from the scrolled top, held inside the box, and
                // in x the glyph's visible part.
                double top = std::max(y1 + area.fScrollY, y1);
                double bottom = std::min(y1 + area.fScrollY + getLineHeight(), y2);
                cell[0] = float(dx), cell[1] = float(top), cell[2] = float(dx + w - clipL), cell[3] = float(bottom);
                // The batch is ended before each callback, so no callback runs inside an open
                // batch; phase 0 comes before the cursor glyph, 1 after it, and 2 after the whole
                // string with the same cell.
                run.end();
                lpCallback(this, nUserData, 0, cell[0], cell[1], cell[2], cell[3]);
                bMet = true;
            }
            if (!bTerminator && bVisible && run.use(pageOf(*g))) {
                run.batch()->addRegionScaled(float(g->nX1 + clipL), float(g->nY1 + clipT), float(g->nX1 + w),
                                             float(g->nY1 + h), float(dx), float(dy), 1.0f, _fOpacity, 0, 0);
            }
            if (bCursor) {
                run.end();
                lpCallback(this, nUserData, 1, cell[0], cell[1], cell[2], cell[3]);
            }
            // Advance, letter spacing and extra space width are unscaled: edit text is drawn at
            // zoom 1.
            cx += g->nAdvance + area.fLetterSpacing;
            if (c == kSpace) cx += _fExtraSpaceWidth;
        }
        if (bTerminator) break;
    }
    run.end();
    // Reached only when the cursor index was met with a callback present.
    if (bMet) lpCallback(this, nUserData, 2, cell[0], cell[1], cell[2], cell[3]);
    return bMet;
}

// The terminator is measured as a space, so that the position after the string has a cell.
bool KText::getCharExtentAt(const void* lpStr, float x, float y, float fScrollX, float fLetterSpacing, int nIndex,
                            float* lpLeft, float* lpRight, int nEncoding, bool bWholePixels) {
    (void)y;
    // Without a match both edges stay at x, without the scroll.
    double left = x, right = x;
    bool bFound = false;
    if (lpStr) {
        nEncoding = resolveEncoding(nEncoding);
        double cx = double(x) + fScrollX;
        int pos = 0;
        for (int i = 0; !bFound; i++) {
            unsigned int c = KTextCodec::decodeChar(nEncoding, lpStr, &pos, true);
            // An index equal to the string length gives the cell of a space after the end; any
            // larger index returns false.
            const KTextGlyph* g = glyphFor(c ? c : kSpace);
            if (g) {
                if (i > 0) cx += spacingBefore(*g);
                if (i == nIndex) {
                    left = bWholePixels ? roundHalfUp(cx) : cx;
                    // Whole pixels round the left edge half up and truncate the right; letter
                    // spacing is not part of the extent.
                    right = bWholePixels ? std::trunc(g->nAdvance + left) : g->nAdvance + left;
                    bFound = true;
                    break;
                }
                cx += g->nAdvance + fLetterSpacing;
                if (c == kSpace) cx += _fExtraSpaceWidth;
            }
            if (c == 0) break;
        }
    }
    if (lpLeft) *lpLeft = float(left);
    if (lpRight) *lpRight = float(right);
    return bFound;
}

int KText::getCharIndexAtF(const void* lpStr, float x, float y, float fScrollX, float fLetterSpacing,
                           float fPointX, bool bClamp, int nEncoding) {
    (void)y;
    // With bClamp a miss gives the nearest index instead of -1.
    if (!lpStr) return bClamp ? 0 : -1;
    nEncoding = resolveEncoding(nEncoding);
    const double start = double(x) + fScrollX;
    // A point left of the start clamps to 0.
    if (bClamp && fPointX < start) return 0;
    double cx = start;
    int pos = 0;
    for (int i = 0;; i++) {
        unsigned int c = KTextCodec::decodeChar(nEncoding, lpStr, &pos, true);
        const KTextGlyph* g = glyphFor(c ? c : kSpace);
        if (g) {
            if (i > 0) cx += spacingBefore(*g);
            // Cells are half-open, [cx, cx + advance), so a point in the gap of letter spacing,
            // extra space or spacing-before matches no index.
            if (cx <= fPointX && fPointX < cx + g->nAdvance) return i;
            cx += g->nAdvance + fLetterSpacing;
            if (c == kSpace) cx += _fExtraSpaceWidth;
        }
        // Past the end, bClamp gives the terminator's index, which equals the number of
        // characters.
        if (c == 0) return bClamp ? i : -1;
    }
}

#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/KPlatform.h"
#include "engine/core/KTextEncoding.h"
#include "engine/render/KTextFace.h"
#include "engine/render/KTextGlyph.h"

class KBatch;
class KGraphic;

// The encoding of every text call that passes -1 or has no encoding argument (0 until the
// strings table sets it).
extern int g_nDefaultTextEncoding;
// While false every glyph comes from page 0 and its spacing-before and y offset are ignored.
extern bool g_bGlyphPagesEnabled;
// The 200-quad batch every KText draws through; made by the first page load.
extern KBatch* g_lpSharedTextBatch;

// The engine's bitmap font: a glyph table read from a "%ktext " description and up to
// eight page pictures. Main thread only (layout shares one paragraph buffer).
class KText : public KTextFace {
public:
    static constexpr int kMaxPages = 8;
    static constexpr int kMaxGlyphs = 65536;
    static constexpr int kMaxFileName = static_cast<int>(KPlatform::kMaxPath);
    // Largest description file read: kMaxGlyphs lines of glyph numbers fit well below it.
    static constexpr uint32_t kMaxDescriptionBytes = 8 * 1024 * 1024;

    KText();
    ~KText() override;
    KText(const KText&) = delete;
    KText& operator=(const KText&) = delete;

    bool loadFontTableAndBitmap(const char* szDescriptionFile, const char* szPictureFile);
    bool loadFontTable(const char* szFile, int* lpPages, int* lpGlyphs);
    // The same from a description held in memory.
    bool loadFontTableFromMemory(const unsigned char* lpData, uint32_t nSize, int* lpPages, int* lpGlyphs);
    // Installs a table (not owned; it must outlive the font) and builds the lookup.
    void setGlyphTable(KTextGlyph* lpTable);
    bool loadFontPage(const char* szFile, int nPage);
    // Installs a page picture made elsewhere (not owned), with the font's tint and blending;
    // the first page of any font makes the batch all fonts draw through.
    bool setPagePicture(int nPage, KGraphic* lpPicture);
    int findGlyph(unsigned int nCode) const;

    // font.png gives font2.png, font9.png gives font10.png; false when the name would not
    // fit in kMaxFileName characters (it is then left as it was).
    static bool nextNumberedFileName(char* szName);
    static void setDefaultEncoding(int nEncoding);
    static void releaseSharedBatch();

    // Breaks a string into paragraphs and word-wrapped lines inside a box and measures (0,
    // 5), draws (1), draws with an edit cursor (2), finds a character's cell (3) or the
    // character at a point (4), through the face's single-line operations.
    static float layoutTextBox(KTextFace* lpFace, int nEncoding, const void* lpStr, float x1, float y1, float x2,
                               float y2, int nAlign, int nScrollX, int nScrollY, float fLetterSpacing,
                               float fLineHeight, float fLineSpacing, int nOperation, int* lpIndex,
                               KTextCursorCallback lpCallback, int nUserData, float* lpA, float* lpB, float* lpC,
                               float* lpD, bool* lpFound);

    int getTextEncoding() override;
    int getLineHeight() override;
    float getTextWidth(const void* lpStr, float fLetterSpacing, float fScale, int nEncoding) override;
    float getTextWidthUpTo(const void* lpStr, int nChars, float fLetterSpacing, float fScale) override;
    float getCharAdvance(unsigned int nCode, float fLetterSpacing) override;
    float getCharSpacing(unsigned int nCode) override;
    void setColor(float r, float g, float b, float a) override;
    void setOpacity(float fOpacity) override;
    void setBlendMode(int nMode) override;
    bool hasChar(unsigned int nCode) override;
    float getLineSpacing() override;
    void setLineSpacing(float fLineSpacing) override;
    void setExtraSpaceWidth(float fWidth) override;
    void drawTextAt(const void* lpStr, float x, float y, float fLetterSpacing, float fZoom, int nEncoding,
                    bool bWholePixels) override;
    void drawTextRightAt(const void* lpStr, float x, float y, float fLetterSpacing, int nEncoding,
                         bool bWholePixels) override;
    void drawTextCenteredAt(const void* lpStr, float x1, float x2, float y, float fLetterSpacing, int nEncoding,
                            bool bWholePixels) override;
    bool drawEditTextAt(const void* lpStr, float x1, float y1, float x2, float y2, float fScrollX, float fScrollY,
                        float fLetterSpacing, int nCursor, KTextCursorCallback lpCallback, int nUserData,
                        int nEncoding, bool bWholePixels) override;
    bool getCharExtentAt(const void* lpStr, float x, float y, float fScrollX, float fLetterSpacing, int nIndex,
                         float* lpLeft, float* lpRight, int nEncoding, bool bWholePixels) override;
    int getCharIndexAtF(const void* lpStr, float x, float y, float fScrollX, float fLetterSpacing, float fPointX,
                        bool bClamp, int nEncoding) override;
    void drawTextBox(const void* lpStr, int x1, int x2, int y, int nAlign, float fLetterSpacing,
                     float fLineHeight) override;
    int getTextBoxWidth(const void* lpStr, int x1, int x2, int y, int nAlign, float fLetterSpacing,
                        float fLineHeight) override;
    int getTextBoxHeight(const void* lpStr, int x1, int x2, int y, int nAlign, float fLetterSpacing,
                         float fLineHeight) override;
    void drawTextBoxEdit(const void* lpStr, int x1, int y1, int x2, int y2, int nAlign, int nScrollX, int nScrollY,
                         float fLetterSpacing, int nCursor, KTextCursorCallback lpCallback, int nUserData,
                         float fLineHeight) override;
    bool getTextBoxCharPosition(const void* lpStr, int x1, int y1, int x2, int y2, int nAlign, int nScrollX,
                                int nScrollY, float fLetterSpacing, int nIndex, int* lpX1, int* lpY1, int* lpX2,
                                int* lpY2, float fLineHeight) override;
    int getTextBoxCharIndexAt(const void* lpStr, int x1, int y1, int x2, int y2, int nAlign, int nScrollX,
                              int nScrollY, float fLetterSpacing, int nPointX, int nPointY,
                              float fLineHeight) override;

private:
    struct EditArea;
    class GlyphRun;

    const KTextGlyph* glyphFor(unsigned int nCode) const;
    KGraphic* pageOf(const KTextGlyph& g) const;
    void freeGlyphTable();
    void freePage(int nPage);
    void drawGlyph(GlyphRun& run, const KTextGlyph& g, float x, float y, float fZoom, bool bPivot);
    bool drawEdit(const void* lpStr, int nEncoding, const EditArea& area, int nCursor,
                  KTextCursorCallback lpCallback, int nUserData);
    float boxLineHeight(float fLineHeight);

    bool _bOwnsGlyphTable = false;
    KTextGlyph* _lpGlyphs = nullptr;
    int _nBlockCount = 0;
    std::vector<int32_t> _lpBlockIds;
    std::vector<std::vector<int32_t>> _lpBlockTables;
    float _fOpacity = 1.0f;
    int _nBlendMode = 1;
    float _fColor[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    float _fExtraSpaceWidth = 0.0f;
    float _fLineSpacing = 0.0f;
    KGraphic* _lpPages[kMaxPages] = {};
    bool _bOwnsPage[kMaxPages] = {};
};

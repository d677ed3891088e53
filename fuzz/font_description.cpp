// Fuzzes the bitmap font description reader, then measures, lays out and hit-tests text
// with whatever glyph metrics the description gave (no renderer: nothing is drawn).
#include <cstdint>
#include <string>

#include "engine/core/KPlatform.h"
#include "engine/render/KText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    KText font;
    int nPages = 0, nGlyphs = 0;
    if (!font.loadFontTableFromMemory(data, static_cast<uint32_t>(size), &nPages, &nGlyphs)) return 0;
    g_bGlyphPagesEnabled = (size & 1) != 0;

    // The input's own bytes as text too, so odd code points and line breaks come in.
    const std::string input(reinterpret_cast<const char*>(data), size < 128 ? size : 128);
    const char* texts[] = {"Hello, wide world", "a\nb\r\n\tc  d", "\xE4\xB8\x80\xE4\xB8\x80 x\xE2\x80\x9C",
                           input.c_str()};
    for (int nEncoding : {K_ENCODING_ANSI, K_ENCODING_UTF8}) {
        g_nDefaultTextEncoding = nEncoding;
        for (const char* text : texts) {
            font.getTextWidth(text, 0.5f, 1, -1);
            font.getCharIndexAt(text, 0, 0, 0, 0, 17, true, -1);
            int left = 0, right = 0;
            font.getCharExtent(text, 0, 0, 0, 0, 3, &left, &right, -1);
            for (int nAlign = 0; nAlign <= 5; nAlign++) {
                for (int nWidth : {0, 60}) {
                    font.getTextBoxHeight(text, 0, nWidth, 0, nAlign, 0, -1);
                    font.getTextBoxWidth(text, 0, nWidth, 0, nAlign, 1, 12);
                    int x1, y1, x2, y2;
                    font.getTextBoxCharPosition(text, 0, 0, nWidth, 100, nAlign, 0, 0, 0, 4, &x1, &y1, &x2, &y2, -1);
                    font.getTextBoxCharIndexAt(text, 0, 0, nWidth, 100, nAlign, 0, 0, 0, 5, 30, -1);
                }
            }
        }
    }
    g_nDefaultTextEncoding = K_ENCODING_ANSI;
    KPlatform::clearLog();
    return 0;
}

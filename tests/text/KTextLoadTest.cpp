/*
 * Tests how KText reads a font description. Each description is parsed twice: from memory into the
 * shared `font`, and from a freshly written file into a new KText. The two results must agree on
 * success and on the index of 'A'. Because `font`, `pages` and `glyphs` persist across `load`
 * calls within one test, a later load can show what an earlier one left behind. The last test
 * checks the static helper that derives the next numbered file name.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/core/KResourceRegistry.h"
#include "engine/render/KText.h"
#include "tests/support/TestSupport.h"

namespace ktext_load_test {

class KTextLoad : public ::testing::Test {
protected:
    // Runs before every test, so the archive exists ahead of any load.
    void SetUp() override { KResourceRegistry::createFileSystemArchive(); }

    // Loads a description from memory and a file; both must agree.
    bool load(const std::string& text) {
        const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
        // Fills the fixture's `pages` and `glyphs`. It also replaces or clears the table of the
        // `font` object that every call in the test shares.
        bool bMemory = font.loadFontTableFromMemory(bytes, uint32_t(text.size()), &pages, &glyphs);
        // A new object for each call, so the file side never inherits a table from an earlier
        // call.
        KText fromFile;
        // -1 marks counts that the file load never wrote.
        int filePages = -1, fileGlyphs = -1;
        // Each call overwrites font.txt in the temporary directory and passes its path to the
        // loader.
        bool bFile = fromFile.loadFontTable(dir.write("font.txt", text).c_str(), &filePages, &fileGlyphs);
        EXPECT_EQ(bFile, bMemory);
        if (bFile) {
            // Compared only after a successful load; a failed load has no table to compare.
            EXPECT_EQ(fromFile.findGlyph('A'), font.findGlyph('A'));
        }
        return bMemory;
    }

    testsupport::TempDir dir;
    KText font;
    int pages = -1, glyphs = -1;
};

TEST_F(KTextLoad, ReadsTheDescription) {
    // Header: version 1, 2 pages, 3 glyphs. Trailing words and the blank CRLF line are accepted.
    // Records read code, x1, y1, x2, y2, advance, line height, page, spacing, offset. The third
    // record stops after nine numbers.
    ASSERT_TRUE(load("%ktext 1 2 3 trailing words\r\n\r\n"
                     "65 1 2 10 22 11 24 0 1 -2\n"
                     "19968 0 0 5 5 6 30 1 0 0\n"
                     "66 3 4 5 6 7 8 1 9\n"));
    EXPECT_EQ(pages, 2);
    EXPECT_EQ(glyphs, 3);
    EXPECT_EQ(font.getLineHeight(), 24);  // the first line's, not the lowest code's
    EXPECT_EQ(font.findGlyph('A'), 0);
    // Indices follow the file's record order, not code order: 'B' (66) is index 2 although its
    // code is lower than 0x4E00.
    EXPECT_EQ(font.findGlyph(0x4E00), 1);  // blocks 0 and 9
    EXPECT_EQ(font.findGlyph('B'), 2);
    EXPECT_EQ(font.findGlyph('C'), -1);
    EXPECT_EQ(font.findGlyph(0x4E01), -1);
    // 0x10000, a code above 16 bits, is not found either.
    EXPECT_EQ(font.findGlyph(0x10000), -1);
    EXPECT_TRUE(font.hasChar(0x4E00));
}

TEST_F(KTextLoad, FieldsOfAGlyphLine) {
    // Nine numbers leave the y offset 0; a line's characters past 255 are not read.
    ASSERT_TRUE(load("%ktext 1 1 2\n65 1 2 10 22 11 24 0 4\n66 0 0 1 1 1 1 0 0 " + std::string(250, ' ') + "7\n"));
    // The global is saved and restored so that other tests see its value unchanged. The EXPECTs
    // are non-fatal, so the restore always runs.
    const bool bSaved = g_bGlyphPagesEnabled;
    g_bGlyphPagesEnabled = true;
    EXPECT_EQ(font.getCharSpacing('A'), 4);
    // 15 equals the record's advance 11 plus its spacing 4.
    EXPECT_EQ(font.getCharAdvance('A', 0), 15);
    EXPECT_EQ(font.getCharSpacing('B'), 0);
    g_bGlyphPagesEnabled = bSaved;
}

TEST_F(KTextLoad, TheFirstRecordOfACodeWins) {
    // Both records have code 65 but advances of 5 and 9, and the header counts both.
    ASSERT_TRUE(load("%ktext 1 1 2\n65 0 0 1 1 5 10 0 0 0\n65 0 0 1 1 9 10 0 0 0\n"));
    EXPECT_EQ(font.findGlyph('A'), 0);
    // The first record's advance, 5, is used; its spacing is 0, so nothing is added.
    EXPECT_EQ(font.getCharAdvance('A', 0), 5);
}

TEST_F(KTextLoad, MissingLinesEndTheTableEarly) {
    // The header promises 5 glyphs and only one record follows. The load still succeeds and
    // reports the header's count.
    ASSERT_TRUE(load("%ktext 1 1 5\n65 0 0 1 1 5 10 0 0 0\n"));
    EXPECT_EQ(glyphs, 5);
    EXPECT_EQ(font.findGlyph('A'), 0);
}

TEST_F(KTextLoad, RefusesMalformedDescriptions) {
    const char* bad[] = {
        "",
        "%ktext",                                   // shorter than 8 bytes
        "%kfont 1 1 1\n65 0 0 1 1 5 10 0 0 0\n",    // wrong header
        "%ktext 2 1 1\n65 0 0 1 1 5 10 0 0 0\n",    // version 2
        "%ktext x\n",                               // no version
        "%ktext 1 0 1\n65 0 0 1 1 5 10 0 0 0\n",    // no page
        "%ktext 1 9 1\n65 0 0 1 1 5 10 0 0 0\n",    // more than 8 pages
        "%ktext 1 1 -1\n",                          // negative glyph count
        "%ktext 1 1 65537\n",                       // too many glyphs
        "%ktext 1 1 999999999999999999999\n",       // a count far beyond 32 bits
        "%ktext 1 2 1\n65 0 0 1 1 5 10 2 0 0\n",    // a glyph's page does not exist
        "%ktext 1 2 1\n65 0 0 1 1 5 10 -1 0 0\n",
    };
    // Every entry must fail through both the memory path and the file path.
    for (const char* text : bad) EXPECT_FALSE(load(text)) << text;
    // After the last failure, the shared font holds no glyph and no line height.
    EXPECT_EQ(font.findGlyph('A'), -1);
    EXPECT_EQ(font.getLineHeight(), 0);
}

TEST_F(KTextLoad, AFailedReloadLeavesNoStaleTable) {
    ASSERT_TRUE(load("%ktext 1 1 1\n65 0 0 1 1 5 10 0 0 0\n"));
    // A rejected version on reload also removes the 'A' that the first load found.
    EXPECT_FALSE(load("%ktext 2 1 1\n65 0 0 1 1 5 10 0 0 0\n"));
    EXPECT_EQ(font.findGlyph('A'), -1);
    // A path to a file that does not exist returns false.
    EXPECT_FALSE(font.loadFontTable(dir.str().append("/missing.txt").c_str(), &pages, &glyphs));
}

TEST_F(KTextLoad, PagesNeedARenderer) {
    std::string desc = dir.write("font.txt", "%ktext 1 1 1\n65 0 0 1 1 5 10 0 0 0\n");
    // No back-end exists in the tests: the page cannot be made and the load fails.
    EXPECT_FALSE(font.loadFontTableAndBitmap(desc.c_str(), dir.write("font.png", "x").c_str()));
    // Page indices 8 and -1 also return false.
    EXPECT_FALSE(font.loadFontPage("font.png", 8));
    EXPECT_FALSE(font.loadFontPage("font.png", -1));
}

// Going by the cases, the digits just before the first '.' are incremented, or a 2 is inserted
// there when none are present. This holds even when that dot lies in a directory name, as in
// "dir.v1/font".
TEST(KTextNames, NextNumberedFileName) {
    struct Case { const char* name; const char* next; };
    const Case cases[] = {
        {"font.png", "font2.png"},     {"font9.png", "font10.png"}, {"page", "page2"},
        {"arial24.png", "arial25.png"}, {"tahoma12-0.png", "tahoma12-1.png"},
        {"dir.v1/font", "dir2.v1/font"},
    };
    for (const Case& c : cases) {
        // 260 bytes leaves room for each case to grow by a digit.
        char buf[260];
        strcpy(buf, c.name);
        EXPECT_TRUE(KText::nextNumberedFileName(buf)) << c.name;
        EXPECT_STREQ(buf, c.next);
    }
    char full[KText::kMaxFileName + 1];
    // kMaxFileName - 5 letters plus "9.png" is exactly kMaxFileName characters. Turning 9 into 10
    // would need one more, so the call fails and the buffer must stay unchanged.
    std::string name = std::string(KText::kMaxFileName - 5, 'a') + "9.png";  // one more does not fit
    strcpy(full, name.c_str());
    EXPECT_FALSE(KText::nextNumberedFileName(full));
    EXPECT_EQ(std::string(full), name);
    // 999999999 + 1 is 1000000000; the call must return false.
    char big[] = "font999999999.png";  // the next number has ten digits
    EXPECT_FALSE(KText::nextNumberedFileName(big));
}

}  // namespace ktext_load_test

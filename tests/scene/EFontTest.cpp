// The font bank and the game's text face: shared fonts, lazy colour, nominal line height.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/KResourceRegistry.h"
#include "engine/render/KText.h"
#include "game/assets/EFont.h"
#include "game/assets/EFontBank.h"
#include "tests/support/LoaderTestSupport.h"
#include "tests/support/RecordingBatch.h"

using namespace scenetest;

namespace {

// Stands in for the font files' loading (which would make page textures): a font loads when
// its description exists, with a table of 10-pixel glyphs 20 pixels high and a recording page.
std::vector<KTextGlyph> g_table;
std::vector<std::unique_ptr<testsupport::RecordingGraphic>> g_pages;
std::map<KText*, testsupport::RecordingGraphic*> g_pageOf;

bool fakeLoad(KText* lpFont, const char* szDescription, const char*) {
    KResourceFileInfo info;
    if (!KResourceRegistry::getFileInfo(szDescription, info)) return false;
    lpFont->setGlyphTable(g_table.data());
    g_pages.push_back(std::make_unique<testsupport::RecordingGraphic>());
    lpFont->setPagePicture(0, g_pages.back().get());
    g_pageOf[lpFont] = g_pages.back().get();
    return true;
}

testsupport::RecordingGraphic* pageOf(EFont* lpFace) {
    auto it = g_pageOf.find(lpFace->getFont());
    return it == g_pageOf.end() ? nullptr : it->second;
}

class EFontTest : public LoaderTest {
protected:
    void SetUp() override {
        LoaderTest::SetUp();
        g_table.clear();
        for (uint32_t c = 32; c < 127; ++c) {
            KTextGlyph g{};
            g.nCode = c;
            g.nX1 = 0, g.nY1 = 0, g.nX2 = 9, g.nY2 = 19;
            g.nAdvance = 10;
            g.nLineHeight = 20;
            g_table.push_back(g);
        }
        g_table.push_back(KTextGlyph{});
        EFontBank::SetFontLoader(&fakeLoad);
        savedBatch_ = g_lpSharedTextBatch;
        g_lpSharedTextBatch = &batch;
        for (const char* name : {"tahoma12-0", "tahoma14-0", "arial16-2", "georgia16"})
            data.add(std::string("fonts/") + name + ".txt", std::string("%ktext "));
        data.mount();
        testsupport::clearLog();
    }
    void TearDown() override {
        LoaderTest::TearDown();  // cleans the font bank up
        EFontBank::SetFontLoader(nullptr);
        g_lpSharedTextBatch = savedBatch_;
        g_pages.clear();
        g_pageOf.clear();
    }
    static int fontCount() { return g_FontBankList.getCount(); }

    testsupport::RecordingBatch batch;

private:
    KBatch* savedBatch_ = nullptr;
};

TEST_F(EFontTest, FacesOfOneFontAndSizeShareOneEntryDroppedWithTheLast) {
    EFont* a = EFontBank::getFont("tahoma.ttf", 12);
    EFont* b = EFontBank::getFont("tahoma.ttf", 12);
    ASSERT_EQ(fontCount(), 1);
    EXPECT_EQ(a->getEntry(), b->getEntry());
    EXPECT_EQ(a->getFont(), b->getFont());
    EXPECT_EQ(a->getEntry()->_szName, "tahoma12-0");
    EXPECT_EQ(a->getEntry()->_nSize, 12);
    EXPECT_EQ(testsupport::logMessages(),
              (std::vector<std::string>{"EFontBank: getFont('tahoma.ttf',12)",
                                        "EFontBank: Create Font getBitmapFont('tahoma12-0',-112)",
                                        "EFontBank: getFont('tahoma.ttf',12)",
                                        "EFontBank: Get From Cache getBitmapFont('tahoma12-0',-112)"}));
    testsupport::clearLog();
    delete a;
    EXPECT_EQ(fontCount(), 1);
    EXPECT_TRUE(testsupport::logMessages().empty());
    delete b;
    EXPECT_EQ(fontCount(), 0);
    EXPECT_EQ(testsupport::logMessages(), std::vector<std::string>{"EFontBank: Drop KText Font ('tahoma12-0',12)"});

    // Asked again, the font is loaded again.
    EFont* c = EFontBank::getFont("tahoma.ttf", 12);
    EXPECT_EQ(countLog("Create Font"), 1);
    delete c;
}

TEST_F(EFontTest, SizeIsPartOfTheNameAndReadFromIt) {
    std::unique_ptr<EFont> twelve(EFontBank::getFont("tahoma.ttf", 12));
    std::unique_ptr<EFont> fourteen(EFontBank::getFont("tahoma.ttf", 14));
    EXPECT_NE(twelve->getEntry(), fourteen->getEntry());
    EXPECT_EQ(fourteen->getEntry()->_szName, "tahoma14-0");
    std::unique_ptr<EFont> bitmap(EFontBank::getBitmapFont("arial16-2", -4));
    EXPECT_EQ(bitmap->getEntry()->_nSize, 16);
    EXPECT_EQ(bitmap->getLineHeight(), 16);
    std::unique_ptr<EFont> byName(EFontBank::getFont("georgia16", 0));  // size 0: the bitmap font by name
    EXPECT_EQ(byName->getEntry()->_szName, "georgia16");
    EXPECT_EQ(countBoxes(), 0);
}

TEST_F(EFontTest, MissingFontShowsTheBoxOnceAndDrawsNothing) {
    StringsGame game;
    testsupport::clearLog();
    std::unique_ptr<EFont> a(EFontBank::getFont("nofont.ttf", 20));
    std::unique_ptr<EFont> b(EFontBank::getFont("nofont.ttf", 20));
    // The box names the font's missing file.
    EXPECT_EQ(countLog("System: message box 'Missing file': Cannot load "), 1);
    EXPECT_EQ(countLog("fonts/nofont20-0.txt, sorry"), 1);
    EXPECT_EQ(fontCount(), 1);  // the entry stays, with its unloaded font
    a->drawText("hello", 0, 0, 0, -1);
    EXPECT_TRUE(batch.quads.empty());
    EXPECT_EQ(a->getTextWidth("hello", 0, 1, -1), 0);
}

// The real description reader, and a picture that loads when its file exists.
bool tableLoad(KText* lpFont, const char* szDescription, const char* szPicture) {
    int nPages = 0, nGlyphs = 0;
    KResourceFileInfo info;
    return lpFont->loadFontTable(szDescription, &nPages, &nGlyphs) && KResourceRegistry::getFileInfo(szPicture, info);
}

// A family whose descriptions are damaged gives one box, naming a damaged description, not
// its picture; a family whose picture is missing names the picture.
TEST_F(EFontTest, ADamagedFontSetIsToldOnceNamingTheDamagedFile) {
    StringsGame game;
    EFontBank::SetFontLoader(&tableLoad);
    TestData fonts;
    for (int nSize : {12, 14, 18}) {
        const std::string name = "fonts/damaged" + std::to_string(nSize) + "-0";
        fonts.add(name + ".txt", std::string("%ktext \x01\x02 not a table"));
        fonts.add(name + ".png", std::string("png"));
    }
    fonts.add("fonts/nopage20-0.txt", std::string("%ktext 1 1 0\n"));
    fonts.mount();
    testsupport::clearLog();
    std::vector<std::unique_ptr<EFont>> faces;
    for (int nSize : {12, 14, 18}) faces.emplace_back(EFontBank::getFont("damaged.ttf", nSize));
    faces.emplace_back(EFontBank::getFont("nopage.ttf", 20));
    EXPECT_EQ(countLog("System: message box 'Missing file': Cannot load "), 2);
    EXPECT_EQ(countLog("fonts/damaged12-0.txt, sorry"), 1);
    EXPECT_EQ(countLog(".png, sorry"), 1);
    EXPECT_EQ(countLog("fonts/nopage20-0.png, sorry"), 1);
    for (const auto& lpFace : faces) EXPECT_EQ(lpFace->getTextWidth("hello", 0, 1, -1), 0);
}

TEST_F(EFontTest, ColourIsPushedLazilyByTheDrawingFace) {
    std::unique_ptr<EFont> red(EFontBank::getFont("tahoma.ttf", 12));
    std::unique_ptr<EFont> blue(EFontBank::getFont("tahoma.ttf", 12));
    testsupport::RecordingGraphic* page = pageOf(red.get());
    ASSERT_NE(page, nullptr);
    red->setColor(1, 0, 0, 1);
    blue->setColor(0, 0, 1, 1);
    auto tint = [&] { return std::vector<float>(page->tint, page->tint + 4); };
    const std::vector<float> kRed{1, 0, 0, 1}, kBlue{0, 0, 1, 1};

    red->drawText("a", 0, 0, 0, -1);
    EXPECT_EQ(tint(), kRed);
    blue->drawText("a", 0, 0, 0, -1);
    EXPECT_EQ(tint(), kBlue);
    red->drawText("a", 0, 0, 0, -1);
    EXPECT_EQ(tint(), kRed);

    blue->setColor(0, 1, 0, 1);  // not the current user: the font keeps red
    EXPECT_EQ(tint(), kRed);
    red->setColor(1, 1, 0, 1);   // the current user: its next draw pushes the new colour
    red->drawTextF("a", 0, 0, 0, 1, -1);
    EXPECT_EQ(tint(), (std::vector<float>{1, 1, 0, 1}));
    red->getTextWidth("abc", 0, 1, -1);  // measuring never applies
    blue->getTextWidth("abc", 0, 1, -1);
    EXPECT_EQ(tint(), (std::vector<float>{1, 1, 0, 1}));

    // The blend reaches the drawing as the glyphs' opacity.
    batch.clear();
    blue->setOpacity(0.25f);
    blue->drawText("a", 0, 0, 0, -1);
    ASSERT_FALSE(batch.quads.empty());
    EXPECT_FLOAT_EQ(batch.quads.back().opacity, 0.25f);
    batch.clear();
    red->drawText("a", 0, 0, 0, -1);
    EXPECT_FLOAT_EQ(batch.quads.back().opacity, 1.0f);

    // A copy is not the current user, even of a source that is: it pushes its own colour.
    EFont copy(*red);
    copy.setColor(0, 0, 0, 1);
    copy.drawText("a", 0, 0, 0, -1);
    EXPECT_EQ(tint(), (std::vector<float>{0, 0, 0, 1}));
    EXPECT_EQ(copy.getEntry()->_lpUsers.size(), 3u);
}

TEST_F(EFontTest, LinesAreSpacedByTheNominalSizeAndSharedSettingsShowEverywhere) {
    std::unique_ptr<EFont> a(EFontBank::getBitmapFont("arial16-2", -1));
    std::unique_ptr<EFont> b(EFontBank::getBitmapFont("arial16-2", -1));
    EXPECT_EQ(a->getFont()->getLineHeight(), 20);  // the glyph table says 20...
    EXPECT_EQ(a->getLineHeight(), 16);             // ...the face answers its size
    // Two lines of a box 100 pixels wide: 16 apart, whatever line height the caller passes.
    const int nOneLine = a->getTextBoxHeight("aaaa", 0, 100, 0, 0, 0, 99);
    const int nTwoLines = a->getTextBoxHeight("aaaa aaaaaaaaaaaa", 0, 100, 0, 0, 0, 99);
    EXPECT_EQ(nTwoLines - nOneLine, 16);
    a->setLineSpacing(5);
    EXPECT_EQ(b->getLineSpacing(), 5);
    EXPECT_EQ(a->getTextBoxHeight("aaaa aaaaaaaaaaaa", 0, 100, 0, 0, 0, 99) - nOneLine, 21);
    b->setBlendMode(K_BLEND_ADDITIVE);
    EXPECT_EQ(pageOf(a.get())->blendMode, K_BLEND_ADDITIVE);
}

TEST_F(EFontTest, FacesOutlivingTheCleanUpAreDetached) {
    EFont* a = EFontBank::getFont("tahoma.ttf", 12);
    EFont* b = EFontBank::getFont("tahoma.ttf", 14);
    EFont copy(*a);
    EFontBank::CleanUp();
    EXPECT_EQ(fontCount(), 0);
    EXPECT_EQ(a->getEntry(), nullptr);
    EXPECT_EQ(copy.getFont(), nullptr);
    a->drawText("x", 0, 0, 0, -1);  // draws nothing
    EXPECT_TRUE(batch.quads.empty());
    testsupport::clearLog();
    delete a;
    delete b;
    EXPECT_TRUE(testsupport::logMessages().empty());
}

// Every call of the face puts its glyphs where the same call on its font puts them: the
// integer calls keep their whole pixels, and numbers their digits, through the forwarding.
TEST_F(EFontTest, EachCallThroughTheFaceDrawsAndMeasuresAsItsFont) {
    std::unique_ptr<EFont> face(EFontBank::getFont("tahoma.ttf", 12));
    KText* font = face->getFont();
    ASSERT_NE(font, nullptr);
    const std::pair<const char*, std::function<void(KTextFace&)>> calls[] = {
        {"text", [](KTextFace& f) { f.drawText("abc", 10, 5, 0.5f, -1); }},
        {"textF", [](KTextFace& f) { f.drawTextF("abc", 10.25f, 5, 0.5f, 1, -1); }},
        {"right", [](KTextFace& f) { f.drawTextRight("abc", 100, 0, 0.25f); }},
        {"rightF", [](KTextFace& f) { f.drawTextRightF("abc", 100.5f, 0, 0.25f); }},
        {"centered", [](KTextFace& f) { f.drawTextCentered("abc", 0, 100, 0, 0.5f); }},
        {"centeredF", [](KTextFace& f) { f.drawTextCenteredF("abc", 0, 100, 0, 0.5f); }},
        {"number", [](KTextFace& f) { f.drawNumber(-42, 3, 0, 0.5f); }},
        {"numberRight", [](KTextFace& f) { f.drawNumberRight(42, 50, 0, 0.25f); }},
        {"numberCentered", [](KTextFace& f) { f.drawNumberCentered(7, 0, 31, 0, 0); }},
        {"edit", [](KTextFace& f) { f.drawEditText("abc", 0, 0, 100, 30, 3, 0, 0.5f, -1, nullptr, 0, -1); }},
        {"editF", [](KTextFace& f) { f.drawEditTextF("abc", 0, 0, 100, 30, 3.25f, 0, 0.5f, -1, nullptr, 0, -1); }},
    };
    for (const auto& [name, call] : calls) {
        batch.clear();
        call(*face);
        const std::vector<float> viaFace = batch.xs();
        batch.clear();
        call(*font);
        EXPECT_FALSE(viaFace.empty()) << name;
        EXPECT_EQ(viaFace, batch.xs()) << name;
    }
    int faceLeft = 0, faceRight = 0, fontLeft = 0, fontRight = 0;
    EXPECT_TRUE(face->getCharExtent("abc", 10, 0, 3, 0.5f, 2, &faceLeft, &faceRight, -1));
    EXPECT_TRUE(font->getCharExtent("abc", 10, 0, 3, 0.5f, 2, &fontLeft, &fontRight, -1));
    EXPECT_EQ(faceLeft, fontLeft);
    EXPECT_EQ(faceRight, fontRight);
    EXPECT_EQ(face->getCharIndexAt("abc", 10, 0, 3, 0.5f, 34, false, -1),
              font->getCharIndexAt("abc", 10, 0, 3, 0.5f, 34, false, -1));
}

}  // namespace

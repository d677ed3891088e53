// Font names and sizes a scene file can give, however odd: no overflow, no stop. A name
// without a point size is reported in the resource box and draws nothing.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/KText.h"
#include "game/assets/EFont.h"
#include "game/assets/EFontBank.h"
#include "tests/support/LoaderTestSupport.h"

namespace font_bank_names_test {

// Every font "loads" without files: the names are what is looked at.
bool loadNothing(KText*, const char*, const char*) { return true; }

class FontBankNamesTest : public scenetest::LoaderTest {
protected:
    void SetUp() override {
        LoaderTest::SetUp();
        EFontBank::SetFontLoader(&loadNothing);
    }
    void TearDown() override {
        faces.clear();
        EFontBank::SetFontLoader(nullptr);
        LoaderTest::TearDown();
    }
    EFont* keep(EFont* lpFace) {
        faces.emplace_back(lpFace);
        return lpFace;
    }
    std::vector<std::unique_ptr<EFont>> faces;
};

TEST_F(FontBankNamesTest, SizesUpToTheIntegersLimitMakeTheirBitmapFontName) {
    struct Case {
        int nSize;
        const char* expectedLog;
    } const cases[] = {
        {12, "EFontBank: Create Font getBitmapFont('tahoma12-0',-112)"},
        {INT_MAX - 100, "EFontBank: Create Font getBitmapFont('tahoma2147483547-0',-2147483647)"},
        {INT_MAX - 99, "EFontBank: Create Font getBitmapFont('tahoma2147483548-0',-2147483648)"},
        {INT_MAX, "EFontBank: Create Font getBitmapFont('tahoma2147483647-0',-2147483648)"},
    };
    for (const Case& c : cases) {
        EFont* lpFace = keep(EFontBank::getFont("tahoma.ttf", c.nSize));
        ASSERT_NE(lpFace, nullptr) << c.nSize;
        EXPECT_TRUE(testsupport::logHas(c.expectedLog)) << c.nSize;
    }
}

TEST_F(FontBankNamesTest, ANameWithoutASizeIsReportedOnceAndDrawsNothing) {
    scenetest::StringsGame game;
    testsupport::clearLog();
    for (const char* szName : {"nosize", "", "x.ttf"}) {
        // "x.ttf" with size 0 asks for the bitmap font "x.ttf" itself.
        EFont* lpFirst = keep(EFontBank::getFont(szName, 0));
        EFont* lpSecond = keep(EFontBank::getBitmapFont(szName, -1));
        ASSERT_NE(lpFirst, nullptr) << szName;
        ASSERT_NE(lpSecond, nullptr) << szName;
        EXPECT_EQ(lpFirst->getFont(), nullptr) << szName;
        lpFirst->drawText("text", 0, 0, 0, 0);  // draws nothing, does not fail
        EXPECT_TRUE(testsupport::logHas(std::string("EFontBank: the font name '") + szName +
                                        "' holds no point size, ERROR"))
            << szName;
    }
    EXPECT_EQ(scenetest::countBoxes(), 3);  // one per name: the second face came from the cache
}

}  // namespace font_bank_names_test

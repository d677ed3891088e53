// A font baked by makefont, drawn through each back-end and read back before the
// flip: every drawn pixel carries the coverage of the glyph page pixel placed there.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/core/KImageBuffer.h"
#include "engine/core/KResourceRegistry.h"
#include "engine/render/KText.h"
#include "engine/render/KTextGlyph.h"
#include "tests/screen/ScreenFixture.h"
#include "tests/support/TestSupport.h"

namespace screentest {
namespace text_on_screen_test {

namespace fs = std::filesystem;

const char* kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr uint32_t kBlack = 0xFF000000u;
// Blending rounds each channel once; one step either way is allowed.
constexpr int kTolerance = 2;

fs::path toolPath() { return testsupport::toolPath("makefont"); }
int runTool(const std::vector<std::string>& args) { return testsupport::runTool("makefont", args); }

// The glyph records of a description, read from its own text by code point.
std::map<uint32_t, KTextGlyph> readGlyphs(const std::string& path) {
    std::vector<uint8_t> bytes = testsupport::readFile(path);
    std::string text(bytes.begin(), bytes.end());
    std::map<uint32_t, KTextGlyph> glyphs;
    for (size_t pos = text.find('\n') + 1; pos > 0 && pos < text.size(); pos = text.find('\n', pos) + 1) {
        unsigned code;
        int v[9];
        if (sscanf(text.c_str() + pos, "%u %d %d %d %d %d %d %d %d %d", &code, &v[0], &v[1], &v[2], &v[3], &v[4],
                   &v[5], &v[6], &v[7], &v[8]) != 10)
            break;
        KTextGlyph g{code,
                     int16_t(v[0]), int16_t(v[1]), int16_t(v[2]), int16_t(v[3]), int16_t(v[4]), int16_t(v[5]),
                     v[6], v[7], v[8]};
        glyphs.emplace(code, g);
    }
    return glyphs;
}

class TextOnScreenTest : public ScreenTest {
protected:
    void SetUp() override {
        if (!fs::exists(toolPath())) GTEST_SKIP() << "makefont was not built";
        if (!fs::exists(kDejaVuSans)) GTEST_SKIP() << "DejaVu fonts are not installed";
        ScreenTest::SetUp();
        KResourceRegistry::createFileSystemArchive();
        clearTo(kBlack);
    }
    void TearDown() override {
        font.reset();
        KText::releaseSharedBatch();
        ScreenTest::TearDown();
    }
    testsupport::TempDir dir;
    std::unique_ptr<KText> font = std::make_unique<KText>();
};

TEST_P(TextOnScreenTest, DrawnGlyphsCarryTheirPageCoverage) {
    const std::string base = dir.str() + "/sans24-0";
    ASSERT_EQ(runTool({kDejaVuSans, "24", base}), 0);
    int nPages = 0, nGlyphs = 0;
    ASSERT_TRUE(font->loadFontTable((base + ".txt").c_str(), &nPages, &nGlyphs));
    ASSERT_EQ(nPages, 1);
    ASSERT_TRUE(font->loadFontPage((base + ".png").c_str(), 0));

    KImageBuffer page;
    std::vector<uint8_t> png = testsupport::readFile(base + ".png");
    ASSERT_TRUE(page.decode(K_IMAGE_PNG, png.data(), uint32_t(png.size())));
    const std::map<uint32_t, KTextGlyph> glyphs = readGlyphs(base + ".txt");
    ASSERT_EQ(int(glyphs.size()), nGlyphs);

    const char* szWord = "Wavy";
    const int x0 = 100, y0 = 200;
    font->drawText(szWord, x0, y0, 0.0f, -1);
    const testsupport::Screen image = readBackBuffer();

    // The expected screen: each glyph box composited over black at the place the font's own
    // rules give it (white ink, so every channel is the coverage).
    std::vector<double> expected(1024 * 768, 0.0);
    int cx = x0, nInk = 0;
    for (int i = 0; szWord[i]; i++) {
        const KTextGlyph& g = glyphs.at(uint32_t(szWord[i]));
        if (i > 0 && g_bGlyphPagesEnabled) cx += g.nSpacingBefore;
        const int dy = y0 + (g_bGlyphPagesEnabled ? g.nYOffset : 0);
        for (int y = g.nY1; y <= g.nY2; y++)
            for (int x = g.nX1; x <= g.nX2; x++) {
                const uint32_t px = page.getPixels()[size_t(y) * page.getWidth() + x];
                const double a = (px >> 24) / 255.0, r = (px & 0xFF);
                double& out = expected[size_t(dy + y - g.nY1) * 1024 + size_t(cx + x - g.nX1)];
                out = r * a + out * (1.0 - a);
                nInk += (px >> 24) > 128;
            }
        cx += g.nAdvance;
    }
    ASSERT_GT(nInk, 100);  // the word has real ink to compare

    // The whole neighbourhood of the word, so that stray pixels outside the boxes count too.
    int nBad = 0, nChecked = 0;
    for (int y = y0 - 20; y < y0 + 60; y++)
        for (int x = x0 - 20; x < cx + 20; x++) {
            const uint32_t argb = image.argb(uint32_t(x), uint32_t(y));
            const int want = int(expected[size_t(y) * 1024 + size_t(x)] + 0.5);
            for (int shift : {16, 8, 0}) {
                const int got = int(argb >> shift & 0xFF);
                if (std::abs(got - want) > kTolerance) {
                    if (nBad < 10) ADD_FAILURE() << "at " << x << "," << y << ": " << got << " for " << want;
                    ++nBad;
                }
            }
            ++nChecked;
        }
    EXPECT_EQ(nBad, 0) << "of " << nChecked << " pixels";
}

INSTANTIATE_TEST_SUITE_P(Renderers, TextOnScreenTest, ::testing::ValuesIn(testsupport::comparedRenderers()),
                         rendererTestName);

}  // namespace text_on_screen_test
}  // namespace screentest

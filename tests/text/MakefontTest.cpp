// Runs the font baker (when it was built beside the tests) and reads what it wrote with
// the engine's own loader.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/KImageBuffer.h"
#include "engine/core/KResourceRegistry.h"
#include "engine/render/KText.h"
#include "tests/support/TestSupport.h"

namespace makefont_test {

namespace fs = std::filesystem;

// Tests are skipped, not failed, when this file is absent.
const char* kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

fs::path toolPath() { return testsupport::toolPath("makefont"); }
int runTool(const std::vector<std::string>& args) { return testsupport::runTool("makefont", args); }

struct Picture {
    KImageBuffer image;
    // Returns the fourth byte of the pixel as stored in memory.
    int alpha(int x, int y) const {
        // Pixels are row-major. Widening to size_t before multiplying keeps the index from
        // overflowing int.
        uint32_t pixel = image.getPixels()[size_t(y) * image.getWidth() + x];
        return reinterpret_cast<const uint8_t*>(&pixel)[3];
    }
};

bool readPng(const std::string& path, Picture& pic) {
    std::vector<uint8_t> bytes = testsupport::readFile(path);
    return pic.image.decode(K_IMAGE_PNG, bytes.data(), uint32_t(bytes.size()));
}

class Makefont : public ::testing::Test {
protected:
    void SetUp() override {
        // Both checks run before the archive is created, so a skipped test touches nothing.
        if (!fs::exists(toolPath())) GTEST_SKIP() << "makefont was not built";
        if (!fs::exists(kDejaVuSans)) GTEST_SKIP() << "DejaVu fonts are not installed";
        KResourceRegistry::createFileSystemArchive();
    }
    testsupport::TempDir dir;
};

TEST_F(Makefont, BakesAFontTheEngineLoads) {
    std::string base = dir.str() + "/sans16-0";
    // Arguments are the face, the pixel size and the output base; the tool writes base.txt and
    // base.png.
    ASSERT_EQ(runTool({kDejaVuSans, "16", base}), 0);
    KText font;
    int pages = 0, glyphs = 0;
    ASSERT_TRUE(font.loadFontTable((base + ".txt").c_str(), &pages, &glyphs));
    EXPECT_EQ(pages, 1);
    // 95 + 96 + 27 = 218 records.
    EXPECT_EQ(glyphs, 95 + 96 + 27);  // Latin-1 and the Windows-1252 extras
    EXPECT_GT(font.getLineHeight(), 16);
    EXPECT_TRUE(font.hasChar(0xE9));
    // U+20AC is one of the Windows-1252 extras.
    EXPECT_TRUE(font.hasChar(0x20AC));
    EXPECT_FALSE(font.hasChar(0x4E00));

    Picture page;
    ASSERT_TRUE(readPng(base + ".png", page));
    // Read the description's records back through its own text: every box lies on the page,
    // letters have ink and the space has none.
    std::vector<uint8_t> bytes = testsupport::readFile(base + ".txt");
    std::string text(bytes.begin(), bytes.end());
    // Skips the header line; each later line is one glyph record.
    size_t pos = text.find('\n') + 1;
    int inked = 0;
    while (pos < text.size()) {
        unsigned code;
        int x1, y1, x2, y2, advance, lineHeight, pageNo, spacing, offset;
        // All ten numbers must be present, so the baker writes the offset on every record.
        ASSERT_EQ(sscanf(text.c_str() + pos, "%u %d %d %d %d %d %d %d %d %d", &code, &x1, &y1, &x2, &y2, &advance,
                         &lineHeight, &pageNo, &spacing, &offset),
                  10);
        pos = text.find('\n', pos) + 1;
        // Box corners are inclusive, hence x2 must be strictly below the page width.
        ASSERT_TRUE(x1 >= 0 && y1 >= 0 && x2 >= x1 && y2 >= y1 && x2 < int(page.image.getWidth()) && y2 < int(page.image.getHeight())) << code;
        int ink = 0;
        for (int y = y1; y <= y2; y++)
            for (int x = x1; x <= x2; x++) ink += page.alpha(x, y);
        if (code == ' ') {
            EXPECT_EQ(ink, 0);
        } else if (code == 'A' || code == 'g' || code == 0xE9) {
            EXPECT_GT(ink, 0) << code;
        }
        inked += ink > 0;
    }
    // More than 180 of the 218 glyphs must leave ink on the page.
    EXPECT_GT(inked, 180);
}

TEST_F(Makefont, BakesAListOfFonts) {
    // Lines starting with '#' are ignored. "{size}" takes each listed size, and "10-11 14" expands
    // to 10, 11 and 14.
    std::string list = dir.write("fonts.txt", "# demo\nsans{size}-0 DejaVuSans.ttf 10-11 14\njancient22 DejaVuSans.ttf 22\n");
    std::string out = dir.str() + "/out";
    // The arguments are the list, the directory holding the faces, and the output directory.
    ASSERT_EQ(runTool({"--list", list, "/usr/share/fonts/truetype/dejavu", out}), 0);
    for (const char* name : {"sans10-0", "sans11-0", "sans14-0", "jancient22"}) {
        EXPECT_TRUE(fs::exists(out + "/" + name + ".txt")) << name;
        EXPECT_TRUE(fs::exists(out + "/" + name + ".png")) << name;
    }
}

TEST_F(Makefont, RefusesBadArguments) {
    std::string out = dir.str() + "/x";
    EXPECT_NE(runTool({kDejaVuSans, "0", out}), 0);
    EXPECT_NE(runTool({kDejaVuSans, "16"}), 0);
    EXPECT_NE(runTool({"/nonexistent.ttf", "16", out}), 0);
    // "41-3x" is not a valid hexadecimal range, so the run fails.
    EXPECT_NE(runTool({"--chars", "41-3x", kDejaVuSans, "16", out}), 0);
    // Ranges are hexadecimal. A code that the face lacks does not make the run fail.
    EXPECT_EQ(runTool({"--chars", "41-43,4E00", kDejaVuSans, "16", out}), 0);  // U+4E00 is not in the face
    std::string bad = dir.write("bad.txt", "../escape DejaVuSans.ttf 12\n");
    EXPECT_NE(runTool({"--list", bad, "/usr/share/fonts/truetype/dejavu", dir.str()}), 0);
    // A list name that climbs out of the output directory is refused, and nothing is written
    // beside it.
    EXPECT_FALSE(fs::exists(dir.path().parent_path() / "escape.txt"));
}

}  // namespace makefont_test

// Layout boxes drawn through every compared back-end and read back before the flip: a framed
// box's tiles land pixel for pixel, and a tutorial-style panel with its text and an outlined
// caption sits where the layout puts it, with nothing drawn elsewhere.
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/KRendererFactory.h"
#include "engine/render/KText.h"
#include "game/player/DrawOutlinedText.h"
#include "game/player/EImgExpendableBox.h"
#include "game/player/ETextBox.h"
#include "tests/screen/BoxForwardingFace.h"
#include "tests/screen/ScreenFixture.h"
#include "tests/support/TestSupport.h"

namespace screentest {
namespace {

namespace fs = std::filesystem;

constexpr uint32_t kClear = 0xFF102030u;  // A, R, G, B
constexpr int kPicture = 32, kBorder = 6, kMiddle = kPicture - 2 * kBorder;
constexpr int kTolerance = 2;

int channel(uint32_t argb, int shift) { return int(argb >> shift & 0xFF); }
bool near(uint32_t argb, int r, int g, int b) {
    return std::abs(channel(argb, 16) - r) <= kTolerance && std::abs(channel(argb, 8) - g) <= kTolerance &&
           std::abs(channel(argb, 0) - b) <= kTolerance;
}
bool isClear(uint32_t argb) { return near(argb, 0x10, 0x20, 0x30); }

// The picture pixel a box pixel shows along one axis of length L: the start border with one
// middle band, the band repeated, the end border on the last pixels.
int sourceOf(int o, int L) {
    if (o >= L - kBorder) return kPicture - kBorder + (o - (L - kBorder));
    if (o < kBorder + kMiddle) return o;
    return kBorder + (o - kBorder - kMiddle) % kMiddle;
}

struct Rect {
    int x1 = INT_MAX, y1 = INT_MAX, x2 = INT_MIN, y2 = INT_MIN;  // inclusive
    int count = 0;
    void add(int x, int y) {
        x1 = std::min(x1, x), y1 = std::min(y1, y), x2 = std::max(x2, x), y2 = std::max(y2, y);
        count++;
    }
    bool contains(int x, int y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
};

class BoxOnScreenTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        if (HasFatalFailure()) return;
        clearTo(kClear);
    }
    // A picture whose pixels are given by their position.
    template <typename F>
    std::unique_ptr<KGraphic> picture(F colourAt) {
        std::vector<uint32_t> pixels(kPicture * kPicture);
        for (int v = 0; v < kPicture; v++)
            for (int u = 0; u < kPicture; u++) pixels[size_t(v) * kPicture + u] = colourAt(u, v);
        pixels_.push_back(std::move(pixels));
        std::unique_ptr<KGraphic> p(createRendererGraphic());
        EXPECT_TRUE(p->makePictureFromArray(pixels_.back().data(), kPicture, kPicture, true, true, false, nullptr));
        return p;
    }
};

TEST_P(BoxOnScreenTest, FrameTilesLandPixelForPixel) {
    // Each picture pixel encodes its own position.
    auto frame = picture([](int u, int v) { return rgba(8 * u + 4, 8 * v + 4, 200, 255); });
    EImgExpendableBox box(frame.get(), kBorder, kBorder, kBorder, kBorder, 2, 0, 0);
    box.SetSize(301, 97);
    box.MoveTo(123, 211);
    box.Draw();
    const testsupport::Screen image = readBackBuffer();

    const int x0 = 123, y0 = 211, W = 301, H = 97;
    int nBad = 0;
    for (int y = y0 - 1; y <= y0 + H; y++)
        for (int x = x0 - 1; x <= x0 + W; x++) {
            const uint32_t argb = image.argb(x, y);
            const bool inside = x >= x0 && x < x0 + W && y >= y0 && y < y0 + H;
            const bool ok = inside ? near(argb, 8 * sourceOf(x - x0, W) + 4, 8 * sourceOf(y - y0, H) + 4, 200)
                                   : isClear(argb);
            if (!ok && nBad++ < 10) ADD_FAILURE() << "at " << x << "," << y << ": " << std::hex << argb;
        }
    EXPECT_EQ(nBad, 0);
}

const char* kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class BoxPanelOnScreenTest : public BoxOnScreenTest {
protected:
    void SetUp() override {
        if (!fs::exists(testsupport::toolPath("makefont"))) GTEST_SKIP() << "makefont was not built";
        if (!fs::exists(kDejaVuSans)) GTEST_SKIP() << "DejaVu fonts are not installed";
        BoxOnScreenTest::SetUp();
        if (HasFatalFailure()) return;
        const std::string base = dir.str() + "/sans20-0";
        ASSERT_EQ(testsupport::runTool("makefont", {kDejaVuSans, "20", base}), 0);
        int nPages = 0, nGlyphs = 0;
        ASSERT_TRUE(font->loadFontTable((base + ".txt").c_str(), &nPages, &nGlyphs));
        ASSERT_TRUE(font->loadFontPage((base + ".png").c_str(), 0));
        ETextBox::SetFontCopier(&BoxForwardingFace::copy);
    }
    void TearDown() override {
        ETextBox::SetFontCopier(nullptr);
        font.reset();
        KText::releaseSharedBatch();
        BoxOnScreenTest::TearDown();
    }
    testsupport::TempDir dir;
    std::unique_ptr<KText> font = std::make_unique<KText>();
};

TEST_P(BoxPanelOnScreenTest, TutorialStylePanelAndOutlinedCaptionSitWhereLaidOut) {
    // Red borders 6 pixels wide around a green middle.
    auto frame = picture([](int u, int v) {
        const bool border = u < kBorder || v < kBorder || u >= kPicture - kBorder || v >= kPicture - kBorder;
        return border ? rgba(255, 0, 0, 255) : rgba(0, 160, 0, 255);
    });
    BoxForwardingFace face(font.get());

    // The tutorial box's recipe.
    EImgExpendableBox panel(frame.get(), kBorder, kBorder, kBorder, kBorder, 2, 0, 0);
    panel.SetWidth(500);
    auto* message = new ETextBox(&face, "Find the rusty key", 350, -1);
    message->SetWidth(message->GetWidth() * 2);
    message->SetMargins(30, 30, 15, 15);
    message->SetParent(&panel);
    message->SetHeight(message->GetHeight());
    panel.SetCenter(512, 303);
    panel.Draw();

    const int x0 = int(panel._fX), y0 = int(panel._fY);
    const int W = int(panel.GetWidth()), H = int(panel.GetHeight());
    ASSERT_EQ(x0, 262);
    ASSERT_EQ(W, 500);
    const int captionY = y0 + H + 20;
    DrawOutlinedText(&face, "Click anywhere to close", 512, float(captionY), 400, true, 1);
    const testsupport::Screen image = readBackBuffer();

    // The panel: the borders all red, the middle green but for the message's ink, which
    // stays in the message's text column.
    const int columnX1 = x0 + kBorder + 30, columnX2 = x0 + W - kBorder - 30;
    const int textY1 = int(message->_fY) + 15, textY2 = textY1 + int(message->_fTextHeight);
    Rect ink;
    int nBad = 0;
    for (int y = y0; y < y0 + H; y++)
        for (int x = x0; x < x0 + W; x++) {
            const uint32_t argb = image.argb(x, y);
            const bool border = x < x0 + kBorder || y < y0 + kBorder || x >= x0 + W - kBorder ||
                                y >= y0 + H - kBorder;
            bool ok;
            if (border) {
                ok = near(argb, 255, 0, 0);
            } else if (channel(argb, 0) > kTolerance) {  // white ink, however faint (the frame has no blue)
                ink.add(x, y);
                ok = x >= columnX1 && x < columnX2 && y >= textY1 && y < textY2;
            } else {
                ok = near(argb, 0, 160, 0);
            }
            if (!ok && nBad++ < 10) ADD_FAILURE() << "panel at " << x << "," << y << ": " << std::hex << argb;
        }
    EXPECT_EQ(nBad, 0);
    ASSERT_GT(ink.count, 100);
    // Centred in its column (style 2), give or take the glyphs' side bearings.
    EXPECT_NEAR((ink.x1 + ink.x2) / 2.0, (columnX1 + columnX2) / 2.0, 3);

    // The caption: white ink centred on x 512 in the column 312..712, a dark outline at most
    // two pixels around it, and the clear colour everywhere else on the screen.
    Rect white, dark;
    for (int y = 0; y < 768; y++)
        for (int x = 0; x < 1024; x++) {
            if (x >= x0 && x < x0 + W && y >= y0 && y < y0 + H) continue;
            const uint32_t argb = image.argb(x, y);
            if (isClear(argb)) continue;
            if (channel(argb, 16) > 0x10 + 8)
                white.add(x, y);
            else
                dark.add(x, y);
        }
    ASSERT_GT(white.count, 100);
    ASSERT_GT(dark.count, 100);
    EXPECT_NEAR((white.x1 + white.x2) / 2.0, 512, 3);
    EXPECT_GE(white.x1, 312);
    EXPECT_LE(white.x2, 712);
    EXPECT_GE(white.y1, captionY);
    EXPECT_LE(white.y2, captionY + font->getLineHeight());
    for (int d : {white.x1 - dark.x1, dark.x2 - white.x2, white.y1 - dark.y1, dark.y2 - white.y2}) {
        EXPECT_GE(d, 1);
        EXPECT_LE(d, 3);
    }
}

INSTANTIATE_TEST_SUITE_P(Renderers, BoxOnScreenTest, ::testing::ValuesIn(testsupport::comparedRenderers()),
                         rendererTestName);
INSTANTIATE_TEST_SUITE_P(Renderers, BoxPanelOnScreenTest, ::testing::ValuesIn(testsupport::comparedRenderers()),
                         rendererTestName);

}  // namespace
}  // namespace screentest

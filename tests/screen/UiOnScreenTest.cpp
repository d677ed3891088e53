// A panel of widgets drawn through each back-end and read back before the flip:
// every drawn pixel lies inside the widget that drew it and the rest keeps the clear colour.
#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "engine/ui/KUIButton.h"
#include "engine/ui/KUIElement.h"
#include "engine/ui/KUIImage.h"
#include "engine/ui/KUISlider.h"
#include "tests/screen/ScreenFixture.h"

namespace screentest {
namespace ui_on_screen_test {

constexpr uint32_t kClear = 0xFF203040u;

struct Rect {
    int x, y, w, h;
    bool contains(int px, int py) const { return px >= x && px < x + w && py >= y && py < y + h; }
};

// What one colour covers on the screen: how many pixels and their bounding box.
struct Coverage {
    int count = 0;
    int x1 = INT_MAX, y1 = INT_MAX, x2 = INT_MIN, y2 = INT_MIN;
    void add(int x, int y) {
        ++count;
        x1 = std::min(x1, x), y1 = std::min(y1, y), x2 = std::max(x2, x), y2 = std::max(y2, y);
    }
};

class UiOnScreenTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        if (HasFatalFailure()) return;
        KUIElement::initialize(window_);
        clearTo(kClear);
    }
    void TearDown() override {
        KUIElement::cleanup();
        pictures.clear();
        ScreenTest::TearDown();
    }
    KGraphic* flat(uint32_t nRgba, int w, int h) {
        pictures.push_back(flatPicture(nRgba, w, h));
        return pictures.back().get();
    }
    std::vector<std::unique_ptr<KGraphic>> pictures;
};

TEST_P(UiOnScreenTest, WidgetsDrawInsideTheirPlacementAndNowhereElse) {
    // Screen placements: the panel at (150, 120), its widgets placed relative to it.
    const Rect image{170, 140, 100, 50}, button{170, 220, 120, 40}, slider{350, 160, 200, 20};
    const uint32_t kRed = 0xFFFF0000u, kGreen = 0xFF00FF00u, kBlue = 0xFF0000FFu, kYellow = 0xFFFFFF00u;

    auto* panel = new KUIElement(nullptr);
    panel->setPosition(150, 120);
    panel->setSize(600, 300);

    auto* img = new KUIImage(panel);
    img->setPosition(20, 20);
    img->setSize(100, 50);
    img->setGraphic(flat(rgba(255, 0, 0, 255), 100, 50), 0, 0, 100, 50);

    auto* btn = new KUIButton(panel);
    btn->setPosition(20, 100);
    btn->setSize(120, 40);
    KGraphic* lpGreen = flat(rgba(0, 255, 0, 255), 120, 40);
    for (int state = 0; state < 5; state++) btn->setBackground(state, lpGreen, 0, 0, 120, 40);

    auto* sld = new KUISlider(panel);
    sld->setPosition(200, 40);
    sld->setSize(200, 20);
    KGraphic* lpBlue = flat(rgba(0, 0, 255, 255), 200, 20);
    KGraphic* lpYellow = flat(rgba(255, 255, 0, 255), 20, 20);
    for (int state = 0; state < 5; state++) {
        sld->setBackground(state, lpBlue, 0, 0, 200, 20);
        sld->setThumb(state, lpYellow, 0, 0, 20, 20);
    }
    sld->setValue(0.5f);

    KUIElement::drawAll(nullptr);
    const testsupport::Screen screen = readBackBuffer();

    Coverage red, green, blue, yellow;
    int nStray = 0;
    for (int y = 0; y < 768; y++)
        for (int x = 0; x < 1024; x++) {
            const uint32_t c = screen.argb(uint32_t(x), uint32_t(y));
            bool bPlaced = false;
            if (c == kRed) red.add(x, y), bPlaced = image.contains(x, y);
            else if (c == kGreen) green.add(x, y), bPlaced = button.contains(x, y);
            else if (c == kBlue) blue.add(x, y), bPlaced = slider.contains(x, y);
            else if (c == kYellow) yellow.add(x, y), bPlaced = slider.contains(x, y);
            else if (c == kClear) bPlaced = !image.contains(x, y) && !button.contains(x, y) && !slider.contains(x, y);
            if (!bPlaced && nStray++ < 10) ADD_FAILURE() << std::hex << c << std::dec << " at " << x << "," << y;
        }
    EXPECT_EQ(nStray, 0);
    // The image and the button fill their rectangles exactly.
    EXPECT_EQ(red.count, image.w * image.h);
    EXPECT_EQ(green.count, button.w * button.h);
    // The slider's track and thumb share its rectangle; the thumb is one whole 20 by 20 square
    // away from the ends at the middle value.
    EXPECT_EQ(blue.count + yellow.count, slider.w * slider.h);
    EXPECT_EQ(yellow.count, 400);
    EXPECT_EQ(yellow.x2 - yellow.x1 + 1, 20);
    EXPECT_EQ(yellow.y1, slider.y);
    EXPECT_GT(yellow.x1, slider.x);
    EXPECT_LT(yellow.x2, slider.x + slider.w - 1);
}

INSTANTIATE_TEST_SUITE_P(Renderers, UiOnScreenTest, ::testing::ValuesIn(testsupport::comparedRenderers()),
                         rendererTestName);

}  // namespace ui_on_screen_test
}  // namespace screentest

// The push button: per-state looks, the zoom animation, double clicks and templates.
#include "engine/ui/KUIButton.h"
#include "tests/ui/UiFixture.h"

namespace uitest {
namespace {

class ButtonTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // Every test starts from a 100 by 40 button at (100, 100), with messages from construction
        // cleared so counts start at zero.
        button = new KUIButton(nullptr);
        button->setPosition(100, 100);
        button->setSize(100, 40);
        messages.clear();
    }
    // The picture draws of one frame, with where their top-left corners land on screen.
    std::vector<Draw> drawn(RecordingGraphic& g) {
        // Draws are cleared first, so only this frame's draws are returned.
        g.draws.clear();
        drawFrame();
        return g.draws;
    }
    // Where the one draw of a picture puts its top-left corner.
    Point corner(RecordingGraphic& g) {
        const std::vector<Draw> d = drawn(g);
        EXPECT_EQ(d.size(), 1u);
        // Returns (-1, -1) when nothing was drawn, so the failed expectation is followed by a
        // harmless comparison instead of indexing an empty vector.
        return d.empty() ? Point{-1, -1} : toScreen(d[0].view, 0, 0);
    }
    KUIButton* button = nullptr;
    RecordingGraphic normal, pressed, icon;
};

TEST_F(ButtonTest, EachStateShowsItsOwnBackgroundOnlyWhileInThatState) {
    button->setBackground(K_UIELEMENT_NORMAL, &normal, 0, 0, 100, 40);
    button->setBackground(K_UIELEMENT_DOWN, &pressed, 0, 40, 100, 80);
    // 7 is not one of the states used here; its picture must never be drawn, as the empty pressed
    // draw list shows.
    button->setBackground(7, &pressed, 0, 0, 1, 1);  // ignored
    EXPECT_EQ(drawn(normal).size(), 1u);
    EXPECT_TRUE(drawn(pressed).empty());

    // The pointer moves in before pressing, as a real pointer would, so the button reaches the
    // down state.
    move(150, 120);
    press(150, 120);
    EXPECT_TRUE(drawn(normal).empty());
    const std::vector<Draw> d = drawn(pressed);
    ASSERT_EQ(d.size(), 1u);
    // Source y 40 comes from the DOWN background's rectangle (0, 40, 100, 80).
    EXPECT_EQ(d[0].src[1], 40);
    const Point p = toScreen(d[0].view, d[0].dst[0], d[0].dst[1]);
    EXPECT_NEAR(p.x, 100, 1e-4);
    EXPECT_NEAR(p.y, 100, 1e-4);
}

TEST_F(ButtonTest, TheIconIsCentredAndShiftsOnePixelWhilePressed) {
    button->setIcon(K_UIELEMENT_NORMAL, &icon, 0, 0, 20, 11);
    button->setIcon(K_UIELEMENT_DOWN, &icon, 0, 0, 20, 11);
    std::vector<Draw> d = drawn(icon);
    ASSERT_EQ(d.size(), 1u);
    Point p = toScreen(d[0].view, 0, 0);
    EXPECT_NEAR(p.x, 140, 1e-4);  // floor((100 - 20) / 2)
    EXPECT_NEAR(p.y, 114, 1e-4);  // floor((40 - 11) / 2)
    move(150, 120);
    press(150, 120);
    d = drawn(icon);
    ASSERT_EQ(d.size(), 1u);
    p = toScreen(d[0].view, 0, 0);
    // While pressed, the icon moves one pixel right and down, from (140, 114) to (141, 115).
    EXPECT_NEAR(p.x, 141, 1e-4);
    EXPECT_NEAR(p.y, 115, 1e-4);
}

TEST_F(ButtonTest, ThePressedZoomIsReachedAtSixTenThousandthsPerMillisecond) {
    button->setBackground(K_UIELEMENT_NORMAL, &normal, 0, 0, 100, 40);
    button->setBackground(K_UIELEMENT_HOVER, &normal, 0, 0, 100, 40);
    button->setBackground(K_UIELEMENT_DOWN, &normal, 0, 0, 100, 40);
    button->setBackgroundScale(K_UIELEMENT_DOWN, 0.9f);
    move(150, 120);
    press(150, 120);
    // At 0.0006 per millisecond, 100 ms takes the zoom from 1 to 0.94, and 0.9 is reached after
    // 0.1 / 0.0006, about 167 ms.
    frame(100);
    std::vector<Draw> d = drawn(normal);
    ASSERT_EQ(d.size(), 1u);
    // Zoom 0.94: the background element is sized 100 / 0.94 by 40 / 0.94 and scaled by 0.94
    // about its middle, so its 100-pixel picture shows 94 pixels wide.
    auto cornerX = [](float z) { return 100 + 50 / z * (1 - z); };
    Point p = toScreen(d[0].view, 0, 0);
    EXPECT_NEAR(p.x, cornerX(0.94f), 1e-3);
    EXPECT_NEAR(p.y, 100 + 20 / 0.94f * 0.06f, 1e-3);
    const Point q = toScreen(d[0].view, d[0].dst[2], d[0].dst[3]);
    EXPECT_NEAR(q.x - p.x, 94, 1e-3);
    frame(67);
    p = corner(normal);
    EXPECT_NEAR(p.x, cornerX(0.9f), 1e-3);  // 0.9 after about 167 ms
    // The zoom is clamped at the DOWN scale of 0.9.
    frame(100);
    p = corner(normal);
    EXPECT_NEAR(p.x, cornerX(0.9f), 1e-3);  // and no further
    release(150, 120);
    // After release, 50 ms at the same pace gives 0.9 + 0.03 = 0.93.
    frame(50);
    p = corner(normal);
    EXPECT_NEAR(p.x, cornerX(0.93f), 1e-3);  // back toward 1 at the same pace
}

TEST_F(ButtonTest, DoubleClicksAndTouchesSendTheirMessages) {
    doubleClick(150, 120);
    EXPECT_EQ(count(K_UIBUTTON_MSG_DOUBLECLICKED), 1);

    // With touch emulation, one tap enters, presses, clicks, releases and leaves in a single
    // sequence, so the button does not stay hovered after the finger lifts.
    window.touchEmulation = true;
    messages.clear();
    touch(0, 150, 120);
    touch(2, 150, 120);
    EXPECT_EQ(codes(), (std::vector<int32_t>{K_UIBUTTON_MSG_DOWN, K_UIELEMENT_MSG_MOUSEENTER, K_UIELEMENT_MSG_DOWN,
                                             K_UIBUTTON_MSG_CLICKED, K_UIELEMENT_MSG_UP,
                                             K_UIELEMENT_MSG_MOUSELEAVE}));
    EXPECT_TRUE(button->isClicked());
}

TEST_F(ButtonTest, ClickCanBeCalledByTheOwner) {
    // A click from code sends only CLICKED, with no down, up or pointer messages, and still sets
    // the clicked flag.
    button->click();
    EXPECT_EQ(codes(), (std::vector<int32_t>{K_UIBUTTON_MSG_CLICKED}));
    EXPECT_TRUE(button->isClicked());
}

TEST_F(ButtonTest, TemplatesCopyEveryStatesLook) {
    button->setBackground(K_UIELEMENT_HOVER, &pressed, 0, 0, 50, 20);
    button->setIcon(K_UIELEMENT_NORMAL, &icon, 0, 0, 10, 10);
    auto* copy = new KUIButton(nullptr);
    copy->copyFromTemplate(button);
    // The copy takes the template's size as well as its looks.
    EXPECT_EQ(copy->getWidth(), 100);
    copy->setPosition(300, 300);
    // The state is forced to hover, so the copy draws the template's hover background at its own
    // position of 300.
    copy->setState(K_UIELEMENT_HOVER);
    pressed.draws.clear();
    drawFrame();
    ASSERT_EQ(pressed.draws.size(), 1u);
    EXPECT_NEAR(toScreen(pressed.draws[0].view, 0, 0).x, 300, 1e-4);
    EXPECT_EQ(icon.draws.size(), 1u);  // the original's icon; the copy is hovered, not normal
}

}  // namespace
}  // namespace uitest

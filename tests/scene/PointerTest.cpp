// The mouse pointer snapshot: offsets, one press per held button, consuming a press.
#include <gtest/gtest.h>

#include "game/player/EBox.h"
#include "game/assets/EPointer.h"
#include "platform/window/Input.h"  // InputFixture.h needs it first
#include "tests/input/InputFixture.h"

namespace {

namespace pw = platform::window;

// Runs pointer tests on the input fixture; each test starts with no offset and every button
// released, so no state from an earlier test can reach its clicks.
class PointerTest : public inputtest::InputTest {
protected:
    void SetUp() override {
        InputTest::SetUp();
        EPointer::SetOffset(0, 0);
        EPointer::ReleaseAll();
    }
    void TearDown() override {
        EPointer::SetOffset(0, 0);
        InputTest::TearDown();
    }
    // One input pass as the main loop makes it: read, let the handlers look, copy.
    bool pass() {
        EPointer::Update();
        const bool bClicked = EPointer::isLeftClicked();
        EPointer::ConsumeClick();
        return bClicked;
    }
    void button(pw::testing::MouseButton which, bool down) {
        pw::testing::injectMouseButton(window_.hWnd, which, down, {400, 300});
    }
};

TEST_F(PointerTest, OffsetsAreRemovedBeforeTheNextIsApplied) {
    moveTo(400, 300);
    EPointer::Update();
    EXPECT_FLOAT_EQ(EPointer::getX(), 400);
    EXPECT_FLOAT_EQ(EPointer::getY(), 300);
    struct Step {
        float ox, oy, x, y;
    } steps[] = {{100, 50, 300, 250}, {20, 10, 380, 290}, {0, 0, 400, 300}, {0, 7, 400, 293}, {0, 0, 400, 300}};
    for (const Step& s : steps) {
        EPointer::SetOffset(s.ox, s.oy);
        EXPECT_FLOAT_EQ(EPointer::getX(), s.x) << s.ox << "," << s.oy;
        EXPECT_FLOAT_EQ(EPointer::getY(), s.y) << s.ox << "," << s.oy;
    }
    // A refresh during an offset phase keeps the play area's coordinates.
    EPointer::SetOffset(100, 50);
    moveTo(410, 320);
    EPointer::Update();
    // 410 - 100 = 310 and 320 - 50 = 270.
    EXPECT_FLOAT_EQ(EPointer::getX(), 310);
    EXPECT_FLOAT_EQ(EPointer::getY(), 270);
}

TEST_F(PointerTest, AButtonHeldForFiveFramesIsOneClick) {
    moveTo(400, 300);
    button(pw::testing::MouseButton::left, true);
    int nClicks = 0;
    // Only the first pass sees the change from up to down; the other four see the button still
    // held.
    for (int i = 0; i < 5; ++i) nClicks += pass();
    EXPECT_EQ(nClicks, 1);
    button(pw::testing::MouseButton::left, false);
    EXPECT_FALSE(pass());
    button(pw::testing::MouseButton::left, true);
    EXPECT_TRUE(pass());
}

TEST_F(PointerTest, ChangesAreSeenOnPressAndReleaseAndConsumingHidesThem) {
    moveTo(400, 300);
    button(pw::testing::MouseButton::right, true);
    EPointer::Update();
    EXPECT_TRUE(EPointer::isDown(1));
    // A right press is a change, but not a left click.
    EXPECT_FALSE(EPointer::isLeftClicked());
    EXPECT_TRUE(EPointer::hasButtonChanged());
    EPointer::ConsumeClick();
    EXPECT_FALSE(EPointer::hasButtonChanged());

    button(pw::testing::MouseButton::right, false);
    EPointer::Update();
    EXPECT_TRUE(EPointer::hasButtonChanged());  // a release too
    EPointer::ConsumeClick();

    button(pw::testing::MouseButton::left, true);
    EPointer::Update();
    EXPECT_TRUE(EPointer::isLeftClicked());
    EPointer::ConsumeClick();  // the first handler takes it: later ones see nothing
    EXPECT_FALSE(EPointer::isLeftClicked());
    EXPECT_FALSE(EPointer::hasButtonChanged());
}

TEST_F(PointerTest, PressesAndReleasesPerButtonAndWhatEachConsumeTakes) {
    struct Case {
        // Pressed means down now and up in the last pass, and released is the reverse; held or
        // idle buttons give neither, and only button 0 makes a left click.
        bool bDown, bWasDown, bPressed, bReleased;
    } cases[] = {{true, false, true, false}, {false, true, false, true}, {true, true, false, false},
                 {false, false, false, false}};
    // Buttons 0, 1 and 2 each run through all four cases, each from a released start.
    for (int n = 0; n < 3; ++n) {
        for (const Case& c : cases) {
            EPointer::ReleaseAll();
            EPointer::SetButton(n, c.bDown, c.bWasDown);
            EXPECT_EQ(EPointer::isPressed(n), c.bPressed) << n << c.bDown << c.bWasDown;
            EXPECT_EQ(EPointer::isReleased(n), c.bReleased) << n << c.bDown << c.bWasDown;
            EXPECT_EQ(EPointer::isLeftClicked(), n == 0 && c.bPressed);
            EXPECT_EQ(EPointer::hasButtonChanged(), c.bDown != c.bWasDown);
        }
    }
    // Left and right pressed in one pass: taking the left press leaves the right one to a
    // later handler; ConsumeClick takes every press and release.
    EPointer::SetButton(0, true, false);
    EPointer::SetButton(1, true, false);
    EPointer::SetButton(2, false, true);
    // Takes only the left press: button 0 stays down, and the other buttons keep their changes.
    EPointer::ConsumeLeftClick();
    EXPECT_FALSE(EPointer::isLeftClicked());
    EXPECT_TRUE(EPointer::isDown(0));
    EXPECT_TRUE(EPointer::isPressed(1));
    EXPECT_TRUE(EPointer::isReleased(2));
    EPointer::ConsumeButton(1);
    EXPECT_FALSE(EPointer::isPressed(1));
    EXPECT_TRUE(EPointer::isReleased(2));
    EPointer::ConsumeClick();
    EXPECT_FALSE(EPointer::hasButtonChanged());
    // Consuming hides the changes but leaves what is held: buttons 0 and 1 are still down, and 2
    // is up.
    EXPECT_TRUE(EPointer::isDown(0) && EPointer::isDown(1) && !EPointer::isDown(2));
}

TEST_F(PointerTest, TheLayoutBoxesReadThePointer) {
    EBox box(100, 100, 50, 50, 0, 0, 0, 0);
    // (120, 120) falls inside the box as it is built here and (20, 120) outside; IsMouseOver reads
    // the position setPosition stores, with no Update in between.
    EPointer::setPosition(120, 120);
    EXPECT_TRUE(box.IsMouseOver());
    EPointer::setPosition(20, 120);
    EXPECT_FALSE(box.IsMouseOver());
}

}  // namespace

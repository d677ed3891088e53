// The polled input state: key table, mouse transform, buttons, wheel, cursor visibility, warp,
// and the built-in cursor picture.
#include <cstring>

#include "engine/render/KCursorPicture.h"
#include "engine/core/KImageBuffer.h"
#include "platform/window/Input.h"
#include "tests/input/InputFixture.h"

namespace inputtest {
namespace {

namespace usage = pw::testing::usage;

// Maps platform virtual-key numbers to engine codes, table holes (160) and numbers outside 0 to
// 255 (-1, 256) included, all of which give K_VK_ERROR.
TEST(KInputKeyTable, VirtualKeysMapToEngineCodes) {
    struct Case {
        int nVirtualKey;
        int nKeyCode;
    };
    const Case cases[] = {
        {16, K_VK_R_SHIFT}, {17, K_VK_R_CONTROL},  // both codes share the key; the later one wins
        {37, K_VK_LEFT},    {40, K_VK_DOWN},       {13, K_VK_RETURN}, {112, K_VK_F1},   {123, K_VK_F1 + 11},
        {65, K_VK_A},       {84, 44},              {90, K_VK_A + 25}, {48, K_VK_0},     {105, K_VK_NUM0 + 9},
        {109, K_VK_SUBTRACT}, {18, K_VK_ALT},      {192, K_VK_BACKQUOTE}, {222, K_VK_QUOTE}, {34, K_VK_NEXT},
        {44, K_VK_SNAPSHOT}, {160, K_VK_ERROR},    {0, K_VK_ERROR},   {255, K_VK_ERROR}, {-1, K_VK_ERROR},
        {256, K_VK_ERROR},
    };
    for (const Case& c : cases) EXPECT_EQ(KInputState::keyFromVirtualKey(c.nVirtualKey), c.nKeyCode) << c.nVirtualKey;
}

using KInputStateTest = InputTest;

// Keys are injected through the platform test hooks. A held key reads 0x8001, and an unheld key or
// a code outside the table (100, -1, 101, 1000) reads 0.
TEST_F(KInputStateTest, KeysAreDownWhileHeld) {
    pw::testing::injectKey(window_.hWnd, usage::kA, true);
    pw::testing::injectKey(window_.hWnd, usage::kLeftShift, true);
    EXPECT_EQ(KInputState::isKeyDown(K_VK_A), 0x8001);
    EXPECT_EQ(KInputState::isKeyDown(K_VK_L_SHIFT), 0x8001);  // either shift code answers
    EXPECT_EQ(KInputState::isKeyDown(K_VK_R_SHIFT), 0x8001);
    EXPECT_EQ(KInputState::isKeyDown(K_VK_A + 1), 0);
    for (int nCode : {100, -1, 101, 1000}) EXPECT_EQ(KInputState::isKeyDown(nCode), 0) << nCode;
    pw::testing::injectKey(window_.hWnd, usage::kA, false);
    EXPECT_EQ(KInputState::isKeyDown(K_VK_A), 0);
}

// The transform maps client x to game x as (x - offset) * scale. With offset 128 and scale 0.75,
// client x 1493 gives 1365 * 0.75 = 1023.75, and y 40 gives 30.
TEST_F(KInputStateTest, TheMouseTransformMapsClientPixelsToTheGame) {
    // A 1024-pixel-wide game drawn 1365 pixels wide from x 128.
    EXPECT_TRUE(KInputState::setMouseTransform(128, 0, 0.75f));
    // A second call with the same values returns false, so the return tells whether the transform
    // changed.
    EXPECT_FALSE(KInputState::setMouseTransform(128, 0, 0.75f));
    moveTo(128, 40);
    EXPECT_EQ(KInputState::mouseX(), 0);
    EXPECT_EQ(KInputState::mouseY(), 30);
    moveTo(1493, 40);
    EXPECT_EQ(KInputState::mouseX(), 1023);     // 1023.75, truncated
    EXPECT_EQ(KInputState::rawMouseX(), 1024);  // from the pixel's centre: 1024.125
    moveTo(100, 40);
    EXPECT_EQ(KInputState::mouseX(), -21);  // left of the game: truncated toward zero

    // Warping runs the transform backwards: game x 1023 gives 128 + 1023 / 0.75 = 1492, and game y
    // 30 gives 30 / 0.75 = 40.
    KInputState::warpMouse(1023, 30);
    EXPECT_EQ(pw::cursorPosition(window_.hWnd), (pw::Point{1492, 40}));
    KInputState::warpMouse(0, 0);
    EXPECT_EQ(pw::cursorPosition(window_.hWnd), (pw::Point{128, 0}));

    // Offset 0 and scale 1 make game and client pixels the same.
    EXPECT_TRUE(KInputState::setMouseTransform(0, 0, 1.0f));
    moveTo(7, 9);
    EXPECT_EQ(KInputState::mouseX(), 7);
    EXPECT_EQ(KInputState::rawMouseY(), 9);
}

// Once detached, every reading is zero and a warp leaves the platform cursor where it was.
TEST_F(KInputStateTest, WithoutAWindowTheMouseReadsZero) {
    moveTo(300, 200);
    KInputState::detachWindow();
    EXPECT_EQ(KInputState::mouseX(), 0);
    EXPECT_EQ(KInputState::rawMouseY(), 0);
    EXPECT_EQ(KInputState::isLeftButtonDown(), 0);
    KInputState::warpMouse(10, 10);  // nothing to move
    EXPECT_EQ(pw::cursorPosition(window_.hWnd), (pw::Point{300, 200}));
    // Attaching again puts the transform back to offset 0 and scale 1.
    KInputState::setMouseTransform(50, 50, 2.0f);
    // Reattaching resets the transform set just before it, so the cursor at 300 reads 300 rather
    // than (300 - 50) * 2 = 500.
    KInputState::attachWindow(&window_);
    EXPECT_EQ(KInputState::mouseX(), 300);
}

// Real presses read 0x8001. Under touch emulation the buttons and the wheel are read from the
// touch state instead, and the real ones come back when it is turned off.
TEST_F(KInputStateTest, ButtonsAndTheirTouchEmulation) {
    pw::testing::injectMouseButton(window_.hWnd, pw::testing::MouseButton::right, true, {5, 5});
    EXPECT_EQ(KInputState::isRightButtonDown(), 0x8001);
    EXPECT_EQ(KInputState::isLeftButtonDown(), 0);
    pw::testing::injectMouseButton(window_.hWnd, pw::testing::MouseButton::left, true, {5, 5});
    pw::testing::injectMouseButton(window_.hWnd, pw::testing::MouseButton::middle, true, {5, 5});
    EXPECT_EQ(KInputState::isLeftButtonDown(), 0x8001);
    EXPECT_EQ(KInputState::isMiddleButtonDown(), 0x8001);

    KInputState::setWheelDelta(240);
    KInputState::setTouchEmulation(true);
    KInputState::setTouchPosition(40, 50, 1);  // moved: the button stays up
    EXPECT_EQ(KInputState::isLeftButtonDown(), 0);
    // Touch state 0 reads as left button 1, not 0x8001. Right and middle read 0 even though both
    // are really held, and the wheel reads 0.
    KInputState::setTouchPosition(41, 51, 0);
    EXPECT_EQ(KInputState::isLeftButtonDown(), 1);
    EXPECT_EQ(KInputState::isRightButtonDown(), 0);
    EXPECT_EQ(KInputState::isMiddleButtonDown(), 0);
    EXPECT_EQ(KInputState::takeWheelDelta(), 0);
    EXPECT_EQ(KInputState::mouseX(), 41);
    EXPECT_EQ(KInputState::mouseY(), 51);
    EXPECT_EQ(KInputState::rawMouseX(), 5);  // always the real pointer
    // State 2 ends the touch, so the left button reads up again.
    KInputState::setTouchPosition(42, 52, 2);
    EXPECT_EQ(KInputState::isLeftButtonDown(), 0);
    KInputState::setTouchEmulation(false);
    EXPECT_EQ(KInputState::takeWheelDelta(), 240);  // kept while emulation hid it
}

// takeWheelDelta clears what it returns, so a second call with no new wheel input gives 0.
TEST_F(KInputStateTest, TheWheelDeltaIsTakenOnce) {
    KInputState::setWheelDelta(-120);
    EXPECT_EQ(KInputState::takeWheelDelta(), -120);
    EXPECT_EQ(KInputState::takeWheelDelta(), 0);
}

// KInputState keeps shown or hidden as one state, not a count: one show undoes two hides. A hide
// still hides after extra platform show calls made outside it.
TEST_F(KInputStateTest, HidingAndShowingDoNotNest) {
    EXPECT_TRUE(pw::isCursorShown());
    KInputState::hideCursor();
    KInputState::hideCursor();
    EXPECT_FALSE(pw::isCursorShown());
    EXPECT_TRUE(KInputState::isCursorHidden());
    KInputState::showCursor();
    EXPECT_TRUE(pw::isCursorShown());
    EXPECT_FALSE(KInputState::isCursorHidden());
    // Someone else's extra show calls do not keep a hide from hiding.
    pw::showCursor(true);
    pw::showCursor(true);
    KInputState::hideCursor();
    EXPECT_FALSE(pw::isCursorShown());
}

TEST_F(KInputStateTest, WithoutAPictureTheCursorIsNotDrawn) {
    // Clearing the recorded calls first leaves only what drawCursor itself does to the fake
    // window.
    window_.calls.clear();
    KInputState::drawCursor();  // no back-end makes pictures in this suite
    EXPECT_TRUE(window_.calls.empty());
}

// Decodes the embedded PNG cursor and checks its 16 by 23 size and a few pixels: a dark opaque
// tip, a white inside and transparent corners.
TEST(KCursorPicture, IsOurSixteenByTwentyThreeArrow) {
    KImageBuffer image;
    ASSERT_TRUE(image.decode(K_IMAGE_PNG, kCursorPicturePng, static_cast<uint32_t>(kCursorPicturePngSize)));
    ASSERT_EQ(image.getWidth(), 16u);
    ASSERT_EQ(image.getHeight(), 23u);
    EXPECT_TRUE(image.hasAlpha());
    auto at = [&](uint32_t x, uint32_t y) {
        uint8_t p[4];
        // Copies the four channels of pixel (x, y) of the 16-wide image. Index 3 is the alpha that
        // the checks below test.
        std::memcpy(p, image.getPixels() + y * 16 + x, 4);
        return std::array<int, 4>{p[0], p[1], p[2], p[3]};
    };
    EXPECT_GT(at(1, 1)[3], 200);  // the tip: opaque outline
    EXPECT_LT(at(1, 1)[0], 80);
    EXPECT_EQ(at(4, 9), (std::array<int, 4>{255, 255, 255, 255}));  // inside: white
    EXPECT_EQ(at(15, 0)[3], 0);                                      // beside it: transparent
    EXPECT_EQ(at(0, 22)[3], 0);
    EXPECT_EQ(at(15, 22)[3], 0);
}

}  // namespace
}  // namespace inputtest

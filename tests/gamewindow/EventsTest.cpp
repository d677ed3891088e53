// The window procedure: messages from the window stand-in's injected input become KEvents.
#include "engine/render/KInputState.h"
#include "platform/window/Input.h"
#include "platform/window/MessagePump.h"
#include "platform/window/Messages.h"
#include "platform/window/TestHooks.h"
#include "tests/gamewindow/GameWindowFixture.h"

namespace gamewindowtest {
namespace {

using pw::testing::MouseButton;
namespace usage = pw::testing::usage;

// Each test gets a created window whose event callback records every KEvent. TearDown switches
// touch emulation off, flushes any delayed release and shows the cursor, so that input state
// changed through KInputState does not carry into the next test.
class EventsTest : public GameWindowTest {
protected:
    void SetUp() override {
        GameWindowTest::SetUp();
        // A fatal failure here makes gtest skip the test body, so no test runs against a window
        // that was never created.
        ASSERT_TRUE(create());
        // recordEvent appends each event to the list that events() and eventTypes() read back;
        // tests clear that list before the input they check.
        window_->setEventCallback(recordEvent);
    }
    void TearDown() override {
        window_->setTouchEmulation(false);
        // Called with INT32_MAX so that no release delayed by touch emulation is still waiting
        // when the next test starts.
        KInputState::updateDelayedRelease(INT32_MAX, nullptr);
        KInputState::showCursor();
        GameWindowTest::TearDown();
    }
    // Press and release at the same point with no clock advance between them, so together they
    // form one click; two such clicks close in time form a double click.
    void click(MouseButton button, pw::Point at) {
        pw::testing::injectMouseButton(handle(), button, true, at);
        pw::testing::injectMouseButton(handle(), button, false, at);
    }
    // Keeps the recorded order but drops every event of one type; the tests drop mouse moves,
    // which injected buttons can bring along, so that only the button events are compared.
    std::vector<KEventType> typesWithout(KEventType nSkipped) {
        std::vector<KEventType> types;
        for (KEventType nType : eventTypes())
            if (nType != nSkipped) types.push_back(nType);
        return types;
    }
};

TEST_F(EventsTest, ADoubleClickIsAPressThenADoubleClickOfTheSameButton) {
    // Runs the same sequence once per button: left is reported as button 1 and middle as 3, while
    // right is 2, as consumeRightRelease checks.
    for (auto [button, nButton] : {std::pair{MouseButton::left, 1}, {MouseButton::middle, 3}}) {
        events().clear();
        click(button, {100, 50});
        // Two clicks 200 ms apart count as a double click: the second press is reported twice,
        // first as MOUSE_DOWN and then as DOUBLE_CLICK, before its MOUSE_UP.
        clock_.advanceMs(200);
        click(button, {100, 50});
        pump();
        const std::vector<KEventType> expected = {K_EVENT_MOUSE_DOWN, K_EVENT_MOUSE_UP, K_EVENT_MOUSE_DOWN,
                                                  K_EVENT_DOUBLE_CLICK, K_EVENT_MOUSE_UP};
        ASSERT_EQ(typesWithout(K_EVENT_MOUSE_MOVE), expected) << nButton;
        for (const KEvent& event : events()) {
            if (event.nType == K_EVENT_MOUSE_MOVE) continue;
            EXPECT_EQ(event.nButton, nButton);
            EXPECT_EQ(event.nMouseX, 100);
            EXPECT_EQ(event.nMouseY, 50);
        }
        // A full second after the pair keeps the next button's first click from pairing with this
        // one.
        clock_.advanceMs(1000);
    }
}

TEST_F(EventsTest, TypingAGivesKeyTheEightBitAndTheWideCharacter) {
    // Puts the pointer at a known spot so that key events can be checked for it; the pump and
    // clear drop whatever the move itself produced.
    pw::setCursorPosition(handle(), {300, 200});
    pump();
    events().clear();
    pw::testing::injectKey(handle(), usage::kA, true);
    pw::testing::injectText(handle(), "a");
    pw::testing::injectKey(handle(), usage::kA, false);
    pump();
    ASSERT_EQ(eventTypes(),
              (std::vector<KEventType>{K_EVENT_KEY_DOWN, K_EVENT_CHAR, K_EVENT_WIDE_CHAR, K_EVENT_KEY_UP}));
    const KEvent& down = events()[0];
    // The key's virtual code is 65, the ASCII code of 'A', while cChar on the press carries the
    // scan code instead.
    EXPECT_EQ(down.nVirtualKey, 65u);
    EXPECT_EQ(down.nKeyCode, K_VK_A);
    EXPECT_EQ(down.cChar, 0x1E);  // scan code
    EXPECT_EQ(down.nMessage, pw::kMsgKeyDown);
    EXPECT_EQ(down.nMouseX, 300);

    // Unlike the wide event that follows it, the eight-bit event has only its character filled:
    // position and message stay 0 and the key code stays K_VK_ERROR.
    const KEvent& narrow = events()[1];  // sent before the position is filled in
    EXPECT_EQ(narrow.cChar, 'a');
    EXPECT_EQ(narrow.nMouseX, 0);
    EXPECT_EQ(narrow.nMouseY, 0);
    EXPECT_EQ(narrow.nMessage, 0u);
    EXPECT_EQ(narrow.nKeyCode, K_VK_ERROR);

    const KEvent& wide = events()[2];
    EXPECT_EQ(wide.nCharCode, uint32_t('a'));
    EXPECT_EQ(wide.cChar, 0);
    EXPECT_EQ(wide.nMessage, pw::kMsgChar);
    EXPECT_EQ(wide.nMouseX, 300);
    EXPECT_EQ(wide.nMouseY, 200);
    EXPECT_EQ(wide.nKeyCode, K_VK_ERROR);

    const KEvent& up = events()[3];
    EXPECT_EQ(up.nVirtualKey, 65u);
    EXPECT_EQ(up.cChar, 65);  // the virtual key's low byte
    EXPECT_EQ(up.nKeyCode, K_VK_A);
}

TEST_F(EventsTest, ACharacterAbove255GivesOnlyTheWideEvent) {
    pw::testing::injectText(handle(), "\xE2\x82\xAC");  // the euro sign, U+20AC
    pump();
    // U+20AC does not fit in the eight-bit cChar, so no K_EVENT_CHAR is sent and only the wide
    // event carries the code point.
    ASSERT_EQ(eventTypes(), (std::vector<KEventType>{K_EVENT_WIDE_CHAR}));
    EXPECT_EQ(events()[0].nCharCode, 0x20ACu);
}

// A close request only sets the quit flag: the window is not destroyed and the game gets no event
// for it.
TEST_F(EventsTest, CloseSetsTheQuitFlagAndTheWindowStays) {
    pw::testing::injectClose(handle());
    pump();
    EXPECT_TRUE(window_->getQuit());
    EXPECT_TRUE(pw::isWindow(handle()));
    EXPECT_TRUE(events().empty());
}

// A message hook that returns false for every message; the test shows that a refused message
// builds no KEvent.
bool refuseEverything(KWindowHandle, uint32_t, KWParam, KLParam) { return false; }

TEST_F(EventsTest, AHookThatRefusesBuildsNoEventButCloseStillCounts) {
    window_->setMessageHook(refuseEverything);
    pw::testing::injectMouseMove(handle(), {5, 5});
    click(MouseButton::left, {5, 5});
    // The close comes after input that the hook refused, yet it still sets the quit flag.
    pw::testing::injectClose(handle());
    pump();
    EXPECT_TRUE(events().empty());
    EXPECT_TRUE(window_->getQuit());
}

// Records like recordEvent, but returns false for the right button's release (button 2) to say the
// game took it, and true for everything else.
bool consumeRightRelease(KEvent* lpEvent) {
    recordEvent(lpEvent);
    return !(lpEvent->nType == K_EVENT_MOUSE_UP && lpEvent->nButton == 2);
}

TEST_F(EventsTest, TheContextMenuFollowsARightReleaseUnlessTheGameTakesIt) {
    click(MouseButton::right, {40, 40});
    pump();
    EXPECT_EQ(typesWithout(K_EVENT_MOUSE_MOVE),
              (std::vector<KEventType>{K_EVENT_MOUSE_DOWN, K_EVENT_MOUSE_UP, K_EVENT_CONTEXT_MENU}));

    events().clear();
    // The second before the next right click keeps it from being taken as a double click of the
    // first.
    clock_.advanceMs(1000);
    window_->setEventCallback(consumeRightRelease);
    click(MouseButton::right, {40, 40});
    pump();
    // With the release taken by the game, no K_EVENT_CONTEXT_MENU follows it.
    EXPECT_EQ(typesWithout(K_EVENT_MOUSE_MOVE), (std::vector<KEventType>{K_EVENT_MOUSE_DOWN, K_EVENT_MOUSE_UP}));
}

TEST_F(EventsTest, TheWheelIsAnEventAndIsTakenOnce) {
    // takeWheelDelta returns the stored delta and leaves 0 behind; draining it first keeps wheel
    // movement left from earlier input out of the check.
    KInputState::takeWheelDelta();
    // One notch downward, which the event and the polled delta both report as -120.
    pw::testing::injectWheel(handle(), -pw::kWheelNotch);
    pump();
    ASSERT_EQ(eventTypes(), (std::vector<KEventType>{K_EVENT_WHEEL}));
    EXPECT_EQ(events()[0].nWheelDelta, -120);
    EXPECT_EQ(KInputState::takeWheelDelta(), -120);
    // The first take consumed the delta, so a second take gives 0.
    EXPECT_EQ(KInputState::takeWheelDelta(), 0);
}

TEST_F(EventsTest, FocusChangesAreActivationEvents) {
    pw::testing::injectFocus(handle(), false);
    pw::testing::injectFocus(handle(), true);
    pump();
    EXPECT_EQ(eventTypes(), (std::vector<KEventType>{K_EVENT_DEACTIVATED, K_EVENT_ACTIVATED}));
}

TEST_F(EventsTest, ThePointerOverTheFrameShowsAHiddenCursor) {
    // The game hides the cursor; while the pointer is over the frame the system cursor is shown
    // anyway, yet the game's wish stays recorded.
    KInputState::hideCursor();
    EXPECT_FALSE(pw::isCursorShown());
    pw::testing::injectPointerLeave(handle());
    pump();
    EXPECT_FALSE(window_->isMouseOverGame());
    EXPECT_TRUE(pw::isCursorShown());
    EXPECT_TRUE(KInputState::isCursorHidden());  // the game still wants it hidden
    // Moving back over the game area makes the game's wish apply again, so the cursor is hidden
    // once more.
    pw::testing::injectMouseMove(handle(), {20, 20});
    pump();
    EXPECT_TRUE(window_->isMouseOverGame());
    EXPECT_FALSE(pw::isCursorShown());
}

TEST_F(EventsTest, TouchEmulationTurnsTheLeftButtonIntoTouches) {
    // With emulation on, the left button yields K_EVENT_TOUCH events whose nTouchState is 0 for
    // the press, 1 for the move and 2 for the release, and whose nPrevTouchX holds the previous
    // touch position.
    window_->setTouchEmulation(true);
    EXPECT_TRUE(window_->getTouchEmulation());
    // Events carry the pointer position at the time they are handled: pump after each.
    pw::testing::injectMouseButton(handle(), MouseButton::left, true, {10, 20});
    pump();
    pw::testing::injectMouseMove(handle(), {15, 25});
    pump();
    pw::testing::injectMouseButton(handle(), MouseButton::right, true, {15, 25});
    pump();
    // The polled left button stays down while the touch is held, even after the right button is
    // pressed.
    EXPECT_EQ(KInputState::isLeftButtonDown(), 1);
    pw::testing::injectMouseButton(handle(), MouseButton::left, false, {15, 25});
    pump();
    EXPECT_EQ(KInputState::mouseX(), 15);  // the polled mouse follows the touch
    EXPECT_EQ(KInputState::isLeftButtonDown(), 0);
    const std::vector<KEventType> expected = {K_EVENT_TOUCH, K_EVENT_MOUSE_DOWN, K_EVENT_MOUSE_MOVE,
                                              K_EVENT_TOUCH, K_EVENT_MOUSE_MOVE, K_EVENT_TOUCH};
    ASSERT_EQ(eventTypes(), expected);
    EXPECT_EQ(events()[0].nTouchState, 0);
    EXPECT_EQ(events()[0].nTouchX, 10);
    EXPECT_EQ(events()[3].nTouchState, 1);
    EXPECT_EQ(events()[3].nPrevTouchX, 10);
    EXPECT_EQ(events()[5].nTouchState, 2);

    // The release follows 20 ms of frames later.
    events().clear();
    // Clearing after this flip drops anything it emitted, so only the events of the click below
    // are recorded.
    window_->flipBackBuffer(true);  // the first frame after the timing reset counts as long
    events().clear();
    pw::testing::injectMouseButton(handle(), MouseButton::left, true, {30, 30});
    pw::testing::injectMouseButton(handle(), MouseButton::left, false, {30, 30});
    pump();
    events().clear();
    clock_.advanceMs(16);
    window_->flipBackBuffer(true);
    EXPECT_TRUE(events().empty());
    // 16 + 16 = 32 ms of frames passes the 20 ms delay, so this flip delivers the release at the
    // touch point and then a move to x -1000.
    clock_.advanceMs(16);
    window_->flipBackBuffer(true);
    ASSERT_EQ(eventTypes(), (std::vector<KEventType>{K_EVENT_MOUSE_UP, K_EVENT_MOUSE_MOVE}));
    EXPECT_EQ(events()[0].nMouseX, 30);
    EXPECT_EQ(events()[1].nMouseX, -1000);
}

}  // namespace
}  // namespace gamewindowtest

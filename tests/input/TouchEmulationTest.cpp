// Touch emulation: the window procedure's two passes over each event and the per-frame
// delayed release, driven here as the window drives them.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "engine/render/KInputState.h"
#include "platform/system/Clock.h"

namespace inputtest {
namespace {

// Collects, in order, each event handed to seeEvent, whether a filter posted it or dispatch
// forwarded it. SetUp and the tests clear it.
std::vector<KEvent> g_seen;

// Accepts every event and records it.
bool seeEvent(KEvent* lpEvent) {
    g_seen.push_back(*lpEvent);
    return true;
}

// Accepts events and records nothing, so SetUp's clearing pass leaves g_seen alone.
bool ignoreEvent(KEvent*) { return true; }

class TouchEmulationTest : public ::testing::Test {
protected:
    void SetUp() override {
        clock_.install();
        // Whatever an earlier test left: a pending release, an open touch, a recent touch
        // (a press now either makes a double tap, which forgets the time, or records it).
        for (KEventType nType : {K_EVENT_MOUSE_DOWN, K_EVENT_MOUSE_UP}) {
            KEvent event{};
            event.nType = nType;
            event.nButton = 1;
            // A left down and then a left up through both filters close any touch left open.
            KInputState::filterTouchPress(&event, nullptr);
            KInputState::filterTouchTap(&event, ignoreEvent);
        }
        // An INT_MAX frame runs out any release delay still pending.
        KInputState::updateDelayedRelease(INT_MAX, nullptr);
        // 1000 ms puts any recorded touch past the 500 ms double-tap window, so a test's first
        // press cannot pair with it.
        clock_.advanceMs(1000);
        g_seen.clear();
    }
    void TearDown() override { platform::clock::setOverride(nullptr); }

    // What the window procedure does with one event when the callback accepts everything.
    void dispatch(KEventType nType, int x, int y, int nButton = 1) {
        KEvent event{};
        event.nType = nType;
        event.nMouseX = x;
        event.nMouseY = y;
        event.nButton = nButton;
        // The press pass may post events ahead of this one (a touch, a pending release) and may
        // change this event. K_EVENT_NONE means it swallowed the event, and the tap pass never
        // sees it.
        KInputState::filterTouchPress(&event, seeEvent);
        if (event.nType == K_EVENT_NONE) return;
        // The surviving event is seen before the tap pass, which posts what follows it, such as
        // the move after a press or the double click.
        seeEvent(&event);
        KInputState::filterTouchTap(&event, seeEvent);
    }
    void frame(int nMs) {
        // The clock moves before updateDelayedRelease runs, and the same milliseconds are passed
        // to it as the frame's elapsed time.
        clock_.advanceMs(nMs);
        KInputState::updateDelayedRelease(nMs, seeEvent);
    }
    std::vector<KEventType> types() const {
        std::vector<KEventType> out;
        for (const KEvent& event : g_seen) out.push_back(event.nType);
        return out;
    }

    platform::clock::ManualClock clock_;
};

// The left up is swallowed and only its touch end (state 2) is seen. The delayed release later
// posts the up at the last position, followed by a move. A first 16 ms frame is short of the
// delay, and a second one passes it.
TEST_F(TouchEmulationTest, PressDragReleaseThenTheDelayedRelease) {
    dispatch(K_EVENT_MOUSE_DOWN, 10, 20);
    dispatch(K_EVENT_MOUSE_MOVE, 15, 25);
    dispatch(K_EVENT_MOUSE_UP, 15, 25);
    ASSERT_EQ(types(), (std::vector<KEventType>{K_EVENT_TOUCH, K_EVENT_MOUSE_DOWN, K_EVENT_MOUSE_MOVE, K_EVENT_TOUCH,
                                                K_EVENT_MOUSE_MOVE, K_EVENT_TOUCH}));
    const KEvent& began = g_seen[0];
    EXPECT_EQ(began.nTouchState, 0);
    EXPECT_EQ(began.nTouchX, 10);
    EXPECT_EQ(began.nTouchY, 20);
    EXPECT_EQ(began.nPrevTouchX, -1);
    EXPECT_EQ(began.nPrevTouchY, -1);
    EXPECT_EQ(began.nMouseX, 0);  // a touch carries its position in the touch fields
    EXPECT_EQ(began.nTouchParam1, 1);
    EXPECT_EQ(began.nTouchParam2, 0);
    EXPECT_EQ(began.nTouchParam3, 1);
    EXPECT_EQ(g_seen[1].nButton, 1);
    EXPECT_EQ(g_seen[1].nMouseX, 10);
    EXPECT_EQ(g_seen[3].nTouchState, 1);
    EXPECT_EQ(g_seen[3].nPrevTouchX, 10);
    EXPECT_EQ(g_seen[3].nPrevTouchY, 20);
    EXPECT_EQ(g_seen[5].nTouchState, 2);
    EXPECT_EQ(g_seen[5].nPrevTouchX, 15);

    g_seen.clear();
    frame(16);
    EXPECT_TRUE(g_seen.empty());
    frame(16);  // 20 ms have passed
    ASSERT_EQ(types(), (std::vector<KEventType>{K_EVENT_MOUSE_UP, K_EVENT_MOUSE_MOVE}));
    EXPECT_EQ(g_seen[0].nMouseX, 15);
    EXPECT_EQ(g_seen[0].nMouseY, 25);
    EXPECT_EQ(g_seen[0].nButton, 1);
    // The follow-up move puts the pointer at -1000, -1000, outside any non-negative game
    // coordinate.
    EXPECT_EQ(g_seen[1].nMouseX, -1000);
    EXPECT_EQ(g_seen[1].nMouseY, -1000);
    frame(16);
    EXPECT_EQ(g_seen.size(), 2u);  // once only
}

// Gaps of 300 and 600 ms fall on either side of the 500 ms limit. Each round ends with a release,
// a frame and 5 seconds of waiting, so the next round's first tap stands alone.
TEST_F(TouchEmulationTest, ASecondTouchWithin500MsIsADoubleTap) {
    struct Case {
        int nGapMs;
        bool bDoubleTap;
    };
    for (const Case& c : {Case{300, true}, Case{600, false}}) {
        dispatch(K_EVENT_MOUSE_DOWN, 50, 60);
        dispatch(K_EVENT_MOUSE_UP, 50, 60);
        clock_.advanceMs(c.nGapMs);
        g_seen.clear();
        dispatch(K_EVENT_MOUSE_DOWN, 52, 61);
        if (c.bDoubleTap) {
            // Posted before the touch itself is dispatched; the double click follows it.
            ASSERT_EQ(types(), (std::vector<KEventType>{K_EVENT_MOUSE_UP, K_EVENT_MOUSE_MOVE, K_EVENT_DOUBLE_TAP,
                                                        K_EVENT_TOUCH, K_EVENT_MOUSE_DOWN, K_EVENT_MOUSE_MOVE,
                                                        K_EVENT_DOUBLE_CLICK}));
            EXPECT_EQ(g_seen[2].nTouchX, 52);
            EXPECT_EQ(g_seen[6].nButton, 1);
            EXPECT_EQ(g_seen[6].nMouseX, 52);
        } else {
            EXPECT_EQ(types(), (std::vector<KEventType>{K_EVENT_MOUSE_UP, K_EVENT_MOUSE_MOVE, K_EVENT_TOUCH,
                                                        K_EVENT_MOUSE_DOWN, K_EVENT_MOUSE_MOVE}));
        }
        dispatch(K_EVENT_MOUSE_UP, 52, 61);
        frame(20);
        clock_.advanceMs(5000);
    }
}

// Taps come at 0, 300 and 600 ms. The second pairs with the first, and that double tap forgets the
// time, so the third has nothing to pair with.
TEST_F(TouchEmulationTest, AThirdQuickTouchMakesNoSecondDoubleTap) {
    for (int i = 0; i < 3; ++i) {
        dispatch(K_EVENT_MOUSE_DOWN, 5, 5);
        dispatch(K_EVENT_MOUSE_UP, 5, 5);
        clock_.advanceMs(300);
    }
    int nDoubleTaps = 0;
    for (KEventType nType : types()) nDoubleTaps += nType == K_EVENT_DOUBLE_TAP;
    EXPECT_EQ(nDoubleTaps, 1);
}

// Only the left button makes touches. Other buttons, a move with no touch open and a left release
// with no touch are all swallowed. Event types the filters do not handle pass unchanged.
TEST_F(TouchEmulationTest, OtherButtonsAndStrayMovesAreDropped) {
    dispatch(K_EVENT_MOUSE_DOWN, 5, 5, 2);
    dispatch(K_EVENT_MOUSE_UP, 5, 5, 2);
    dispatch(K_EVENT_DOUBLE_CLICK, 5, 5, 3);
    dispatch(K_EVENT_MOUSE_MOVE, 6, 6);
    dispatch(K_EVENT_MOUSE_UP, 6, 6);  // a left release without a touch
    EXPECT_TRUE(g_seen.empty());
    dispatch(K_EVENT_WHEEL, 0, 0);  // the rest passes unchanged
    dispatch(K_EVENT_DEACTIVATED, 0, 0);
    EXPECT_EQ(types(), (std::vector<KEventType>{K_EVENT_WHEEL, K_EVENT_DEACTIVATED}));
}

// With a touch open, deactivation ends it (state 2) at the deactivation's position, with the press
// position as the previous one. The deactivated event itself is swallowed.
TEST_F(TouchEmulationTest, LosingTheFocusEndsTheTouch) {
    dispatch(K_EVENT_MOUSE_DOWN, 30, 40);
    g_seen.clear();
    dispatch(K_EVENT_DEACTIVATED, 31, 41);
    ASSERT_EQ(types(), (std::vector<KEventType>{K_EVENT_TOUCH}));
    EXPECT_EQ(g_seen[0].nTouchState, 2);
    EXPECT_EQ(g_seen[0].nTouchX, 31);
    EXPECT_EQ(g_seen[0].nPrevTouchX, 30);
}

// The first tap's release is still pending after a 5 ms frame. The next press posts it first (up,
// then move) ahead of its own touch and clears it, so later frames post nothing.
TEST_F(TouchEmulationTest, APressWhileAReleaseIsPendingPostsThatReleaseFirst) {
    dispatch(K_EVENT_MOUSE_DOWN, 10, 10);
    dispatch(K_EVENT_MOUSE_UP, 12, 12);
    frame(5);
    g_seen.clear();
    clock_.advanceMs(1000);
    dispatch(K_EVENT_MOUSE_DOWN, 80, 90);
    // At least three events, because the press's own down and move follow these.
    ASSERT_GE(g_seen.size(), 3u);
    EXPECT_EQ(g_seen[0].nType, K_EVENT_MOUSE_UP);
    EXPECT_EQ(g_seen[0].nMouseX, 12);
    EXPECT_EQ(g_seen[1].nType, K_EVENT_MOUSE_MOVE);
    EXPECT_EQ(g_seen[1].nMouseX, -1000);
    EXPECT_EQ(g_seen[2].nType, K_EVENT_TOUCH);
    EXPECT_EQ(g_seen[2].nTouchX, 80);
    // The release it replaced does not come again.
    g_seen.clear();
    frame(50);
    EXPECT_TRUE(g_seen.empty());
}

}  // namespace
}  // namespace inputtest

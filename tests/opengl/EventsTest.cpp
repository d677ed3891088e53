// The window procedure through code 1 gives the same events as through code 3: one script of
// injected input runs through each back-end and the records are compared field by field.
#include <cstring>
#include <thread>

#include "engine/render/KInputState.h"
#include "engine/render/KRendererFactory.h"
#include "platform/system/Clock.h"
#include "platform/window/Input.h"
#include "platform/window/MessagePump.h"
#include "platform/window/Messages.h"
#include "platform/window/TestHooks.h"
#include "tests/opengl/OpenGLFixture.h"
#include "tests/support/RendererHarness.h"

namespace opengltest {
namespace {

using pw::testing::MouseButton;
namespace usage = pw::testing::usage;

struct ScriptRun {
    std::vector<KEvent> events;
    std::vector<intptr_t> answers;  // of the system commands sent
    bool bQuit = false;
};

// Input of every kind, pumped as a game would, with frames in between for the touch
// emulation's delayed release.
// Each run starts an hour after the one before, so that nothing the input state remembers of
// a touch or a click reaches into the next run.
ScriptRun runScript(int nRenderer) {
    static uint64_t s_nStart = 0;
    s_nStart += 3600ull * 1000 * 1000;
    platform::clock::ManualClock clock(s_nStart);
    clock.install();
    testsupport::RendererHarness harness(nRenderer);
    ScriptRun run;
    if (!harness.open()) {
        ADD_FAILURE() << "no window for " << testsupport::rendererName(nRenderer);
        return run;
    }
    KWindow* window = harness.window();
    const pw::Handle h = harness.handle();
    events().clear();
    window->setEventCallback(recordEvent);
    auto click = [&](MouseButton button, pw::Point at) {
        pw::testing::injectMouseButton(h, button, true, at);
        pw::testing::injectMouseButton(h, button, false, at);
        window->processMessages();
    };
    pw::testing::injectMouseMove(h, {100, 50});
    window->processMessages();
    click(MouseButton::left, {100, 50});
    clock.advanceMs(200);
    click(MouseButton::left, {100, 50});  // a double click
    clock.advanceMs(1000);
    click(MouseButton::right, {40, 40});  // and the context menu
    click(MouseButton::middle, {41, 40});
    pw::testing::injectWheel(h, -pw::kWheelNotch);
    pw::testing::injectKey(h, usage::kA, true);
    pw::testing::injectText(h, "a");
    pw::testing::injectKey(h, usage::kA, false);
    pw::testing::injectText(h, "\xE2\x82\xAC");
    pw::testing::injectKey(h, usage::kEscape, true);
    pw::testing::injectKey(h, usage::kEscape, false);
    pw::testing::injectKey(h, usage::kLeftAlt, true);  // system keys make no events
    pw::testing::injectKey(h, usage::kF10, true);
    pw::testing::injectKey(h, usage::kF10, false);
    pw::testing::injectKey(h, usage::kLeftAlt, false);
    pw::testing::injectFocus(h, false);
    pw::testing::injectFocus(h, true);
    window->processMessages();
    pw::testing::injectPointerLeave(h);
    window->processMessages();

    window->setTouchEmulation(true);
    window->flipBackBuffer(true);
    clock.advanceMs(1000);
    pw::testing::injectMouseButton(h, MouseButton::left, true, {10, 20});
    window->processMessages();
    pw::testing::injectMouseMove(h, {15, 25});
    window->processMessages();
    pw::testing::injectMouseButton(h, MouseButton::left, false, {15, 25});
    window->processMessages();
    for (int i = 0; i < 3; ++i) {
        clock.advanceMs(16);
        window->flipBackBuffer(true);
    }
    window->setTouchEmulation(false);
    KInputState::updateDelayedRelease(INT32_MAX, nullptr);

    for (uintptr_t command : {pw::kSysCommandScreenSave, pw::kSysCommandMonitorPower})
        run.answers.push_back(pw::sendMessage(h, pw::kMsgSysCommand, command, 0));
    pw::testing::injectClose(h);
    window->processMessages();
    run.bQuit = window->getQuit();
    window->setEventCallback(nullptr);
    run.events = events();
    return run;
}

TEST(EventsThroughEachBackEnd, CodeOneGivesTheEventsOfCodeThree) {
    const ScriptRun reference = runScript(K_RENDERER_D3D9);
    const ScriptRun opengl = runScript(K_RENDERER_OPENGL);
    ASSERT_GT(reference.events.size(), 20u);
    auto describe = [](const ScriptRun& r) {
        std::string text;
        for (const KEvent& e : r.events)
            text += std::to_string(e.nType) + "/" + std::to_string(e.nMessage) + "@" + std::to_string(e.nMouseX) + "," +
                    std::to_string(e.nMouseY) + " ";
        return text;
    };
    SCOPED_TRACE("code 3: " + describe(reference) + "\ncode 1: " + describe(opengl));
    ASSERT_EQ(opengl.events.size(), reference.events.size());
    for (size_t i = 0; i < reference.events.size(); ++i) {
        const KEvent &a = reference.events[i], &b = opengl.events[i];
        EXPECT_EQ(std::memcmp(&a, &b, sizeof(KEvent)), 0)
            << "event " << i << ": type " << a.nType << " / " << b.nType << ", message " << a.nMessage << " / "
            << b.nMessage << ", at " << a.nMouseX << "," << a.nMouseY << " / " << b.nMouseX << "," << b.nMouseY;
    }
    EXPECT_EQ(opengl.answers, (std::vector<intptr_t>{0, 0}));  // the screen saver is refused
    EXPECT_EQ(opengl.answers, reference.answers);
    EXPECT_TRUE(opengl.bQuit);
    EXPECT_TRUE(reference.bQuit);
}

bool refuseEverything(KWindowHandle, uint32_t, KWParam, KLParam) { return false; }

class WindowProcedureTest : public OpenGLTest {};

TEST_F(WindowProcedureTest, AHookThatRefusesBuildsNoEventButCloseStillCounts) {
    ASSERT_TRUE(create());
    window_->setEventCallback(recordEvent);
    window_->setMessageHook(refuseEverything);
    pw::testing::injectMouseMove(handle(), {5, 5});
    pw::testing::injectClose(handle());
    pump();
    EXPECT_TRUE(events().empty());
    EXPECT_TRUE(window_->getQuit());
    EXPECT_TRUE(pw::isWindow(handle()));
}

// A frame reads all the window's messages at once: each move and button event is at its own
// message's point, not where the pointer has gone by then (two quick clicks of one frame on
// two buttons); the others are where the pointer is.
TEST_F(WindowProcedureTest, MovesAndButtonsAreAtTheirOwnPoints) {
    ASSERT_TRUE(create());
    window_->setEventCallback(recordEvent);
    for (const pw::Point at : {pw::Point{100, 50}, pw::Point{300, 200}}) {
        pw::testing::injectMouseMove(handle(), at);
        pw::testing::injectMouseButton(handle(), MouseButton::left, true, at);
        pw::testing::injectMouseButton(handle(), MouseButton::left, false, at);
    }
    pw::testing::injectKey(handle(), usage::kA, true);
    pump();
    std::vector<std::string> seen;
    for (const KEvent& e : events())
        seen.push_back(std::to_string(e.nType) + "@" + std::to_string(e.nMouseX) + "," + std::to_string(e.nMouseY));
    const std::string kMove = std::to_string(K_EVENT_MOUSE_MOVE), kDown = std::to_string(K_EVENT_MOUSE_DOWN),
                      kUp = std::to_string(K_EVENT_MOUSE_UP), kKey = std::to_string(K_EVENT_KEY_DOWN);
    EXPECT_EQ(seen, (std::vector<std::string>{kMove + "@100,50", kDown + "@100,50", kUp + "@100,50",
                                              kMove + "@300,200", kDown + "@300,200", kUp + "@300,200",
                                              kKey + "@300,200"}));
}

// Losing the activation in a window lets the next flip go on without waiting for the window
// to come back in front.
TEST_F(WindowProcedureTest, ADeactivatedWindowsNextFlipDoesNotWait) {
    ASSERT_TRUE(create());
    window_->setEventCallback(recordEvent);
    pw::testing::forceForeground(handle(), false);
    window_->flipBackBuffer(false);  // never waits
    pw::testing::injectFocus(handle(), false);
    window_->flipBackBuffer(true);  // the deactivation is pumped before the wait: no wait
    EXPECT_EQ(eventTypes(), (std::vector<KEventType>{K_EVENT_DEACTIVATED}));
}

// A close posted from another thread lands in the flip's pump or in its wait; either way it
// ends the wait of a window in the background.
TEST_F(WindowProcedureTest, AQuitRequestEndsTheWaitInTheBackground) {
    ASSERT_TRUE(create());
    pw::testing::forceForeground(handle(), false);
    {
        const pw::Handle hWnd = handle();
        std::thread poster([hWnd] {
            for (int i = 0; i < 5; ++i) {
                pw::postMessage(hWnd, pw::kMsgClose, 0, 0);
                std::this_thread::yield();
            }
        });
        window_->flipBackBuffer(true);
        poster.join();
    }
    EXPECT_TRUE(window_->getQuit());
    EXPECT_TRUE(pw::isWindow(handle()));
}

}  // namespace
}  // namespace opengltest

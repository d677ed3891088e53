/*
 * Gives each input test a freshly reset platform window layer, a manual clock and a registered
 * window class, then creates a 1600 by 900 window and attaches KInputState to a FakeWindow whose
 * handle is that window. Tests inject keys and mouse events against that real handle. TearDown
 * detaches, shows the cursor and turns touch emulation off before resetting the platform, so these
 * KInputState settings do not carry into the next test.
 */
#pragma once
// The input state bound to a plain stand-in window (1600 by 900, no back-buffer scaling) through
// a fake game window, on a manual clock.
#include <gtest/gtest.h>

#include "engine/render/KInputState.h"
#include "platform/system/Clock.h"
#include "platform/window/MessagePump.h"
#include "platform/window/TestHooks.h"
#include "platform/window/Window.h"
#include "tests/app/FakeWindow.h"

namespace inputtest {

namespace pw = platform::window;

class HandleWindow : public gametest::FakeWindow {
public:
    pw::Handle hWnd = pw::kNoWindow;
    // Casts the numeric platform handle through uintptr_t into the engine's handle type, so
    // KInputState reaches the window this fixture created.
    KWindowHandle getWindowHandle() override { return reinterpret_cast<KWindowHandle>(static_cast<uintptr_t>(hWnd)); }
};

class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Resetting first gives each test an empty platform window layer before the class is
        // registered and the window created.
        pw::testing::reset();
        clock_.install();
        ASSERT_TRUE(pw::registerClass({"__input_test_class_", &pw::defaultProcedure, 0}));
        pw::WindowParams params;
        params.className = "__input_test_class_";
        params.width = 1600;
        params.height = 900;
        window_.hWnd = pw::createWindow(params);
        ASSERT_NE(window_.hWnd, pw::kNoWindow) << pw::lastError();
        // Attaching comes last, after the handle is checked to be valid.
        KInputState::attachWindow(&window_);
    }
    void TearDown() override {
        KInputState::detachWindow();
        KInputState::showCursor();
        KInputState::setTouchEmulation(false);
        pw::testing::reset();
        // Drops the manual clock installed in SetUp, so later code reads the normal clock again.
        platform::clock::setOverride(nullptr);
    }
    void moveTo(int x, int y) { pw::setCursorPosition(window_.hWnd, {x, y}); }

    platform::clock::ManualClock clock_;
    HandleWindow window_;
};

}  // namespace inputtest

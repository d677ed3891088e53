#pragma once
// A window whose procedure records every message, on a fresh window stand-in and a
// manual clock.
#include <gtest/gtest.h>

#include <vector>

#include "platform/system/Clock.h"
#include "platform/window/Input.h"
#include "platform/window/MessagePump.h"
#include "platform/window/Messages.h"
#include "platform/window/TestHooks.h"
#include "platform/window/Window.h"

namespace windowtest {

namespace pw = platform::window;
namespace hooks = platform::window::testing;

inline constexpr char kClassName[] = "__test_window_class_";

class WindowFixture : public ::testing::Test {
protected:
    void SetUp() override {
        hooks::reset();
        clock_.install();
        ASSERT_TRUE(pw::registerClass({kClassName, recorder(), pw::kClassDoubleClicks}));
        window_ = makeWindow(false);
        ASSERT_NE(window_, pw::kNoWindow) << pw::lastError();
        pump();
        records_.clear();
    }

    void TearDown() override {
        hooks::reset();
        platform::clock::setOverride(nullptr);
    }

    pw::Handle makeWindow(bool fullScreen) {
        pw::WindowParams params;
        params.className = kClassName;
        params.title = "Test";
        params.width = 640;
        params.height = 480;
        params.fullScreen = fullScreen;
        return pw::createWindow(params);
    }

    // Records the message, then answers as the engine's procedure does with what it
    // does not consume: `closeResult` for close, default processing otherwise.
    pw::Procedure recorder() {
        return [this](pw::Handle window, uint32_t message, uintptr_t wParam, intptr_t lParam) -> intptr_t {
            records_.push_back({window, message, wParam, lParam});
            if (message == pw::kMsgClose && closeResult_) return *closeResult_;
            return pw::defaultProcedure(window, message, wParam, lParam);
        };
    }

    // Peeks and dispatches until the queue is empty, as the engine's pump does.
    void pump() {
        pw::Message message;
        while (pw::peekMessage(message)) pw::dispatchMessage(message);
    }

    std::vector<uint32_t> messageIds() const {
        std::vector<uint32_t> ids;
        for (const auto& r : records_) ids.push_back(r.message);
        return ids;
    }

    void key(int usage, bool down) { hooks::injectKey(window_, usage, down); }
    void tap(int usage) {
        key(usage, true);
        key(usage, false);
    }
    void click(hooks::MouseButton button, pw::Point at) {
        hooks::injectMouseButton(window_, button, true, at);
        hooks::injectMouseButton(window_, button, false, at);
    }

    platform::clock::ManualClock clock_;
    pw::Handle window_ = pw::kNoWindow;
    std::vector<pw::Message> records_;
    std::optional<intptr_t> closeResult_;
};

}  // namespace windowtest

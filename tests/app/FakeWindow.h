/*
 * A KWindow test double. It returns a settable frame time and quit flag, and appends a text line
 * for each frame-clock call to calls, so tests can compare the exact order of calls.
 */
#pragma once
// A game window that answers a set frame time and records the frame-clock calls.
#include <string>
#include <vector>

#include "tests/support/StubWindow.h"

namespace gametest {

class FakeWindow : public testsupport::StubWindow {
public:
    // Milliseconds returned by each getFrameTime call; tests change it per frame.
    double frameTime = 16.67;
    bool quit = false;
    std::vector<std::string> calls;
    // Lets a test find out whether the game deleted this window.
    bool* lpDeleted = nullptr;  // set true by the destructor

    ~FakeWindow() override {
        if (lpDeleted) *lpDeleted = true;
    }

    void resetFrameTiming() override { calls.push_back("resetFrameTiming"); }
    double getFrameTime() override { return frameTime; }
    void processMessages() override { calls.push_back("processMessages"); }
    // Arguments are truncated to int in the log, so a zoom of 1.0 logs as "1".
    void setViewTransform(float x, float y, float angle, float zoom, bool clear) override {
        calls.push_back("setViewTransform " + std::to_string(int(x)) + " " + std::to_string(int(y)) + " " +
                        std::to_string(int(angle)) + " " + std::to_string(int(zoom)) + (clear ? " clear" : ""));
    }
    void flipBackBuffer(bool bWait) override { calls.push_back(bWait ? "flip wait" : "flip"); }
    bool getQuit() override { return quit; }
    void setQuit(bool bQuit) override { quit = bQuit; }
};

}  // namespace gametest

#pragma once
// The UI initialised over a recording window, with every message of the tree recorded and
// helpers that offer input events and run frames on an injected clock.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/ui/KUIElement.h"
#include "platform/system/Clock.h"
#include "tests/ui/UiFakes.h"

namespace uitest {

struct Msg {
    int32_t code;
    KUIElement* element;
    int32_t param;
};

class UiTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    KUIElement* root() { return KUIElement::getRootElement(); }

    // Input, as the window procedure would offer it. Each returns whether the UI consumed it.
    bool move(int x, int y);
    bool press(int x, int y, int button = 1);
    bool release(int x, int y, int button = 1);
    bool doubleClick(int x, int y);
    bool touch(int phase, int x, int y);
    bool typeChar(uint32_t code);
    bool keyDown(int keyCode);
    bool offer(KEvent event);

    // One frame of `ms` milliseconds on the injected clock: the window's frame time, then the
    // UI's update.
    void frame(double ms);
    // Draws layer 0 with the recorders emptied first.
    void drawFrame();

    // The recorded message codes, hit tests left out.
    std::vector<int32_t> codes() const;
    std::vector<int32_t> codesFrom(const KUIElement* lpElement) const;
    int count(int32_t code) const;

    platform::clock::ManualClock clock;
    RecordingWindow window;
    static RecordingGraphic* shared;  // the UI's flat-rectangle picture
    // The input state the UI reads between events; the helpers above move it as the window
    // would before it offers each event.
    static KUIPointerState pointer;
    static std::vector<Msg> messages;
    // Sees every message before it is recorded and may answer it.
    static std::function<void(KUIMessage*)> answer;

private:
    static KGraphic* makeShared();
    static KUIPointerState readPointer() { return pointer; }
    static void setPointer(int x, int y, bool bLeftDown);
    static void record(KUIMessage* lpMessage);
};

}  // namespace uitest

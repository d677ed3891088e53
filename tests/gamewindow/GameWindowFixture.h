#pragma once
// The shared Direct3D 9 test window with a manual clock (the window's sleeps advance it), an
// event recorder and flat drawing in game coordinates straight through the device.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/KEvent.h"
#include "platform/system/Clock.h"
#include "tests/support/D3d9TestWindow.h"

namespace gamewindowtest {

namespace pw = platform::window;
namespace d3d = platform::d3d9;

constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kBlack = 0xFF000000u;

// What every test's event callback saw, in order.
std::vector<KEvent>& events();
bool recordEvent(KEvent* lpEvent);  // records and accepts
std::vector<KEventType> eventTypes();

// The adapter the tests describe: fixed name and ids, 2048-pixel textures.
d3d::AdapterConfig testAdapter();

class GameWindowTest : public testsupport::D3d9TestWindow {
protected:
    void SetUp() override;
    void TearDown() override;

    // Creates the 1024 by 768 window (on the simulated desktop when given).
    bool create(bool bWindowed = true, std::optional<pw::DisplayMode> desktop = std::nullopt,
                bool bAspectCorrection = true);
    pw::Handle handle() const {
        return static_cast<pw::Handle>(reinterpret_cast<uintptr_t>(window_->getWindowHandle()));
    }
    // The log's "D3D9:" lines since the last clear.
    static std::vector<std::string> d3d9Log();

    // Untextured rectangle (x1, y1)-(x2, y2) in game coordinates, drawn as pictures are:
    // positions (x, -y) through the window's current view.
    void fillGameRect(float x1, float y1, float x2, float y2, uint32_t nArgb);
    // Pumps the window's messages (input injected through the window stand-in).
    void pump() { window_->processMessages(); }

    platform::clock::ManualClock clock_;
    std::vector<uint32_t> slept_;
};

}  // namespace gamewindowtest

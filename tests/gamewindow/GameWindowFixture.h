#pragma once
// The renderer fixture over the Direct3D 9 back-end with a manual clock (the window's sleeps
// advance it), an event recorder and flat drawing in game coordinates straight through the
// device.

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/D3d9TestWindow.h"

namespace gamewindowtest {

namespace pw = platform::window;
namespace d3d = platform::d3d9;

constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kBlack = 0xFF000000u;

using testsupport::eventTypes;
using testsupport::events;
using testsupport::recordEvent;

// The adapter the tests describe: fixed name and ids, 2048-pixel textures.
inline d3d::AdapterConfig testAdapter() { return testsupport::identifiedAdapterConfig(); }

class GameWindowTest : public testsupport::D3d9TestWindow {
protected:
    GameWindowTest() : D3dTestWindow(K_RENDERER_D3D9, true) {}
    void SetUp() override;

    // Creates the 1024 by 768 window (on the simulated desktop when given).
    bool create(bool bWindowed = true, std::optional<pw::DisplayMode> desktop = std::nullopt,
                bool bAspectCorrection = true);
    // The log's "D3D9:" lines since the last clear.
    static std::vector<std::string> d3d9Log() { return testsupport::logLinesStartingWith("D3D9:"); }

    // Untextured rectangle (x1, y1)-(x2, y2) in game coordinates, drawn as pictures are:
    // positions (x, -y) through the window's current view.
    void fillGameRect(float x1, float y1, float x2, float y2, uint32_t nArgb);
};

}  // namespace gamewindowtest

#pragma once
// Display modes as the OpenGL back-end asks for them. Full screen is desktop full screen:
// the desktop keeps its resolution, and a full-screen window shows its back buffer (of the
// mode's size) scaled to fit, so a change only checks and records the mode.
#include <optional>

namespace platform::wgl {

struct DisplaySettings {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
    int frequency = 0;  // Hz
    friend bool operator==(const DisplaySettings&, const DisplaySettings&) = default;
};

// The desktop's mode (a test's simulated desktop when set).
DisplaySettings currentDisplaySettings();
// A full-screen mode for the game, or (null) the desktop's mode back. False when the mode
// cannot be had: a side not positive, or a test refuses full-screen modes.
bool changeDisplaySettings(const DisplaySettings* mode);
// The full-screen mode in force; none while the desktop's is.
std::optional<DisplaySettings> fullScreenMode();

}  // namespace platform::wgl

/*
 * Records the requested full-screen mode in the shared surface state and leaves the display alone.
 * The reported current mode is the desktop's size and refresh rate, with 32 bits a pixel.
 */
#include "platform/wgl/DisplaySettings.h"

#include "platform/wgl/SurfaceConfig.h"
#include "platform/wgl/WglState.h"
#include "platform/window/Display.h"

namespace platform::wgl {

DisplaySettings currentDisplaySettings() {
    const platform::window::DisplayMode desktop = platform::window::desktopMode();
    return {desktop.width, desktop.height, 32, desktop.refreshRate};
}

bool changeDisplaySettings(const DisplaySettings* mode) {
    if (!mode) {
        state().fullScreenMode.reset();
        return true;
    }
    // A null mode always succeeds, but a real one is checked first, so a refused mode leaves the
    // recorded one in force.
    if (mode->width <= 0 || mode->height <= 0 || surfaceConfig().refuseFullScreen) return false;
    state().fullScreenMode = *mode;
    return true;
}

std::optional<DisplaySettings> fullScreenMode() { return state().fullScreenMode; }

}  // namespace platform::wgl

/*
 * Answers questions about the primary desktop through SDL's video, starting it on demand and
 * giving a 0x0 mode at 60 Hz when video cannot start or SDL cannot report the mode.
 */
#include "platform/window/Display.h"

#include <SDL.h>

#include "platform/window/SdlVideo.h"
#include "platform/window/WindowSystem.h"

namespace platform::window {
namespace {
constexpr int kDefaultRefreshRate = 60;
}

DisplayMode desktopMode() {
    if (windowSystem().simulatedDesktop) return *windowSystem().simulatedDesktop;
    if (!sdl::startVideo()) return {0, 0, kDefaultRefreshRate};
    SDL_DisplayMode mode{};
    if (SDL_GetDesktopDisplayMode(0, &mode) != 0) {
        fail(std::string("desktopMode: ") + SDL_GetError());
        return {0, 0, kDefaultRefreshRate};
    }
    // SDL reports a refresh rate of 0 when it does not know it.
    return {mode.w, mode.h, mode.refresh_rate > 0 ? mode.refresh_rate : kDefaultRefreshRate};
}

bool hasRealDisplay() {
    return sdl::startVideo() && !sdl::isHeadlessDriver() && SDL_GetNumVideoDisplays() > 0;
}

}  // namespace platform::window

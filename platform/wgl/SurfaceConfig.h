#pragma once
// What the surface answers about the driver, and the faults it injects. Tests change it
// before making windows to pin the strings the engine logs and to exercise its fallbacks;
// a real run keeps the defaults (the driver's own answers, nothing refused).
#include <optional>
#include <string>
#include <vector>

namespace platform::wgl {

struct SurfaceConfig {
    // glGetString answers; unset: the driver's (with the surface's own extensions added).
    std::optional<std::string> vendor;
    std::optional<std::string> renderer;
    std::optional<std::string> version;
    std::optional<std::string> extensions;
    // wglGetExtensionsString answers; unset: the surface's own list.
    std::optional<std::string> wglExtensions;
    // glGetIntegerv(GL_MAX_TEXTURE_SIZE); unset: the driver's.
    std::optional<int> maxTextureSize;
    // Entry points getProcAddress does not find.
    std::vector<std::string> hiddenEntryPoints;
    // Calls that fail.
    bool refuseChoosePixelFormat = false;
    bool refuseSetPixelFormat = false;
    bool refuseCreateContext = false;
    bool refuseMakeCurrent = false;
    bool refuseFullScreen = false;  // changeDisplaySettings to a full-screen mode
    bool refusePbufferFormat = false;
    bool refusePbuffer = false;
};

void setSurfaceConfig(const SurfaceConfig& config);
const SurfaceConfig& surfaceConfig();
void resetSurfaceConfig();

}  // namespace platform::wgl

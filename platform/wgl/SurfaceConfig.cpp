/*
 * Keeps one process-wide configuration in a function-local static, replaced whole by
 * setSurfaceConfig and restored to defaults by resetSurfaceConfig.
 */
#include "platform/wgl/SurfaceConfig.h"

namespace platform::wgl {
namespace {
SurfaceConfig& config() {
    static SurfaceConfig c;
    return c;
}
}  // namespace

void setSurfaceConfig(const SurfaceConfig& c) { config() = c; }

const SurfaceConfig& surfaceConfig() { return config(); }

void resetSurfaceConfig() { config() = SurfaceConfig{}; }

}  // namespace platform::wgl

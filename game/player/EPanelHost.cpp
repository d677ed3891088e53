#include "game/player/EPanelHost.h"

#include "game/player/EPanelHostNone.h"

namespace {
EPanelHost* g_lpInstalledHost = nullptr;
}  // namespace

void EPanelHost::install(EPanelHost* lpHost) { g_lpInstalledHost = lpHost; }

EPanelHost* EPanelHost::get() {
    if (g_lpInstalledHost) return g_lpInstalledHost;
    static EPanelHostNone none;
    return &none;
}

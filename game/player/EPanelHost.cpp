/*
 * Two global slots, one for an installed host and one for the director's side; get prefers the
 * installed one.
 */
#include "game/player/EPanelHost.h"

#include "game/player/EPanelHostNone.h"

namespace {
EPanelHost* g_lpInstalledHost = nullptr;
EPanelHost* g_lpDirectorHost = nullptr;
}  // namespace

void EPanelHost::install(EPanelHost* lpHost) { g_lpInstalledHost = lpHost; }

void EPanelHost::connectDirector(EPanelHost* lpHost) { g_lpDirectorHost = lpHost; }

EPanelHost* EPanelHost::get() {
    // A function-local static, built on first call, so get always has a host to return.
    static EPanelHostNone none;
    if (g_lpInstalledHost) return g_lpInstalledHost;
    return g_lpDirectorHost ? g_lpDirectorHost : &none;
}

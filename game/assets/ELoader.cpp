#include "game/assets/ELoader.h"

#include "engine/core/KPlatform.h"
#include "engine/render/DesktopSession.h"
#include "game/assets/ThreadLoader.h"

namespace {
// Set and cleared by the loaders themselves, on the main thread; the loader threads read it
// only while their loader lives.
ELoader* g_lpCurrentLoader = nullptr;
}  // namespace

ELoader::ELoader() {
    K_ASSERT(g_lpCurrentLoader == nullptr);
    g_lpCurrentLoader = this;
}

ELoader::~ELoader() {
    // The threads reach their loader as the current one: they stop while it still is.
    Loader::CloseThread();
    g_lpCurrentLoader = nullptr;
}

namespace Loader {

ELoader* Find() { return g_lpCurrentLoader; }

ELoader& Current() {
    K_ASSERT(g_lpCurrentLoader != nullptr);
    return *g_lpCurrentLoader;
}

bool IsStarted() { return g_lpCurrentLoader && g_lpCurrentLoader->_bStarted; }

// Also before the game has seen the request (a signal, the display lost, a close still in the
// messages): the step of the start or the frame it comes in does not wait for pictures or
// sounds it will never show.
bool IsEnding() { return (g_lpCurrentLoader && g_lpCurrentLoader->_bEnding) || desktopsession::endAsked(); }

int SceneIndex() { return g_lpCurrentLoader ? g_lpCurrentLoader->_nIndiceScene.load() : 0; }

int PlayingVideos() { return g_lpCurrentLoader ? g_lpCurrentLoader->_nPlayingVideos.load() : 0; }

}  // namespace Loader

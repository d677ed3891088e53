/*
 * Keeps the test sink in an atomic, so PreloadEmitter on the picture loader thread and SetSink on
 * another thread each see a whole pointer. With no sink set, the request is dropped.
 */
#include "game/scene/EmitterBankPlaceholder.h"

#include <atomic>

namespace EmitterBankPlaceholder {

bool _bCleanEnabled = false;

namespace {
std::atomic<Sink> g_lpSink{nullptr};
}

void PreloadEmitter(const char* szKey, const char* szPresetFile, const char* szAnimationFile) {
    if (Sink lpSink = g_lpSink.load()) lpSink(szKey, szPresetFile, szAnimationFile);
}

void SetSink(Sink lpSink) { g_lpSink.store(lpSink); }

}  // namespace EmitterBankPlaceholder

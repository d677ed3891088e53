/*
 * Keeps the one installed scene look-up and passes id queries to it, giving null without one.
 */
#include "game/director/ESceneFactory.h"

namespace {
ESceneFactoryLookup g_lpLookup = nullptr;
}  // namespace

void InstallSceneFactory(ESceneFactoryLookup lpLookup) { g_lpLookup = lpLookup; }

const ESceneFactoryEntry* LookUpSceneFactoryEntry(const char* szId) {
    return g_lpLookup && szId ? g_lpLookup(szId) : nullptr;
}

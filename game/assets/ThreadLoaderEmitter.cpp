// The emitter loader thread: fills the emitter bank's entries, one pass each. It has no
// start-up list, no clean-up and no urgent lock, does not stand still while cinematics
// play, and never shows a box (what goes wrong is logged; boxes come from the main thread).
#include "engine/core/KPlatform.h"
#include "game/assets/CreepingSmokeEmitter.h"
#include "game/assets/EEmitterBankEntry.h"
#include "game/assets/EUtil.h"
#include "game/assets/ThreadLoader.h"

namespace Loader {

namespace {

// Holding the entry's lock: the preset and the path file under the file lock, then the
// sprite sheet requested from the picture bank. The entry is loaded after this one pass
// whatever came of it: a preset that cannot be read leaves an emitter that draws nothing.
void LoadEmitterEntry(EEmitterBankEntry* lpEntry) {
    CreepingSmokeEmitter* lpEmitter = lpEntry->_lpEmitter;
    {
        KScopedLock lock(_csFile);
        lpEmitter->LoadPreset(MakeDataPath(lpEntry->_szPresetFile.c_str()).c_str());
        if (!lpEntry->_szAnimationFile.empty())
            lpEmitter->LoadAnimation(MakeDataPath(lpEntry->_szAnimationFile.c_str()).c_str());
    }
    lpEmitter->LoadSprite(lpEmitter->_lpSpriteGraphic, lpEmitter->_nSpriteDiv);
    lpEntry->_bLoaded = true;
    --lpEntry->_nTries;
}

// The front entry with its lock held, named as served; null when the queue is empty.
EEmitterBankEntry* takeEmitterEntry() {
    KScopedLock lock(Current()._csEmitterQueue);
    EEmitterBankEntry* lpEntry = Current()._lstEmitterQueue.front();
    if (!lpEntry) return nullptr;
    lpEntry->_lock.enter();
    K_ASSERT(lpEntry->_nTries > 0);
    Current()._lstEmitterQueue.beginServing(lpEntry);
    return lpEntry;
}

}  // namespace

void EmitterTurn() {
    EEmitterBankEntry* lpEntry = takeEmitterEntry();
    if (!lpEntry) {
        Nap(10);
        return;
    }
    if (!lpEntry->_bLoaded) LoadEmitterEntry(lpEntry);
    lpEntry->_lock.leave();
    // A purge may have freed the entry once its lock was left: the queue knows.
    KScopedLock lock(Current()._csEmitterQueue);
    if (Current()._lstEmitterQueue.endServing(lpEntry)) Current()._lstEmitterQueue.removeAll(lpEntry);
}

}  // namespace Loader

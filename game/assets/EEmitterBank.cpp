#include "game/assets/EEmitterBank.h"

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

#include "engine/core/KPlatform.h"
#include "engine/render/KRendererFactory.h"
#include "game/assets/CreepingSmokeEmitter.h"
#include "game/assets/EEmitterBankEntry.h"
#include "game/assets/EEmitterBankWait.h"
#include "game/assets/EBankSceneHooks.h"
#include "game/assets/ELoaderUrgent.h"
#include "game/assets/ELogId.h"
#include "game/assets/ThreadLoader.h"

constinit KObjectList g_EmitterBankList;
bool EEmitterBank::_bCleanEnabled = false;

namespace {

// A name as an entry keeps it: at most kMaxName characters; null reads as empty.
std::string bounded(const char* szText) {
    return szText ? std::string(szText, strnlen(szText, EEmitterBankEntry::kMaxName)) : std::string();
}

}  // namespace

EEmitterBankEntry* EEmitterBank::FindEntry(const char* szName) {
    const std::string name = bounded(szName);
    KScopedLock lock(g_EmitterBankLock);
    EEmitterBankEntry* lpEntry = nullptr;
    for (bool bMore = g_EmitterBankList.getFirst(lpEntry); bMore; bMore = g_EmitterBankList.getNext(lpEntry))
        if (lpEntry->_szName == name) return lpEntry;
    return nullptr;
}

EEmitterBankEntry* EEmitterBank::NewEntry(const char* szName, const char* szPresetFile, const char* szAnimationFile) {
    KScopedLock lock(g_EmitterBankLock);
    auto* lpEntry = new EEmitterBankEntry();
    lpEntry->_szName = bounded(szName);
    lpEntry->_szPresetFile = bounded(szPresetFile);
    lpEntry->_szAnimationFile = bounded(szAnimationFile);
    // Without its batch: a batch is a device object, and a scene preload makes entries on
    // the picture thread. The main thread hands it one when it finishes the entry.
    lpEntry->_lpEmitter = new CreepingSmokeEmitter(nullptr);
    lpEntry->_nSceneIndex = Loader::SceneIndex();
    lpEntry->_bStartUp = Loader::IsStartUpRequest();
    {
        KScopedLock queue(Loader::Current()._csEmitterQueue);
        Loader::Current()._lstEmitterQueue.pushBack(lpEntry);
    }
    g_EmitterBankList.append(lpEntry);
    return lpEntry;
}

CreepingSmokeEmitter* EEmitterBank::getEmitter(const char* szKey, const char* szPresetFile,
                                               const char* szAnimationFile, bool bPreload) {
    const std::string key = bounded(szKey);
    EEmitterBankEntry* lpEntry;
    CreepingSmokeEmitter* lpEmitter;
    {
        KScopedLock lock(g_EmitterBankLock);
        lpEntry = FindEntry(key.c_str());
        if (lpEntry)
            lpEntry->_nSceneIndex = Loader::SceneIndex();
        else
            lpEntry = NewEntry(key.c_str(), szPresetFile, szAnimationFile);
        lpEmitter = lpEntry->_lpEmitter;
    }
    // Only the main thread deletes entries, and a preload does not touch this one again.
    if (bPreload) return lpEmitter;
    if (lpEntry->_nTries <= 0) {
        KPlatform::writeLog("EEmitterBank -- Request for failed file: %s", key.c_str());
        return lpEmitter;
    }
    Loader::MoveToFront(Loader::Current()._lstEmitterQueue, Loader::Current()._csEmitterQueue, lpEntry);
    if (!WaitForEmitter(lpEntry)) return nullptr;
    lpEntry->_lock.leave();
    if (!lpEntry->_bUploaded) {
        KScopedLock lock(lpEntry->_lock);
        FinishOnMainThread(lpEntry);
    }
    CheckSameFiles(lpEntry, key.c_str(), szPresetFile, szAnimationFile);
    return lpEmitter;
}

// Entered holding the entry's lock; true, still holding it, once the entry is loaded.
bool EEmitterBank::WaitForEmitter(EEmitterBankEntry* lpEntry) {
    switch (emitterbankwait::WaitForEntry(lpEntry, lpEntry->_szName.c_str(), false)) {
        case emitterbankwait::Result::Loaded: return true;
        case emitterbankwait::Result::Failed:
            KPlatform::writeLog("EEmitterBank -- Can't load file: %s", lpEntry->_szName.c_str());
            return false;
        case emitterbankwait::Result::GaveUp: GiveUp(lpEntry); return false;
    }
    return false;
}

// An entry the thread did not load in time fails for good: it leaves the queue and later
// requests get its never-loaded emitter at once instead of waiting again.
void EEmitterBank::GiveUp(EEmitterBankEntry* lpEntry) {
    KScopedLock queue(Loader::Current()._csEmitterQueue);
    KScopedLock entry(lpEntry->_lock);
    if (lpEntry->_bLoaded) return;  // the thread finished meanwhile; the next request uses it
    lpEntry->_nTries = 0;
    Loader::Current()._lstEmitterQueue.forget(lpEntry);
}

// Main thread, holding the entry's lock: the batch and the window, then the sprite sheet
// uploaded and the emitter's sprite set up, once.
void EEmitterBank::FinishOnMainThread(EEmitterBankEntry* lpEntry) {
    CreepingSmokeEmitter* lpEmitter = lpEntry->_lpEmitter;
    if (!lpEmitter->hasBatch()) lpEmitter->SetBatch(createRendererBatch());
    if (!lpEmitter->_lpWindow) lpEmitter->_lpWindow = KPlatform::getCurrentWindow();
    switch (UploadSheet(lpEmitter->getSpriteGraphic())) {
        case Upload::Done:
            lpEmitter->SetupSprite();
            lpEntry->_bUploaded = true;
            break;
        case Upload::Failed:
            // Nothing to draw with: the emitter goes on without a sprite and draws nothing.
            KPlatform::writeLog("EEmitterBank -- no sprite sheet for %s, it draws nothing", lpEntry->_szName.c_str());
            lpEntry->_bUploaded = true;
            break;
        case Upload::GaveUp: break;  // the next request tries again
    }
}

void EEmitterBank::CheckSameFiles(EEmitterBankEntry* lpEntry, const char* szName, const char* szPresetFile,
                                  const char* szAnimationFile) {
    const bool bPathGiven = szAnimationFile && szAnimationFile[0];
    const std::string preset = bounded(szPresetFile), path = bounded(szAnimationFile);
    if ((!bPathGiven || path == lpEntry->_szAnimationFile) && preset == lpEntry->_szPresetFile) return;
    std::string text = "emitter name: ";
    text += szName;
    text += "\nCurrent Parsed Scene: ";
    text += BankCurrentSceneName();
    text += "\nemitter bank:\n\tPreset File:" + lpEntry->_szPresetFile;
    text += "\n\tAnimation File:" + lpEntry->_szAnimationFile;
    text += "\nemitter request:\n\tPreset File:" + preset;
    text += "\n\tAnimation File:";
    if (bPathGiven) text += path;
    KPlatform::showMessageBox("EEmitterBank -- Duplicated emitter with different param", text.c_str());
}

bool EEmitterBank::CouldBeDrop(EEmitterBankEntry* lpEntry) {
    if (lpEntry->_bStartUp || !lpEntry->_bLoaded) return false;
    if (Loader::SceneIndex() - lpEntry->_nSceneIndex <= 1) return false;
    if (BankEmitterHeld(lpEntry->_lpEmitter)) {
        KPlatform::writeLog("EImageBank::CouldBeDrop ERROR: Trying to delete a referenced CreepingSmokeEmitter for %s",
                            lpEntry->_szName.c_str());
        return false;
    }
    return true;
}

void EEmitterBank::Purge() {
    if (!_bCleanEnabled || !BankTopSceneSettled()) return;
    KScopedLock lock(g_EmitterBankLock);
    EEmitterBankEntry* lpEntry = nullptr;
    for (bool bMore = g_EmitterBankList.getFirst(lpEntry); bMore; bMore = g_EmitterBankList.getNext(lpEntry)) {
        if (!CouldBeDrop(lpEntry)) continue;
        Drop(lpEntry);
        KPlatform::writeLog("EEmitterBank purge: current indice scene = %04d\nEEmitterBank purge:%04d deleted emitter",
                            Loader::SceneIndex(), 1);
        return;
    }
    _bCleanEnabled = false;
    KPlatform::writeLog("EEmitterBank: set clean enabled to %d", 0);
}

void EEmitterBank::DeleteEntry(EEmitterBankEntry* lpEntry) {
    KScopedLock bank(g_EmitterBankLock);
    // No loader lives once the game has ended it: then no queue holds the entry.
    ELoader* lpLoader = Loader::Find();
    std::optional<KScopedLock> queue;
    if (lpLoader) queue.emplace(lpLoader->_csEmitterQueue);
    KScopedLock entry(lpEntry->_lock);
    // Whatever its state: a loaded entry may still wait in the queue for the thread to take
    // it out, and the thread may still name it as the entry it serves.
    if (lpLoader) lpLoader->_lstEmitterQueue.forget(lpEntry);
    g_EmitterBankList.remove(lpEntry);
    const uint32_t nId = idOf(lpEntry->_lpEmitter);
    delete lpEntry->_lpEmitter;
    lpEntry->_lpEmitter = nullptr;
    KPlatform::writeLog("EEmitterBank: object deleted: %s, scene indice: %04d, id:%08x", lpEntry->_szName.c_str(),
                        lpEntry->_nSceneIndex, nId);
}

void EEmitterBank::Drop(EEmitterBankEntry* lpEntry) {
    DeleteEntry(lpEntry);
    delete lpEntry;
}

void EEmitterBank::CleanUp() {
    KScopedLock lock(g_EmitterBankLock);
    while (auto* lpEntry = static_cast<EEmitterBankEntry*>(g_EmitterBankList.first())) Drop(lpEntry);
}

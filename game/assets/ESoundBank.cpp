/*
 * Sound entries are cached in one global list, keyed by file path and loop flag. `getSound` finds
 * or creates an entry and queues it for the loader's sound thread: at the back for a plain
 * preload, at the front otherwise. Unless preloading, it waits for the load to finish. `Purge`
 * deletes at most one entry per call, picking one loaded more than one scene ago that is not kept
 * and not playing. `Delete` and `CleanUp` take entries out of the queue and the list and free
 * their sounds. Locks are taken in this order: the bank lock, the queue lock, the entry lock, then
 * the sound-object lock.
 */
#include "game/assets/ESoundBank.h"

#include <cstdint>
#include <optional>

#include "engine/core/KPlatform.h"
#include "engine/media/KSound.h"
#include "game/assets/EBankSceneHooks.h"
#include "game/assets/ELoaderUrgent.h"
#include "game/assets/ELogId.h"
#include "game/assets/ThreadLoader.h"

constinit KObjectList g_SoundBankList;
bool ESoundBank::_bCleanEnabled = false;

namespace {

constexpr size_t kMaxPath = KPlatform::kMaxPath;

}  // namespace

std::string ESoundBank::MakePath(const char* szSoundName) {
    std::string path = "sounds/";
    path += szSoundName ? szSoundName : "";
    path += ".ogg";
    // The path is cut to the platform's longest path length, so very long names may map to the
    // same key.
    if (path.size() > kMaxPath) path.resize(kMaxPath);
    return path;
}

ESoundBank* ESoundBank::GetCache(const std::string& path, bool bLoop) {
    ESoundBank* lpEntry = nullptr;
    for (bool bMore = g_SoundBankList.getFirst(lpEntry); bMore; bMore = g_SoundBankList.getNext(lpEntry)) {
        if (lpEntry->_szPath != path) continue;
        // An entry for the same file with the other loop flag is only logged. The search goes on,
        // and if no exact match exists the caller makes a second entry for that file.
        if (lpEntry->_bLoop == bLoop) return lpEntry;
        KPlatform::writeLog("ESoundBank: Possible Loop Mismatch file: %s, loop:%d", lpEntry->_szPath.c_str(),
                            lpEntry->_bLoop);
    }
    return nullptr;
}

KSound* ESoundBank::getSound(const char* szSoundName, bool bLoop, bool bPreload, bool bPriorityLoad) {
    KPlatform::writeLog("ESoundBank::getSound(szSoundName=%s, bLoop=%d, bPreload=%d, bPriorityLoad=%d) -- Start",
                        szSoundName ? szSoundName : "", bLoop, bPreload, bPriorityLoad);
    const std::string path = MakePath(szSoundName);
    ESoundBank* lpEntry;
    KSound* lpSound;
    {
        KScopedLock lock(g_SoundBankLock);
        lpEntry = GetCache(path, bLoop);
        if (lpEntry) {
            // A reused entry gets the current scene index, so its purge age counts from the last
            // request, not from the load.
            lpEntry->_nSceneIndex = Loader::SceneIndex();
        } else {
            KPlatform::writeLog(
                "ESoundBank::getSound -- Call to ESoundBank *o = GetCache(szSndNameExt=%s,bLoop=%d) -> return NULL",
                path.c_str(), bLoop);
            lpEntry = new ESoundBank();
            {
                KScopedLock entry(lpEntry->_lock);
                lpEntry->_bLoop = bLoop;
                {
                    KScopedLock objects(g_SoundObjectLock);
                    lpEntry->_lpSound = new KSound();
                }
                lpEntry->_bKeep = Loader::IsStartUpRequest();
                lpEntry->_nSceneIndex = Loader::SceneIndex();
                lpEntry->_szPath = path;
                // Only a plain preload is not urgent. A priority preload or a waiting request goes
                // to the front of the queue below.
                lpEntry->_bUrgent = !(bPreload && !bPriorityLoad);
            }
            {
                KScopedLock queue(Loader::Current()._csSoundQueue);
                if (bPreload && !bPriorityLoad)
                    Loader::Current()._lstSoundQueue.pushBack(lpEntry);
                else
                    Loader::Current()._lstSoundQueue.pushFront(lpEntry);
            }
            Loader::WakeIdle();
            g_SoundBankList.append(lpEntry);
        }
        lpSound = lpEntry->_lpSound;
    }
    if (bPreload) return lpSound;
    // A load that has already failed is not retried or waited on. The caller gets the unloaded
    // sound at once.
    if (lpEntry->_nTries <= 0) {
        KPlatform::writeLog("ESoundBank -- Request for failed file: %s, loop:%d, id:%08x", path.c_str(), bLoop,
                            idOf(lpSound));
        return lpSound;
    }
    // The entry is pushed to the front so the thread serves it next while this thread waits.
    Loader::MoveToFront(Loader::Current()._lstSoundQueue, Loader::Current()._csSoundQueue, lpEntry);
    if (!Loader::WaitUntilLoaded(lpEntry, &KSound::isSuspended)) {
        // A suspended sound system is told apart from a real failure only in the log; both return
        // the unloaded sound.
        if (lpEntry->_nTries > 0 && KSound::isSuspended()) {
            KPlatform::writeLog("ESoundBank -- Sound suspended, not loaded yet: %s, loop:%d, id:%08x", path.c_str(),
                                bLoop, idOf(lpSound));
            return lpSound;
        }
        KPlatform::writeLog("ESoundBank -- Can't load file: %s, loop:%d, id:%08x", path.c_str(), bLoop,
                            idOf(lpSound));
        return lpSound;
    }
    lpEntry->_lock.leave();
    KPlatform::writeLog("ESoundBank::getSound -- End -- return loaded sound: %s, loop:%d, id:%08x", path.c_str(),
                        bLoop, idOf(lpSound));
    return lpSound;
}

void ESoundBank::StopSound(const char* szSoundName) {
    const std::string path = MakePath(szSoundName);
    KScopedLock lock(g_SoundBankLock);
    ESoundBank* lpEntry = nullptr;
    for (bool bMore = g_SoundBankList.getFirst(lpEntry); bMore; bMore = g_SoundBankList.getNext(lpEntry)) {
        if (lpEntry->_szPath != path) continue;
        KScopedLock entry(lpEntry->_lock);
        lpEntry->_lpSound->stopSample();
        return;
    }
}

void ESoundBank::Purge() {
    // Purging only starts once enabled, when the top scene has settled and no video plays.
    if (!_bCleanEnabled || !BankTopSceneSettled() || Loader::PlayingVideos() != 0) return;
    KScopedLock lock(g_SoundBankLock);
    const int nIndex = Loader::SceneIndex();
    ESoundBank* lpEntry = nullptr;
    for (bool bMore = g_SoundBankList.getFirst(lpEntry); bMore; bMore = g_SoundBankList.getNext(lpEntry)) {
        // A playing sound stays, old or not: whoever plays it (a speech step) may still
        // hold it.
        if (lpEntry->_bKeep || !lpEntry->_bLoaded || nIndex - lpEntry->_nSceneIndex <= 1 ||
            lpEntry->_lpSound->isPlaying())
            continue;
        Delete(lpEntry);
        KPlatform::writeLog("ESoundBank purge: current indice scene = %04d\nESoundBank purge: %04d deleted sound",
                            nIndex, 1);
        // After deleting one entry the switch stays on, so the next frame goes on purging. The
        // switch is cleared only after a full pass finds nothing to delete.
        return;
    }
    _bCleanEnabled = false;
}

void ESoundBank::Delete(ESoundBank* lpEntry) {
    {
        KScopedLock bank(g_SoundBankLock);
        // No loader lives once the game has ended it: then no queue holds the entry.
        ELoader* lpLoader = Loader::Find();
        std::optional<KScopedLock> queue;
        if (lpLoader) queue.emplace(lpLoader->_csSoundQueue);
        KScopedLock entry(lpEntry->_lock);
        // Whatever its state: a loaded entry may still wait in the queue for its thread to
        // take it out, and the thread may still name it as served.
        if (lpLoader) lpLoader->_lstSoundQueue.forget(lpEntry);
        g_SoundBankList.remove(lpEntry);
        KPlatform::writeLog("ESoundBank: object deleted %s, scene indice:%04d, id:%08x", lpEntry->_szPath.c_str(),
                            lpEntry->_nSceneIndex, idOf(lpEntry->_lpSound));
        KScopedLock objects(g_SoundObjectLock);
        // The sound is freed under the same lock that guards creating sounds in `getSound`.
        delete lpEntry->_lpSound;
        lpEntry->_lpSound = nullptr;
    }
    // The entry's own lock lives inside the entry, so the entry is deleted only after the scope
    // has released that lock.
    delete lpEntry;
}

void ESoundBank::CleanUp() {
    KPlatform::writeLog("ESoundBank::CleanUp() -- Start");
    {
        KScopedLock lock(g_SoundBankLock);
        while (ESoundBank* lpEntry = static_cast<ESoundBank*>(g_SoundBankList.first())) Delete(lpEntry);
    }
    KPlatform::writeLog("ESoundBank::CleanUp() -- End");
}

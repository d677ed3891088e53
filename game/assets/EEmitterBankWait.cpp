/*
 * Runs the bounded poll loop that emitter and picture requests use while a loader thread fills
 * their entry; every exit but Loaded leaves the entry's lock.
 */
#include "game/assets/EEmitterBankWait.h"

#include <cstdint>

#include "engine/core/KPlatform.h"
#include "game/assets/EEmitterBank.h"
#include "game/assets/ELoader.h"
#include "game/assets/ELoaderEntry.h"
#include "game/assets/ThreadLoader.h"

namespace emitterbankwait {

Result WaitForEntry(ELoaderEntry* lpEntry, const char* szName, bool bPicture) {
    const uint32_t nStart = KPlatform::getTickMs();
    while (!lpEntry->_bLoaded) {
        // Tested first, so an entry with no tries left reports Failed even when a deadline or a
        // cinematic would also end the wait.
        if (lpEntry->_nTries <= 0) {
            lpEntry->_lock.leave();
            return Result::Failed;
        }
        if (bPicture && Loader::PlayingVideos() > 0) {
            lpEntry->_lock.leave();
            KPlatform::writeLog("EEmitterBank -- gave up waiting for %s: a cinematic video plays", szName);
            return Result::GaveUp;
        }
        if (Loader::IsEnding()) {
            lpEntry->_lock.leave();
            KPlatform::writeLog("EEmitterBank -- gave up waiting for %s: the game ends", szName);
            return Result::GaveUp;
        }
        // Unsigned difference: right across the wrap of the tick count.
        const uint32_t nWaited = KPlatform::getTickMs() - nStart;
        // With a start tick of 4294967000 and a current tick of 9704, nWaited is 10000, so the
        // wait gives up.
        if (nWaited >= EEmitterBank::kWaitDeadlineMs) {
            lpEntry->_lock.leave();
            KPlatform::writeLog("EEmitterBank -- gave up waiting for %s after %u ms", szName, nWaited);
            return Result::GaveUp;
        }
        if (bPicture) lpEntry->_bUrgent = true;
        // The lock is left for the pause so the loader thread can finish the entry, and retaken
        // before _bLoaded is read again.
        lpEntry->_lock.leave();
        Loader::Pause(1);
        lpEntry->_lock.enter();
    }
    return Result::Loaded;
}

}  // namespace emitterbankwait

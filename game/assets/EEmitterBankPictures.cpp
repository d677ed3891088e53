// What the particle systems ask of the picture bank, through g_EmitterHooks: sprite sheets
// preloaded and kept for the emitter loader thread, and bounded waits for pictures on the
// main thread.
#include <string>

#include "engine/core/KPlatform.h"
#include "game/assets/EEmitterBank.h"
#include "game/assets/EEmitterBankWait.h"
#include "game/assets/EmitterHooks.h"
#include "game/assets/EImageBank.h"
#include "game/assets/ELoaderUrgent.h"
#include "game/assets/ThreadLoader.h"

namespace {

// The emitter loader thread, under an emitter entry's lock: the sheet requested as a
// preload and kept in the cache, in one hold of the bank lock so that no purge can drop
// the new entry in between.
KGraphic* preloadSprite(const char* szName) {
    KScopedLock lock(g_ImageBankLock);
    KGraphic* lpPicture = EImageBank::getImage(szName, "", true, false, false, "pictures/");
    EImageBank::KeepInCache(lpPicture);
    return lpPicture;
}

void releaseSprite(KGraphic* lpPicture) { EImageBank::NotKeepInCache(lpPicture); }

bool uploadSprite(KGraphic* lpPicture) { return EEmitterBank::UploadPicture(lpPicture); }

// A waiting picture request with the bank's bound on the wait. A picture that cannot be
// had gives null; the caller reports it.
KGraphic* getPicture(const char* szName, const char* szExtension) {
    KGraphic* lpPicture = EImageBank::getImage(szName, szExtension, true, false, false, "pictures/");
    return EEmitterBank::UploadPicture(lpPicture) ? lpPicture : nullptr;
}

}  // namespace

void EEmitterBank::ConnectPictureBank() {
    g_EmitterHooks.lpPreloadSprite = &preloadSprite;
    g_EmitterHooks.lpReleaseSprite = &releaseSprite;
    g_EmitterHooks.lpUploadSprite = &uploadSprite;
    g_EmitterHooks.lpGetPicture = &getPicture;
}

bool EEmitterBank::UploadPicture(KGraphic* lpPicture) { return lpPicture && UploadSheet(lpPicture) == Upload::Done; }

// Main thread. No picture: nothing to upload, done. Otherwise the bank entry of the
// picture is kept for the length of the wait (so that neither purge can free it), moved to
// the front of the picture queue, waited for (bounded) and uploaded.
EEmitterBank::Upload EEmitterBank::UploadSheet(KGraphic* lpPicture) {
    if (!lpPicture) return Upload::Done;
    EImageBank* lpEntry;
    {
        KScopedLock lock(g_ImageBankLock);
        lpEntry = EImageBank::getEntryByGraphic(lpPicture);
        if (!lpEntry) return Upload::Failed;
        EImageBank::KeepInCache(lpPicture);
    }
    const std::string path = lpEntry->_szPath;
    Loader::MoveToFront(Loader::Current()._lstImageQueue, Loader::Current()._csImageQueue, lpEntry);
    Upload result = Upload::Failed;
    switch (emitterbankwait::WaitForEntry(lpEntry, path.c_str(), true)) {
        case emitterbankwait::Result::Loaded:
            lpEntry->_lock.leave();
            // Loaded: the bank's own wait returns at once, and a failed texture is quiet.
            result = EImageBank::UploadImg(lpEntry, true) ? Upload::Done : Upload::GaveUp;
            break;
        case emitterbankwait::Result::Failed: result = Upload::Failed; break;
        case emitterbankwait::Result::GaveUp: result = Upload::GaveUp; break;
    }
    EImageBank::NotKeepInCache(lpPicture);
    return result;
}

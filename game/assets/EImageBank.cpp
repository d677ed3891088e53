#include "game/assets/EImageBank.h"

#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

#include "engine/core/KPlatform.h"
#include "engine/core/KResourceRegistry.h"
#include "engine/media/KVideo.h"
#include "engine/render/KGraphic.h"
#include "engine/render/KGraphicBase.h"
#include "engine/render/KRendererFactory.h"
#include "game/assets/EBankSceneHooks.h"
#include "game/assets/ELoaderUrgent.h"
#include "game/assets/ELogId.h"
#include "game/assets/EResourceError.h"
#include "game/assets/EUtil.h"
#include "game/assets/ThreadLoader.h"

constinit KObjectList g_ImageBankList;
bool EImageBank::_bCleanEnabled = false;

namespace {

std::atomic<EImageBank::PictureMaker> g_lpPictureMaker{nullptr};

enum class WaitResult { Loaded, Failed, GaveUp };

// The waiting request's poll (Loader::WaitUntilLoaded) with a way out: the picture thread
// loads nothing while a cinematic plays, and nothing may hold the game still for good, so
// the wait gives up at once during a cinematic and after kWaitDeadlineMs otherwise. Entered
// holding the entry's lock; keeps it only when the entry is loaded.
WaitResult waitForPicture(EImageBank* lpEntry) {
    const uint32_t nStart = KPlatform::getTickMs();
    while (!lpEntry->_bLoaded) {
        if (lpEntry->_nTries <= 0) {
            lpEntry->_lock.leave();
            return WaitResult::Failed;
        }
        if (Loader::PlayingVideos() > 0) {
            lpEntry->_lock.leave();
            KPlatform::writeLog("EImageBank -- gave up waiting for %s: a cinematic video plays",
                                lpEntry->_szPath.c_str());
            return WaitResult::GaveUp;
        }
        // The game is on its way out: the picture thread loads nothing more.
        if (Loader::IsEnding()) {
            lpEntry->_lock.leave();
            KPlatform::writeLog("EImageBank -- gave up waiting for %s: the game ends", lpEntry->_szPath.c_str());
            return WaitResult::GaveUp;
        }
        // Unsigned difference: right across the wrap of the tick count.
        const uint32_t nWaited = KPlatform::getTickMs() - nStart;
        if (nWaited >= EImageBank::kWaitDeadlineMs) {
            lpEntry->_lock.leave();
            KPlatform::writeLog("EImageBank -- gave up waiting for %s after %u ms", lpEntry->_szPath.c_str(), nWaited);
            return WaitResult::GaveUp;
        }
        lpEntry->_bUrgent = true;
        lpEntry->_lock.leave();
        Loader::Pause(1);
        lpEntry->_lock.enter();
    }
    return WaitResult::Loaded;
}

KGraphic* makePicture() {
    EImageBank::PictureMaker lpMaker = g_lpPictureMaker.load();
    return lpMaker ? lpMaker() : createRendererGraphic();
}

}  // namespace

void EImageBank::SetPictureMaker(PictureMaker lpMaker) { g_lpPictureMaker.store(lpMaker); }

void EImageBank::MakePath(const char* szFolder, const char* szName, const char* szExtension, std::string& out) {
    out = szFolder ? szFolder : "";
    out += szName ? szName : "";
    if (out.find('.') == std::string::npos) {
        out += '.';
        out += szExtension ? szExtension : "";
    }
    out = MakeDataPath(out.c_str());
}

EImageBank* EImageBank::find(const std::string& path) {
    EImageBank* lpEntry = nullptr;
    for (bool bMore = g_ImageBankList.getFirst(lpEntry); bMore; bMore = g_ImageBankList.getNext(lpEntry))
        if (lpEntry->_szPath == path) return lpEntry;
    return nullptr;
}

void EImageBank::Enqueue(EImageBank* lpEntry, bool bPreload, bool bPriority) {
    KScopedLock lock(Loader::Current()._csImageQueue);
    lpEntry->_lpPicture = makePicture();
    if (bPreload && !bPriority)
        Loader::Current()._lstImageQueue.pushBack(lpEntry);
    else
        Loader::Current()._lstImageQueue.pushFront(lpEntry);
    Loader::WakeIdle();
}

KGraphic* EImageBank::getImage(const char* szName, const char* szExtension, bool bPreload, bool, bool bPriority,
                               const char* szFolder) {
    std::string path;
    MakePath(szFolder, szName, szExtension, path);
    EImageBank* lpEntry;
    KGraphic* lpPicture;
    {
        KScopedLock lock(g_ImageBankLock);
        lpEntry = find(path);
        if (lpEntry) {
            lpEntry->_nSceneIndex = Loader::SceneIndex();
        } else {
            lpEntry = new EImageBank();
            lpEntry->_szPath = path;
            lpEntry->_nKeepCount = Loader::IsStartUpRequest() ? 1 : 0;
            lpEntry->_nSceneIndex = Loader::SceneIndex();
            lpEntry->_bUrgent = !(bPreload && !bPriority);
            Enqueue(lpEntry, bPreload, bPriority);
            g_ImageBankList.append(lpEntry);
        }
        if (bPriority) lpEntry->_nWantedAt = Loader::SceneIndex();
        lpPicture = lpEntry->_lpPicture;
    }
    if (bPreload) return lpPicture;
    if (lpEntry->_nTries <= 0) {
        KPlatform::writeLog("EImageBank -- Request for failed file: %s, id:%08x", path.c_str(), idOf(lpPicture));
        // A preload met the failure first (a room's background is preloaded with its scene):
        // the first request that needs the picture tells it.
        TellLoadError(lpEntry);
        return lpPicture;
    }
    if (!UploadImg(lpEntry, false)) return nullptr;
    KPlatform::writeLog("EImageBank -- return uploaded image: %s, id:%08x", path.c_str(), idOf(lpPicture));
    return lpPicture;
}

bool EImageBank::UploadImg(EImageBank* lpEntry, bool bQuiet) {
    Loader::MoveToFront(Loader::Current()._lstImageQueue, Loader::Current()._csImageQueue, lpEntry);
    switch (waitForPicture(lpEntry)) {
        case WaitResult::Loaded: break;
        case WaitResult::GaveUp: return false;  // not the file's fault: no box, the next request waits again
        case WaitResult::Failed:
            if (!bQuiet) TellLoadError(lpEntry);
            return false;
    }
    if (!lpEntry->_bUploaded) {
        // No texture is made on the way out: the picture is not shown any more.
        if (Loader::IsEnding() ||
            !lpEntry->_lpPicture->loadPicture(nullptr, true, true, false, K_LOAD_UPLOAD_ONLY, nullptr)) {
            lpEntry->_lock.leave();
            return false;
        }
        KPlatform::writeLog("UploadImg - loadPicture(%s) done, id:%08x", lpEntry->_szPath.c_str(),
                            idOf(lpEntry->_lpPicture));
        lpEntry->_bUploaded = true;
    }
    lpEntry->_lock.leave();
    return true;
}

// A decoded entry is never deleted by another thread (the preload clean-up drops only entries
// not loaded, the purge runs here), so it is uploaded outside the list lock.
int EImageBank::UploadAhead(uint32_t nBudgetMs) {
    const uint32_t nStart = KPlatform::getTickMs();
    int nMade = 0;
    for (bool bSent = !Loader::IsEnding(); bSent;) {
        std::vector<EImageBank*> pictures;
        {
            KScopedLock lock(g_ImageBankLock);
            const int nIndex = Loader::SceneIndex();
            EImageBank* lpEntry = nullptr;
            for (bool bMore = g_ImageBankList.getFirst(lpEntry); bMore; bMore = g_ImageBankList.getNext(lpEntry))
                if (lpEntry->_lpPicture && lpEntry->_nWantedAt == nIndex && lpEntry->_bLoaded && !lpEntry->_bPreloaded)
                    pictures.push_back(lpEntry);
        }
        // A pass gives each picture a step; the next pass is for those a step did not finish,
        // unless all of them wait for their storage.
        bSent = false;
        for (EImageBank* lpFound : pictures) {
            KScopedLock entry(lpFound->_lock);
            bool bStep = false;  // a texture made or a piece sent: a picture that waits costs nothing
            if (!lpFound->_bUploaded) {
                // A device that cannot take it now: the scene's build waits for it as it would have.
                if (!lpFound->_lpPicture->loadPicture(nullptr, true, true, false, K_LOAD_UPLOAD_ONLY, nullptr))
                    return nMade;
                KPlatform::writeLog("UploadAhead - loadPicture(%s) done, id:%08x", lpFound->_szPath.c_str(),
                                    idOf(lpFound->_lpPicture));
                lpFound->_bUploaded = true;
                bStep = true;
            }
            // The device takes the textures now, during the fade, not in the first frame that
            // draws them; also those of a picture made earlier and not drawn since. A piece of
            // rows at a time: a large picture sent whole would hold one frame well past the
            // budget. What the fade leaves unsent goes with the picture's first draw, before it.
            auto* lpBase = dynamic_cast<KGraphicBase*>(lpFound->_lpPicture);
            if (!lpBase || lpBase->preloadTextureRows(kPreloadRows)) {
                lpFound->_bPreloaded = true;
                ++nMade;
                bStep = true;
            } else if (!lpBase->waitsForTextureStorage()) {
                bStep = true;
            }
            bSent = bSent || bStep;
            if (bStep && KPlatform::getTickMs() - nStart >= nBudgetMs) return nMade;
        }
    }
    return nMade;
}

KGraphic* EImageBank::UploadIfDecoded(const std::string& path) {
    EImageBank* lpEntry;
    {
        KScopedLock lock(g_ImageBankLock);
        lpEntry = find(path);
        if (!lpEntry || !lpEntry->_lpPicture || lpEntry->_nKeepCount <= 0 || !lpEntry->_bLoaded) return nullptr;
    }
    // Decoded and kept: no other thread deletes it, and the upload waits for nothing.
    return UploadImg(lpEntry, true) ? lpEntry->_lpPicture : nullptr;
}

// A decoded entry is deleted by no other thread (see UploadAhead): the upload runs outside the
// list lock.
int EImageBank::UploadDecodedInOrder(std::span<const std::string> paths, size_t& nNext, int nMax,
                                      uint32_t nBudgetMs) {
    const uint32_t nStart = KPlatform::getTickMs();
    int nMade = 0;
    while (nNext < paths.size() && nMade < nMax && !Loader::IsEnding() &&
           (nMade == 0 || KPlatform::getTickMs() - nStart < nBudgetMs)) {
        EImageBank* lpEntry;
        {
            KScopedLock lock(g_ImageBankLock);
            lpEntry = find(paths[nNext]);
            if (lpEntry && !lpEntry->_bLoaded && lpEntry->_nTries > 0) {
                // Still being decoded: decoded next, and waited for by the next call.
                Loader::MoveToFront(Loader::Current()._lstImageQueue, Loader::Current()._csImageQueue, lpEntry);
                lpEntry->_lock.leave();
                break;
            }
            if (lpEntry && (!lpEntry->_lpPicture || !lpEntry->_bLoaded)) lpEntry = nullptr;
        }
        ++nNext;
        if (!lpEntry) continue;
        bool bMade;
        {
            KScopedLock entry(lpEntry->_lock);
            bMade = lpEntry->_bUploaded;
        }
        if (bMade || !UploadImg(lpEntry, true)) continue;
        // The device takes the textures now, not in the first frame that draws them.
        if (auto* lpBase = dynamic_cast<KGraphicBase*>(lpEntry->_lpPicture)) lpBase->preloadTextures();
        ++nMade;
    }
    return nMade;
}

bool EImageBank::IsSettled(const std::string& path) {
    KScopedLock lock(g_ImageBankLock);
    const EImageBank* lpEntry = find(path);
    return !lpEntry || lpEntry->_bLoaded || lpEntry->_nTries <= 0;
}

void EImageBank::ShowLoadError(const char* szPath) { ShowResourceErrorBox(szPath); }

void EImageBank::TellLoadError(EImageBank* lpEntry) {
    if (lpEntry->_bFailureTold) return;
    lpEntry->_bFailureTold = true;
    ShowLoadError(lpEntry->_szPath.c_str());
}

bool EImageBank::PreloadSequence(const char* szName, bool bPriority) {
    const std::string name = szName ? szName : "";
    int n = 1;
    for (;; ++n) {
        char szNumber[16];
        snprintf(szNumber, sizeof szNumber, "%04d", n);
        const std::string frame = name + "/" + name + szNumber + ".png";
        std::string path;
        MakePath("pictures/", frame.c_str(), "", path);
        bool bKnown;
        {
            KScopedLock lock(g_ImageBankLock);
            bKnown = find(path) != nullptr;
        }
        if (!bKnown) {
            KScopedLock lock(Loader::_csFile);
            KResourceFileInfo info;
            if (!KResourceRegistry::getFileInfo(path.c_str(), info)) break;
        }
        getImage(frame.c_str(), "", true, false, bPriority, "pictures/");
    }
    return n > 1;
}

void EImageBank::KeepInCache(KGraphic* lpPicture) {
    KScopedLock lock(g_ImageBankLock);
    if (EImageBank* lpEntry = getEntryByGraphic(lpPicture)) ++lpEntry->_nKeepCount;
}

void EImageBank::NotKeepInCache(KGraphic* lpPicture) {
    KScopedLock lock(g_ImageBankLock);
    EImageBank* lpEntry = getEntryByGraphic(lpPicture);
    if (!lpEntry) return;
    if (--lpEntry->_nKeepCount < 0) {
        KPlatform::writeLog("NotKeepInCache: error %08x to much release", idOf(lpEntry));
        lpEntry->_nKeepCount = 0;
    }
}

EImageBank* EImageBank::getEntryByGraphic(KGraphic* lpPicture) {
    if (!lpPicture) return nullptr;  // video entries have no picture
    KScopedLock lock(g_ImageBankLock);
    EImageBank* lpEntry = nullptr;
    for (bool bMore = g_ImageBankList.getFirst(lpEntry); bMore; bMore = g_ImageBankList.getNext(lpEntry))
        if (lpEntry->_lpPicture == lpPicture) return lpEntry;
    return nullptr;
}

EImageBank* EImageBank::getEntryByVideo(KVideo* lpVideo) {
    if (!lpVideo) return nullptr;
    KScopedLock lock(g_ImageBankLock);
    EImageBank* lpEntry = nullptr;
    for (bool bMore = g_ImageBankList.getFirst(lpEntry); bMore; bMore = g_ImageBankList.getNext(lpEntry))
        if (lpEntry->_lpVideo == lpVideo) return lpEntry;
    return nullptr;
}

bool EImageBank::isLoading() {
    KScopedLock lock(g_ImageBankLock);
    return false;
}

bool EImageBank::CouldBeDrop(EImageBank* lpEntry) {
    if (lpEntry->_nKeepCount != 0 || !lpEntry->_bLoaded) return false;
    if (Loader::SceneIndex() - lpEntry->_nSceneIndex <= 1) return false;
    if (BankPictureShown(lpEntry->_lpPicture)) {
        KPlatform::writeLog("EImageBank::CouldBeDrop ERROR: Trying to delete a referenced KGraphic for %s",
                            lpEntry->_szPath.c_str());
        return false;
    }
    return true;
}

void EImageBank::Purge() {
    if (!_bCleanEnabled || !BankTopSceneSettled() || Loader::PlayingVideos() != 0) return;
    KScopedLock lock(g_ImageBankLock);
    int nVideos = 0;
    bool bDeleted = false, bDeletedVideo = false;
    EImageBank* lpEntry = nullptr;
    for (bool bMore = g_ImageBankList.getFirst(lpEntry); bMore;) {
        EImageBank* lpNext = lpEntry;
        bMore = g_ImageBankList.getNext(lpNext);
        const bool bVideo = lpEntry->_lpVideo != nullptr;
        if (bVideo) {
            ++nVideos;
            if (lpEntry->_bPlaying && lpEntry->_lpVideo->isFinished()) {
                lpEntry->_lpVideo->pause();
                lpEntry->_bPlaying = false;
            }
        }
        if (!bDeleted && CouldBeDrop(lpEntry)) {
            if (bVideo) {
                KPlatform::writeLog("Drop video");
                --nVideos;
                bDeletedVideo = true;
            }
            Delete(lpEntry);
            bDeleted = true;
        }
        lpEntry = lpNext;
    }
    if (!bDeleted) {
        _bCleanEnabled = false;
        KPlatform::writeLog("EImageBank: set clean enabled to %d", 0);
        return;
    }
    if (bDeletedVideo && nVideos == 0) {
        KPlatform::writeLog("EImageBank: Video ressource cleanup all");
        KVideo::closeAll();
    }
    KPlatform::writeLog("EImageBank purge: current indice scene = %04d\nEImageBank purge:%04d deleted image",
                        Loader::SceneIndex(), 1);
}

void EImageBank::FreeObjects(EImageBank* lpEntry) {
    delete lpEntry->_lpPicture;
    delete lpEntry->_lpMaskVideo;
    delete lpEntry->_lpVideo;
    lpEntry->_lpPicture = nullptr;
    lpEntry->_lpMaskVideo = nullptr;
    lpEntry->_lpVideo = nullptr;
}

void EImageBank::Delete(EImageBank* lpEntry) {
    {
        KScopedLock bank(g_ImageBankLock);
        // No loader lives once the game has ended it: then no queue holds the entry.
        ELoader* lpLoader = Loader::Find();
        std::optional<KScopedLock> queue;
        if (lpLoader) queue.emplace(lpLoader->_csImageQueue);
        KScopedLock entry(lpEntry->_lock);
        // Whatever its state: a loaded entry may still wait in the queue for its thread to
        // take it out, and the thread may still name it as served.
        if (lpLoader) lpLoader->_lstImageQueue.forget(lpEntry);
        g_ImageBankList.remove(lpEntry);
        KPlatform::writeLog("EImageBank: object deleted: %s, scene indice: %04d, id:%08x", lpEntry->_szPath.c_str(),
                            lpEntry->_nSceneIndex, idOf(lpEntry->_lpPicture));
        FreeObjects(lpEntry);
    }
    delete lpEntry;
}

void EImageBank::CleanUp() {
    KScopedLock lock(g_ImageBankLock);
    EImageBank* lpEntry = nullptr;
    for (bool bMore = g_ImageBankList.getFirst(lpEntry); bMore;) {
        EImageBank* lpNext = lpEntry;
        bMore = g_ImageBankList.getNext(lpNext);
        if (lpEntry->_lpVideo) Delete(lpEntry);
        lpEntry = lpNext;
    }
    KVideo::closeAll();
    while (EImageBank* lpFirst = static_cast<EImageBank*>(g_ImageBankList.first())) Delete(lpFirst);
}

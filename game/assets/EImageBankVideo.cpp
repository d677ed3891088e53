// EImageBank: videos and their playing flags.
#include "engine/core/KPlatform.h"
#include "engine/media/KVideo.h"
#include "game/assets/EImageBank.h"
#include "game/assets/ThreadLoader.h"

// Looks the path up under the list lock. An entry with no tries left is handed back as it stands,
// without the rewind below. Any other entry has its scene index raised to the current one, so the
// purge takes it as asked for in this scene.
KVideo* EImageBank::getVideo(const char* szName, bool bLoop, bool bComputeDuration, bool bPreload) {
    std::string path;
    MakePath("videos/", szName, "ogv", path);
    EImageBank* lpEntry;
    {
        KScopedLock lock(g_ImageBankLock);
        lpEntry = find(path);
        if (lpEntry) {
            if (lpEntry->_nTries <= 0) return lpEntry->_lpVideo;
            lpEntry->_nSceneIndex = Loader::SceneIndex();
        }
    }
    if (lpEntry) {
        // Back to its first frame, paused. A cinematic's count is lowered by StopVideo; one
        // left counted would hold the loading and the purges back for good.
        KVideo* lpVideo = lpEntry->_lpVideo;
        {
            KScopedLock lock(g_ImageBankLock);
            if (lpEntry->_bCounted) {
                KPlatform::writeLog("EImageBank: the video %s was asked for again while counted as playing; "
                                    "no longer counted",
                                    path.c_str());
                lpEntry->_bCounted = false;
                Loader::LowerPlayingVideos();
            }
        }
        // A video not flagged playing is paused, so it is resumed first. Either way it ends
        // rewound to its first frame, shown, paused and no longer flagged playing.
        if (!lpEntry->_bPlaying) lpVideo->resume();
        lpVideo->rewind();
        lpVideo->presentFrame();
        lpVideo->pause();
        lpEntry->_bPlaying = false;
        return lpVideo;
    }
    lpEntry = new EImageBank();
    lpEntry->_szPath = path;
    // Made before start-up ends, the entry starts with a keep count of 1, which makes it a
    // start-up entry the purge never drops.
    lpEntry->_nKeepCount = Loader::IsStarted() ? 0 : 1;
    lpEntry->_nSceneIndex = Loader::SceneIndex();
    // OpenVideo has already freed both videos and shown its own box on failure, so ShowLoadError
    // is the second box and only the bare entry is left to delete.
    if (!OpenVideo(lpEntry, path, bLoop, bComputeDuration, bPreload)) {
        ShowLoadError(path.c_str());
        delete lpEntry;  // never listed: the next request tries again
        return nullptr;
    }
    // Opened here on the main thread and never queued to the picture thread, a video entry counts
    // as loaded from the start.
    lpEntry->_bLoaded = true;
    KScopedLock lock(g_ImageBankLock);
    g_ImageBankList.append(lpEntry);
    return lpEntry->_lpVideo;
}

bool EImageBank::OpenVideo(EImageBank* lpEntry, const std::string& path, bool bLoop, bool bComputeDuration,
                           bool bPreload) {
    // Strips everything after the last dot. For example "videos/intro.ogv" gives
    // "videos/intro_mask.ogv" and "videos/intro.ogv".
    const size_t nDot = path.rfind('.');
    const std::string base = nDot == std::string::npos ? path : path.substr(0, nDot);
    const std::string mask = base + "_mask.ogv", video = base + ".ogv";
    // The mask is opened first because the main video's open takes the mask video, or null when
    // the mask did not open. Each open holds the loader's file lock.
    lpEntry->_lpMaskVideo = new KVideo();
    bool bMask, bVideo;
    {
        KScopedLock lock(Loader::_csFile);
        bMask = lpEntry->_lpMaskVideo->open(mask.c_str(), bPreload, nullptr, nullptr, bLoop, bComputeDuration);
    }
    if (!bMask) {  // a video without a mask is normal
        delete lpEntry->_lpMaskVideo;
        lpEntry->_lpMaskVideo = nullptr;
    }
    lpEntry->_lpVideo = new KVideo();
    {
        KScopedLock lock(Loader::_csFile);
        bVideo = lpEntry->_lpVideo->open(video.c_str(), bPreload, lpEntry->_lpMaskVideo, nullptr, bLoop,
                                         bComputeDuration);
    }
    if (!bVideo) {
        KPlatform::showMessageBox("Example error", "Couldn't open video");
        FreeObjects(lpEntry);
        lpEntry->_nTries = 0;
        return false;
    }
    lpEntry->_lpVideo->presentFrame();
    lpEntry->_lpVideo->pause();
    lpEntry->_bPlaying = false;
    return true;
}

// Ignores a video with no entry and one already flagged playing, including one flagged by
// SetVideoPlaying, which is then neither resumed nor counted. _bCounted makes sure an entry raises
// the loader's count only once.
void EImageBank::PlayVideo(KVideo* lpVideo) {
    KScopedLock lock(g_ImageBankLock);
    EImageBank* lpEntry = getEntryByVideo(lpVideo);
    if (!lpEntry || lpEntry->_bPlaying) return;
    lpVideo->resume();
    if (!lpEntry->_bCounted) {
        Loader::RaisePlayingVideos();
        lpEntry->_bCounted = true;
    }
    lpEntry->_bPlaying = true;
}

void EImageBank::StopVideo(KVideo* lpVideo) {
    K_ASSERT(lpVideo);
    KScopedLock lock(g_ImageBankLock);
    EImageBank* lpEntry = getEntryByVideo(lpVideo);
    if (!lpEntry || !lpEntry->_bPlaying) return;
    lpVideo->pause();
    // Only what PlayVideo counted: a video flagged by SetVideoPlaying never was.
    if (lpEntry->_bCounted) {
        Loader::LowerPlayingVideos();
        lpEntry->_bCounted = false;
    }
    lpEntry->_bPlaying = false;
}

// Sets only the flag: the video is neither paused nor resumed, and the loader's count is
// untouched. A null video is ignored.
void EImageBank::SetVideoPlaying(KVideo* lpVideo, bool bPlaying) {
    if (!lpVideo) return;
    KScopedLock lock(g_ImageBankLock);
    if (EImageBank* lpEntry = getEntryByVideo(lpVideo)) lpEntry->_bPlaying = bPlaying;
}

// Leaves every playing flag as it was, so ResumeAllVideos resumes exactly the videos paused here.
void EImageBank::PauseAllVideos() {
    KScopedLock lock(g_ImageBankLock);
    EImageBank* lpEntry = nullptr;
    for (bool bMore = g_ImageBankList.getFirst(lpEntry); bMore; bMore = g_ImageBankList.getNext(lpEntry))
        if (lpEntry->_lpVideo && lpEntry->_bPlaying) lpEntry->_lpVideo->pause();
}

void EImageBank::ResumeAllVideos() {
    KScopedLock lock(g_ImageBankLock);
    EImageBank* lpEntry = nullptr;
    for (bool bMore = g_ImageBankList.getFirst(lpEntry); bMore; bMore = g_ImageBankList.getNext(lpEntry))
        if (lpEntry->_lpVideo && lpEntry->_bPlaying) lpEntry->_lpVideo->resume();
}

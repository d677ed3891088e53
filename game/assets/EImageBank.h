#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "engine/core/KObjectList.h"
#include "game/assets/ELoaderEntry.h"

class KGraphic;
class KVideo;

// The game's cache of pictures and videos by full data path. Each object is one entry; the
// static operations manage the list of all entries (g_ImageBankList, under g_ImageBankLock).
//
// A picture is requested by name: a new entry is queued for the picture thread, which
// decodes it; the first waiting request (main thread) makes its texture. Entries live until
// the purge drops them one a frame after a scene change (loaded, not kept, more than one
// scene old, shown by no scene object), the picture thread's preload clean-up drops them
// (queued, never loaded, stale), or shutdown. The bank owns the pictures and videos it
// hands out: callers never delete them.
class EImageBank : public ELoaderEntry {
public:
    // Entry fields. The list lock guards the keep count, the scene index, the video fields
    // and the list links; the entry's lock guards the load state (ELoaderEntry) and
    // _bUploaded.
    std::string _szPath;            // the cache key: full data path, at most 259 characters
    KGraphic* _lpPicture = nullptr;  // null for a video entry
    KVideo* _lpVideo = nullptr;
    KVideo* _lpMaskVideo = nullptr;
    bool _bPlaying = false;   // the video counts as playing
    bool _bCounted = false;   // PlayVideo counted it in the loader's videos
    int _nKeepCount = 0;      // never purged while above 0
    bool _bUploaded = false;  // the texture has been made (main thread)
    bool _bPreloaded = false;  // the device was given the texture ahead of a scene change (main thread)
    bool _bFailureTold = false;  // the load error box has named the file (main thread)
    int _nSceneIndex = 0;     // the loader's scene index at creation and at each request
    int _nWantedAt = -1;      // the scene index of the last request with priority (-1: none)

    // A waiting request gives up after this long (a log line, null; the entry stays queued),
    // and at once while a cinematic video plays, when the picture thread loads nothing.
    static constexpr uint32_t kWaitDeadlineMs = 10000;

    // The purge switch: set by Loader::SetIndiceScene, cleared by the purge when it finds
    // nothing to drop. Main thread.
    static bool _bCleanEnabled;

    // The picture of folder + name (+ "." + extension when the name has no dot). With
    // bPreload it returns at once (any thread); otherwise (main thread) it waits for the
    // picture and makes its texture: null when that fails (an error box the first time),
    // the never-loaded picture for a file that failed before (with the error box when no
    // waiting request has told it yet: a preload failed first). bQuiet changes nothing.
    static KGraphic* getImage(const char* szName, const char* szExtension, bool bPreload, bool bQuiet,
                              bool bPriority, const char* szFolder);
    // Waits for the entry and makes its texture (main thread).
    static bool UploadImg(EImageBank* lpEntry, bool bQuiet);
    // Makes the textures of pictures asked for with priority since the last scene change
    // (the next scene's own) that the picture thread has decoded, without waiting for any,
    // and hands them to the device (also those made earlier) in pieces of at most
    // kPreloadRows rows, a piece to each picture in turn, until nBudgetMs have passed (one
    // step at least: a texture made or a piece sent), or until every picture left waits for
    // the device to make its storage (that goes on between frames). Main thread, while a
    // scene fades out: the frame that builds the next scene then finds them made, and the
    // first that draws them sends none, or what is left of one begun. Gives how many
    // pictures the device has whole by this call.
    static int UploadAhead(uint32_t nBudgetMs);
    static constexpr int kPreloadRows = 64;
    // The picture of that full data path when a kept entry (a start-up one: never purged)
    // holds it decoded, with its texture made now; null otherwise, without waiting, loading
    // or telling anything. Main thread.
    static KGraphic* UploadIfDecoded(const std::string& path);
    // Makes the textures of the pictures of those full data paths in the order given, from
    // nNext on, and hands them to the device: at most nMax made in one call, no more once
    // nBudgetMs have passed, and none at or past the first still being decoded (that one goes
    // to the front of the picture thread's queue), so that no call waits. A picture that
    // failed or was never asked for is passed over (the request that needs it tells it).
    // nNext moves past the pictures done; gives how many textures were made. Main thread.
    static int UploadDecodedInOrder(std::span<const std::string> paths, size_t& nNext, int nMax,
                                    uint32_t nBudgetMs);
    // The entry of that full data path is decoded, or failed for good, or does not exist.
    static bool IsSettled(const std::string& path);
    // Preloads the frames name/name0001.png, name/name0002.png ... in "pictures/" until the
    // first missing one; false when there is no first frame.
    static bool PreloadSequence(const char* szName, bool bPriority);

    // The video "videos/" + name + ".ogv" (with its "_mask.ogv" alpha video when present),
    // paused on its first frame; null when it cannot be opened (two boxes; the next request
    // tries again). Main thread.
    static KVideo* getVideo(const char* szName, bool bLoop, bool bComputeDuration, bool bPreload);
    // Cinematic videos: counted in the loader's playing videos. Asked again through getVideo, a
    // cinematic still counted (its caller skipped StopVideo) is no longer counted.
    static void PlayVideo(KVideo* lpVideo);
    static void StopVideo(KVideo* lpVideo);
    // The playing flag alone, not counted.
    static void SetVideoPlaying(KVideo* lpVideo, bool bPlaying);
    static void PauseAllVideos();
    static void ResumeAllVideos();

    static void KeepInCache(KGraphic* lpPicture);
    static void NotKeepInCache(KGraphic* lpPicture);
    // The first entry of that picture (or video), or null. Valid while the caller holds
    // g_ImageBankLock.
    static EImageBank* getEntryByGraphic(KGraphic* lpPicture);
    static EImageBank* getEntryByVideo(KVideo* lpVideo);

    // Once a frame (main thread): drops at most one entry.
    static void Purge();
    static bool isLoading();
    // Shutdown: videos first, then every entry.
    static void CleanUp();

    // folder + name (+ "." + extension when there is no dot at all), as a full data path.
    static void MakePath(const char* szFolder, const char* szName, const char* szExtension, std::string& out);
    // The load error box (the resource error box with the path).
    static void ShowLoadError(const char* szPath);
    // Deletes an entry: it leaves the queue and the list, its picture and videos are freed.
    static void Delete(EImageBank* lpEntry);

    // Test seam: what makes the entries' empty pictures (null: createRendererGraphic).
    using PictureMaker = KGraphic* (*)();
    static void SetPictureMaker(PictureMaker lpMaker);

private:
    EImageBank() = default;
    ~EImageBank() = default;

    static EImageBank* find(const std::string& path);
    static void Enqueue(EImageBank* lpEntry, bool bPreload, bool bPriority);
    static bool CouldBeDrop(EImageBank* lpEntry);
    // The load error box for the entry's file, the first time only.
    static void TellLoadError(EImageBank* lpEntry);
    static bool OpenVideo(EImageBank* lpEntry, const std::string& path, bool bLoop, bool bComputeDuration,
                          bool bPreload);
    static void FreeObjects(EImageBank* lpEntry);
};

extern KObjectList g_ImageBankList;

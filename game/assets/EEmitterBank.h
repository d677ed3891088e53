#pragma once
#include <cstdint>

#include "engine/core/KObjectList.h"

class CreepingSmokeEmitter;
class EEmitterBankEntry;
class KGraphic;

// The game's cache of creeping-smoke emitters by name (a scene id followed by the emitter
// object's name, or a fixed name such as "inventoryglow"). The first request makes an entry
// and queues it for the emitter loader thread, which reads its preset and path files and
// asks the picture bank for its sprite sheet; a waiting request (main thread) waits for
// that, uploads the sheet and sets the emitter's sprite up once. Entries stay while
// requests renew their scene index and are dropped one a frame, two scene changes later, by
// the purge. The bank owns its emitters: callers never delete them.
//
// Locks, in this order on every path: g_EmitterBankLock (the list, the scene indexes),
// the loader's _csEmitterQueue, an entry's lock, then the file lock or the picture bank's locks.
class EEmitterBank {
public:
    // A waiting request gives up after this long (a log line, null), so that nothing can
    // hold the game still for good: not an emitter thread that does not run, nor a sprite
    // sheet that the picture thread cannot load while a cinematic plays.
    static constexpr uint32_t kWaitDeadlineMs = 10000;

    // The purge switch: set by Loader::SetIndiceScene, cleared by the purge once it finds
    // nothing to drop. Main thread.
    static bool _bCleanEnabled;

    // The emitter of that name, made from these files on the first request (a null or empty
    // path file name: none). With bPreload it returns at once, loaded or not (any thread).
    // Otherwise (main thread) it waits until the emitter is loaded and set up: null when
    // that fails or takes too long; the never-loaded emitter for an entry that failed
    // before. A request with other files than the cached entry's shows a message box and
    // gets the cached emitter.
    static CreepingSmokeEmitter* getEmitter(const char* szKey, const char* szPresetFile, const char* szAnimationFile,
                                            bool bPreload);

    // The first entry of that name (exact comparison), or null. Takes the bank lock; the
    // entry stays valid while the caller holds it.
    static EEmitterBankEntry* FindEntry(const char* szName);
    // A new entry at the back of the emitter queue and of the list. Under the bank lock.
    static EEmitterBankEntry* NewEntry(const char* szName, const char* szPresetFile, const char* szAnimationFile);
    // Takes the entry out of the queue and the list and deletes its emitter (which hands its
    // sprite back to the picture bank); the caller frees the entry.
    static void DeleteEntry(EEmitterBankEntry* lpEntry);
    // Loaded, not a start-up entry, two or more scene changes old and held by no scene
    // object. Under the bank lock.
    static bool CouldBeDrop(EEmitterBankEntry* lpEntry);
    // Once a frame after drawing (main thread): drops at most one entry; nothing while the
    // top scene fades.
    static void Purge();
    // Shutdown, after the loader threads have stopped: drops every entry.
    static void CleanUp();

    // Connects what the particle systems need of the picture bank (g_EmitterHooks: sprite
    // preload, keep and release, upload, waiting picture request). Main thread, before the
    // loader threads start; the watchdog's hook is left as it is.
    static void ConnectPictureBank();
    // Main thread: waits (bounded, like a waiting request) until the picture bank has loaded
    // this picture and uploads it. False when it failed or the wait gave up.
    static bool UploadPicture(KGraphic* lpPicture);

private:
    enum class Upload { Done, Failed, GaveUp };
    static Upload UploadSheet(KGraphic* lpPicture);
    static bool WaitForEmitter(EEmitterBankEntry* lpEntry);
    static void GiveUp(EEmitterBankEntry* lpEntry);
    static void FinishOnMainThread(EEmitterBankEntry* lpEntry);
    static void CheckSameFiles(EEmitterBankEntry* lpEntry, const char* szName, const char* szPresetFile,
                               const char* szAnimationFile);
    static void Drop(EEmitterBankEntry* lpEntry);
};

// Every entry in creation order, under g_EmitterBankLock.
extern KObjectList g_EmitterBankList;

#pragma once
#include <string>

#include "engine/core/KObjectList.h"
#include "game/assets/ELoaderEntry.h"

class KSound;

// The game's cache of sound effects and voices: one entry per file and loop flag, filled by
// the sound thread. Each object is one entry; the static operations manage the list of all
// entries (g_SoundBankList, under g_SoundBankLock). The bank owns the sounds it hands out;
// callers ask again each time they play a sound, since an entry may be purged after two
// scene changes.
class ESoundBank : public ELoaderEntry {
public:
    // Entry fields. The list lock guards the keep flag, the scene index and the links; the
    // entry's lock guards the load state (ELoaderEntry).
    std::string _szPath;          // "sounds/" + name + ".ogg"; with the loop flag the key
    KSound* _lpSound = nullptr;   // made with the entry, empty until loaded
    bool _bLoop = false;
    bool _bKeep = false;          // made before start-up ended: never purged
    int _nSceneIndex = 0;

    // The purge switch: set by Loader::SetIndiceScene, cleared by the purge. Main thread.
    static bool _bCleanEnabled;

    // The sound of that name and loop flag, never null. A preload returns at once (any
    // thread); otherwise (main thread) it waits until the sound is loaded or has failed
    // (the empty sound then plays nothing).
    static KSound* getSound(const char* szSoundName, bool bLoop, bool bPreload, bool bPriorityLoad);
    // Stops the cached sound of that name (either loop flag: the first found).
    static void StopSound(const char* szSoundName);
    // Once a frame (main thread): drops at most one old entry, never a playing sound.
    static void Purge();
    static void CleanUp();
    // Deletes an entry: it leaves the queue and the list, its sound is freed.
    static void Delete(ESoundBank* lpEntry);

    static std::string MakePath(const char* szSoundName);

private:
    ESoundBank() = default;
    ~ESoundBank() = default;

    static ESoundBank* GetCache(const std::string& path, bool bLoop);
};

extern KObjectList g_SoundBankList;

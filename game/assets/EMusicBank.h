#pragma once
#include <string>

#include "engine/core/KObjectList.h"
#include "engine/core/KObjectListable.h"

class KSound;

// The music streams: one streaming KSound per music file, loaded the first time it is named
// (by the thread that asks: the main thread, or the picture thread during a scene preload)
// and kept until shutdown. Each object is one entry of g_MusicBankList (under
// g_MusicBankLock).
class EMusicBank : public KObjectListable {
public:
    std::string _szPath;         // "sounds/" + name + ".ogg"
    KSound* _lpStream = nullptr;
    bool _bKeep = false;         // made before start-up ended (recorded, never used)
    int _nSceneIndex = 0;        // last request (recorded, never used)

    // The sound check: whether "sounds/click.ogg" loads as a sample, asked once. Under
    // g_MusicBankLock.
    static bool _bSoundCheckPending;
    static bool _bSoundCheckResult;

    // The cached stream of that music, or a new one (loaded when sound works); never null.
    static KSound* getMusic(const char* szMusicName);
    static bool CanLoadSounds();
    // Shutdown: frees every stream, then shuts the sound system down.
    static void CleanUp();

private:
    EMusicBank() = default;
    ~EMusicBank() = default;
};

extern KObjectList g_MusicBankList;

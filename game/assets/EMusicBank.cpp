/*
 * Caches one streaming sound per music path in g_MusicBankList under g_MusicBankLock. getMusic
 * returns the listed stream for a path, or makes, lists and returns a new one. That new stream is
 * loaded only when CanLoadSounds approves, and CanLoadSounds decides once whether sounds load at
 * all. CleanUp frees every stream before shutting the sound system down.
 */
#include "game/assets/EMusicBank.h"

#include "engine/core/KPlatform.h"
#include "engine/media/KSound.h"
#include "game/assets/EUtil.h"
#include "game/assets/ThreadLoaderGlobals.h"

constinit KObjectList g_MusicBankList;
bool EMusicBank::_bSoundCheckPending = true;
bool EMusicBank::_bSoundCheckResult = false;

namespace {

std::string musicPath(const char* szName) {
    K_ASSERT(szName);
    return std::string("sounds/") + szName + ".ogg";
}

}  // namespace

// The first call loads "sounds/click.ogg" as a throwaway sample under the file lock and stores the
// result. Every later call returns the stored answer, a failure included, without loading anything
// again.
bool EMusicBank::CanLoadSounds() {
    KScopedLock lock(g_MusicBankLock);
    if (!_bSoundCheckPending) return _bSoundCheckResult;
    _bSoundCheckPending = false;
    char szPath[kMakeDataPathBuffer];
    MakeDataPath(musicPath("click").c_str(), szPath);
    KSound* lpSound = new KSound();
    {
        KScopedLock file(Loader::_csFile);
        _bSoundCheckResult = lpSound->loadSample(szPath, 100, false, 1);
    }
    delete lpSound;
    return _bSoundCheckResult;
}

KSound* EMusicBank::getMusic(const char* szMusicName) {
    const std::string path = musicPath(szMusicName);
    KScopedLock lock(g_MusicBankLock);
    EMusicBank* lpEntry = nullptr;
    for (bool bMore = g_MusicBankList.getFirst(lpEntry); bMore; bMore = g_MusicBankList.getNext(lpEntry)) {
        if (lpEntry->_szPath != path) continue;
        KPlatform::writeLog("EMusicBank: chargement depuis la banque %s", lpEntry->_szPath.c_str());
        lpEntry->_nSceneIndex = Loader::SceneIndex();
        return lpEntry->_lpStream;
    }
    // A stream that fails to load, or that is never loaded because sound does not work, is still
    // listed and returned. Later requests for that path get the same stream without a new attempt.
    lpEntry = new EMusicBank();
    lpEntry->_bKeep = !Loader::IsStarted();
    lpEntry->_nSceneIndex = Loader::SceneIndex();
    lpEntry->_szPath = path;
    lpEntry->_lpStream = new KSound();
    if (CanLoadSounds()) {
        KPlatform::writeLog("EMusicBank: Premier chargement de la musique %s", path.c_str());
        char szPath[kMakeDataPathBuffer];
        MakeDataPath(path.c_str(), szPath);
        KScopedLock file(Loader::_csFile);
        if (!lpEntry->_lpStream->loadStream(szPath))
            KPlatform::writeLog("EMusicBank: unable to load sound stream %s", path.c_str());
    }
    g_MusicBankList.append(lpEntry);
    return lpEntry->_lpStream;
}

void EMusicBank::CleanUp() {
    {
        KScopedLock lock(g_MusicBankLock);
        // Takes entries off the front until the list is empty, freeing each stream before its
        // entry. All streams are gone before KSound::shutdown runs.
        while (EMusicBank* lpEntry = static_cast<EMusicBank*>(g_MusicBankList.first())) {
            g_MusicBankList.remove(lpEntry);
            delete lpEntry->_lpStream;
            delete lpEntry;
        }
    }
    KSound::shutdown();
}

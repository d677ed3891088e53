// The loader threads' loads and clean-ups.
#include <cstdint>

#include "engine/core/KPlatform.h"
#include "engine/core/KResourceRegistry.h"
#include "engine/media/KSound.h"
#include "engine/render/KGraphic.h"
#include "game/assets/EImageBank.h"
#include "game/assets/ELoaderWorker.h"
#include "game/assets/ELogId.h"
#include "game/assets/ESoundBank.h"
#include "game/assets/EUtil.h"

namespace Loader {

namespace {

// The whole file into a buffer of the calling thread's own, under the file lock only.
bool readWholeFile(const char* szPath, unsigned char*& lpBuffer, uint32_t& nSize) {
    lpBuffer = nullptr;
    nSize = 0;
    KScopedLock lock(_csFile);
    return KResourceRegistry::loadFile(szPath, lpBuffer, nSize);
}

// Sound refuses every load while it is suspended (the window lost the focus, or the game
// ends): the entry is not at fault, so it spends no try and logs nothing. It stays queued,
// no longer urgent (whoever waited for it has given up, see WaitUntilLoaded), and is loaded
// once sound is resumed; at the end it is simply dropped with the bank.
void holdBackSuspended(ESoundBank* lpEntry) { lpEntry->_bUrgent = false; }

}  // namespace

void LoadImageEntry(EImageBank* lpEntry) {
    const char* szPath = lpEntry->_szPath.c_str();
    unsigned char* lpBuffer = nullptr;
    uint32_t nSize = 0;
    bool bOk = readWholeFile(szPath, lpBuffer, nSize) && nSize <= INT32_MAX && lpEntry->_lpPicture &&
               lpEntry->_lpPicture->loadPictureFromMemory(szPath, lpBuffer, static_cast<int>(nSize), true, true,
                                                          false, K_LOAD_DECODE_ONLY, nullptr);
    delete[] lpBuffer;
    if (bOk) {
        lpEntry->_lpPicture->setTextureFilter(true);
        lpEntry->_bLoaded = true;
        lpEntry->_bUrgent = false;
        return;
    }
    int nLeft = --lpEntry->_nTries;
    if (nLeft <= 0)
        KPlatform::writeLog("Loader Image, unable to load file: %s, id:%08x", szPath, idOf(lpEntry->_lpPicture));
    else
        KPlatform::writeLog("Loader Image, failed load for  file: %s, id:%08x", szPath, idOf(lpEntry->_lpPicture));
}

void LoadSoundEntry(ESoundBank* lpEntry) {
    if (KSound::isSuspended()) return holdBackSuspended(lpEntry);  // not even read
    const char* szPath = lpEntry->_szPath.c_str();
    char szFullPath[kMakeDataPathBuffer];
    MakeDataPath(szPath, szFullPath);
    unsigned char* lpBuffer = nullptr;
    uint32_t nSize = 0;
    bool bOk = readWholeFile(szFullPath, lpBuffer, nSize) && nSize <= INT32_MAX &&
               lpEntry->_lpSound->loadSampleFromMemory(reinterpret_cast<const char*>(lpBuffer),
                                                       static_cast<int32_t>(nSize), 1, 100, lpEntry->_bLoop, 4);
    delete[] lpBuffer;
    if (bOk) {
        lpEntry->_bLoaded = true;
        lpEntry->_bUrgent = false;
        return;
    }
    // Suspended while the file was read: the load was refused, not failed.
    if (KSound::isSuspended()) return holdBackSuspended(lpEntry);
    int nLeft = --lpEntry->_nTries;
    if (nLeft <= 0)
        KPlatform::writeLog("Loader Sound, unable to load file: %s, id:%08x", szPath, idOf(lpEntry->_lpSound));
    else
        KPlatform::writeLog("Loader Sound, failed load for file: %s, id:%08x", szPath, idOf(lpEntry->_lpSound));
}

// Queued preloads of older scenes that nobody asked for since: not kept, not loaded, tries
// left, requested last before the current scene. Under the bank's list lock and the queue
// lock; each entry is looked at under its own lock.
template <class T, class Kept>
int dropStalePreloads(KLock& bankLock, KLock& queueLock, ELoaderQueue<T>& queue, Kept isKept,
                      const char* szLine) {
    KScopedLock bank(bankLock);
    KScopedLock lock(queueLock);
    int nDropped = 0;
    const int nIndex = Current()._nIndiceScene;
    for (T* lpEntry : queue.snapshot()) {
        if (!queue.contains(lpEntry)) continue;  // a second occurrence of a dropped entry
        lpEntry->_lock.enter();
        const bool bDrop = !isKept(lpEntry) && !lpEntry->_bLoaded && lpEntry->_nTries > 0 &&
                           lpEntry->_nSceneIndex < nIndex;
        lpEntry->_lock.leave();
        if (!bDrop) continue;
        KPlatform::writeLog(szLine, lpEntry->_szPath.c_str(), idOf(lpEntry));
        T::Delete(lpEntry);
        ++nDropped;
    }
    return nDropped;
}

void PreloadImageCleanup() {
    int n = dropStalePreloads(g_ImageBankLock, Current()._csImageQueue, Current()._lstImageQueue,
                              [](EImageBank* e) { return e->_nKeepCount > 0; },
                              "PreloadImageCleanup: clean useless image preloaded object %s, %08x");
    if (n > 0) KPlatform::writeLog("PreloadImageCleanup: drop %d image", n);
}

void PreloadSoundCleanup() {
    int n = dropStalePreloads(g_SoundBankLock, Current()._csSoundQueue, Current()._lstSoundQueue, [](ESoundBank* e) { return e->_bKeep; },
                              "PreloadSoundCleanup: clean sound %s, %08x");
    if (n > 0) KPlatform::writeLog("PreloadSoundCleanup: drop %d sound", n);
}

void PreloadInterfacePictures() {
    static const char* const kNames[] = {
        "diary/moleskine.png", "ihm_main.png", "ihm_pentacle.png", "ihm_pentacle_blue.png",
        "ihm_pentacle_purple.png", "ihm_pentacle_yellow.png", "ihm_pentacle_red.png", "ihm_pentacle_green.png",
        "ihm_bulle.png", "arrow_point.png", "arrow_walk.png", "arrow_walkback.png", "arrow_door.png",
        "arrow_action.png", "arrow_look.png", "arrow_info.png", "arrow_talk.png", "arrow_take.png",
        "arrow_wait.png", "arrow_puzzle.png", "character_ihm_house.png", "character_ihm_house_dialog.png",
        "character_ihm_universe_dialog.png", "character_ihm_island.png", "character_ihm_japan.png",
        "character_ihm_inca.png", "character_ihm_middleage.png", "character_ihm_egypt.png",
        "character_ihm_hell.png", "dialog_cache.png", "particule-etoile2.png", "task_barre.png",
        "ihm_maintaskbg.png", "inventorybuttons.png", "menubutton.png", "window.png", "buttons.png",
        "menu_playermenu.jpg", "menu_butlist.png", "menu_butmainnew.png", "menu_butmaindelete.png",
        "menu_butmainok.png", "menu_deleteplayer.png", "menu_butnew.png", "menu_butname.png", "menu_butok.png",
        "menu_butcancel.png", "menu_newplayer.png", "dialogbox.png", "dialogbox_halo.png", "dialogbox_spirit.png",
        "dialog_butok.png", "splash_tuv_normal.jpg", "splash_tuv_morvane.jpg", "splash_varnhollow.jpg",
        "splash_dunmarsh.jpg", "loadingbg.jpg", "barre_menu.png", "glow.png", "mosaique_mg_bg.jpg",
        "mg_ihm_submit_halo.png", "mg_ihm.png", "mg_ihm_halo.png", "mg_hint2.png", "mg_hint3.png",
    };
    for (const char* szName : kNames) EImageBank::getImage(szName, "", true, false, false, "pictures/");
}

void PreloadInterfaceSounds() {
    static const char* const kNames[] = {
        "newobjective", "book_pageturn", "talkdialog", "opendoor", "gong", "talons", "island_walk", "egypt_walk",
        "none", "reveal", "ghostappear", "dialogshow", "slide", "successpickup", "success",
    };
    for (const char* szName : kNames) ESoundBank::getSound(szName, false, true, false);
}

}  // namespace Loader

/*
 * The default assets forward to the game's banks, renderer and strings table; get answers the
 * installed subclass when there is one, else the file's own instance. Every sound and video
 * operation accepts null, doing nothing or answering false, zero or null, so steps need no checks
 * of their own. install(nullptr) returns to the banks.
 */
#include "game/sequencer/ESequenceAssets.h"

#include "engine/app/KGame.h"
#include "engine/app/KGameStrings.h"
#include "engine/media/KSound.h"
#include "engine/media/KVideo.h"
#include "engine/render/KRendererFactory.h"
#include "game/assets/EFont.h"
#include "game/assets/EFontBank.h"
#include "game/assets/EImageBank.h"
#include "game/assets/EMusicBank.h"
#include "game/assets/ESoundBank.h"

namespace {
// Lives for the whole program, so get always has an object to answer.
ESequenceAssets g_BankAssets;
ESequenceAssets* g_lpInstalled = nullptr;
}  // namespace

ESequenceAssets& ESequenceAssets::get() { return g_lpInstalled ? *g_lpInstalled : g_BankAssets; }

void ESequenceAssets::install(ESequenceAssets* lpAssets) { g_lpInstalled = lpAssets; }

KGraphic* ESequenceAssets::getPicture(const char* szName, bool bPreload) {
    // The "pictures/" folder and the "png" kind are fixed here; callers give only the name.
    return EImageBank::getImage(szName, "png", bPreload, false, false, "pictures/");
}

void ESequenceAssets::keepPicture(KGraphic* lpPicture, bool bKeep) {
    // A null picture is ignored, so a failed load can be passed straight in.
    if (!lpPicture) return;
    if (bKeep)
        EImageBank::KeepInCache(lpPicture);
    else
        EImageBank::NotKeepInCache(lpPicture);
}

// Every call makes a new picture, owned by the caller.
KGraphic* ESequenceAssets::makePicture() { return createRendererGraphic(); }

KTextFace* ESequenceAssets::getFont(const char* szName, int nSize) { return EFontBank::getFont(szName, nSize); }

KSound* ESequenceAssets::getSound(const char* szName, bool bLoop, bool bPreload) {
    return ESoundBank::getSound(szName, bLoop, bPreload, false);
}

void ESequenceAssets::playSample(KSound* lpSound) {
    if (lpSound) lpSound->playSample();
}

void ESequenceAssets::stopSample(KSound* lpSound) {
    if (lpSound) lpSound->stopSample();
}

void ESequenceAssets::setVolume(KSound* lpSound, int nVolume) {
    if (lpSound) lpSound->setVolume(nVolume);
}

// A null sound counts as not playing.
bool ESequenceAssets::isPlaying(KSound* lpSound) { return lpSound && lpSound->isPlaying(); }

// Goes through the virtual getSound and playSample, so an installed subclass sees both calls.
void ESequenceAssets::playSound(const char* szName) { playSample(getSound(szName, false, false)); }

KSound* ESequenceAssets::getMusic(const char* szName) { return EMusicBank::getMusic(szName); }

void ESequenceAssets::playStream(KSound* lpMusic, bool bLoop) {
    if (lpMusic) lpMusic->playStream(bLoop);
}

void ESequenceAssets::stopStream(KSound* lpMusic) {
    if (lpMusic) lpMusic->stopStream();
}

KVideo* ESequenceAssets::getVideo(const char* szName, bool bPreload) {
    return EImageBank::getVideo(szName, false, true, bPreload);
}

void ESequenceAssets::playVideo(KVideo* lpVideo) {
    if (lpVideo) EImageBank::PlayVideo(lpVideo);
}

void ESequenceAssets::stopVideo(KVideo* lpVideo) {
    if (lpVideo) EImageBank::StopVideo(lpVideo);
}

void ESequenceAssets::presentFrame(KVideo* lpVideo) {
    if (lpVideo) lpVideo->presentFrame();
}

double ESequenceAssets::getRemainingTime(KVideo* lpVideo) {
    // Example: a video of 10 s at 7.5 s leaves 2.5; null gives 0.
    return lpVideo ? lpVideo->getDuration() - lpVideo->getTime() : 0;
}

// A missing video counts as finished, so a step waiting on it ends.
bool ESequenceAssets::isVideoFinished(KVideo* lpVideo) { return !lpVideo || lpVideo->isFinished(); }

bool ESequenceAssets::hasFrame(KVideo* lpVideo) { return lpVideo && lpVideo->hasFrame(); }

// Null video, null picture.
KGraphic* ESequenceAssets::getVideoPicture(KVideo* lpVideo) { return lpVideo ? lpVideo->getGraphic() : nullptr; }

const char* ESequenceAssets::getString(const char* szId) {
    // The second argument is passed as null.
    return lookUpString(szId, nullptr);
}

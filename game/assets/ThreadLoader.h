#pragma once
#include <cstdint>
#include <list>
#include <string>

#include "game/assets/ThreadLoaderGlobals.h"

// The loader threads: the picture thread fills picture-bank entries (decoding only; the
// textures are made on the main thread) and runs the scene preload between two requests,
// the sound thread fills sound-bank entries, the emitter thread emitter-bank entries. Each serves its first-in first-out queue; a
// waiting request on the main thread moves its entry to the front and flags it urgent, and
// while one thread serves urgent entries the other holds back its ordinary work.
namespace Loader {

// Starts the picture, the sound and the emitter thread (those not running; none once the game
// is ending, see TellThreadsToStop) at normal priority, after connecting the particle systems
// to the picture bank. Returns once each new thread has queued its start-up list, so that
// those entries are start-up entries whatever the moment _bStarted is set. Main thread.
void StartThread();
// Stops the threads: each sees the stop flag at the end of its turn (its naps are cut
// short); they are joined and freed in start order. Main thread; nothing when none runs.
void CloseThread();
// The game's end was asked for: each thread stops after the item it is on (a picture, a
// sound, an emitter, a scene's preload list) and begins no other, and from now on a waiting
// request (any thread's) gives up at once rather than wait for a load that will not come.
// Never waits; CloseThread joins them later. Any thread.
void TellThreadsToStop();

// A scene change: empties the scene queue, raises the scene index, asks the next preload
// for priority and switches the banks' purges on. Nothing before start-up is over.
void SetIndiceScene();

// Cinematic videos: raised and lowered by the picture bank and the sequencer's video step.
// While the count is above zero the picture thread loads nothing and the picture and sound
// purges drop nothing. Lowering below zero is a programming error.
void RaisePlayingVideos();
void LowerPlayingVideos();

// Start-up entries stay in the banks for the whole run: those requested before start-up is
// over, and those the main thread requests while it finishes the start after the first frame
// (inside a StartUpRequests scope; requests of the loader threads meanwhile are ordinary).
bool IsStartUpRequest();
class StartUpRequests {
public:
    StartUpRequests();
    ~StartUpRequests();
    StartUpRequests(const StartUpRequests&) = delete;
    StartUpRequests& operator=(const StartUpRequests&) = delete;

private:
    bool _bWas;
};

// Scene preload (main thread queues, the picture thread preloads).
void LoadScene(const char* szSceneName, bool bPriority);
// The scene a change leads to, with priority, also when it is the scene preloaded last (which
// a plain request passes over): its pictures are asked for again, found decoded, and so count
// as the change's own (EImageBank::UploadAhead).
void LoadChangeTarget(const char* szSceneName);
void PreloadNextScene();
void PreloadSceneFile(std::list<std::string>& lstFiles, std::list<std::string>& lstDestinations,
                      const char* szSceneName);

// Start-up lists and preload clean-ups, run by the threads themselves.
void PreloadInterfacePictures();
void PreloadInterfaceSounds();
void PreloadImageCleanup();
void PreloadSoundCleanup();

// The thread procedures.
void ImageThread(void* lpUserData, int32_t nParam);
void SoundThread(void* lpUserData, int32_t nParam);
void EmitterThread(void* lpUserData, int32_t nParam);
// One turn of the emitter thread: serves the front entry of the emitter queue, or naps.
void EmitterTurn();

// Waiting. Pause is the 1 ms poll of a waiting request; Nap is a thread's wait before it
// tries again (an entry that failed, or pictures held while a video plays), cut short when
// the threads are stopped. Both go through the pause hook when one is set: a test seam that
// stands in for those waits of the loader and the banks (null: real waits).
using PauseHook = void (*)(uint32_t nMilliseconds);
void SetPauseHook(PauseHook lpHook);
void Pause(uint32_t nMilliseconds);
void Nap(uint32_t nMilliseconds);
// A thread with nothing queued waits for work: at most nMilliseconds, cut short by a request
// queued after RequestsSeen gave nSeen (taken before the thread looked at its queue, so that
// none is missed), or by the stop. A request made while the threads are idle is served at
// once, not after the rest of a nap: a click's sound or the next scene's pictures waited up
// to 10 ms for it.
uint64_t RequestsSeen();
void IdleNap(uint32_t nMilliseconds, uint64_t nSeen);
// Called by whatever queues a request (the banks, the scene preload).
void WakeIdle();

}  // namespace Loader

#pragma once
#include <atomic>
#include <list>
#include <string>

#include "engine/core/KLock.h"
#include "game/assets/ELoaderQueue.h"

class EEmitterBankEntry;
class EImageBank;
class ESoundBank;
class KThread;

// The globals of the loader threads and the banks. The locks, queues and strings are built
// by this source's static initialisation, in declaration order, and gone after the program
// entry returns; the flags and counters need no set-up.
//
// Lock order on every path: a bank's list lock, then a queue lock, then an entry's lock,
// then _csFile or the other thread's urgent lock. _csSceneQueue is never held together
// with another loader lock. Every lock is recursive for the thread that holds it.
namespace Loader {
extern KLock _csFile;                     // every whole-file read of the game
extern KLock _csImageUrgent;              // held while the picture thread serves urgent entries
extern KLock _csSoundUrgent;              // held while the sound thread serves urgent entries
extern KLock _csSceneQueue;               // the scene preload's queue, name, priority; the scene index
extern std::list<std::string> _lstSceneQueue;  // scene ids waiting to be preloaded
extern std::string _strPreloadScene;      // last scene id taken from the queue
extern KLock _csImageQueue;               // the picture thread's request queue
extern ELoaderQueue<EImageBank> _lstImageQueue;
extern KLock _csSoundQueue;               // the sound thread's request queue
extern ELoaderQueue<ESoundBank> _lstSoundQueue;
extern KLock _csEmitterQueue;             // the emitter thread's request queue
extern ELoaderQueue<EEmitterBankEntry> _lstEmitterQueue;

// The threads; null when not running. Started and stopped by the main thread only.
extern KThread* _lpImageThread;
extern KThread* _lpSoundThread;
extern KThread* _lpEmitterThread;

// Passed between threads without a lock.
extern std::atomic<bool> _bStop;        // the threads leave their loop at the end of the turn
extern std::atomic<bool> _bStarted;     // start-up is over (set by the program entry)
extern std::atomic<int> _nIndiceScene;  // scene index: raised by one per scene change
extern std::atomic<int> _nPlayingVideos;  // cinematic videos playing; never negative
extern std::atomic<bool> _bImagePreloadCleanup;  // the picture thread drops stale preloads
extern std::atomic<bool> _bSoundPreloadCleanup;  // the sound thread drops stale preloads

// Under _csSceneQueue.
extern bool _bPriorityPreload;  // the next preload requests its own files with priority
}  // namespace Loader

extern KLock g_ImageBankLock;
extern KLock g_MusicBankLock;
extern KLock g_SoundBankLock;
extern KLock g_SoundObjectLock;
extern KLock g_EmitterBankLock;

#pragma once
#include <list>
#include <string>

#include "engine/core/KLock.h"

// The locks and strings of the loader and the banks that exist before the program entry.
// All are built by this source's static initialisation, in declaration order, and gone
// after the program entry returns. The request queues of bank entries join them with
// the entries themselves.
namespace Loader {
extern KLock _csFile;                     // every whole-file read of the game
extern KLock _csImageUrgent;              // held while the picture thread serves urgent entries
extern KLock _csSoundUrgent;              // held while the sound thread serves urgent entries
extern KLock _csSceneQueue;               // the scene preload's queue and name, the scene index
extern std::list<std::string> _lstSceneQueue;  // scene ids waiting to be preloaded
extern std::string _strPreloadScene;      // last scene id taken from the queue
extern KLock _csImageQueue;               // the picture thread's request queue
extern KLock _csSoundQueue;               // the sound thread's request queue
extern KLock _csEmitterQueue;             // the emitter thread's request queue
}  // namespace Loader

extern KLock g_ImageBankLock;
extern KLock g_MusicBankLock;
extern KLock g_SoundBankLock;
extern KLock g_SoundObjectLock;
extern KLock g_EmitterBankLock;

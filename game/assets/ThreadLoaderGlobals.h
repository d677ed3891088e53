#pragma once
#include "engine/core/KLock.h"
#include "game/assets/ELoader.h"

// The locks of what lives for the whole program: the file lock and the banks' list locks.
// They are built by static initialisation and gone after the program entry returns. What
// belongs to one run of the loader threads is the loader's (ELoader).
//
// Lock order on every path: a bank's list lock, then a queue lock, then an entry's lock,
// then _csFile or the other thread's urgent lock.
namespace Loader {
extern KLock _csFile;  // every whole-file read of the game
}  // namespace Loader

extern KLock g_ImageBankLock;
extern KLock g_MusicBankLock;
extern KLock g_SoundBankLock;
extern KLock g_SoundObjectLock;
extern KLock g_EmitterBankLock;

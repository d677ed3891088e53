#pragma once
#include <string>

#include "game/assets/ELoaderEntry.h"

class CreepingSmokeEmitter;

// One emitter cached by the emitter bank, and its request to the emitter loader thread.
//
// Ownership: g_EmitterBankList owns the entry and the entry owns its emitter; only
// EEmitterBank deletes them (purge, shutdown). The emitter queue holds the entry without
// owning it: a deletion takes it out of the queue (wherever it stands, loaded or not) and
// out of the thread's hands (ELoaderQueue::forget) before it is freed.
class EEmitterBankEntry : public ELoaderEntry {
public:
    static constexpr size_t kMaxName = 259;  // longest name, preset or path file name kept

    EEmitterBankEntry() = default;
    ~EEmitterBankEntry() = default;

    // Set when the entry is made, before it is queued, and never changed: any thread reads
    // them without a lock. Each holds at most kMaxName characters.
    std::string _szName;           // the cache key
    std::string _szPresetFile;     // ".cse" file, below the data folder
    std::string _szAnimationFile;  // ".csa" file, below the data folder; empty when none
    CreepingSmokeEmitter* _lpEmitter = nullptr;  // owned
    bool _bStartUp = false;  // made before start-up was over: never dropped

    // Under g_EmitterBankLock.
    int _nSceneIndex = 0;  // the loader's scene index at creation and at each request

    // Main thread, under the entry's lock: the sprite is uploaded and the emitter set up
    // (or found to have nothing to draw).
    bool _bUploaded = false;
};

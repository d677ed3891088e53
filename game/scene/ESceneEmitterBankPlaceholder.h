#pragma once

class CreepingSmokeEmitter;

// PLACEHOLDER for EEmitterBank::getEmitter, which is not built yet. The creeping-smoke
// emitters of the scenes ask for their emitter here; when the emitter bank arrives, its
// getEmitter (same arguments) replaces this call and this file goes.
//
// Until then the emitters are loaded at once on the calling (main) thread and kept here by
// key until ReleaseAll (shutdown, tests). Main thread only.
namespace ESceneEmitterBankPlaceholder {

// The emitter of that key (scene id followed by the emitter object's name): the kept one,
// or a new one read from the preset and path files (data paths; the path may be empty).
// bPreload changes nothing here.
CreepingSmokeEmitter* getEmitter(const char* szKey, const char* szPresetFile, const char* szAnimationFile,
                                 bool bPreload);
// Frees every emitter kept.
void ReleaseAll();

}  // namespace ESceneEmitterBankPlaceholder

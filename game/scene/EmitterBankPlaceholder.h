#pragma once

// PLACEHOLDER for the emitter bank, which is not built yet. It holds the two things the
// loader needs of that bank; when EEmitterBank arrives, its static _bCleanEnabled replaces
// _bCleanEnabled below (set by Loader::SetIndiceScene) and EEmitterBank::getEmitter (key,
// preset, path file, preload true) replaces PreloadEmitter (called by the scene preload),
// and this file goes.
namespace EmitterBankPlaceholder {

// Stands for EEmitterBank::_bCleanEnabled. Main thread only.
extern bool _bCleanEnabled;

// Stands for the preload request EEmitterBank::getEmitter (szKey, szPresetFile,
// szAnimationFile, true). Picture loader thread. Does nothing but hand the request to the
// test sink below, when one is set.
void PreloadEmitter(const char* szKey, const char* szPresetFile, const char* szAnimationFile);

using Sink = void (*)(const char* szKey, const char* szPresetFile, const char* szAnimationFile);
void SetSink(Sink lpSink);

}  // namespace EmitterBankPlaceholder

#pragma once

class KGraphic;

// What the particle systems need from two parts of the game that are built beside them: the
// picture bank (sprite sheets and pictures) and the frame-rate watchdog (quality factor).
// Each need is one function pointer, set once at start-up, before the loader threads run,
// by the part that provides it (EImageBank, EWatchDog). Until then the emitters get no
// picture (they simulate but draw nothing) and run at full quality.
struct EmitterHooks {
    // The picture bank's preload request for "pictures/<szName>" (no waiting; the name
    // carries its extension), with the keep count of the entry that holds the picture raised
    // by one under the bank's lock, so that the picture purge never drops it. Called by
    // CreepingSmokeEmitter::LoadSprite on the emitter loader thread. Null: no picture.
    KGraphic* (*lpPreloadSprite)(const char* szName) = nullptr;
    // Lowers that keep count again (EImageBank::NotKeepInCache); the emitter's destructor.
    void (*lpReleaseSprite)(KGraphic* lpPicture) = nullptr;
    // Main thread: waits for the bank entry holding the picture and uploads it
    // (EImageBank::getEntryByGraphic, then UploadImg, quiet). True when it can be drawn.
    // Used by the energy flames, which load their emitter themselves; the emitter bank
    // uploads its emitters' sheets on its own before CreepingSmokeEmitter::SetupSprite.
    bool (*lpUploadSprite)(KGraphic* lpPicture) = nullptr;
    // Main thread: the bank's picture "pictures/<szName>.<szExtension>", waiting until it
    // is loaded (EImageBank::getImage). Used by EParticleEffect::SetPicture.
    KGraphic* (*lpGetPicture)(const char* szName, const char* szExtension) = nullptr;
    // The watchdog's quality factor (EWatchDog::_fEffectQuality); read through
    // EmitterQuality(), which clamps it.
    float (*lpEffectQuality)() = nullptr;
};

extern EmitterHooks g_EmitterHooks;

// The quality factor clamped to 0..1 (the watchdog's own steps can overshoot a bound by one
// step); 1 while no watchdog is connected.
float EmitterQuality();

#pragma once

// Start-up wiring between parts of the game built apart from each other, and the clean-ups
// of parts that are not built yet.

// Connects the particle systems to the picture bank and the watchdog, the scenes to the
// global bank, the profile restore to the scene preload and the director to the scene
// factory's table. Before the loader threads start.
void InstallGameHooks();
// Frees every scene object still listed in the object container (shutdown).
void FreeAllSceneObjects();
// Frees the emitter bank (shutdown).
void FreeEmitterBank();

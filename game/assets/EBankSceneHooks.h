#pragma once

class CreepingSmokeEmitter;
class KGraphic;

// What the picture, sound and emitter banks ask of the scene director and of the object
// container. Neither exists when the banks are built and tested, so the banks ask through
// these hooks; the director installs them when it is created and removes them
// (SetBankSceneHooks({})) when it goes. Main thread only.
struct EBankSceneHooks {
    // True while there is a top scene (the mini-game host when one is open, else the open
    // close-up, else the current scene) and it is fading neither in nor out. Without a hook
    // there is no top scene, and the purges do nothing.
    bool (*isTopSceneSettled)() = nullptr;
    // True when an image object listed in the object container shows this picture in its
    // picture field. The objects of zones, picture sequences and videos have none there, so
    // a null picture (a video entry's) is shown while any of them is listed. Without a hook
    // no object is listed.
    bool (*isPictureShown)(KGraphic* lpPicture) = nullptr;
    // True when an emitter object listed in the object container still holds this creeping
    // smoke (the emitter bank never drops it then). Without a hook no object is listed.
    bool (*isEmitterHeld)(CreepingSmokeEmitter* lpEmitter) = nullptr;
    // The name of the director's current scene, for the emitter bank's messages; null or
    // without a hook: none.
    const char* (*currentSceneName)() = nullptr;
};

void SetBankSceneHooks(const EBankSceneHooks& hooks);
bool BankTopSceneSettled();
bool BankPictureShown(KGraphic* lpPicture);
bool BankEmitterHeld(CreepingSmokeEmitter* lpEmitter);
// Never null.
const char* BankCurrentSceneName();

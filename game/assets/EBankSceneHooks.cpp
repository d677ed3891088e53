/*
 * Holds the installed hooks in one file-local copy and forwards each bank question through it,
 * answering false when a hook is missing.
 */
#include "game/assets/EBankSceneHooks.h"

namespace {
EBankSceneHooks g_hooks;
}

void SetBankSceneHooks(const EBankSceneHooks& hooks) { g_hooks = hooks; }

bool BankTopSceneSettled() { return g_hooks.isTopSceneSettled && g_hooks.isTopSceneSettled(); }

bool BankPictureShown(KGraphic* lpPicture) { return g_hooks.isPictureShown && g_hooks.isPictureShown(lpPicture); }

bool BankEmitterHeld(CreepingSmokeEmitter* lpEmitter) {
    return g_hooks.isEmitterHeld && g_hooks.isEmitterHeld(lpEmitter);
}

const char* BankCurrentSceneName() {
    const char* szName = g_hooks.currentSceneName ? g_hooks.currentSceneName() : nullptr;
    // A null name from the hook also comes back as an empty string.
    return szName ? szName : "";
}

/*
 * Keeps the installed destroyer and passes each Destroy call to it; a null object or no installed
 * destroyer makes Destroy do nothing.
 */
#include "game/scene/ESequenceMiniGamePlaceholder.h"

namespace SequenceMiniGamePlaceholder {

namespace {
Destroyer g_lpDestroyer = nullptr;
}

void Destroy(EMiniJeuBase* lpMiniGame) {
    if (lpMiniGame && g_lpDestroyer) g_lpDestroyer(lpMiniGame);
}

void SetDestroyer(Destroyer lpDestroyer) { g_lpDestroyer = lpDestroyer; }

}  // namespace SequenceMiniGamePlaceholder

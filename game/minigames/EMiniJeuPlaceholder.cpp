/*
 * Stands in for a puzzle with no class of its own: it logs the class name, shows it as the
 * caption, keeps the game number and wins needed, and only a skip resolves it.
 */
#include "game/minigames/EMiniJeuPlaceholder.h"

#include "engine/core/KPlatform.h"

EMiniJeuPlaceholder::EMiniJeuPlaceholder(const char* szClassName, int nGameNumber, int nWinsNeeded)
    : _szClassName(szClassName) {
    _szCaption = _szClassName + " (placeholder)";
    KPlatform::writeLog("MiniJeu: placeholder for %s", szClassName);
    SetGameNumber(nGameNumber, nWinsNeeded);
}

void EMiniJeuPlaceholder::GiveHint(int nLevel) {
    if (nLevel == MINIJEU_HINT_SKIP) {
        if (_nState >= 0 && _nState < MINIJEU_STATE_RESOLVED) {
            Resolve();
            TestResolved();
        }
        return;
    }
    ShowHint(nLevel);
}

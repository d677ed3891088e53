/*
 * Keeps the bank's function pointers in one file-local copy; each accessor checks its pointer
 * first, giving the default or doing nothing while it is unset.
 */
#include "game/scene/ESceneGlobalBankSeam.h"

namespace {
ESceneGlobalBank g_bank;
}

void SetSceneGlobalBank(const ESceneGlobalBank& bank) { g_bank = bank; }

int SceneGlobalInt(const char* szKey, int nDefault) {
    return g_bank.getIntValue ? g_bank.getIntValue(szKey, nDefault) : nDefault;
}

void SceneGlobalAdd(const char* szKey, const char* szValue, bool bTask) {
    if (g_bank.addValue) g_bank.addValue(szKey, szValue, bTask);
}

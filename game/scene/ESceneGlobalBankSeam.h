#pragma once

// The two game-state questions the scenes ask of the global bank (EGlobalBank::getIntValue
// and EGlobalBank::addValue). The bank is built on its own; until the game connects it
// (SetSceneGlobalBank at start-up), no variable exists: reads give the default and writes
// are dropped. Main thread only.
struct ESceneGlobalBank {
    int (*getIntValue)(const char* szKey, int nDefault) = nullptr;
    bool (*addValue)(const char* szKey, const char* szValue, bool bTask) = nullptr;
};

void SetSceneGlobalBank(const ESceneGlobalBank& bank);
int SceneGlobalInt(const char* szKey, int nDefault);
void SceneGlobalAdd(const char* szKey, const char* szValue, bool bTask);

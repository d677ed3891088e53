#pragma once

#include "game/director/ESceneFactory.h"

// The scene factory's table: every scene id with the class that is built for it. Ids are
// compared whole and case-sensitively. The game installs FindSceneFactoryEntry as the
// director's look-up (InstallSceneFactory).

// The entry of that id, or null.
const ESceneFactoryEntry* FindSceneFactoryEntry(const char* szId);
// The whole table, in its order, and its length (86).
const ESceneFactoryEntry* GetSceneFactoryTable();
int GetSceneFactoryCount();

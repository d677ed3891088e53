#pragma once

class EScene;
class ESceneDirector;

// The scene factory's table: every scene id with the class that is built for it. Ids are
// compared whole and case-sensitively.
struct ESceneFactoryEntry {
    const char* szId;
    const char* szClass;
    EScene* (*lpMake)(ESceneDirector* lpDirector, const ESceneFactoryEntry& entry);
};

// The entry of that id, or null.
const ESceneFactoryEntry* FindSceneFactoryEntry(const char* szId);
// The whole table, in its order, and its length (86).
const ESceneFactoryEntry* GetSceneFactoryTable();
int GetSceneFactoryCount();

#pragma once

class EScene;
class ESceneDirectorServices;

// A scene id with the class that is built for it.
struct ESceneFactoryEntry {
    const char* szId;
    const char* szClass;
    EScene* (*lpMake)(ESceneDirectorServices* lpDirector, const ESceneFactoryEntry& entry);
};

// The director builds its scenes through a table that names every location, so the table
// is kept above the scenes (ESceneFactoryTable) and the game installs its look-up before it
// makes the director. Main thread.
using ESceneFactoryLookup = const ESceneFactoryEntry* (*)(const char* szId);
void InstallSceneFactory(ESceneFactoryLookup lpLookup);
// The entry of that id through the installed look-up; null for an unknown id, and while no
// look-up is installed.
const ESceneFactoryEntry* LookUpSceneFactoryEntry(const char* szId);

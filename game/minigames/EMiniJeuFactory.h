#pragma once

// Whole: the games it builds are handed on to the sequencer and the director as scene
// mini-games.
#include "game/minigames/EMiniJeuBase.h"

// The game factory: one table for the entries 1 to 25 (the extras grid) and 30 to 39 (the
// second set of puzzles), each with its class name, host scene, wins needed and builder.
namespace EMiniJeuFactory {

struct Entry {
    int nNumber;
    const char* szClass;
    const char* szGameName;  // the name the game is hosted under (the result's name)
    const char* szHost;      // the host scene: "minijeu" or "poltergeist"
    int nWinsNeeded;
    int nMusic;  // the director's music track from the extras menu; 0: none
    EMiniJeuBase* (*lpBuild)(const Entry& entry, EMiniJeuHooks hooks);
    void (*lpPreload)();
};

// The entry of a number, or null.
const Entry* Find(int nNumber);
// Builds the game of an entry; null (with a log line) for an unknown number or while a
// game is alive (one game at a time). The game keeps the hooks it is given.
EMiniJeuBase* Build(int nNumber, EMiniJeuHooks hooks = {});
// Preloads the pictures and sounds of an entry's game.
void Preload(int nNumber);
// The entries shown in the extras grid.
constexpr int kFirstExtra = 1, kLastExtra = 25;

}  // namespace EMiniJeuFactory

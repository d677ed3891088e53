/*
 * Helpers shared by the Egypt places. Puzzles are preloaded and built by the game factory, then
 * either handed to the navigator at once or queued on the sequencer behind earlier steps. The
 * numbering helpers build and parse names ending in two digits, so that a numbered object and its
 * number convert both ways.
 */
#include "game/locations/worlds/EgyptStory.h"

#include <cstdio>
#include <cstring>

#include "game/locations/ELocation.h"
#include "game/locations/LocationSpeech.h"
#include "game/minigames/EMiniJeuFactory.h"
#include "game/scene/ESceneDirectorServices.h"
#include "game/sequencer/ESceneSequencer.h"

namespace egypt {

void preloadGame(int nGame) { EMiniJeuFactory::Preload(nGame); }

void openGameNow(ELocation& room, int nGame, const char* szGameName) {
    // When the factory builds no game, nothing opens and the caller gets no sign of it.
    if (EMiniJeuBase* lpGame = EMiniJeuFactory::Build(nGame))
        room.navigation().GoToMiniGame(szGameName, lpGame, "minijeu");
}

void queueGame(ELocation& room, int nGame, const char* szGameName) {
    ESceneSequencer* lpSequencer = room.sequencer();
    // The game is queued as a sequencer step, so it starts only after the steps already queued
    // have played.
    if (EMiniJeuBase* lpGame = EMiniJeuFactory::Build(nGame)) lpSequencer->Minigame(szGameName, lpGame);
}

// This is the same text id and arguments as the underworld's gameFailedLine.
void failedGameTalk(ELocation& room) { room.heroineSays(nullptr, "MIDDLEAGE_MONK_GATHERFAILED", true); }

std::string numbered(const char* szPrefix, int nNumber, const char* szSuffix) {
    char szDigits[8];
    // "%02d" pads to two digits, so numbered("god", 7) gives "god07". The "% 100" keeps
    // non-negative numbers to two digits, so 123 would give "23".
    snprintf(szDigits, sizeof szDigits, "%02d", nNumber % 100);
    return std::string(szPrefix) + szDigits + szSuffix;
}

int numberOf(const std::string& szName, const char* szPrefix, const char* szSuffix) {
    const size_t nPrefix = strlen(szPrefix);
    const size_t nSuffix = strlen(szSuffix);
    // Checking the length first keeps both compares and the digit reads inside the string. With
    // the prefix "god", "god07" gives 7, while "god7" and "god007" give 0.
    if (szName.size() != nPrefix + 2 + nSuffix || szName.compare(0, nPrefix, szPrefix) != 0 ||
        szName.compare(nPrefix + 2, nSuffix, szSuffix) != 0)
        return 0;
    const char cTens = szName[nPrefix];
    const char cUnits = szName[nPrefix + 1];
    if (cTens < '0' || cTens > '9' || cUnits < '0' || cUnits > '9') return 0;
    // "00" also gives 0, so it cannot be told apart from a name that does not match.
    return (cTens - '0') * 10 + (cUnits - '0');
}

}  // namespace egypt

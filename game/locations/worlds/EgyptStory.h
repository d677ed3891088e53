#pragma once
// What the places of Egypt share: their puzzles (built by the game factory), the heroine's
// answer to a lost puzzle, and the names of the nine boat figurines and the seven gods.
#include <string>

class ELocation;

namespace egypt {

// Game factory numbers of Egypt's puzzles.
constexpr int kSymbolMatch = 16;  // the shop's card game
constexpr int kDice = 17;         // the missing part of the key
constexpr int kConnect = 18;      // the wires behind the gods' door

void preloadGame(int nGame);
// Hands the game to the director at once under that result name.
void openGameNow(ELocation& room, int nGame, const char* szGameName);
// Queues the game behind the steps already queued.
void queueGame(ELocation& room, int nGame, const char* szGameName);
// The heroine's line after a lost or cancelled puzzle (the player keeps the hand).
void failedGameTalk(ELocation& room);

// Boat figurines and gods are numbered 1 to 9 and 1 to 7; each name ends with two digits.
std::string numbered(const char* szPrefix, int nNumber, const char* szSuffix = "");
// The number of a name made of the prefix, two digits and nothing else; 0 otherwise.
int numberOf(const std::string& szName, const char* szPrefix, const char* szSuffix = "");

}  // namespace egypt

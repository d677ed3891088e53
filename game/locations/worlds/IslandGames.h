#pragma once
// The island's puzzles, opened through the game factory in the host scene "minijeu".
class EDirectorNavigation;

namespace islandgames {

// Factory numbers of the island's puzzles.
constexpr int kDig = 3;        // the pearl in the sand
constexpr int kPicks = 4;      // the branches in the cave
constexpr int kSharkPath = 5;  // the shark's path, on the beach and from the cliff

void preload(int nGame);
// Opens the game under that result name; nothing when the factory builds none (another
// game is still alive).
void open(EDirectorNavigation& navigation, int nGame, const char* szGameName);

}  // namespace islandgames

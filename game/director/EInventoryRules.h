#pragma once
#include <cstdint>

class ESceneDirectorServices;

// The story rules of the inventory, which the director answers for: which multi-part item
// becomes which whole item (and what the story does then), what dropping one item on
// another makes, and the random line the heroine says when an item is used to no effect.
// ESceneDirector::GetCompletedItemName, ItemCompleted, CombineItems and SayNoEffect call
// these with the director itself. Main thread only.
class EInventoryRules {
public:
    // The whole item of a pieces item, or "" (the thirteen pairs the scenes preload).
    static const char* GetCompletedItemName(const char* szPiecesName);
    // The last piece of a multi-part item has arrived: its story effect, then the whole
    // item takes its cell. A name without a whole item is a programming error.
    static void ItemCompleted(ESceneDirectorServices& director, const char* szItemName);
    // The player dropped the held item B on the cell of item A: the first rule that matches
    // runs, else the no-effect line; the hand is emptied either way. Always true.
    static bool CombineItems(ESceneDirectorServices& director, const char* szCellItem, const char* szHeldItem);
    // Queues one of the eight no-effect lines at random (at most one queued at a time).
    static void SayNoEffect(ESceneDirectorServices& director);
    // The line number 1 to 8 for a value of the 15-bit generator.
    static int NoEffectLine(int32_t nDraw);
};

#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/KEasedValue.h"

class EMatch3Part;
class EMiniJeuGrid;
class KGraphic;

// The match-three board: the symbols in their cells, the running explosions, wobbles and
// falls, and the symbol being dragged. Owned by its game; every symbol on it knows it.
// Runs in the game's drawing and input passes on the main thread.
class EMatch3Board {
public:
    EMatch3Board();
    ~EMatch3Board();
    EMatch3Board(const EMatch3Board&) = delete;
    EMatch3Board& operator=(const EMatch3Board&) = delete;

    // A full board on the grid's cells with no line in it.
    void BuildBoard(EMiniJeuGrid* lpGrid, std::vector<KGraphic*> vSymbols);
    // For tests: a board from a layout, one text per row from the top, '1' to '9' for the
    // symbol of that rank, any other character for an empty cell. No line is checked.
    void BuildBoard(EMiniJeuGrid* lpGrid, std::vector<KGraphic*> vSymbols, const std::vector<std::string>& layout);
    void ClearBoard();
    // Advances the board by the window's frame time, draws it and removes what has gone.
    void UpdateBoard();
    void UpdateBoard(double fElapsed);

    // The part in a cell, or null for an empty cell or one outside the board.
    EMatch3Part* PartAt(float fColumn, float fRow) const;
    // Exchanges the contents of two cells (either may be empty).
    void Swap(float c1, float r1, float c2, float r2);
    // From one cell to the next, in pixels.
    float Pitch() const;
    void ScanMatches();
    // A new counter kept in one of the lists below.
    static KEasedValue* NewCounter(std::vector<std::unique_ptr<KEasedValue>>& list);

    std::vector<std::vector<std::unique_ptr<EMatch3Part>>> _board;
    std::vector<KGraphic*> _vSymbols;
    std::vector<EMatch3Part*> _lMatch;
    std::vector<std::unique_ptr<KEasedValue>> _lExplodeCounters, _lWobbleCounters, _lFallCounters;
    EMatch3Part* _lpSelected = nullptr;
    EMatch3Part* _lpPartner = nullptr;
    EMiniJeuGrid* _lpBoardGrid = nullptr;
    KEasedValue* _lpSharedCounter = nullptr;

private:
    void startBoard(EMiniJeuGrid* lpGrid, std::vector<KGraphic*> vSymbols);
    void place(int c, int r, std::unique_ptr<EMatch3Part> lpPart);
    void removeGone();
};

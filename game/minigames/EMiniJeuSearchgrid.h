#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/KEasedValue.h"
#include "game/minigames/EMiniJeuBase.h"
#include "game/minigames/EMiniJeuGrid.h"
#include "game/minigames/EPoint.h"

class EFont;

// The dig grid's game number (its won flag in the global bank).
enum { MINIJEU_SEARCHGRID = 3 };

// The dig grid: a pearl under one cell of a 9 by 9 sand grid; every dug cell shows how many
// rings away the pearl is, and an attempt has a limited number of digs.
// Automatic mode, game number 3.
class EMiniJeuSearchgrid : public EMiniJeuBase {
public:
    explicit EMiniJeuSearchgrid(EMiniJeuHooks hooks = {});
    ~EMiniJeuSearchgrid() override;
    static void Preload();

    bool IsResolved() override;
    void Resolve() override;
    bool GameHint(int nLevel) override;
    void GameReset() override;

    // The cell value at (column, row) of the pearl.
    int& PearlCell() { return _vBoard[size_t(_ptPearl.y)][size_t(_ptPearl.x)]; }

    int _nSize = 9;
    int _nDigsAllowed = 6;
    int _nDigsLeft = 0;
    std::string _szDigsLeft;
    // [row][column]: a clue (the ring around the pearl) while not dug, minus it once dug;
    // the pearl's cell holds 0 while hidden and 1 once found or revealed.
    std::vector<std::vector<int>> _vBoard;
    EPoint _ptPearl;  // (column, row)
    std::unique_ptr<KEasedValue> _lpPearlFade;
    float _fWrongTime = -1;
    std::unique_ptr<EFont> _lpCounterFont, _lpClueFont;
    KGraphic* _lpDigged1 = nullptr;
    KGraphic* _lpDigged2 = nullptr;
    KGraphic* _lpPearl = nullptr;
    KGraphic* _lpPearlWrong = nullptr;
    std::unique_ptr<EMiniJeuGrid> _lpGrid;

    // On the grid, across rows that show no dug cell and no pearl.
    Area EndTitleArea() const override;

protected:
    void GameCheck() override;
    void GameLogic() override {}
    void GameDraw() override;

private:
    void setDigsLeft(int n);
    void drawCell(int c, int r, float fPearlAlpha, double dt);
};

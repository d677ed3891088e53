#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "game/minigames/EMiniJeuBase.h"
#include "game/minigames/EMiniJeuGrid.h"
#include "game/minigames/EMiniJeuPart.h"

// The garden symbols puzzle: a 5 by 5 garden to fill with five symbols, none twice in a row
// or a column, around generated clues that allow exactly one completion. Submit mode, a
// wrong submission ends the game; game number 22.
class EMiniJeuGardening : public EMiniJeuBase {
public:
    using Matrix = std::vector<std::vector<int>>;

    explicit EMiniJeuGardening(EMiniJeuHooks hooks = {});
    ~EMiniJeuGardening() override;
    static void Preload();

    bool IsSymbolFree(int nColumn, int nRow, int nSymbol) const;
    bool IsCellValid(int nColumn, int nRow);
    void LayoutStock();
    int GetSymbolIndex(const EMiniJeuPart* lpPart) const;

    // The puzzle logic.
    void SetSymbolBit(int nColumn, int nRow, int nSymbol, bool bSet);
    bool IsSymbolUsed(int nRow, int nColumn, int nSymbol) const;
    int CountSolutions();
    void Solve();
    void Generate();
    int ClueCount() const;

    bool IsResolved() override;
    void Resolve() override;
    bool GameHint(int nLevel) override;
    void GameReset() override;

    static constexpr int kGameNumber = 22;
    static constexpr int kSize = 5;
    // Restarts of the generator before it settles for the best puzzle found.
    static constexpr int kMaxRestarts = 2000;
    // Draws of a clue before the attempt is restarted.
    static constexpr int kMaxClueDraws = 1000;

    KGraphic* _lpWrongPicture = nullptr;
    EMiniJeuPart* _lpHeldSymbol = nullptr;
    std::vector<std::unique_ptr<EMiniJeuPart>> _vSymbolParts;
    Matrix _vGiven, _vBoard, _vSolution;
    std::vector<int> _vStockCount;
    std::unique_ptr<EMiniJeuGrid> _lpStockGrid;
    std::unique_ptr<EMiniJeuGrid> _lpGardenGrid;
    bool _bBacktrack = false;
    int _nMinClues = 0, _nMaxClues = 7;
    std::vector<uint32_t> _vRowSymbols, _vColumnSymbols;

protected:
    void GameCheck() override;
    void GameLogic() override;
    void GameDraw() override;
    void GameDrawOverlay() override;

private:
    int symbolCount() const { return int(_vSymbolParts.size()); }
    void prepareSearch();
    void searchStep(int& n);
    bool addClue(int& k);
    void fadePart(EMiniJeuPart& part, float fTo);
    void takeInHand(EMiniJeuPart* lpPart);
    // The garden bed under the pointer (column c, row r) that takes a symbol; a clue bed
    // refuses with "mg_forbid".
    bool bedUnderPointer(int& c, int& r);
    void checkWithSymbol();
    void checkEmptyHand();
};

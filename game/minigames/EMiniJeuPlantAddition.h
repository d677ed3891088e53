#pragma once
#include <memory>
#include <vector>

#include "game/minigames/EMiniJeuBase.h"
#include "game/minigames/EMiniJeuGrid.h"

class EFont;
class KGraphic;

// The plant sums: a 3 by 3 board of four plants, each plant worth a distinct number from 1
// to 8, with the sum of every row and column shown; the player sets one number box per
// plant and submits. Submit mode, game number 21.
class EMiniJeuPlantAddition : public EMiniJeuBase {
public:
    explicit EMiniJeuPlantAddition(EMiniJeuHooks hooks = {});
    ~EMiniJeuPlantAddition() override;
    static void Preload();

    bool IsResolved() override;
    void Resolve() override;
    bool GameHint(int nLevel) override;
    void GameReset() override;

    static constexpr int kBoardSize = 3;
    static constexpr int kPlantCount = 4;
    static const char* const kPlantNames[8];
    static const int kLayout[kBoardSize][kBoardSize];

    int _nBoardSize = kBoardSize;
    int _nPlantCount = kPlantCount;
    std::vector<KGraphic*> _vPlantPool;
    std::vector<KGraphic*> _vPlants;
    std::vector<int> _vValues;
    std::vector<int> _vRowSums, _vColumnSums;
    // The player's answer per plant, 0..8, shown as 1..9.
    std::vector<int> _vDigits;
    int _nRevealed = 0;
    std::unique_ptr<EMiniJeuGrid> _lpBoardGrid, _lpDigitGrid;
    KGraphic* _lpBox = nullptr;
    KGraphic* _lpPlus = nullptr;
    KGraphic* _lpMinus = nullptr;
    EPoint _ptPlus{100, 28}, _ptMinus{100, 114};
    static constexpr float kButtonSize = 32;
    std::unique_ptr<EFont> _lpSumFont, _lpDigitFont;

protected:
    void GameCheck() override;
    void GameLogic() override {}
    void GameDraw() override;

private:
    void drawPlants();
    void computeSums();
    void drawBoxes();
    void drawBoard();
};

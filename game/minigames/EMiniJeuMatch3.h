#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/minigames/EMatch3Board.h"
#include "game/minigames/EMatch3Part.h"
#include "game/minigames/EMiniJeuBase.h"
#include "game/minigames/EMiniJeuGrid.h"

class ESmartImage;

// The match-three game: a full board of 5 by 11 symbols of five kinds; a symbol is slid
// sideways along its row, three or more like symbols in a line explode, the symbols above
// wobble and fall, nothing refills. Won when nothing is left above the red line over the
// bottom rows. Automatic mode, game number 25.
class EMiniJeuMatch3 : public EMiniJeuBase {
public:
    explicit EMiniJeuMatch3(EMiniJeuHooks hooks = {});
    ~EMiniJeuMatch3() override;
    static void Preload();

    bool IsResolved() override;
    void Resolve() override;
    bool GameHint(int nLevel) override;
    void GameReset() override;
    // For tests: the board replaced by a layout (see EMatch3Board::BuildBoard).
    void LoadLayout(const std::vector<std::string>& layout);

    int _nColumns = 5;
    int _nRows = 11;
    int _nAllowedRows = 2;
    std::vector<KGraphic*> _vSymbolPictures;
    std::unique_ptr<EMiniJeuGrid> _lpGrid;
    // The symbols on the grid's cells (its own object: it points to the grid, so it goes
    // first).
    std::unique_ptr<EMatch3Board> _lpBoard = std::make_unique<EMatch3Board>();
    std::unique_ptr<ESmartImage> _lpClouds;
    KGraphic* _lpBgPicture = nullptr;
    std::unique_ptr<ESmartImage> _lpTorchLeft, _lpTorchRight;
    float _fLineTime = 0;

protected:
    void GameCheck() override;
    void GameLogic() override {}
    void GameDraw() override;
    void GameDrawScenery() override;

private:
    void makeGrid();
    void drawLine();
};

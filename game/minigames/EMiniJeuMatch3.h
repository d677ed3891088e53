#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/minigames/EMatch3Part.h"
#include "game/minigames/EMiniJeuBase.h"
#include "game/minigames/EMiniJeuGrid.h"

class ESmartImage;

// The match-three game: a full board of 5 by 11 symbols of five kinds; a symbol is slid
// sideways along its row, three or more like symbols in a line explode, the symbols above
// wobble and fall, nothing refills. Won when nothing is left above the red line over the
// bottom rows. Automatic mode, game number 25. One game at a time (the board is class-wide).
class EMiniJeuMatch3 : public EMiniJeuBase {
public:
    EMiniJeuMatch3();
    ~EMiniJeuMatch3() override;
    static void Preload();

    bool IsResolved() override;
    void Resolve() override;
    bool GameHint(int nLevel) override;
    void GameReset() override;
    // For tests: the board replaced by a layout (see EMatch3Part::BuildBoard).
    void LoadLayout(const std::vector<std::string>& layout);

    int _nColumns = 5;
    int _nRows = 11;
    int _nAllowedRows = 2;
    std::vector<KGraphic*> _vSymbolPictures;
    std::unique_ptr<EMiniJeuGrid> _lpGrid;
    std::unique_ptr<ESmartImage> _lpClouds;
    KGraphic* _lpBgPicture = nullptr;
    std::unique_ptr<ESmartImage> _lpTorchLeft, _lpTorchRight;
    float _fLineTime = 0;

protected:
    void GameCheck() override;
    void GameLogic() override {}
    void GameDraw() override;

private:
    void makeGrid();
    void drawLine();
};

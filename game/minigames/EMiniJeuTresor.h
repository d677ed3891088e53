#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/minigames/EMiniJeuBase.h"
#include "game/minigames/EMiniJeuGrid.h"

class EFont;

// The safe's game number (its won flag in the global bank).
enum { MINIJEU_TRESOR = 2 };

// The safe's combination: four number wheels under a riddle; a click turns a wheel one
// digit (1 to 9, no 0) and the safe opens when the wheels read 8, 4, 6, 2.
// Automatic mode, game number 2.
class EMiniJeuTresor : public EMiniJeuBase {
public:
    explicit EMiniJeuTresor(EMiniJeuHooks hooks = {});
    ~EMiniJeuTresor() override;
    static void Preload();

    bool IsResolved() override;
    void Resolve() override;
    bool GameHint(int nLevel) override;
    void GameReset() override;

    int _nWheelCount = 4;
    std::unique_ptr<EFont> _lpDigitFont, _lpRiddleFont;
    int _nDigitFontSize = 60;
    float _fCellWidth = 100, _fCellHeight = 100;
    // Each wheel's value 0..8; it shows value + 1.
    std::vector<int> _vWheel;
    std::vector<int> _vCombination;
    std::unique_ptr<EMiniJeuGrid> _lpGrid;
    // The riddle, held whole whatever its length.
    std::string _szRiddle;

protected:
    void GameCheck() override;
    void GameLogic() override {}
    void GameDraw() override;
};

#pragma once
#include <memory>

#include "game/minigames/EConnectPart.h"
#include "game/minigames/EMiniJeuBase.h"
#include "game/minigames/EMiniJeuGrid.h"
#include "game/minigames/EWirePoint.h"

// The wire puzzle: thirty-seven tiles on a staggered board, turned a quarter at a time by a
// click until a red wire joins the red ends and a blue wire the blue ends. Automatic mode,
// game number 18.
class EMiniJeuConnect : public EMiniJeuBase {
public:
    explicit EMiniJeuConnect(EMiniJeuHooks hooks = {});
    ~EMiniJeuConnect() override;
    static void Preload();

    bool IsResolved() override;
    void Resolve() override;
    bool GameHint(int nLevel) override;
    void GameReset() override;

    static constexpr int kGameNumber = 18;
    static constexpr int kRows = WirePoint::kRows, kColumns = WirePoint::kColumns;
    int _nColumns = kColumns, _nRows = kRows;
    KGraphic* _lpWinBackground = nullptr;
    KGraphic* _lpWinFrame = nullptr;
    KGraphic* _lpFrame = nullptr;
    // The board, its frame and the win frame stand this much higher than centred (and raised
    // by 30): centred, the bottom row's lower half and the frame's foot lay under the
    // interface panel (drawn from y 561), and the wires of those tiles could not be read.
    static constexpr float kBoardLift = 64;
    float _fFrameX = 242, _fFrameY = 85 - kBoardLift;
    float _fWinFrameX = 225, _fWinFrameY = 68 - kBoardLift;
    WirePoint::Board _board = {};
    std::unique_ptr<EMiniJeuGrid> _lpGrid;
    std::unique_ptr<WirePoint> _lpRed1, _lpRed2, _lpBlue1, _lpBlue2;
    std::unique_ptr<KEasedValue> _lpWinFade;
    bool _bRedConnected = false, _bBlueConnected = false;

protected:
    void GameCheck() override;
    void GameLogic() override {}
    void GameDraw() override;

private:
    void shuffle();
    void solveRow(int r);
};

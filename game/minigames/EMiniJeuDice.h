#pragma once
#include <deque>
#include <memory>
#include <vector>

#include "game/minigames/EDicePart.h"
#include "game/minigames/EMiniJeuBase.h"
#include "game/minigames/EMiniJeuGrid.h"

// The dice placement puzzle: the six faces of a cube are laid, each the right way round, on
// the six cells of a cube net so that it folds into the cube the two reference views show.
// A left click takes and lays a face, a right click turns it. Submit mode, game number 17.
class EMiniJeuDice : public EMiniJeuBase {
public:
    explicit EMiniJeuDice(EMiniJeuHooks hooks = {});
    ~EMiniJeuDice() override;
    static void Preload();

    EDicePart* TakeNextDie();
    void DrawUpperCube();
    void DrawLowerCube();
    virtual void DrawHints(int) {}

    bool IsResolved() override;
    void Resolve() override;
    bool GameHint(int nLevel) override;
    void GameReset() override;

    // Every die of the game: the net's, the stock's and the one in hand.
    std::vector<EDicePart*> AllDice() const;
    // The net cell of a face.
    EDicePart*& NetCell(int nFace);

    static constexpr int kGameNumber = 17;
    static constexpr int kFaces = 6, kSlots = 5, kNetRows = 4, kNetColumns = 3;
    EDicePart* _lpHeldDie = nullptr;
    std::vector<EPoint> _vNetCells;
    std::vector<std::unique_ptr<EDicePart>> _vModelDice;
    std::vector<KGraphic*> _vFacePictures;
    std::deque<EDicePart*> _lDiceQueue;
    EDicePart* _vStockSlots[kSlots] = {};
    EDicePart* _vNetBoard[kNetRows][kNetColumns] = {};
    std::unique_ptr<EMiniJeuGrid> _lpStockGrid;
    std::unique_ptr<EMiniJeuGrid> _lpNetGrid;

protected:
    void GameCheck() override;
    void GameLogic() override;
    void GameDraw() override;
    void GameDrawOverlay() override;

private:
    void checkHeld();
    void checkFree();
    void toSlot(EDicePart* lpDie, int nSlot, float fDuration);
    int firstEmptySlot() const;
    void returnHeldDie();
    EDicePart* placeFace(int nFace);
    void drawCube(const int (*faces)[9], float ox, float oy);
    static bool busy(const EDicePart* d) { return d->_bRotating || d->_bFading || d->_bMoving; }
};

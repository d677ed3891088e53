#pragma once
#include <memory>
#include <utility>
#include <vector>

#include "game/minigames/EMiniJeuBase.h"
#include "game/minigames/EMiniJeuGrid.h"
#include "game/minigames/EMiniJeuPart.h"

class KGraphic;

// The symbol matching: five cards in a shuffled row, five empty places under them and a
// tray of five shuffled symbol tiles. The player carries each tile to the place under its
// card and submits. Submit mode, game number 16.
class EMiniJeuSymbolMatch : public EMiniJeuBase {
public:
    explicit EMiniJeuSymbolMatch(EMiniJeuHooks hooks = {});
    ~EMiniJeuSymbolMatch() override;
    static void Preload();

    bool IsResolved() override;
    void Resolve() override;
    bool GameHint(int nLevel) override;
    void GameReset() override;

    // The place (card index) a tile belongs to, or -1.
    int PlaceOf(const EMiniJeuPart* lpTile) const;
    static bool IsLocked(const EMiniJeuPart* lpTile) { return lpTile && !lpTile->_bDraggable; }

    static constexpr float kMoveMs = 300;
    int _nCount = 5;
    std::vector<EMiniJeuPart*> _vCards;  // by card cell
    std::vector<EMiniJeuPart*> _vSlots;  // the places under the cards; null when empty
    std::vector<EMiniJeuPart*> _vTray;   // the tray places; null when empty
    std::vector<std::pair<EMiniJeuPart*, EMiniJeuPart*>> _vPairs;  // (card n, symbol n)
    EMiniJeuPart* _lpHintTile = nullptr;
    EMiniJeuPart* _lpHeld = nullptr;
    std::unique_ptr<EMiniJeuGrid> _lpCardGrid, _lpSlotGrid, _lpTrayGrid;
    KGraphic* _lpHands = nullptr;

protected:
    void GameCheck() override;
    void GameLogic() override;
    void GameDraw() override;
    void GameDrawOverlay() override;

private:
    void checkHeld(float x, float y);
    void checkPickUp(float x, float y);
    void exchange(std::vector<EMiniJeuPart*>& places, int k, const EMiniJeuGrid& grid);
    void placeTile(EMiniJeuPart* lpTile, const EMiniJeuGrid& grid, int k);
    void toFirstEmptyTrayPlace(EMiniJeuPart* lpTile);
    void returnHeld();
    void placeHintTile();
    void buildTrayGrid();
    static int firstEmpty(const std::vector<EMiniJeuPart*>& places);
    static void shuffle(std::vector<EMiniJeuPart*>& places);
    static bool isAnimated(const EMiniJeuPart* lpTile);

    std::vector<std::unique_ptr<EMiniJeuPart>> _vOwned;
};

#pragma once
#include <memory>
#include <vector>

#include "game/minigames/EFlaconsPart.h"
#include "game/minigames/EMiniJeuBase.h"
#include "game/minigames/EMiniJeuGrid.h"

// The sliding bottles puzzle: four bottles slide on a four by four board until the border or
// another bottle stops them; each must end on the slot of its own number. Automatic mode,
// game number 15.
class EMiniJeuFlacons : public EMiniJeuBase {
public:
    explicit EMiniJeuFlacons(EMiniJeuHooks hooks = {});
    ~EMiniJeuFlacons() override;
    static void Preload();
    void BuildBoard();

    bool IsResolved() override;
    void Resolve() override;
    bool GameHint(int nLevel) override;
    void GameReset() override;

    // The cell under a part's centre.
    EPoint CellOf(const EMiniJeuPart& part) const;
    // Whether a bottle is sliding (input is ignored meanwhile).
    bool IsSliding() const;

    static constexpr int kGameNumber = 15;
    int _nBoardSize = 4;
    KGraphic* _lpArrow = nullptr;
    std::vector<std::unique_ptr<EMiniJeuPart>> _vSlots;
    std::vector<std::unique_ptr<EFlaconsPart>> _vBottles;
    std::unique_ptr<EMiniJeuGrid> _lpGrid;

protected:
    void GameCheck() override;
    void GameLogic() override;
    void GameDraw() override;

private:
    void place(EMiniJeuPart& part, int c, int r);
    bool _bSlideSound = false;
};

#pragma once
#include <array>
#include <memory>
#include <vector>

#include "game/minigames/EBonzaiPart.h"
#include "game/minigames/EMiniJeuBase.h"
#include "game/minigames/EMiniJeuPolygon.h"

class EFont;

// The bonsai pruning puzzle: seven branches to cut inside the tree's outline; a cut that
// hits no standing branch cuts into the tree and loses. Automatic mode, game number 6.
class EMinijeuBonzai : public EMiniJeuBase {
public:
    explicit EMinijeuBonzai(EMiniJeuHooks hooks = {});
    ~EMinijeuBonzai() override;
    static void Preload();

    bool IsResolved() override;
    void Resolve() override;
    bool GameHint(int nLevel) override;
    void GameReset() override;
    int CutCount() const;

    static constexpr int kBranches = 7;
    int _nHintCount = kBranches;
    std::unique_ptr<EFont> _lpCounterFont;
    int _nCounterFontSize = 40;
    std::unique_ptr<EMiniJeuPart> _lpSelection;
    EMiniJeuPolygon _outline;
    std::vector<std::unique_ptr<EBonzaiPart>> _branches;
    std::array<std::unique_ptr<EMiniJeuPart>, kBranches> _snips;

protected:
    void GameCheck() override;
    void GameLogic() override;
    void GameDraw() override;

private:
    void fadeOut(EMiniJeuPart& part);
    std::unique_ptr<EMiniJeuPart> snipAt(float cx, float cy) const;
};

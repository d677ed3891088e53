#pragma once
#include <memory>
#include <vector>

#include "game/minigames/EMikadoPart.h"
#include "game/minigames/EMiniJeuBase.h"
#include "game/minigames/EPoint.h"

// The pick-up sticks of the island cave: a heap of sticks, each dealt on top of the earlier
// ones; a stick may be taken only when no stick still lying above crosses it. Taking a
// covered stick loses the attempt. Automatic mode, game number 4.
class EMiniJeuMikado : public EMiniJeuBase {
public:
    explicit EMiniJeuMikado(EMiniJeuHooks hooks = {});
    ~EMiniJeuMikado() override;
    static void Preload();

    bool IsResolved() override;
    void Resolve() override;
    bool GameHint(int nLevel) override;
    void GameReset() override;

    std::unique_ptr<EMikadoPart> MakeRandomStick();
    EPoint RandomHeapPoint();
    // The sticks not taken yet.
    int StandingCount() const;

    std::vector<std::unique_ptr<EMikadoPart>> _vSticks;
    int _nStickCount = 10;
    float _fHeapX = 0, _fHeapY = 0;
    float _fHeapRadius = 100;

protected:
    void GameCheck() override;
    void GameLogic() override {}
    void GameDraw() override;
};

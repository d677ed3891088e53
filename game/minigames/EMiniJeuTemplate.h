#pragma once
#include <memory>

#include "game/minigames/EMiniJeuBase.h"

class ESmartImage;
class KGraphic;

// The skeleton of a mini-game for developers: every game slot at its simplest around one
// picture that can be picked up, carried (it swings while carried) and put down. Any submit
// wins; it has no game number, so no win is recorded. Submit mode.
class EMiniJeuTemplate : public EMiniJeuBase {
public:
    explicit EMiniJeuTemplate(EMiniJeuHooks hooks = {});
    ~EMiniJeuTemplate() override;
    static void Preload();

    bool IsResolved() override { return true; }
    void Resolve() override { _nState = MINIJEU_STATE_RESOLVED; }
    bool GameHint(int nLevel) override;
    void GameReset() override;

    struct CarryRect {
        float x = 0, y = 0;
        int width = 0, height = 0;
        bool carried = false;
    };
    KGraphic* _lpCarriedPicture = nullptr;
    std::unique_ptr<CarryRect> _lpCarryRect;
    std::unique_ptr<ESmartImage> _lpCarriedImage;

protected:
    void GameCheck() override;
    void GameLogic() override;
    void GameDraw() override;

private:
    void moveTo(float x, float y);
};

#pragma once
#include <memory>
#include <string>

#include "game/minigames/EMiniJeuBase.h"
#include "game/minigames/EPoint.h"

class CreepingSmokeEmitter;
class EFont;
class EPoltergeist;
class ESmartImage;
class KEasedValue;
class KGraphic;

// The poltergeist shooting: over a darkened snapshot of the room, every shot that hits the
// ghost drains 15 of its 50 health points; it is won when the gauge is empty and cannot be
// lost. Hosted by "poltergeist" (skip bar only). Automatic mode, game number 50.
class EMiniJeuPoltergeist : public EMiniJeuBase {
public:
    explicit EMiniJeuPoltergeist(EMiniJeuHooks hooks = {});
    ~EMiniJeuPoltergeist() override;
    static void Preload();

    bool IsResolved() override;
    void Resolve() override;
    void GameReset() override {}

    std::unique_ptr<KGraphic> _lpSnapshot;
    std::unique_ptr<ESmartImage> _lpHeroine;
    std::unique_ptr<ESmartImage> _lpGhostFrames;
    std::unique_ptr<EPoltergeist> _lpGhost;
    KGraphic* _lpGaugeEmpty = nullptr;
    KGraphic* _lpGaugeFull = nullptr;
    EPoint _ptGauge;
    int _nDamage = 15;
    CreepingSmokeEmitter* _lpHitEmitter = nullptr;  // the emitter bank's
    KGraphic* _lpFinalPicture = nullptr;
    std::unique_ptr<KEasedValue> _lpFinalTimer;
    bool _bWon = false;
    std::unique_ptr<EFont> _lpRuleFont;
    std::string _szRule;  // at most 255 characters

protected:
    void GameCheck() override;
    void GameLogic() override;
    void GameDraw() override;
    // The room the host opens on becomes the background.
    void GameHosted() override { takeSnapshot(); }

private:
    void takeSnapshot();
    void drawGauge();
    void drawFinalFlash();
};

#pragma once
#include <functional>
#include <memory>

#include "engine/core/KEasedValue.h"
#include "game/minigames/EMiniJeuPart.h"

class ESmartImage;

// The poltergeist of the shooting game: a part drawn with the frames of an animation that
// wanders inside one quarter of the screen, flees to another quarter when hit, grows paler
// as its health gauge falls and heals 2 points after each pause while left alone.
class EPoltergeist : public EMiniJeuPart {
public:
    explicit EPoltergeist(ESmartImage* lpFrames);
    ~EPoltergeist() override;

    // Sequence frames are presented by their own drawing: nothing to do here.
    void FollowMouse() override {}
    void Draw() override;

    // A change of health (a negative amount heals); ignored while the gauge still falls.
    void Hit(int nAmount);
    // Empties the health whatever the gauge shows, then fades the ghost out.
    void Kill();
    void Flee();
    void MoveInQuarter();
    float DisplayedHealth() const { return _lpGauge->getValue(); }
    static int QuarterOf(float x, float y);

    // The game's generator, 0 <= value < 1 (replaceable by tests).
    static std::function<float()> _random;

    int _nMaxHealth = 50;
    int _nHealth = 50;
    int _nPrevHealth = 50;
    std::unique_ptr<KEasedValue> _lpGauge;
    bool _bHitPending = false;
    std::unique_ptr<KEasedValue> _lpRegenTimer;
    float _fRegenDelay = 200;
    float _fAlphaBase = 0.5f, _fAlphaRange = 0.5f;
    int _nQuarter = 0;
    int _nPrevQuarter = 0;
    bool _bChangingQuarter = false;
    bool _bUpperHalf = false;
    bool _bFlipped = false;
    float _fTilt = 0;
    ESmartImage* _lpFrames = nullptr;

private:
    void setSide();
    void finishMove();
    void setGauge(int nNewHealth);
    void runGauge(double dt);
    static int drawBelow(int n);
};

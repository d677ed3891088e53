#pragma once
#include <memory>
#include <vector>

#include "game/minigames/EMiniJeuBase.h"
#include "game/minigames/EPoint.h"
#include "game/minigames/EUnScrewPart.h"

// The screw grid's game number (its won flag in the global bank).
enum { MINIJEU_UNSCREW = 7 };

// The screw grid: four screws seen from the side hold a grid; a left click turns a screw in,
// a right click out, and each of the first three turns the next one the other way. The grid
// comes free when all four stand fully out. Automatic mode, game number 7.
class EMiniJeuUnscrew : public EMiniJeuBase {
public:
    explicit EMiniJeuUnscrew(EMiniJeuHooks hooks = {});
    ~EMiniJeuUnscrew() override;
    static void Preload();

    bool IsResolved() override;
    void Resolve() override;
    void GiveHint(int nLevel) override;
    bool GameHint(int nLevel) override;
    void GameReset() override;

    static constexpr int kScrews = 4;
    // How far screw i rises out of the wood, in pixels, at its position.
    int Rise(int i) const;
    // The screw's clickable rectangle.
    bool IsOverScrew(int i, float x, float y) const;

    // A refused turn shows on the screw that cannot move (the clicked one, or the linked one
    // that would leave 0..9): drawn red and shaken for a moment, so that a player without
    // sound sees the refusal and which screw stops it.
    static constexpr double kRefusalMs = 400;
    int _nRefused = -1;   // that screw while its sign shows, else -1
    KEasedValue _refusal;  // 1 at the refusal down to 0
    // The screw that stops a turn of screw i in that direction, or -1 when it may turn.
    int Blocker(int i, int nDirection) const;
    // The horizontal shake of the refused screw now, in pixels (0 when none shows).
    int RefusalShake() const;

    EPoint _ptOrigin{241, 180};
    std::vector<EPoint> _vSidePoints;
    std::vector<std::unique_ptr<EUnScrewPart>> _vScrews;
    KGraphic* _lpSideScrew = nullptr;
    KGraphic* _lpGridPicture = nullptr;

protected:
    void GameCheck() override;
    void GameLogic() override {}
    void GameDraw() override;

private:
    void turn(int i, int nDirection);
    void refuse(int nScrew);
};

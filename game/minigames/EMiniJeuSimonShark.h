#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/KEasedValue.h"
#include "game/minigames/EMiniJeuBase.h"
#include "game/minigames/EMiniJeuPart.h"
#include "game/minigames/EPoint.h"

class EFont;

// The path memory's game number (its won flag in the global bank).
enum { MINIJEU_SIMONSHARK = 5 };

// The path memory on a treasure map: a pirate walks a random route from crossing to
// crossing; the player plants flags on the same crossings in the same order. Each repeat
// grows the route by one crossing; the game is won when the whole route, ending at the
// treasure cross, has been repeated. Automatic mode, game number 5.
class EMiniJeuSimonShark : public EMiniJeuBase {
public:
    explicit EMiniJeuSimonShark(EMiniJeuHooks hooks = {});
    ~EMiniJeuSimonShark() override;
    static void Preload();

    bool IsResolved() override;
    void Resolve() override;
    bool GameHint(int nLevel) override;
    void GameReset() override;
    void StartShow(double fDelay);
    // Where the pirate stands on a crossing: its feet on the crossing's centre.
    EPoint PirateSpot(const EMiniJeuPart& crossing) const;
    bool StartVisible() const { return _lpStartButton->_fAlpha > 0; }

    std::vector<EPoint> _vCrossingPoints;
    std::vector<std::unique_ptr<EMiniJeuPart>> _vCrossings;
    std::vector<EMiniJeuPart*> _vSequence;  // into _vCrossings
    int _nTargetLength = 9;
    int _nLength = 1;  // the route shows crossings 0.._nLength
    int _nPlayed = -1;
    int _nShown = -1;  // -2: the pause step after the player's turn
    bool _bShowing = false;
    std::unique_ptr<KEasedValue> _lpStepTimer;
    float _fStepBase = 1500, _fStepDecrement = 100;
    std::unique_ptr<EMiniJeuPart> _lpStartButton;
    std::unique_ptr<EMiniJeuPart> _lpPirate;
    std::unique_ptr<EFont> _lpLabelFont, _lpCounterFont;
    std::string _szStartLabel;  // at most 253 characters
    KGraphic* _lpMapPicture = nullptr;
    KGraphic* _lpCrossPicture = nullptr;
    KGraphic* _lpFinalPicture = nullptr;
    KGraphic* _lpFlagPicture = nullptr;
    KGraphic* _lpPathPicture = nullptr;

protected:
    void GameCheck() override;
    void GameLogic() override;
    void GameDraw() override;
    void GameDrawScenery() override;

private:
    std::unique_ptr<EMiniJeuPart> crossingAt(KGraphic* lpPicture, const EPoint& p) const;
    void showStep();
    void pressStart();
    void playerClick();
    void drawPath(const EPoint& from, const EPoint& to);
    void drawRoute();
    static void fadeTo(EMiniJeuPart& part, float fAlpha, double fDuration);
};

#pragma once
#include <memory>
#include <string>

#include "game/minigames/EMiniJeuBase.h"
#include "game/minigames/EMiniJeuDigit.h"
#include "game/minigames/EMiniJeuPart.h"

class EFont;

// The number riddle of the attic door: a riddle picture, a question and two digit selectors;
// the player submits a two-digit number. The first hint flashes a helping picture that can
// be held in view with the mouse button; the second swaps the riddle for an easier one.
// Submit mode, game number 23.
class EMiniJeuPentagram : public EMiniJeuBase {
public:
    explicit EMiniJeuPentagram(EMiniJeuHooks hooks = {});
    ~EMiniJeuPentagram() override;
    static void Preload();

    bool IsResolved() override;
    void Resolve() override;
    bool GameHint(int nLevel) override;
    void GameSkip() override;
    void GameReset() override {}
    int Value() const { return _lpTensDigit->GetValue() * 10 + _lpUnitsDigit->GetValue(); }

    static constexpr float kPentagramX = 388, kPentagramY = 137;
    std::unique_ptr<EMiniJeuPart> _lpFinalPart, _lpHintPart;
    KGraphic* _lpGlowPicture = nullptr;
    float _fGlowX = 0, _fGlowY = 0;
    KGraphic* _lpRiddlePicture = nullptr;
    std::string _szQuery;  // at most 259 characters
    std::unique_ptr<EFont> _lpQueryFont;
    std::unique_ptr<EMiniJeuDigit> _lpTensDigit, _lpUnitsDigit;
    float _fQueryX = 0, _fQueryY = 0;
    float _fDigitX = 0, _fDigitY = 0;
    int _nAnswer = 30;

protected:
    void GameCheck() override;
    void GameLogic() override {}
    void GameDraw() override;

private:
    void layout();
    bool pointerOnHint() const;
};

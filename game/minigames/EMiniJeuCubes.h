#pragma once
#include <memory>
#include <string>

#include "game/minigames/EMiniJeuBase.h"
#include "game/minigames/EMiniJeuDigit.h"

class EFont;

// The cube counting puzzle: a pile on a 4 by 4 by 4 lattice drawn in an isometric view in two
// alternating colours; the player sets the count with two digit selectors and submits.
// Submit mode, game number 14.
class EMiniJeuCubes : public EMiniJeuBase {
public:
    explicit EMiniJeuCubes(EMiniJeuHooks hooks = {});
    ~EMiniJeuCubes() override;
    static void Preload();

    bool IsResolved() override;
    void Resolve() override;
    bool GameHint(int nLevel) override;
    void GameReset() override;
    void BuildPile();

    static constexpr int kSize = 4;
    std::unique_ptr<EFont> _lpTextFont;
    std::string _szQuestion;  // at most 255 characters
    KGraphic* _lpCubes[4] = {};
    float _fOriginX = 585, _fOriginY = 350;
    float _fX0 = 0, _fY0 = 0;
    float _fLeft = 0, _fTop = 0, _fRight = 0, _fBottom = 0;
    KGraphic* _lpFirstColour = nullptr;
    KGraphic* _lpSecondColour = nullptr;
    int _nCount = 0;
    int _nAnswer = 0;
    int _nPile[kSize][kSize][kSize] = {};
    std::unique_ptr<EMiniJeuDigit> _lpTens, _lpUnits;
    float _fTextLeft = 0, _fTextTop = 0, _fTextRight = 0;

protected:
    void GameCheck() override;
    void GameLogic() override {}
    void GameDraw() override;

private:
    void layout();
};

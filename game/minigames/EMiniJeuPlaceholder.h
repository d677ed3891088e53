#pragma once
#include <string>

#include "game/minigames/EMiniJeuBase.h"

// PLACEHOLDER for a puzzle whose class is not built yet: an empty board that shows its
// name, keeps its game number, and is solved only by a skip.
class EMiniJeuPlaceholder : public EMiniJeuBase {
public:
    EMiniJeuPlaceholder(const char* szClassName, int nGameNumber, int nWinsNeeded);

    bool IsResolved() override { return _bSolved; }
    void Resolve() override { _bSolved = true; }
    void GiveHint(int nLevel) override;
    void GameReset() override {}

    std::string _szClassName;
    bool _bSolved = false;

protected:
    void GameCheck() override {}
    void GameLogic() override {}
    void GameDraw() override {}
};

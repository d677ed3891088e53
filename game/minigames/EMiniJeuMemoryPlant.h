#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/KEasedValue.h"
#include "game/minigames/EMemoryPlantPart.h"
#include "game/minigames/EMemoryPlantQuery.h"
#include "game/minigames/EMiniJeuBase.h"
#include "game/minigames/EMiniJeuGrid.h"

class EFont;

// The herb memory game of the Middle Ages: after START a 4 by 3 grid of herb tiles is shown
// for thirty seconds, then hidden, and a question asks about it (where a herb was, where a
// colour was, or which colour a cell had). Game number 20, three wins from the story.
class EMiniJeuMemoryPlant : public EMiniJeuBase {
public:
    static constexpr int kColumns = 4, kRows = 3;

    explicit EMiniJeuMemoryPlant(EMiniJeuHooks hooks = {});
    ~EMiniJeuMemoryPlant() override;
    static void Preload();

    // -1 picks a variant at random; 0, 1, 2 the three questions. Deals afresh.
    void SetQueryVariant(int nVariant);
    int QueryVariant() const { return _nVariant; }

    bool IsResolved() override;
    void Resolve() override;
    bool GameHint(int nLevel) override;
    void GameReset() override;

    EMemoryPlantPart& Cell(int c, int r) const { return *_vCells[size_t(r)][size_t(c)]; }
    float GridBottom() const { return _lpGrid->_fY + _lpGrid->GetHeight(); }
    bool IsWaitingStart() const { return _bWaitingStart; }
    bool IsDisplaying() const { return !_bWaitingStart && _lpDisplayCounter && !_lpDisplayCounter->isCompleted(); }
    bool IsAsking() const { return !_bWaitingStart && !IsDisplaying(); }

    int _nColumns = kColumns, _nRows = kRows;
    float _fDisplayTime = 30000;
    std::unique_ptr<EFont> _lpShowFont, _lpStartFont, _lpSecondsFont;
    std::string _szStartText, _szShowText, _szCounterText;  // at most 253 characters each
    int _nShownSeconds = 0;
    std::unique_ptr<EMiniJeuPart> _lpStartButton;
    bool _bWaitingStart = true;
    std::unique_ptr<KEasedValue> _lpDisplayCounter;
    std::vector<std::unique_ptr<EMemoryPlantPart>> _vPlants;
    std::array<std::array<std::unique_ptr<EMemoryPlantPart>, kColumns>, kRows> _vCells;
    std::unique_ptr<EMiniJeuGrid> _lpGrid;
    std::unique_ptr<EMemoryPlantQuery> _lpQuery;
    int _nVariant = -1;

protected:
    void GameCheck() override;
    void GameLogic() override {}
    void GameDraw() override;
    // The countdown line, drawn over the panel: it stands just below the START button's place,
    // where the panel's top edge would cut it in half.
    void GameDrawOverlay() override;

private:
    void deal();
    void drawButtonText(EFont* lpFont, const std::string& text, float fDy);
};

#pragma once
#include <memory>
#include <vector>

#include "game/minigames/EMemoryPlantQuery.h"
#include "game/minigames/EMiniJeuGrid.h"

// "Which colour had this cell?": the player picks the colour of one asked cell from a palette;
// the first pick decides. Automatic mode.
class QueryVariante2 : public EMemoryPlantQuery {
public:
    explicit QueryVariante2(EMiniJeuMemoryPlant* lpGame);

    void Prepare() override;
    void Draw() override;
    void Check() override;
    bool IsResolved() override;
    void Resolve() override;
    KGraphic* AskedColour() const;

    std::vector<KGraphic*> _vColours;
    std::unique_ptr<EMiniJeuGrid> _lpPalette;
    float _fPaletteScale = 0.9f;
    float _fAskedColumn = 0, _fAskedRow = 0;
    KGraphic* _lpChosenColour = nullptr;
};

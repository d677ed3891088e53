#pragma once
#include "game/minigames/EMemoryPlantCellQuery.h"

// "Where was this herb?": the cells that held the asked herb.
class QueryVariante0 : public EMemoryPlantCellQuery {
public:
    explicit QueryVariante0(EMiniJeuMemoryPlant* lpGame);

    KGraphic* KeyOf(const EMemoryPlantPart& part) const override;
    KGraphic* SidePicture() const override { return _lpSampleFrame; }
    float LayoutTweak() const override { return 27; }
    void DrawBeside() const override;

    KGraphic* _lpSampleFrame = nullptr;
};

#pragma once
#include "game/minigames/EMemoryPlantCellQuery.h"

// "Where was this colour?": the cells whose tile had the asked colour.
class QueryVariante1 : public EMemoryPlantCellQuery {
public:
    explicit QueryVariante1(EMiniJeuMemoryPlant* lpGame);

    KGraphic* KeyOf(const EMemoryPlantPart& part) const override;
    KGraphic* SidePicture() const override { return _lpAsked; }
    float LayoutTweak() const override { return 28; }
};

/*
 * Asks where a herb was: a cell matches by its herb picture, and the side panel draws the sample
 * frame with the asked herb in it.
 */
#include "game/minigames/QueryVariante0.h"

#include "engine/render/KGraphic.h"
#include "game/minigames/EMemoryPlantPart.h"
#include "game/minigames/EMiniJeuBase.h"

QueryVariante0::QueryVariante0(EMiniJeuMemoryPlant* lpGame)
    : EMemoryPlantCellQuery(lpGame, "PLANTMEMORY_V0_QUERY", "PLANTMEMORY_V0_HINT1", "PLANTMEMORY_V0_HINT2") {
    _lpSampleFrame = EMiniJeuBase::GetPicture("mg_memorygrid_case_variante", "png");
}

KGraphic* QueryVariante0::KeyOf(const EMemoryPlantPart& part) const { return part.Herb(); }

void QueryVariante0::DrawBeside() const {
    // The base draws first, so the herb goes on top, at offset 24, 13 from the side position.
    EMemoryPlantCellQuery::DrawBeside();
    // The asked herb inside the sample frame.
    _lpAsked->drawRegionBlended(0, 0, _lpAsked->getWidth(), _lpAsked->getHeight(), int16_t(_fSideX + 24),
                                int16_t(_fSideY + 13), false, false);
}

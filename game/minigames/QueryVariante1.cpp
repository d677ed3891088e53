/*
 * Asks where a colour was: a cell matches by its colour tile, and the base's side drawing is left
 * unchanged.
 */
#include "game/minigames/QueryVariante1.h"

#include "game/minigames/EMemoryPlantPart.h"

QueryVariante1::QueryVariante1(EMiniJeuMemoryPlant* lpGame)
    : EMemoryPlantCellQuery(lpGame, "PLANTMEMORY_V1_QUERY", "PLANTMEMORY_V1_HINT1", "PLANTMEMORY_V1_HINT2") {}

KGraphic* QueryVariante1::KeyOf(const EMemoryPlantPart& part) const { return part._lpColourTile; }

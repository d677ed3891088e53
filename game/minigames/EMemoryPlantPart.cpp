/*
 * Draws one herb tile with a passing tint on its picture.
 */
#include "game/minigames/EMemoryPlantPart.h"

#include "engine/render/KGraphic.h"

void EMemoryPlantPart::DrawTinted(float r, float g, float b) {
    _lpGraphic->setTint(r, g, b, 1);
    Draw();
    _lpGraphic->setTint(1, 1, 1, 1);
}

#pragma once
#include "game/minigames/EMiniJeuPart.h"

// A herb tile of the plant memory game: the herb picture on its coloured tile, and the plain
// colour tile of its kind that the questions show. Kinds compare by picture identity.
class EMemoryPlantPart : public EMiniJeuPart {
public:
    EMemoryPlantPart(KGraphic* lpHerb, KGraphic* lpColourTile)
        : EMiniJeuPart(lpHerb, 1, 0, 0, 0, 1, 0, 0), _lpColourTile(lpColourTile) {}
    EMemoryPlantPart(const EMemoryPlantPart& other) = default;
    ~EMemoryPlantPart() override = default;

    KGraphic* Herb() const { return _lpGraphic; }
    // Draws the piece tinted (the picture's tint is put back to white afterwards).
    void DrawTinted(float r, float g, float b);

    KGraphic* _lpColourTile = nullptr;
};

#pragma once
#include "game/locations/ELocation.h"

// "vignette_inca_statuette": the statuette close up, its two symbol slots and its eye. The
// eye sends the wonder of the two symbols to the place underneath, on the object the
// statuette was used on (the close-up's additional name), and closes.
class Vignette_Inca_Statuette : public ELocation {
public:
    explicit Vignette_Inca_Statuette(ESceneDirectorServices* lpSceneDirector);

    void Init() override;
    bool ObjectClicked(const std::string& szObjectName, float x, float y) override;

private:
    void TurnSymbol(const char* szSlot, const char* szNext);
    void WorkWonder();
};

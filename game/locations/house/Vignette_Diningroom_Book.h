#pragma once
#include "game/locations/ELocation.h"

// "vignette_diningroom_book": the torn book with its jigsaw; mended, it asks for the clock's
// second drawer.
class Vignette_Diningroom_Book : public ELocation {
public:
    explicit Vignette_Diningroom_Book(ESceneDirectorServices* lpSceneDirector);

    void Init() override;
    bool ObjectClicked(const std::string& szObjectName, float x, float y) override;
    void MiniGameDone(const std::string& szGameName, bool bIsResolved) override;
};

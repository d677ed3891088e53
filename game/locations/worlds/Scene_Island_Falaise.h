#pragma once
#include "game/locations/ELocation.h"

class KSound;

// "island_falaise": the cliff over the sea where a shark circles. A dead fish thrown into the
// sea starts the shark-path game; its win drives the shark away.
class Scene_Island_Falaise : public ELocation {
public:
    explicit Scene_Island_Falaise(ESceneDirectorServices* lpSceneDirector);

    void Init() override;
    void Close() override;
    bool ObjectClicked(const std::string& szObjectName, float x, float y) override;
    bool ItemUsed(const std::string& szItemName, const std::string& szObjectName) override;
    void MiniGameDone(const std::string& szGameName, bool bIsResolved) override;

    KSound* _lpWind = nullptr;  // the sound bank's
};

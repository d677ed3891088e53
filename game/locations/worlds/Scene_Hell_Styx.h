#pragma once
#include "game/locations/ELocation.h"

// "hell_styx": the river. Charon takes Seth's coin and carries the heroine across (the
// crossing cinematic, then the door).
class Scene_Hell_Styx : public ELocation {
public:
    explicit Scene_Hell_Styx(ESceneDirectorServices* lpSceneDirector);

    void Init() override;
    bool ObjectClicked(const std::string& szObjectName, float x, float y) override;
    bool ItemUsed(const std::string& szItemName, const std::string& szObjectName) override;
    void MiniGameDone(const std::string& szGameName, bool bIsResolved) override;
};

#pragma once
#include "game/locations/ELocation.h"

// "house_attic_pentacle": the pentacle on the attic floor. The hexagram laid on it starts the
// untangling game, whose win completes the ritual and sends the heroine back to the attic.
class Scene_House_Attic_Pentacle : public ELocation {
public:
    explicit Scene_House_Attic_Pentacle(ESceneDirectorServices* lpSceneDirector);

    void Init() override;
    bool ItemUsed(const std::string& szItemName, const std::string& szObjectName) override;
    void MiniGameDone(const std::string& szGameName, bool bIsResolved) override;
};

#pragma once
#include "game/locations/ELocation.h"

// "egypt_keyroom_zoom": the key slot seen close; the shop's key goes in and the dice game
// completes it.
class Scene_Egypt_Keyroom_Zoom : public ELocation {
public:
    explicit Scene_Egypt_Keyroom_Zoom(ESceneDirectorServices* lpSceneDirector);

    bool ItemUsed(const std::string& szItemName, const std::string& szObjectName) override;
    void MiniGameDone(const std::string& szGameName, bool bIsResolved) override;
};

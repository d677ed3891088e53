#pragma once
#include "game/locations/ELocation.h"

// "house_livingroom_box": the box on the living-room chessboard. Its lid is the picture-swap
// jigsaw; the won game opens the box on the statuette's missing eye.
class Scene_House_Livingroom_Box : public ELocation {
public:
    explicit Scene_House_Livingroom_Box(ESceneDirectorServices* lpSceneDirector);

    void Init() override;
    bool ObjectClicked(const std::string& szObjectName, float x, float y) override;
    void MiniGameDone(const std::string& szGameName, bool bIsResolved) override;
};

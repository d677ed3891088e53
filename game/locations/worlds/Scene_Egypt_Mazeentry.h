#pragma once
#include "game/scene/EScene.h"

// "egypt_mazeentry": the sealed door of the maze and its mummy; a wrong door in the maze
// leads back here.
class Scene_Egypt_Mazeentry : public EScene {
public:
    explicit Scene_Egypt_Mazeentry(ESceneDirectorServices* lpSceneDirector) : EScene(lpSceneDirector) {}

    void Init() override;
    bool ObjectClicked(const std::string& szObjectName, float x, float y) override;
    void MiniGameDone(const std::string& szGameName, bool bIsResolved) override;

private:
    void MeetMummy();
};

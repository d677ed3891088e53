#pragma once
#include "game/locations/ELocation.h"

// "egypt_mazeentry": the sealed door of the maze and its mummy; a wrong door in the maze
// leads back here.
class Scene_Egypt_Mazeentry : public ELocation {
public:
    explicit Scene_Egypt_Mazeentry(ESceneDirectorServices* lpSceneDirector) : ELocation(lpSceneDirector) {}

    void Init() override;
    bool ObjectClicked(const std::string& szObjectName, float x, float y) override;
    void MiniGameDone(const std::string& szGameName, bool bIsResolved) override;

private:
    void MeetMummy();
};

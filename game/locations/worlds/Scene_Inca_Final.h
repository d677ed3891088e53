#pragma once
#include "game/locations/ELocation.h"

// "inca_final": the place of sacrifice. The statuette's darkness brings the sign in the sky
// and the altar within reach; back from the completed altar ("done") the world ends and the
// heroine returns to the living room.
class Scene_Inca_Final : public ELocation {
public:
    explicit Scene_Inca_Final(ESceneDirectorServices* lpSceneDirector) : ELocation(lpSceneDirector) {}

    void Init() override;
    bool ObjectClicked(const std::string& szObjectName, float x, float y) override;
    bool ItemUsed(const std::string& szItemName, const std::string& szObjectName) override;
    void MiniGameDone(const std::string& szGameName, bool bIsResolved) override;

private:
    void Ending();
    void FirstVisit();
    void Eclipse();

    // The darkness was worked during this stay: the queued eclipse sets the scene, not Init.
    bool _bEclipsePending = false;
};

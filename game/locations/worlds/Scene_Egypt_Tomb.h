#pragma once
#include "game/locations/ELocation.h"

// "egypt_tomb": the priest Heres, the first god figurine, and the end of Egypt once the
// tomb is purified.
class Scene_Egypt_Tomb : public ELocation {
public:
    explicit Scene_Egypt_Tomb(ESceneDirectorServices* lpSceneDirector) : ELocation(lpSceneDirector) {}

    void Init() override;
    void Close() override;
    bool ObjectClicked(const std::string& szObjectName, float x, float y) override;
    void MiniGameDone(const std::string& szGameName, bool bIsResolved) override;

private:
    void FirstVisit();
    void Ending();
};

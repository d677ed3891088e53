#pragma once
#include "game/locations/ELocation.h"

// "middleage_jail": the imprisoned witch brews the abbot's remedy. She asks, one thing after
// the other, for the plate, four herbs ground on it with the pestle (a puzzle each), the
// ready plate, the empty flask and its cap, and hands back the full flask.
class Scene_Middleage_Jail : public ELocation {
public:
    explicit Scene_Middleage_Jail(ESceneDirectorServices* lpSceneDirector);

    void Init() override;
    bool ObjectClicked(const std::string& szObjectName, float x, float y) override;
    bool ItemUsed(const std::string& szItemName, const std::string& szObjectName) override;
    void MiniGameDone(const std::string& szGameName, bool bIsResolved) override;

private:
    void ShowPlates();
    void FirstMeeting();
    void RequestOnEntry();
    void RequestOnClick();
    bool GivenToWitch(const std::string& szItemName);
    bool PutOnPlateZone(const std::string& szItemName);
    bool PutOnPlate(const std::string& szItemName);
    void Witch(const char* szObject, const char* szText, bool bLetInput = false);
};

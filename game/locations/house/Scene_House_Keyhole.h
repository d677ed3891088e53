#pragma once
#include "engine/core/KEasedValue.h"
#include "game/locations/GhostStream.h"
#include "game/locations/ELocation.h"

// "keyhole": the view through the basement door's keyhole. Three seconds after the first
// entry the basement's ghost sends the heroine away; later looks only earn a short refusal.
// The basement key opens the door to the stairs down.
class Scene_House_Keyhole : public ELocation {
public:
    explicit Scene_House_Keyhole(ESceneDirectorServices* lpSceneDirector);

    void Init() override;
    void Close() override;
    void Draw() override;
    bool ObjectClicked(const std::string& szObjectName, float x, float y) override;
    bool ItemUsed(const std::string& szItemName, const std::string& szObjectName) override;

private:
    void FirstWords();
    void Natsumi(const char* szText, bool bLetInput);

    KEasedValue _lpWaitCounter;
    location::GhostStream _lpGhostVoice;
    bool _bSpoken = false;
};

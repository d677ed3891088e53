#pragma once
#include "game/locations/ELocation.h"

// "house_livingroom_piano": the piano that holds the statuette's jaw. Before the score is
// placed its four keys play fragments of the tune; with the score any key starts the rune
// piano game, whose win shows the jaw. Entering always fades the music out.
class Scene_House_Piano : public ELocation {
public:
    explicit Scene_House_Piano(ESceneDirectorServices* lpSceneDirector);

    void Init() override;
    bool ObjectClicked(const std::string& szObjectName, float x, float y) override;
    bool ItemUsed(const std::string& szItemName, const std::string& szObjectName) override;
    void MiniGameDone(const std::string& szGameName, bool bIsResolved) override;

private:
    void StartGame();
};

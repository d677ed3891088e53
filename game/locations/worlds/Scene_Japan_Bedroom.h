#pragma once
#include <memory>

#include "engine/core/KEasedValue.h"
#include "game/locations/ELocation.h"

// "japan_bedroom": the ghost's messy bedroom, tidied thing by thing in a fixed order (each
// thing needs the one it rests on), with the stones game. The last thing in order sends the
// player to the main screen for the world's ending.
class Scene_Japan_Bedroom : public ELocation {
public:
    explicit Scene_Japan_Bedroom(ESceneDirectorServices* lpSceneDirector);

    void Init() override;
    void Check() override;
    void Draw() override;
    bool ObjectClicked(const std::string& szObjectName, float x, float y) override;
    bool ItemUsed(const std::string& szItemName, const std::string& szObjectName) override;
    void MiniGameDone(const std::string& szGameName, bool bIsResolved) override;

    // How long the picture of the tidy room stays when the tidy bed is clicked.
    std::unique_ptr<KEasedValue> _lpVisionTimer;
    bool _bVisionShown = false;

private:
    void FirstVisit();
    void ShowRoom();
    void ShowPair(const char* szMessy, const char* szTidy, const char* szTask);
    bool TidyTest();
    bool TorchUsed(const std::string& szObjectName);
    bool KimonoUsed(const std::string& szItemName, const std::string& szObjectName);
    bool TidyItemUsed(const std::string& szItemName, const std::string& szObjectName);
    bool PickedUp(const std::string& szObjectName);
    void QuickFade(const char* szPicture);
};

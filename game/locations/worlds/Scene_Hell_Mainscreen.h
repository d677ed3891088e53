#pragma once
#include "game/locations/ELocation.h"

// "hell_mainscreen": the arrival in the underworld. Seth asks for Richard's soul and pays
// with a coin once it is found; a lemon hangs out of reach, offerings lie about.
class Scene_Hell_Mainscreen : public ELocation {
public:
    explicit Scene_Hell_Mainscreen(ESceneDirectorServices* lpSceneDirector) : ELocation(lpSceneDirector) {}

    void Init() override;
    bool ObjectClicked(const std::string& szObjectName, float x, float y) override;
    bool ItemUsed(const std::string& szItemName, const std::string& szObjectName) override;
    void MiniGameDone(const std::string& szGameName, bool bIsResolved) override;

private:
    void MeetSeth();
    void SethThanks();
};

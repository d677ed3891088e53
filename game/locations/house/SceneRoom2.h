#pragma once
#include "game/locations/GhostStream.h"
#include "game/locations/ELocation.h"

// "house_room2": bedroom 2, the room of the Middle-Ages priest. The bedside drawer calls him
// up; Isaac finds his bible; the bible brings the first mirror fragment; once the mended
// mirror's beam game has freed the poltergeist it attacks the priest here, and its own game
// drives it out; the priest then sends the heroine to the Middle Ages. Back from there, the
// farewell and the flask.
class SceneRoom2 : public ELocation {
public:
    explicit SceneRoom2(ESceneDirectorServices* lpSceneDirector);

    void Init() override;
    void Close() override;
    bool ObjectClicked(const std::string& szObjectName, float x, float y) override;
    bool ItemUsed(const std::string& szItemName, const std::string& szObjectName) override;
    void MiniGameDone(const std::string& szGameName, bool bIsResolved) override;

private:
    void Farewell();
    void PoltergeistAttack();
    void Departure();
    void PriestAppears();
    void ShowPriest();
    void GiveBible();
    bool ClickIsaac(const std::string& szObjectName);
    void PriestSays(const char* szAnchor, const char* szText, bool bLetInput, const char* szId = nullptr);

    location::GhostStream _ghostVoice;
};

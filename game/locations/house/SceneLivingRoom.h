#pragma once
#include "game/locations/GhostStream.h"
#include "game/locations/ELocation.h"

// "house_livingroom": the room of the Inca ghost. The ghost's first contact, the pages of
// the Inca book, the statuette parts lying about, the box and the piano; once the statuette
// is rebuilt the ghost asks for its four powers one after the other, then sends the heroine
// into the Inca world. Back from it ("backfrombeyond"), the farewell and the basement key.
class SceneLivingRoom : public ELocation {
public:
    explicit SceneLivingRoom(ESceneDirectorServices* lpSceneDirector);
    ~SceneLivingRoom() override;

    void Init() override;
    bool ObjectClicked(const std::string& szObjectName, float x, float y) override;
    bool ItemUsed(const std::string& szItemName, const std::string& szObjectName) override;

private:
    void FirstContact();
    void AskForPower();
    void Departure();
    void Farewell();
    void GhostLine(const char* szTextId);
    void GhostLineAt(const char* szTextId, int x, int y);
    void PianoPoltergeist();
    void UpdateBookQuestions();

    location::GhostStream _lpGhostVoice;
};

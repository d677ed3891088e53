#pragma once
#include "game/locations/GhostStream.h"
#include "game/locations/ELocation.h"

// "house_diningroom": the room of the pirate ghost. The player restores the room (the vase,
// the framed picture, the burning carpet, the right window), opens the clock's drawers,
// repairs and opens the tiny boat and gives its treasure to the ghost, who sends the heroine
// to the island. Back from the island ("backfrombeyond"): his farewell, Nathan's third
// meeting and the hook. The clock, the picture, the bookshelf, the book and the boat open as
// close-ups (the bookshelf as a scene of its own).
class SceneDiningRoom : public ELocation {
public:
    explicit SceneDiningRoom(ESceneDirectorServices* lpSceneDirector);

    void Init() override;
    void Close() override;
    bool ObjectClicked(const std::string& szObjectName, float x, float y) override;
    bool ItemUsed(const std::string& szItemName, const std::string& szObjectName) override;

    // The ghost's answer to a click on him: the text id of the first pending step's hint.
    static const char* HintFor();

private:
    void OpenBookshelf();
    void ShowRoom();
    void ShowFire();
    void FirstContact();
    void Departure();
    void Farewell();
    void CigarScene();
    void Murray(const char* szText, const char* szId, bool bLetInput);
    void Nathan(const char* szText);

    location::GhostStream _lpGhostVoice;
};

#pragma once
#include <memory>

#include "engine/core/KEasedValue.h"
#include "game/locations/ELocation.h"

class KSound;

// "house_livingroom_table": the table where the Inca book is laid and the ghost's statuette
// rebuilt part by part (legs, brushwood, fire, chest, jaw, two heads, skull), then given its
// left eye. A click on an eye activates the statuette: with both eyes the two symbol slots
// select one of its four powers, which counts only in the order 1, 2, 3, 4.
class Scene_House_Livingroom_Table : public ELocation {
public:
    explicit Scene_House_Livingroom_Table(ESceneDirectorServices* lpSceneDirector);

    void Init() override;
    void Close() override;
    void Draw() override;
    bool ObjectClicked(const std::string& szObjectName, float x, float y) override;
    bool ItemUsed(const std::string& szItemName, const std::string& szObjectName) override;

    // The power a pair of slot pictures selects (1 to 4), 0 for no known pair.
    static int PowerOf(const std::string& szSlot1, const std::string& szSlot2);

    bool _bBusy = false;
    bool _bLevitate = false;
    float _fDrift = 0;
    // The activation's sample; the sound bank owns it. Forgotten when the activation ends
    // and when the player leaves, so it is never touched once the bank may drop it.
    KSound* _lpQuakeSound = nullptr;
    std::unique_ptr<KEasedValue> _lpShakeCounter;

private:
    void ShowStatuetteParts();
    void Activate();
    void SelectPower();
    void EndActivation();
    void PutBack(float fShake);
    void FlipSlot(const char* szSlotKey, const char* szNewPicture);
    bool PlaceBook();
    bool UsePart(const std::string& szItemName);
    void PlacePart(const char* szItem, const char* szPicture, const char* szTask);
    void SetEye();
};

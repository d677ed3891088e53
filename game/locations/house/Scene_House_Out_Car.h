#pragma once
#include "game/locations/ELocation.h"

// "house_out_car": the car seen close. The car key lies on the seat; it opens the glove box,
// which holds the map and the house key. The second of the two taken resolves the map
// objective and leads back to the front of the house.
class Scene_House_Out_Car : public ELocation {
public:
    explicit Scene_House_Out_Car(ESceneDirectorServices* lpSceneDirector);

    void Init() override;
    bool ObjectClicked(const std::string& szObjectName, float x, float y) override;
    bool ItemUsed(const std::string& szItemName, const std::string& szObjectName) override;

private:
    void TakeFromBox(const char* szObject, const char* szTask, const char* szItem);
    void CarKeyTutorial();
};

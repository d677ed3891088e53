#pragma once
#include "game/locations/ELocation.h"

// "japan_mainscreen": where the Japanese world starts and ends. Three lamps lit with the
// torch in the order 1, 2, 3 reveal the bank; its colour-code game shows the candle lamp;
// the tidied bedroom sends the player back here for Atsuhito's farewell and the way home.
class Scene_Japan_Mainscreen : public ELocation {
public:
    explicit Scene_Japan_Mainscreen(ESceneDirectorServices* lpSceneDirector);

    void Init() override;
    bool ObjectClicked(const std::string& szObjectName, float x, float y) override;
    bool ItemUsed(const std::string& szItemName, const std::string& szObjectName) override;
    void MiniGameDone(const std::string& szGameName, bool bIsResolved) override;

private:
    void ShowBank();
    void Epilogue();
    void LampLit(int nLamp);
    void LampOutOfTurn(int nLamp);
    void AllLampsOut();
    void ReturnToHouse();
};

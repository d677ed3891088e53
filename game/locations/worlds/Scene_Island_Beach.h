#pragma once
#include <memory>

#include "engine/core/KEasedValue.h"
#include "game/locations/ELocation.h"

// "island_beach": where the island's story starts and ends. The parrot with the pearl, the
// pearl's dig game, the map's shark-path game that shows the cross, the safe dug out with a
// strong shovel and opened with the key, a crab that walks by now and then, the way down to
// the sea floor, and, once the necklace is whole, the queen's farewell and the way home.
class Scene_Island_Beach : public ELocation {
public:
    explicit Scene_Island_Beach(ESceneDirectorServices* lpSceneDirector);

    void Init() override;
    void Draw() override;
    bool ObjectClicked(const std::string& szObjectName, float x, float y) override;
    bool ItemUsed(const std::string& szItemName, const std::string& szObjectName) override;
    void MiniGameDone(const std::string& szGameName, bool bIsResolved) override;

    std::unique_ptr<KEasedValue> _lpCrabTimer;
    // How long the crab has been walking this time, in ms (0 while it stands).
    double _fCrabWalkMs = 0;

private:
    void RestartCrabTimer(double fBaseMs, double fSpreadMs);
    void FirstArrival();
    void ShowParrotAndSafe();
    void Epilogue();
    void ParrotSequence();
    bool CrabWalking();
    void WalkCrab();
    void ReturnToHouse();
};

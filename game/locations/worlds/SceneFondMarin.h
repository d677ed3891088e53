#pragma once
#include <memory>

#include "engine/core/KEasedValue.h"
#include "game/locations/ELocation.h"

class EFont;
class KSound;

// "island_dive": thirty seconds of air on the sea floor. A giant clam opens and shuts every
// five seconds over the key; a wood stick wedges it open, and the pearl buys the key.
class SceneFondMarin : public ELocation {
public:
    explicit SceneFondMarin(ESceneDirectorServices* lpSceneDirector);
    ~SceneFondMarin() override;

    void Init() override;
    void Close() override;
    void Draw() override;
    bool ObjectClicked(const std::string& szObjectName, float x, float y) override;
    bool ItemUsed(const std::string& szItemName, const std::string& szObjectName) override;

    KSound* _lpDiveSound = nullptr;  // the sound bank's
    std::unique_ptr<KEasedValue> _lpClamTimer;
    std::unique_ptr<KEasedValue> _lpAirTimer;
    bool _bClamOpen = false;
    EFont* _lpAirFont = nullptr;  // owned
    bool _bDiveOver = false;

private:
    void ShowClam(bool bOpen);
    void ToggleClam();
    void ShutClamSoon();
    void DrawAir();
};

#pragma once
#include <memory>
#include <string>

#include "game/scene/EScene.h"

// The loader stress scene ("debug_pell", from the menu's debug mode): every few
// milliseconds it asks the loader to preload a random scene of the preload-test table, and
// while F5 is held it floods the inventory and the sequencer. For developers.
class Scene_Debug_Pell : public EScene {
public:
    static constexpr int kPreloadTableSize = 88;
    static const char* const kPreloadTable[kPreloadTableSize];

    explicit Scene_Debug_Pell(ESceneDirectorServices* lpSceneDirector);
    ~Scene_Debug_Pell() override;

    void Check() override;
    void Callback(const std::string& szParam) override;
    bool ObjectClicked(const std::string& szObjectName, float x, float y) override;

private:
    void Flood();
    void PreloadRandomScene();

    std::unique_ptr<KEasedValue> _lpTimer;
};

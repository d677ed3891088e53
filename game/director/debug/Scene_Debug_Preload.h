#pragma once
#include <string>
#include <vector>

#include "game/scene/EScene.h"

// The build test ("debug_preload", from the menu's debug mode): F5 or F6 starts building
// every scene id of the build-test list one after another (F5 with the scene preload off),
// each shown for a random 30 to 119 frames with its fades, then closed and deleted; "0"
// shortens the wait, "1" and "2" switch the random order on and off, F4 or Escape leave.
// For developers: it proves that every scene builds from its file.
class Scene_Debug_Preload : public EScene {
public:
    static constexpr int kBuildTestCount = 74;
    static const char* const kBuildTestIds[kBuildTestCount];
    // The ids every construction appends to (so a second construction tests each id twice).
    static std::vector<std::string> _lstBuildTest;

    explicit Scene_Debug_Preload(ESceneDirectorServices* lpSceneDirector);
    ~Scene_Debug_Preload() override;

    void Close() override;
    void Check() override;
    void Logic() override;
    void Draw() override;
    bool isGameScene() override { return false; }

    EScene* getTestScene() const { return _lpTestScene; }
    const std::string& getTestId() const { return _szTestId; }
    bool isSceneTestRunning() const { return _bSceneTest; }
    int getCountdown() const { return _nCountdown; }

private:
    void DrawTestScene();
    void BuildNextScene();
    void FreeTestScene();

    EScene* _lpTestScene = nullptr;  // owned
    bool _bSceneTest = false;
    bool _bMiniGameTest = false;
    std::string _szTestId;
    int _nIndex = 0;
    int _nCountdown = 0;
    bool _bRandomOrder = false;
};

#pragma once
#include <memory>

#include "game/scene/EScene.h"

class EFont;
class KGraphic;

// The loading screen ("loading"): preloads the scene to resume and shows the progress of the
// loader queues; once everything queued is loaded it goes to the menu, or, while no player
// exists, asks the main loop for the new-player window and waits for one.
class Scene_Loading : public EScene {
public:
    explicit Scene_Loading(ESceneDirectorServices* lpSceneDirector);
    ~Scene_Loading() override;

    void Init() override;
    void Draw() override;
    bool isGameScene() override { return false; }

    // The width of the bar's inner part for the largest and the current pending count:
    // 0 while nothing was pending yet.
    static float ProgressWidth(int nLargest, int nPending);

private:
    // Everything queued is loaded: leave for the menu when a player exists, else ask for one.
    void Loaded();
    void DrawProgress(int nPending);
    void DrawVersion();

    EFont* _lpBigFont = nullptr;    // owned
    EFont* _lpSmallFont = nullptr;  // owned
    KGraphic* _lpRect = nullptr;    // owned: fills the bar
    std::unique_ptr<KEasedValue> _lpTimer;
    bool _bPreloadRequested = false;
    bool _bLeaving = false;
    int _nLargestPending = 0;
};

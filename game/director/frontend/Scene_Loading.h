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
    void Close() override;
    bool isGameScene() override { return false; }

    // The width of the bar's inner part for the largest and the current pending count:
    // 0 while nothing was pending yet.
    static float ProgressWidth(int nLargest, int nPending);

    // What a frame of the screen does, from its state.
    struct Progress {
        bool bTimerDone = false;        // the 5 seconds are over
        bool bPreloadRequested = false;
        bool bLeaving = false;
        int nLargestPending = 0;
        int nPending = 0;
        int nPlayers = 0;
    };
    enum class Step {
        Show,              // the progress as it is
        Menu,              // nothing was queued and the time is over: the menu now
        MenuAfterWait,     // everything queued is loaded: the menu after 2 seconds
        AskForPlayer,      // nothing was queued, the time is over, no player yet
        AskForPlayerLoaded  // everything is loaded, no player yet: only the version shows
    };
    static Step NextStep(const Progress& progress);

    // The version line's blend. The outlined text applies it twice (the font's tint and its
    // opacity): anything less than whole fades the small line into the picture.
    static constexpr float kVersionBlend = 1.0f;

private:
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

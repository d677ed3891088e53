#pragma once

// The frame-rate watchdog: frames per second of the last 30 whole seconds, their average,
// and what the game tunes by it. Once the average is above 20 it switches the director's
// soft cursor on (never off again); it moves the particle quality factor down by 0.035 a
// second while the average is below 30 and up while it is above 35. The factor keeps its
// steps unclamped (it may end one step beyond 0 or 1); the emitters clamp what they read.
// All static; main thread only.
class EWatchDog {
public:
    static constexpr int kHistory = 30;
    static constexpr float kQualityStep = 0.035f;

    static bool _bEnabled;
    static bool _bBuildingScene;
    static int _nFpsHistory[kHistory];
    static int _nHistoryIndex;
    static int _nElapsedMs;
    static int _nFrameCount;
    static int _nAverageFps;
    static float _fEffectQuality;

    // Switches the watch on with 60 in every slot; nothing when it is on already.
    static void Start();
    // Once a frame, after drawing: counts the frame with the window's frame time.
    static void EndFrame();
    // The same with a given frame time in milliseconds.
    static void EndFrame(double fFrameTimeMs);
    // The scene factory around a build: frames are neither timed nor counted meanwhile, and
    // the current second starts over (0 ms, count 1) when the build is done.
    static void BeginSceneBuild();
    static void EndSceneBuild();
    // Everything back to its value at program start (a new game in the same process).
    static void Reset();

private:
    static void CompleteSecond();
};

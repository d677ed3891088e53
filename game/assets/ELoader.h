#pragma once
// The loader of one game run. The game makes it when its set-up starts and ends it when it
// shuts down: making one begins the run's loader state afresh (start-up not over, scene index
// 0, no cinematic playing) and starts the picture, sound and emitter threads; ending it stops
// and joins them, so that no loader thread outlives the game, whatever follows it (the
// program's exit and its static objects, or the next game of a test program).
class ELoader {
public:
    ELoader();
    ~ELoader();
    ELoader(const ELoader&) = delete;
    ELoader& operator=(const ELoader&) = delete;

    // Stops and joins the threads before the end of the object (the game's shutdown order).
    void Stop();
    bool IsRunning() const { return _bRunning; }

private:
    bool _bRunning = false;
};

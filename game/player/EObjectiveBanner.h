#pragma once

// The banner that announces a new objective, as the task list and the notebook's owner drive
// it: the task list makes it (through its banner maker), starts it, and deletes it once it is
// finished; meanwhile its owner runs its Logic each tick, its Check each input pass and its
// Draw each frame. Main thread only.
class EObjectiveBanner {
public:
    EObjectiveBanner() = default;
    virtual ~EObjectiveBanner() = default;
    EObjectiveBanner(const EObjectiveBanner&) = delete;
    EObjectiveBanner& operator=(const EObjectiveBanner&) = delete;

    virtual void Start() = 0;
    virtual void Logic() = 0;
    virtual void Check() = 0;
    virtual void Draw() = 0;
    // Over: the task list deletes it.
    virtual bool isFinished() = 0;
    // Its text's size on the screen, and the point its middle is drawn on (the director places
    // it once, where it hides none of the place's pictures).
    virtual int Width() { return 0; }
    virtual int Height() { return 0; }
    virtual void PlaceAt(int nCenterX, int nCenterY) {
        _nCenterX = nCenterX, _nCenterY = nCenterY;
        _bPlaced = true;
    }
    bool IsPlaced() const { return _bPlaced; }
    int CenterX() const { return _nCenterX; }
    int CenterY() const { return _nCenterY; }

private:
    bool _bPlaced = false;
    int _nCenterX = 512, _nCenterY = 384;
};

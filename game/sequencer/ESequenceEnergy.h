#pragma once
#include "engine/core/KEasedValue.h"
#include "game/sequencer/ESequenceBase.h"

// A flame of energy flying in four seconds from a random point of an ellipse to a target,
// with the sound "energy". Over once every flame has arrived; full screen while it runs.
class ESequenceEnergy : public ESequenceBase {
public:
    // Draws tried before the last point is taken even outside the ellipse.
    static constexpr int kMaxDraws = 100;

    ESequenceEnergy(ESceneDirectorServices* lpSceneDirector, float fCenterX, float fCenterY, float fRadiusX,
                    float fRadiusY, float fTargetX, float fTargetY);
    ~ESequenceEnergy() override;

    void Draw() override;
    bool isFinished() override;
    void Start() override;
    bool isFullScreen() override { return true; }

    // A point of the ellipse's bounding box drawn from the 15-bit generator until it lies in
    // the ellipse, at most kMaxDraws times.
    void RandomPoint(float& x, float& y) const;

    float _fCenterX, _fCenterY, _fRadiusX, _fRadiusY;
    float _fTargetX, _fTargetY;
    int _nFlames = 1;
    int _nLaunched = 0;
    KEasedValue _launchTimer;

private:
    void Launch();
};

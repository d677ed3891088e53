#pragma once
#include <memory>

#include "game/sequencer/ESequenceBase.h"

class ETutoBox;

// Shows a tutorial box and waits until it has closed and faded out. When another box is
// shown as it starts, its box shows as soon as that one has gone.
class ESequenceTutobox : public ESequenceBase {
public:
    static constexpr int kTextSize = 1024;

    ESequenceTutobox(ESceneDirectorServices* lpSceneDirector, const char* szText, int x, int y, int nAngle,
                     int nDistance);
    ~ESequenceTutobox() override;

    void Check() override;
    void Draw() override;
    bool isFinished() override;
    void Start() override;

    std::unique_ptr<ETutoBox> _lpBox;
    char _szText[kTextSize] = {};
    int _x = 0, _y = 0, _nAngle = 0, _nDistance = 0;

private:
    // The box is neither shown nor closing: show it once no other box is shown.
    void ShowWhenFree();
};

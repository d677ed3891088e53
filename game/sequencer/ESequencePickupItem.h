#pragma once
#include "game/sequencer/ESequenceBase.h"

// An item flies from (x, y) in the scene to its inventory cell; over once it has landed (the
// director runs no step while an item flies). A step destroyed before it started lands its
// item at once: the item reaches the inventory even when its step never ran.
class ESequencePickupItem : public ESequenceBase {
public:
    static constexpr int kNameSize = 256;

    ESequencePickupItem(ESceneDirectorServices* lpSceneDirector, const char* szItem, float x, float y, int nParts);
    ~ESequencePickupItem() override;

    bool isFinished() override;
    void Start() override;

    char _szItem[kNameSize] = {};
    int _nParts = 0;
    bool _bOwnStarted = false;
    float _x = 0, _y = 0;
};

#pragma once
#include "game/sequencer/ESequenceBase.h"

// Switches the director's narration (mode 0), cut-scene (1) or interface-lock (2) mode on
// or off; over at once. Every mode makes the current scene forget the object last hovered.
class ESequenceNarrationMode : public ESequenceBase {
public:
    ESequenceNarrationMode(ESceneDirectorServices* lpSceneDirector, int nMode, bool bOn);
    ~ESequenceNarrationMode() override;

    void Start() override;

    bool _bOn = false;
    int _nMode = 0;
};

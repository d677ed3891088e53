#pragma once
#include "game/sequencer/ESequenceBase.h"

// Calls the current scene back (EScene::Callback) with a name; over at once.
class ESequenceCallback : public ESequenceBase {
public:
    static constexpr int kNameSize = 256;

    ESequenceCallback(ESceneDirectorServices* lpSceneDirector, const char* szName);
    ~ESequenceCallback() override;

    void Start() override;

    char _szName[kNameSize] = {};
};

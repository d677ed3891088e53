#pragma once
#include "game/sequencer/ESequenceBase.h"

// Goes to another scene (with the exit zoom) or opens a close-up; over once the current
// scene (the close-up) has faded in.
class ESequenceGotoScene : public ESequenceBase {
public:
    static constexpr int kNameSize = 256;

    ESequenceGotoScene(ESceneDirectorServices* lpSceneDirector, const char* szScene, const char* szAdditionalName,
                       bool bVignette);
    ~ESequenceGotoScene() override;

    bool isFinished() override;
    void Start() override;

    char _szScene[kNameSize] = {};
    char _szAdditionalName[kNameSize] = {};
    bool _bVignette = false;
};

#pragma once
#include "game/sequencer/ESequenceBase.h"

// Fades one object out and another in (image objects, else text objects), and waits for
// the fade-in of the image shown.
class ESequenceSwitchImage : public ESequenceBase {
public:
    static constexpr int kNameSize = 256;

    ESequenceSwitchImage(ESceneDirectorServices* lpSceneDirector, const char* szHide, const char* szShow);
    ~ESequenceSwitchImage() override;

    bool isFinished() override;
    void Start() override;

    char _szHide[kNameSize] = {};
    char _szShow[kNameSize] = {};
};

#pragma once
#include "game/sequencer/ESequenceBase.h"

class ESmartImage;

// Fades an image (else text) object of the scene or an open close-up in or out, and waits
// for the fade of an image. With bFullScreen the HUD is hidden and the scene gets no input
// while it runs.
class ESequenceShowImage : public ESequenceBase {
public:
    static constexpr int kNameSize = 256;

    // Showing an item's object preloads its inventory picture now, not at start.
    ESequenceShowImage(ESceneDirectorServices* lpSceneDirector, const char* szObject, bool bVisible, bool bFullScreen);
    ~ESequenceShowImage() override;

    bool isFinished() override;
    void Start() override;
    bool isFullScreen() override { return _bFullScreen; }

    char _szObject[kNameSize] = {};
    bool _bVisible = false;
    bool _bFullScreen = false;
};

// The smart image of the image object of that name (any open scene), or null.
ESmartImage* SequenceSmartImage(ESceneDirectorServices* lpSceneDirector, const char* szObject);
// Shows or hides the image object of that name, else the text object (any open scene),
// logging "SetVisible(name,bVisible,0);".
void SequenceSetVisible(ESceneDirectorServices* lpSceneDirector, const char* szObject, bool bVisible);

#include "game/sequencer/ESequenceSwitchImage.h"

#include "engine/core/KEasedValue.h"
#include "game/sequencer/ESequenceShowImage.h"
#include "game/assets/ESmartImage.h"
#include "game/scene/SceneObject.h"

ESequenceSwitchImage::ESequenceSwitchImage(ESceneDirectorServices* lpSceneDirector, const char* szHide,
                                           const char* szShow) {
    _lpSceneDirector = lpSceneDirector;
    CopySceneText(_szHide, szHide);
    CopySceneText(_szShow, szShow);
}

ESequenceSwitchImage::~ESequenceSwitchImage() = default;

void ESequenceSwitchImage::Start() {
    _bStarted = true;
    SequenceSetVisible(_lpSceneDirector, _szHide, false);
    SequenceSetVisible(_lpSceneDirector, _szShow, true);
}

bool ESequenceSwitchImage::isFinished() {
    ESmartImage* lpImage = SequenceSmartImage(_lpSceneDirector, _szShow);
    if (!lpImage) return true;
    const bool bFadeInDone = !lpImage->_lpFadeIn || lpImage->_lpFadeIn->isCompleted();
    if (lpImage->_bFrameCrossFade) return bFadeInDone;
    return bFadeInDone && lpImage->_nState == SMARTIMAGE_SHOWN;
}

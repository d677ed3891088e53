/*
 * Hides the object named first and shows the object named second through the sequencer's
 * visibility helper. It then polls the shown object's smart image until its fade-in is over. The
 * services pointer and both names are stored at construction, so that each call can look the
 * objects up again.
 */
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
    // With no smart image under the shown name there is nothing to wait for.
    if (!lpImage) return true;
    const bool bFadeInDone = !lpImage->getFadeIn() || lpImage->getFadeIn()->isCompleted();
    // A frame cross-fade is done when its fade-in is; otherwise the image must also reach
    // SMARTIMAGE_SHOWN.
    if (lpImage->isFrameCrossFade()) return bFadeInDone;
    return bFadeInDone && lpImage->getState() == SMARTIMAGE_SHOWN;
}

/*
 * Forwards each panel request from the EPanelHost interface to the scene director held in
 * SCENEDIRECTOR, to its current scene or to its sequencer, and keeps no state of its own. The
 * director connects the one link object in its constructor and disconnects it in its destructor,
 * so every call here relies on SCENEDIRECTOR being set.
 */
#include "game/director/EPanelDirectorLink.h"

#include "game/scene/EScene.h"
#include "game/director/ESceneDirector.h"
#include "game/sequencer/ESceneSequencer.h"

// Each call is made only while SCENEDIRECTOR exists (the director connects the link then).

void EPanelDirectorLink::SetMousePointer(int nPointer) { SCENEDIRECTOR->SetMousePointer(nPointer); }

void EPanelDirectorLink::ClearSceneInfoText() {
    // Both info texts are set empty; without a current scene the call does nothing.
    if (EScene* lpScene = SCENEDIRECTOR->getCurrentScene()) lpScene->SetInfoText("", "");
}

void EPanelDirectorLink::ForgetSceneHover() {
    // A terminator in the first character empties the scene's hover name; without a current scene
    // nothing is touched.
    if (EScene* lpScene = SCENEDIRECTOR->getCurrentScene()) lpScene->_szOverObject[0] = 0;
}

void EPanelDirectorLink::PlaySample(const char* szName) { SCENEDIRECTOR->PlaySample(szName); }

bool EPanelDirectorLink::isSequencerEmpty() {
    return SCENEDIRECTOR->getSequencer()->isQueueEmpty();
}

void EPanelDirectorLink::Tutobox(const char* szText, int x, int y, int nAngle, int nDistance) {
    // The sequencer's first argument is passed as null.
    SCENEDIRECTOR->getSequencer()->Tutobox(nullptr, szText, x, y, nAngle, nDistance);
}

void EPanelDirectorLink::ShowDiary(bool bShow) { SCENEDIRECTOR->ShowDiary(bShow); }

void EPanelDirectorLink::UpdateInventoryArrows() {
    SCENEDIRECTOR->UpdateInventoryArrows();
}

const char* EPanelDirectorLink::getHandItemName() { return SCENEDIRECTOR->getHandItemName(); }

void EPanelDirectorLink::SetHandItem(const char* szItemName) { SCENEDIRECTOR->SetHandItem(szItemName); }

void EPanelDirectorLink::ReleaseHandItem() { SCENEDIRECTOR->ReleaseHandItem(); }

bool EPanelDirectorLink::CombineItems(const char* szCellItem, const char* szHeldItem) {
    return SCENEDIRECTOR->CombineItems(szCellItem, szHeldItem);
}

void EPanelDirectorLink::ItemCompleted(const char* szItemName) { SCENEDIRECTOR->ItemCompleted(szItemName); }

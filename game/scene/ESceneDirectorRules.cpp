// ESceneDirector: the inventory's story rules (completed items, combinations, the no-effect
// line), carried out by EInventoryRules through the sequencer's view of the director.
#include "game/scene/EInventoryRules.h"
#include "game/scene/ESceneDirector.h"
#include "game/scene/ESceneSequencer.h"

const char* ESceneDirector::GetCompletedItemName(const char* szPiecesName) {
    return EInventoryRules::GetCompletedItemName(szPiecesName);
}

void ESceneDirector::ItemCompleted(const char* szItemName) {
    if (_lpSceneSequencer && _lpSceneSequencer->getHost())
        EInventoryRules::ItemCompleted(*_lpSceneSequencer->getHost(), szItemName);
}

bool ESceneDirector::CombineItems(const char* szCellItem, const char* szHeldItem) {
    if (!_lpSceneSequencer || !_lpSceneSequencer->getHost()) return false;
    return EInventoryRules::CombineItems(*_lpSceneSequencer->getHost(), szCellItem, szHeldItem);
}

void ESceneDirector::SayNoEffect() {
    if (_lpSceneSequencer && _lpSceneSequencer->getHost()) EInventoryRules::SayNoEffect(*_lpSceneSequencer->getHost());
}

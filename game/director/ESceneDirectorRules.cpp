// ESceneDirector: the inventory's story rules (completed items, combinations, the no-effect
// line), carried out by EInventoryRules through the director's services.
#include "game/director/EInventoryRules.h"
#include "game/director/ESceneDirector.h"

const char* ESceneDirector::GetCompletedItemName(const char* szPiecesName) {
    return EInventoryRules::GetCompletedItemName(szPiecesName);
}

void ESceneDirector::ItemCompleted(const char* szItemName) {
    EInventoryRules::ItemCompleted(*this, szItemName);
}

bool ESceneDirector::CombineItems(const char* szCellItem, const char* szHeldItem) {
    return EInventoryRules::CombineItems(*this, szCellItem, szHeldItem);
}

void ESceneDirector::SayNoEffect() {
    EInventoryRules::SayNoEffect(*this);
}

/*
 * Functions that act on the current player through g_PlayerList, g_lpCurrentPlayer, the global
 * bank and the scene director's inventory, notebook and map. Each director call is guarded:
 * without a director, the inventory functions do nothing and return false or 0, while the profile
 * and bank steps still run.
 */
#include "game/director/frontend/EPlayerState.h"

#include <cstring>

#include "game/player/EGlobalBank.h"
#include "game/player/EPlayerList.h"
#include "game/player/EUserProfile.h"
#include "game/player/UserProfileMgt.h"
#include "game/director/ESceneDirector.h"
#include "game/player/EInventory.h"
#include "game/player/EInventoryItem.h"
#include "game/player/EMap.h"
#include "game/player/ENotebook.h"

namespace playerstate {

bool IsListedPlayer(const char* szName) {
    if (!szName) return false;
    EUserProfile* lpRecord = nullptr;
    // The walk is linear over the list and matches names with strcmp, so case counts.
    for (bool bMore = g_PlayerList.getFirst(lpRecord); bMore; bMore = g_PlayerList.getNext(lpRecord))
        if (strcmp(lpRecord->_szName, szName) == 0) return true;
    return false;
}

bool SaveCurrentPlayer() {
    // Nothing is saved without a current player, for a name missing from the list, or while the
    // profile is held.
    if (!g_lpCurrentPlayer || !IsListedPlayer(g_lpCurrentPlayer->_szName) || IsProfileHeld()) return false;
    if (SCENEDIRECTOR) SCENEDIRECTOR->getNotebook()->SaveDiary();
    return SaveProfile();
}

void RestoreCurrentPlayer() {
    RestoreProfile(".pro");
    // The profile is restored even without a director; only the inventory, diary and map need one.
    if (!SCENEDIRECTOR) return;
    SCENEDIRECTOR->getInventory()->Restore();
    SCENEDIRECTOR->getNotebook()->RestoreDiary();
    SCENEDIRECTOR->getMap()->Restore();
}

void ResetProgress() {
    if (SCENEDIRECTOR) {
        SCENEDIRECTOR->getNotebook()->ResetDiary();
        SCENEDIRECTOR->getMap()->Reset();
        SCENEDIRECTOR->getInventory()->FreeAllItems();
    }
    // The bank is cleaned even without a director, after the director's parts are reset.
    EGlobalBank::CleanUp();
}

void MarkProfileStarted() {
    EGlobalBank::setValue("__task__newprofile__", "1");
    if (SCENEDIRECTOR) SCENEDIRECTOR->getNotebook()->RefreshTaskList();
}

void GiveItem(const char* szItemName, const char* szUniverse) {
    if (!SCENEDIRECTOR) return;
    SCENEDIRECTOR->getInventory()->AddNewItem(szItemName, szUniverse);
}

void GiveItemOnce(const char* szItemName, const char* szUniverse) {
    // Duplicates are judged only by id: any existing item of that name blocks the gift.
    if (!HasItem(szItemName)) GiveItem(szItemName, szUniverse);
}

bool HasItem(const char* szItemName) {
    return SCENEDIRECTOR && SCENEDIRECTOR->getInventory()->GetItem(szItemName) != nullptr;
}

void DropItem(const char* szItemName) {
    if (!SCENEDIRECTOR) return;
    EDirectorInventory* lpInventory = SCENEDIRECTOR->getInventory();
    // Only the first match is freed, then the inventory is refreshed; an absent id changes
    // nothing.
    if (EDirectorItem* lpItem = lpInventory->GetItem(szItemName)) {
        lpInventory->FreeItem(lpItem);
        lpInventory->Refresh(false);
    }
}

int CountItems() { return SCENEDIRECTOR ? SCENEDIRECTOR->getInventory()->CountItems() : 0; }

}  // namespace playerstate

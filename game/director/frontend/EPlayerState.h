#pragma once

// The current player's progress outside the global bank (inventory, diary, map, task list),
// as the player windows and the menu need it saved, restored and reset. Main thread; need
// the scene director.
namespace playerstate {

// The diary into the bank, then the profile; only for a player of the list whose files are
// not held. False when nothing was saved.
bool SaveCurrentPlayer();
// The current player's profile restored (".pro" with its recovery), then the inventory,
// diary and map rebuilt from the bank.
void RestoreCurrentPlayer();
// Diary, map and inventory emptied, then the bank.
void ResetProgress();
// "__task__newprofile__" set to "1" and the task list rebuilt.
void MarkProfileStarted();
// Whether a record of g_PlayerList has exactly this name.
bool IsListedPlayer(const char* szName);

// The inventory, as the debug scenes and the menu's debug commands use it.
// A new item of that id and world, unless the inventory holds one already.
void GiveItemOnce(const char* szItemName, const char* szUniverse);
// A new item of that id and world (one part).
void GiveItem(const char* szItemName, const char* szUniverse);
bool HasItem(const char* szItemName);
// Removes the first item of that id.
void DropItem(const char* szItemName);
// The items of the current world.
int CountItems();

}  // namespace playerstate

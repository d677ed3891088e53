#pragma once
#include <cstdint>

#include "engine/core/KObjectList.h"
#include "game/player/EUserProfile.h"

// The players whose profiles were found in the state folder, then the ones created since
// (EUserProfile records, owned by the list until ClearPlayers).
extern KObjectList g_PlayerList;
// The number of players: set by the scan, kept by the player windows as they create and
// delete players.
extern int32_t g_nPlayerCount;
// The current player, apart from the list; made and deleted by the game's window creation
// and destruction. Its name names the profile files.
extern EUserProfile* g_lpCurrentPlayer;

// Appends a record to g_PlayerList (g_nPlayerCount is the caller's business).
void AddPlayer(EUserProfile* lpPlayer);
// Unlinks and frees every record of g_PlayerList.
void ClearPlayers();
// KPlatform::enumerateFolder callback over the state folder: an entry "<name>.pro" (the
// first ".pro" at its very end) whose name is a valid player name adds a player and counts
// it. Folders and other entries are passed over. Always goes on.
bool ScanProfileFile(const char* szEntryName, bool bIsFolder, void* lpUserData);
// The scan of the player-list window: empties the list, sets g_nPlayerCount to 0, adds a
// player for every profile of the state folder and sorts the list by name (ASCII letter
// case aside, then byte order; the folder's own order is arbitrary).
void ScanProfiles();

/*
 * Keeps the global player list. ScanProfiles deletes every record, rebuilds the list from the
 * state folder's ".pro" files through the ScanProfileFile callback, then sorts it by name. Because
 * ClearPlayers deletes the records, pointers taken from the list before a scan no longer point to
 * live records afterwards. g_lpCurrentPlayer is defined here, but nothing in this file uses it.
 */
#include "game/player/EPlayerList.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engine/app/KGame.h"
#include "engine/core/KPlatform.h"

KObjectList g_PlayerList;
int32_t g_nPlayerCount = 0;
EUserProfile* g_lpCurrentPlayer = nullptr;

namespace {

constexpr const char* kProfileExtension = ".pro";

char foldCase(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Letter case aside (ASCII, whatever the locale), then byte order: one order every run.
bool comesBefore(const char* a, const char* b) {
    for (size_t i = 0;; ++i) {
        unsigned char ca = static_cast<unsigned char>(foldCase(a[i]));
        unsigned char cb = static_cast<unsigned char>(foldCase(b[i]));
        if (ca != cb) return ca < cb;
        if (!ca) break;
    }
    // Names equal apart from letter case fall back to byte order, so "Bob" comes before "bob".
    return strcmp(a, b) < 0;
}

void sortPlayers() {
    std::vector<EUserProfile*> players;
    EUserProfile* lpPlayer = nullptr;
    for (bool bMore = g_PlayerList.getFirst(lpPlayer); bMore; bMore = g_PlayerList.getNext(lpPlayer))
        players.push_back(lpPlayer);
    std::sort(players.begin(), players.end(), [](const EUserProfile* a, const EUserProfile* b) {
        return comesBefore(a->_szName, b->_szName);
    });
    // The list is reordered by unlinking every record, then appending them back in sorted order.
    for (EUserProfile* p : players) g_PlayerList.remove(p);
    for (EUserProfile* p : players) g_PlayerList.append(p);
}

}  // namespace

void AddPlayer(EUserProfile* lpPlayer) {
    if (lpPlayer) g_PlayerList.append(lpPlayer);
}

void ClearPlayers() {
    EUserProfile* lpPlayer = nullptr;
    while (g_PlayerList.getFirst(lpPlayer)) {
        g_PlayerList.remove(lpPlayer);
        delete lpPlayer;
    }
}

bool ScanProfileFile(const char* szEntryName, bool bIsFolder, void* /*lpUserData*/) {
    if (!szEntryName || bIsFolder) return true;
    const char* szFound = strstr(szEntryName, kProfileExtension);
    // The first ".pro" must end the name: "ann.pro" gives "ann", while "ann.pro.bak" is passed
    // over.
    if (!szFound || szFound[strlen(kProfileExtension)] != 0) return true;
    std::string name(szEntryName, static_cast<size_t>(szFound - szEntryName));
    if (!EUserProfile::isValidName(name.c_str())) {
        KPlatform::writeLog("ScanProfileFile: '%s' names no player, passed over", szEntryName);
        return true;
    }
    AddPlayer(new EUserProfile(name.c_str()));
    g_nPlayerCount++;
    return true;
}

void ScanProfiles() {
    ClearPlayers();
    g_nPlayerCount = 0;
    // Without a game object the list stays empty and the count stays 0.
    if (!g_lpGame) return;
    std::string folder = g_lpGame->getStatePath();
    folder += '/';
    KPlatform::enumerateFolder(folder.c_str(), ScanProfileFile, nullptr);
    sortPlayers();
}

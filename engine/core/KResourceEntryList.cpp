#include "engine/core/KResourceEntryList.h"

#include <cstring>
#include <strings.h>

namespace {

// Reports the entry when it lies directly in the folder. Gives false when the callback
// asked to stop.
bool listEntry(const char* lpszFolder, const char* lpszEntryName, bool bIsFolder,
               KResourceArchive::EnumerateCallback lpCallback, void* lpUserData) {
    size_t nFolderLen = strlen(lpszFolder);
    if (strncasecmp(lpszEntryName, lpszFolder, nFolderLen) != 0) return true;
    const char* lpszRest = lpszEntryName + nFolderLen;
    // The slashes skipped here still count in the length, so a sub-folder ("sub/") is
    // reported only when the folder was given with its trailing slash.
    size_t nRestLen = strlen(lpszRest);
    while (*lpszRest == '/') ++lpszRest;
    if (!*lpszRest) return true;
    const char* lpszSlash = strchr(lpszRest, '/');
    if (lpszSlash && static_cast<size_t>(lpszSlash - lpszRest) != nRestLen - 1) return true;
    return lpCallback(lpszRest, bIsFolder, lpUserData);
}

}  // namespace

void KResourceEntryList::append(KResourceArchiveEntry* lpEntry) { _entries.append(lpEntry); }

void KResourceEntryList::clear() {
    while (auto* lpEntry = static_cast<KResourceArchiveEntry*>(_entries.first())) {
        _entries.remove(lpEntry);
        delete lpEntry;
    }
}

const KResourceArchiveEntry* KResourceEntryList::find(const char* lpszPath, bool bFilesOnly) const {
    if (!lpszPath) return nullptr;
    KResourceArchiveEntry* lpEntry = nullptr;
    for (bool bMore = _entries.getFirst(lpEntry); bMore; bMore = _entries.getNext(lpEntry)) {
        if (strcasecmp(lpEntry->name.c_str(), lpszPath) == 0)
            return (bFilesOnly && lpEntry->bIsFolder) ? nullptr : lpEntry;
    }
    return nullptr;
}

bool KResourceEntryList::enumerateFolder(const char* lpszFolder, KResourceArchive::EnumerateCallback lpCallback,
                                         void* lpUserData) const {
    if (!lpszFolder || !lpCallback) return true;
    KResourceArchiveEntry* lpEntry = nullptr;
    for (bool bMore = _entries.getFirst(lpEntry); bMore; bMore = _entries.getNext(lpEntry))
        if (!listEntry(lpszFolder, lpEntry->name.c_str(), lpEntry->bIsFolder, lpCallback, lpUserData)) return false;
    return true;
}

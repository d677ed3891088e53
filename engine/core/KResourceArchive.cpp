#include "engine/core/KResourceArchive.h"

#include <cstring>
#include <strings.h>

bool KResourceArchive::namesEqual(const char* lpszA, const char* lpszB) {
    return strcasecmp(lpszA, lpszB) == 0;
}

bool KResourceArchive::listEntry(const char* lpszFolder, const char* lpszEntryName, bool bIsFolder,
                                 EnumerateCallback lpCallback, void* lpUserData) {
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

#include "engine/core/KResourceRegistry.h"

#include <cstring>
#include <string>
#include <strings.h>

#include "engine/core/KObjectList.h"
#include "engine/core/KPlatform.h"
#include "engine/core/KResourceArchiveDirect.h"
#include "engine/core/KResourceArchiveTar.h"
#include "engine/core/KResourceArchiveZip.h"

namespace {

// Constant-initialised, so that KPlatform's start-up may use them before any dynamic
// initialiser of this file has run, and nothing to destroy at exit.
constinit KObjectList g_archiveList;
constinit KResourceArchive* g_lpFileSystemArchive = nullptr;

// The name an archive knows a data file by: the path without the data folder and its
// separator, with forward slashes. A path outside the data folder is passed whole.
std::string archiveName(const char* lpszFileName) {
    const char* lpszDataPath = KPlatform::getDataPath();
    size_t nDataLen = lpszDataPath ? strlen(lpszDataPath) : 0;
    const char* lpszRest = lpszFileName;
    // The character after the data folder is read only once the name is known to be that long.
    if (nDataLen && strncasecmp(lpszFileName, lpszDataPath, nDataLen) == 0) {
        const char cNext = lpszFileName[nDataLen];
        if (cNext == '/' || cNext == '\\' || cNext == ':') lpszRest = lpszFileName + nDataLen + 1;
    }
    std::string name = lpszRest;
    for (char& c : name)
        if (c == '\\') c = '/';
    return name;
}

std::string fileSystemName(const char* lpszFileName) {
    std::string name = lpszFileName;
    KPlatform::toBackslashes(name);  // the native separator
    return name;
}

}  // namespace

template <class Ask>
bool KResourceRegistry::lookUp(const char* lpszFileName, Ask ask) {
    // Longer paths would have been cut into the name of another file.
    if (!lpszFileName || !*lpszFileName || strlen(lpszFileName) > KPlatform::kMaxPath) return false;
    if (g_archiveList.getCount() > 0) {
        std::string name = archiveName(lpszFileName);
        KResourceArchive* lpArchive = nullptr;
        for (bool bMore = g_archiveList.getFirst(lpArchive); bMore; bMore = g_archiveList.getNext(lpArchive))
            if (ask(lpArchive, name.c_str())) return true;
    }
    return g_lpFileSystemArchive && ask(g_lpFileSystemArchive, fileSystemName(lpszFileName).c_str());
}

KResourceResult KResourceRegistry::addArchive(const char* lpszArchiveName, uint32_t nFlags, const char* lpszPassword) {
    if (!lpszArchiveName) return K_RESOURCE_NO_ARCHIVE;
    KResourceArchive* lpReaders[] = {new KResourceArchiveZip(), new KResourceArchiveTar()};
    KResourceArchive* lpAdded = nullptr;
    for (KResourceArchive* lpReader : lpReaders) {
        if (!lpAdded && lpReader->openArchive(lpszArchiveName, nFlags, lpszPassword) == K_RESOURCE_OK)
            lpAdded = lpReader;
        else
            delete lpReader;
    }
    if (lpAdded) {
        g_archiveList.append(lpAdded);
        return K_RESOURCE_OK;
    }
    if (!(nFlags & K_RESOURCE_ARCHIVE_QUIET))
        KPlatform::writeLog("Resource: missing archive '%s'", lpszArchiveName);
    return K_RESOURCE_NO_ARCHIVE;
}

bool KResourceRegistry::getFileInfo(const char* lpszFileName, KResourceFileInfo& info) {
    return lookUp(lpszFileName, [&](KResourceArchive* lpArchive, const char* lpszName) {
        return lpArchive->getFileInfo(lpszName, info);
    });
}

bool KResourceRegistry::loadFile(const char* lpszFileName, unsigned char*& lpBuffer, uint32_t& nSize) {
    return lookUp(lpszFileName, [&](KResourceArchive* lpArchive, const char* lpszName) {
        return lpArchive->loadFile(lpszName, lpBuffer, nSize);
    });
}

bool KResourceRegistry::loadFile(const char* lpszFileName, unsigned char*& lpBuffer, uint32_t& nSize,
                                 uint32_t nMaxSize, bool* lpbTooLarge) {
    if (lpbTooLarge) *lpbTooLarge = false;
    bool bLoaded = false;
    lookUp(lpszFileName, [&](KResourceArchive* lpArchive, const char* lpszName) {
        KResourceFileInfo info;
        if (!lpArchive->getFileInfo(lpszName, info) || info.bIsFolder) return false;
        if (info.nSize > nMaxSize) {
            KPlatform::writeLog("Resource: '%s' holds %u bytes, more than the %u its kind may hold, ERROR",
                                lpszFileName, info.nSize, nMaxSize);
            if (lpbTooLarge) *lpbTooLarge = true;
            return true;
        }
        bLoaded = lpArchive->loadFile(lpszName, lpBuffer, nSize);
        if (bLoaded && nSize > nMaxSize) {
            // A loose file that grew since it was measured.
            delete[] lpBuffer;
            lpBuffer = nullptr;
            nSize = 0;
            bLoaded = false;
            if (lpbTooLarge) *lpbTooLarge = true;
        }
        return true;
    });
    return bLoaded;
}

KResourceFile* KResourceRegistry::openFile(const char* lpszFileName) {
    KResourceFile* lpFile = nullptr;
    lookUp(lpszFileName, [&](KResourceArchive* lpArchive, const char* lpszName) {
        lpFile = lpArchive->openFile(lpszName);
        return lpFile != nullptr;
    });
    return lpFile;
}

void KResourceRegistry::createFileSystemArchive() {
    if (!g_lpFileSystemArchive) g_lpFileSystemArchive = new KResourceArchiveDirect();
}

void KResourceRegistry::releaseArchives() {
    while (KResourceArchive* lpArchive = static_cast<KResourceArchive*>(g_archiveList.first())) {
        g_archiveList.remove(lpArchive);
        delete lpArchive;
    }
    delete g_lpFileSystemArchive;
    g_lpFileSystemArchive = nullptr;
}

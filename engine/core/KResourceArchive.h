#pragma once
#include <cstdint>

#include "engine/core/KObjectListable.h"
#include "engine/core/KResourceFile.h"

// What the file-information operations report.
struct KResourceFileInfo {
    bool bIsFolder = false;
    bool bInArchive = false;         // an archive answered, not the file system
    int64_t nModificationTime = 0;   // seconds since 1970-01-01
    uint32_t nSize = 0;
};

// An archive of files (zip, tar) or the file system itself, as the resource layer asks it.
class KResourceArchive : public KObjectListable {
public:
    using EnumerateCallback = bool (*)(const char* lpszName, bool bIsFolder, void* lpUserData);

    KResourceArchive() = default;
    virtual ~KResourceArchive() = default;
    KResourceArchive(const KResourceArchive&) = delete;
    KResourceArchive& operator=(const KResourceArchive&) = delete;

    virtual KResourceResult openArchive(const char* lpszArchiveName, uint32_t nFlags,
                                        const char* lpszPassword) = 0;
    // Gives false when the callback stopped the listing.
    virtual bool enumerateFolder(const char* lpszFolder, EnumerateCallback lpCallback, void* lpUserData) = 0;
    virtual bool getFileInfo(const char* lpszPath, KResourceFileInfo& info) = 0;
    // A new open file, owned by the caller, or null.
    virtual KResourceFile* openFile(const char* lpszPath) = 0;
    // The caller owns the array (delete[]).
    virtual bool loadFile(const char* lpszPath, unsigned char*& lpBuffer, uint32_t& nSize) = 0;

protected:
    // Log word for an entry count: "entry" for exactly one, else "entries".
    static const char* entryWord(int64_t nCount) { return nCount == 1 ? "entry" : "entries"; }
};

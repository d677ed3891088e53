#pragma once
#include <string>

#include "engine/core/KResourceArchive.h"

// The file system as an archive: asked last, with full paths. A path that is missing under
// its exact name is looked up again without regard to case, folder by folder.
class KResourceArchiveDirect : public KResourceArchive {
public:
    KResourceResult openArchive(const char* lpszArchiveName, uint32_t nFlags, const char* lpszPassword) override;
    bool enumerateFolder(const char* lpszFolder, EnumerateCallback lpCallback, void* lpUserData) override;
    bool getFileInfo(const char* lpszPath, KResourceFileInfo& info) override;
    KResourceFile* openFile(const char* lpszPath) override;
    bool loadFile(const char* lpszPath, unsigned char*& lpBuffer, uint32_t& nSize) override;

    // The existing path that names the same file, or "" when there is none.
    static std::string resolvePath(const char* lpszPath);
};

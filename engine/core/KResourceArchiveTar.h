#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/core/KLock.h"
#include "engine/core/KResourceArchive.h"
#include "engine/core/KResourceEntryList.h"

// An uncompressed tar archive (POSIX ustar, GNU long names). The headers are walked once at
// open; file data is then read in place from the archive file, under the archive's lock.
class KResourceArchiveTar : public KResourceArchive {
public:
    KResourceArchiveTar() = default;
    ~KResourceArchiveTar() override;

    KResourceResult openArchive(const char* lpszArchiveName, uint32_t nFlags, const char* lpszPassword) override;
    bool enumerateFolder(const char* lpszFolder, EnumerateCallback lpCallback, void* lpUserData) override;
    bool getFileInfo(const char* lpszPath, KResourceFileInfo& info) override;
    KResourceFile* openFile(const char* lpszPath) override;
    bool loadFile(const char* lpszPath, unsigned char*& lpBuffer, uint32_t& nSize) override;

    static constexpr size_t kBlockSize = 512;
    static constexpr size_t kMaxName = 255;
    static constexpr size_t kMaxLongName = 259;

private:
    struct Entry;

    void closeArchive();
    // Walks the headers; gives false when the file is no tar archive at all.
    bool readEntries(const char* lpszArchiveName);
    // Appends the entry of one header when it is a regular file or a folder.
    void addEntry(const unsigned char* lpHeader, int64_t nOffset, int64_t nSize, const std::string& longName);
    const Entry* findEntry(const char* lpszPath, bool bFilesOnly) const;

    FILE* _lpFile = nullptr;
    KResourceEntryList _entries;
    KLock _lock;
    int64_t _nFileSize = 0;
};

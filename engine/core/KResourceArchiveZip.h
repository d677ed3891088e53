#pragma once
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "engine/core/KLock.h"
#include "engine/core/KResourceArchive.h"
#include "engine/core/KResourceEntryList.h"

// A zip archive read with minizip. The central directory is walked once at open; an entry
// is then found by name (without regard to case), its data read raw, decrypted when its encryption
// flag is set (traditional zip scheme), inflated with zlib and checked against its CRC.
// One lock serialises the operations, since the reader has one current entry per archive.
class KResourceArchiveZip : public KResourceArchive {
public:
    KResourceArchiveZip() = default;
    ~KResourceArchiveZip() override;

    KResourceResult openArchive(const char* lpszArchiveName, uint32_t nFlags, const char* lpszPassword) override;
    bool enumerateFolder(const char* lpszFolder, EnumerateCallback lpCallback, void* lpUserData) override;
    bool getFileInfo(const char* lpszPath, KResourceFileInfo& info) override;
    KResourceFile* openFile(const char* lpszPath) override;
    bool loadFile(const char* lpszPath, unsigned char*& lpBuffer, uint32_t& nSize) override;

    static constexpr size_t kMaxPassword = 255;
    static constexpr size_t kMaxName = 259;

private:
    struct Entry;
    class EntryReader;

    void closeArchive();
    void addEntries();
    const Entry* findEntry(const char* lpszPath, bool bFilesOnly) const;
    bool seekToData(const Entry& entry);
    bool extract(const Entry& entry, unsigned char*& lpBuffer, uint32_t& nSize);
    bool inflateEntry(EntryReader& reader, uint32_t nOutSize, std::unique_ptr<unsigned char[]>& data);
    bool checkEntry(const Entry& entry) const;
    void logEntryError(const Entry& entry, const char* lpszReason) const;

    void* _lpZip = nullptr;     // the reader's archive handle: directory and header checks
    FILE* _lpFile = nullptr;    // the same archive, for reading entry data
    char _szPassword[kMaxPassword + 1] = {};
    KResourceEntryList _entries;
    KLock _lock;
    std::string _archiveName;  // for log lines
    uint64_t _nArchiveSize = 0;
    std::unique_ptr<unsigned char[]> _lpChunk;  // raw bytes on their way to the inflater
};

#pragma once
#include <cstdint>

#include "engine/core/KObjectList.h"
#include "engine/core/KResourceArchive.h"
#include "engine/core/KResourceArchiveEntry.h"

// The directory of an archive: owns its entries, finds one by name without regard to case
// and lists those that lie directly in a folder. No lock of its own: the archive guards it.
class KResourceEntryList {
public:
    KResourceEntryList() = default;
    ~KResourceEntryList() { clear(); }
    KResourceEntryList(const KResourceEntryList&) = delete;
    KResourceEntryList& operator=(const KResourceEntryList&) = delete;

    void append(KResourceArchiveEntry* lpEntry);  // takes ownership
    void clear();
    int32_t getCount() const { return _entries.getCount(); }
    // The entry of that name, or null; a folder's name gives null when bFilesOnly is set.
    const KResourceArchiveEntry* find(const char* lpszPath, bool bFilesOnly) const;
    // Gives false when the callback stopped the listing.
    bool enumerateFolder(const char* lpszFolder, KResourceArchive::EnumerateCallback lpCallback,
                         void* lpUserData) const;

private:
    KObjectList _entries;
};

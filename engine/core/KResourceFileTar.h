#pragma once
#include <cstdint>
#include <cstdio>

#include "engine/core/KLock.h"
#include "engine/core/KResourceFileEntry.h"

// An entry of a tar archive, read in place from the archive's file. The file and its lock
// belong to the archive, which must outlive this object.
class KResourceFileTar : public KResourceFileEntry {
public:
    KResourceFileTar(FILE* lpArchiveFile, KLock& archiveLock, int64_t nDataOffset, int32_t nSize)
        : KResourceFileEntry(nSize), _lpFile(lpArchiveFile), _lock(archiveLock), _nDataOffset(nDataOffset) {}

    KResourceResult read(void* lpBuffer, uint32_t nCount) override;

private:
    FILE* _lpFile;
    KLock& _lock;  // the archive's: all its files share one file position
    int64_t _nDataOffset;
};

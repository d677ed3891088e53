#pragma once
#include <cstdint>
#include <cstdio>

#include "engine/core/KLock.h"
#include "engine/core/KResourceFile.h"

// An entry of a tar archive, read in place from the archive's file. The file and its lock
// belong to the archive, which must outlive this object.
class KResourceFileTar : public KResourceFile {
public:
    KResourceFileTar(FILE* lpArchiveFile, KLock& archiveLock, int64_t nDataOffset, int32_t nSize)
        : _lpFile(lpArchiveFile), _lock(archiveLock), _nDataOffset(nDataOffset), _nSize(nSize) {}

    KResourceResult seek(int32_t nOrigin, int32_t nOffset) override;
    KResourceResult tell(uint32_t& nPosition) override;
    KResourceResult read(void* lpBuffer, uint32_t nCount) override;

private:
    FILE* _lpFile;
    KLock& _lock;  // the archive's: all its files share one file position
    int64_t _nDataOffset;
    int32_t _nSize;
    int32_t _nPosition = 0;  // may lie before the start or past the end
};

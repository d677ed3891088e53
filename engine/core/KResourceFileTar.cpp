/*
 * Reads a tar entry from the archive's own file. Because every entry of the archive shares one
 * file position, each read seeks and reads under the archive lock.
 */
#include "engine/core/KResourceFileTar.h"

#include <algorithm>
#include <cstring>

KResourceResult KResourceFileTar::read(void* lpBuffer, uint32_t nCount) {
    if (!_lpFile) return K_RESOURCE_NOT_OPEN;
    unsigned char* lpOut = static_cast<unsigned char*>(lpBuffer);
    if (nCount == 0) return K_RESOURCE_OK;
    if (!lpOut) return K_RESOURCE_IO_ERROR;
    // Bytes before the start and past the end are delivered as zeros.
    int64_t nStart = _nPosition, nEnd = nStart + nCount;
    // Worked example with entry size 10, position -3 and count 5: nStart is -3 and nEnd is 2, so
    // nFrom is 0 and nTo is 2. That gives 2 bytes inside the entry, 3 leading zeros and no
    // trailing zeros.
    int64_t nFrom = std::clamp<int64_t>(nStart, 0, _nSize), nTo = std::clamp<int64_t>(nEnd, 0, _nSize);
    uint32_t nInside = nTo > nFrom ? static_cast<uint32_t>(nTo - nFrom) : 0;
    uint32_t nZerosBefore = static_cast<uint32_t>(std::clamp<int64_t>(nFrom - nStart, 0, nCount));
    memset(lpOut, 0, nZerosBefore);
    memset(lpOut + nZerosBefore + nInside, 0, nCount - nZerosBefore - nInside);
    // Any padding makes the read report an error, even though the buffer is fully filled.
    bool bOk = nInside == nCount;
    if (nInside) {
        KScopedLock lock(_lock);
        // bOk is placed last so that the inside bytes are still read when padding was needed.
        bOk = fseeko(_lpFile, _nDataOffset + nFrom, SEEK_SET) == 0 &&
              fread(lpOut + nZerosBefore, 1, nInside, _lpFile) == nInside && bOk;
    }
    // The position moves by the whole count, even on failure.
    advance(nCount);
    return bOk ? K_RESOURCE_OK : K_RESOURCE_IO_ERROR;
}

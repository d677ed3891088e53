/*
 * Implements the seek rule shared by archive entries. The position lives only in memory, so seek
 * and tell never fail.
 */
#include "engine/core/KResourceFileEntry.h"

#include <algorithm>

int32_t KResourceFileEntry::clampPosition(int64_t nPosition) {
    return static_cast<int32_t>(std::clamp<int64_t>(nPosition, INT32_MIN, INT32_MAX));
}

KResourceResult KResourceFileEntry::seek(int32_t nOrigin, int32_t nOffset) {
    int64_t nBase = nOrigin == K_RESOURCE_SEEK_CUR ? _nPosition : nOrigin == K_RESOURCE_SEEK_END ? _nSize : 0;
    // The sum is formed in 64 bits and clamped. For example, SEEK_END with offset 100 on a
    // 2147483600-byte entry gives INT32_MAX rather than wrapping.
    _nPosition = clampPosition(nBase + nOffset);
    return K_RESOURCE_OK;
}

KResourceResult KResourceFileEntry::tell(uint32_t& nPosition) {
    // A position before the start shows up here as a large unsigned value; for example, -1 reads
    // as 4294967295.
    nPosition = static_cast<uint32_t>(_nPosition);
    return K_RESOURCE_OK;
}

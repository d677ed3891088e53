/*
 * Serves reads of a zip entry from its in-memory copy and frees that copy when it goes.
 */
#include "engine/core/KResourceFileZip.h"

#include <algorithm>
#include <cstring>

KResourceFileZip::~KResourceFileZip() { delete[] _lpData; }

KResourceResult KResourceFileZip::read(void* lpBuffer, uint32_t nCount) {
    unsigned char* lpOut = static_cast<unsigned char*>(lpBuffer);
    if (nCount == 0) return K_RESOURCE_OK;
    if (!lpOut) return K_RESOURCE_IO_ERROR;
    // The part of the request lying before the start is filled with zeros. If the whole request
    // lies there, the read succeeds and the position stays negative.
    if (_nPosition < 0) {
        uint32_t nZeros = static_cast<uint32_t>(std::min<int64_t>(-static_cast<int64_t>(_nPosition), nCount));
        memset(lpOut, 0, nZeros);
        lpOut += nZeros;
        nCount -= nZeros;
        advance(nZeros);
        if (_nPosition < 0) return K_RESOURCE_OK;
    }
    bool bBeforeEnd = static_cast<uint32_t>(_nPosition) < _nSize;
    // Worked example with size 10, position 8 and count 5: 2 bytes are copied, 3 zeros pad the
    // rest and the read succeeds. The position becomes 13, so the next read there fails.
    uint32_t nCopy = bBeforeEnd ? std::min(nCount, static_cast<uint32_t>(_nSize - _nPosition)) : 0;
    if (nCopy) memcpy(lpOut, _lpData + _nPosition, nCopy);
    if (nCount > nCopy) memset(lpOut + nCopy, 0, nCount - nCopy);
    // Advances by what remains of the request after the leading zeros were already counted.
    advance(nCount);
    // A request that began inside the entry counts as delivered; the padding ends the stream
    // at the next read.
    return (bBeforeEnd || nCount == 0) ? K_RESOURCE_OK : K_RESOURCE_IO_ERROR;
}

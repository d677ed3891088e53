#include "engine/core/KResourceFileZip.h"

#include <algorithm>
#include <cstring>

namespace {

int32_t clampPosition(int64_t nPosition) {
    return static_cast<int32_t>(std::clamp<int64_t>(nPosition, INT32_MIN, INT32_MAX));
}

}  // namespace

KResourceFileZip::~KResourceFileZip() { delete[] _lpData; }

KResourceResult KResourceFileZip::seek(int32_t nOrigin, int32_t nOffset) {
    int64_t nBase = nOrigin == K_RESOURCE_SEEK_CUR ? _nPosition : nOrigin == K_RESOURCE_SEEK_END ? _nSize : 0;
    _nPosition = clampPosition(nBase + nOffset);
    return K_RESOURCE_OK;
}

KResourceResult KResourceFileZip::tell(uint32_t& nPosition) {
    nPosition = static_cast<uint32_t>(_nPosition);
    return K_RESOURCE_OK;
}

KResourceResult KResourceFileZip::read(void* lpBuffer, uint32_t nCount) {
    unsigned char* lpOut = static_cast<unsigned char*>(lpBuffer);
    if (nCount == 0) return K_RESOURCE_OK;
    if (!lpOut) return K_RESOURCE_IO_ERROR;
    if (_nPosition < 0) {
        uint32_t nZeros = static_cast<uint32_t>(std::min<int64_t>(-static_cast<int64_t>(_nPosition), nCount));
        memset(lpOut, 0, nZeros);
        lpOut += nZeros;
        nCount -= nZeros;
        _nPosition = clampPosition(static_cast<int64_t>(_nPosition) + nZeros);
        if (_nPosition < 0) return K_RESOURCE_OK;
    }
    bool bBeforeEnd = static_cast<uint32_t>(_nPosition) < _nSize;
    uint32_t nCopy = bBeforeEnd ? std::min(nCount, _nSize - static_cast<uint32_t>(_nPosition)) : 0;
    if (nCopy) memcpy(lpOut, _lpData + _nPosition, nCopy);
    if (nCount > nCopy) memset(lpOut + nCopy, 0, nCount - nCopy);
    _nPosition = clampPosition(static_cast<int64_t>(_nPosition) + nCount);
    // A request that began inside the entry counts as delivered; the padding ends the stream
    // at the next read.
    return (bBeforeEnd || nCount == 0) ? K_RESOURCE_OK : K_RESOURCE_IO_ERROR;
}

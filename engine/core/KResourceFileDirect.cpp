/*
 * Reads a plain file through stdio and closes it when the object goes. Each call reports
 * K_RESOURCE_IO_ERROR when no file was given or stdio fails.
 */
#include "engine/core/KResourceFileDirect.h"

#include <cstdint>

KResourceFileDirect::~KResourceFileDirect() {
    if (_lpFile) fclose(_lpFile);
}

KResourceResult KResourceFileDirect::seek(int32_t nOrigin, int32_t nOffset) {
    if (!_lpFile) return K_RESOURCE_IO_ERROR;
    // An origin other than the CUR and END values is taken as SEEK_SET.
    int nWhence = nOrigin == K_RESOURCE_SEEK_CUR ? SEEK_CUR : nOrigin == K_RESOURCE_SEEK_END ? SEEK_END : SEEK_SET;
    return fseek(_lpFile, nOffset, nWhence) == 0 ? K_RESOURCE_OK : K_RESOURCE_IO_ERROR;
}

KResourceResult KResourceFileDirect::tell(uint32_t& nPosition) {
    if (!_lpFile) return K_RESOURCE_IO_ERROR;
    long nPos = ftell(_lpFile);
    // ftell gives -1 on failure, and a position that does not fit the uint32_t out-parameter
    // cannot be reported, so both are errors.
    if (nPos < 0 || nPos > static_cast<long>(UINT32_MAX)) return K_RESOURCE_IO_ERROR;
    nPosition = static_cast<uint32_t>(nPos);
    return K_RESOURCE_OK;
}

KResourceResult KResourceFileDirect::read(void* lpBuffer, uint32_t nCount) {
    // A zero-count read succeeds even without a file or a buffer.
    if (nCount == 0) return K_RESOURCE_OK;
    if (!_lpFile || !lpBuffer) return K_RESOURCE_IO_ERROR;
    // A short read counts as an error, whether it came from end of file or a stdio failure.
    return fread(lpBuffer, 1, nCount, _lpFile) == nCount ? K_RESOURCE_OK : K_RESOURCE_IO_ERROR;
}

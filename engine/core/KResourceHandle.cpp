/*
 * Holds at most one open resource file and forwards seek, tell and read to it. While nothing is
 * open, each of these gives K_RESOURCE_NOT_OPEN.
 */
#include "engine/core/KResourceHandle.h"

#include "engine/core/KResourceRegistry.h"

KResourceHandle::~KResourceHandle() { close(); }

KResourceResult KResourceHandle::open(const char* lpszFileName, int32_t nMode) {
    // Any earlier file is closed first, so a refused mode or a failed open leaves the handle
    // closed.
    close();
    if (nMode != K_RESOURCE_READ) return K_RESOURCE_BAD_MODE;
    // The file the registry returns is now owned by the handle and deleted by close.
    _lpFile = KResourceRegistry::openFile(lpszFileName);
    return _lpFile ? K_RESOURCE_OK : K_RESOURCE_OPEN_FAILED;
}

void KResourceHandle::close() {
    // Deleting null does nothing, so close may be called repeatedly.
    delete _lpFile;
    _lpFile = nullptr;
}

KResourceResult KResourceHandle::seek(int32_t nOrigin, int32_t nOffset) {
    return _lpFile ? _lpFile->seek(nOrigin, nOffset) : K_RESOURCE_NOT_OPEN;
}

KResourceResult KResourceHandle::tell(uint32_t& nPosition) {
    return _lpFile ? _lpFile->tell(nPosition) : K_RESOURCE_NOT_OPEN;
}

KResourceResult KResourceHandle::read(void* lpBuffer, uint32_t nCount) {
    return _lpFile ? _lpFile->read(lpBuffer, nCount) : K_RESOURCE_NOT_OPEN;
}

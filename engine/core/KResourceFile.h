#pragma once
#include <cstdint>

#include "engine/core/KObjectListable.h"

// Results of the resource layer's operations.
enum KResourceResult : int32_t {
    K_RESOURCE_OK = 0,
    K_RESOURCE_NOT_OPEN = 1000,     // no file open; also the file system asked to open an archive
    K_RESOURCE_BAD_MODE = 1001,
    K_RESOURCE_IO_ERROR = 1002,     // seek, tell or read failed or came short
    K_RESOURCE_OPEN_FAILED = 1003,
    K_RESOURCE_NO_ARCHIVE = 1004,   // neither the zip nor the tar reader accepts the file
};

// Seek origins.
enum : int32_t {
    K_RESOURCE_SEEK_SET = 0,
    K_RESOURCE_SEEK_CUR = 1,
    K_RESOURCE_SEEK_END = 2,
};

// One file opened through an archive or the file system. Used by one thread at a time.
class KResourceFile : public KObjectListable {
public:
    KResourceFile() = default;
    virtual ~KResourceFile() = default;
    KResourceFile(const KResourceFile&) = delete;
    KResourceFile& operator=(const KResourceFile&) = delete;

    virtual KResourceResult seek(int32_t nOrigin, int32_t nOffset) = 0;
    virtual KResourceResult tell(uint32_t& nPosition) = 0;
    virtual KResourceResult read(void* lpBuffer, uint32_t nCount) = 0;
};

#pragma once
#include <cstdint>

#include "engine/core/KResourceFile.h"

// Open mode of KResourceHandle: reading is the only one.
enum : int32_t { K_RESOURCE_READ = 1000 };

// A file opened for streaming through the resource layer (archives first, then the file
// system). Closes its file when it goes.
class KResourceHandle {
public:
    KResourceHandle() = default;
    ~KResourceHandle();
    KResourceHandle(const KResourceHandle&) = delete;
    KResourceHandle& operator=(const KResourceHandle&) = delete;

    KResourceResult open(const char* lpszFileName, int32_t nMode = K_RESOURCE_READ);
    void close();
    KResourceResult seek(int32_t nOrigin, int32_t nOffset);
    KResourceResult tell(uint32_t& nPosition);
    KResourceResult read(void* lpBuffer, uint32_t nCount);

private:
    KResourceFile* _lpFile = nullptr;  // owned; null when nothing is open
};

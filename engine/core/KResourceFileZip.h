#pragma once
#include <cstdint>

#include "engine/core/KResourceFile.h"

// An entry of a zip archive, decompressed whole into memory when it was opened. Reads
// before the start or past the end deliver zeros, so a reader of fixed-size blocks gets its
// last, partial block padded.
class KResourceFileZip : public KResourceFile {
public:
    // Takes ownership of the array.
    KResourceFileZip(unsigned char* lpData, uint32_t nSize) : _lpData(lpData), _nSize(nSize) {}
    ~KResourceFileZip() override;

    KResourceResult seek(int32_t nOrigin, int32_t nOffset) override;
    KResourceResult tell(uint32_t& nPosition) override;
    KResourceResult read(void* lpBuffer, uint32_t nCount) override;

private:
    unsigned char* _lpData;
    uint32_t _nSize;
    int32_t _nPosition = 0;  // may lie before the start or past the end
};

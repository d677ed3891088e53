#pragma once
#include <cstdint>

#include "engine/core/KResourceFileEntry.h"

// An entry of a zip archive, decompressed whole into memory when it was opened. Reads
// before the start or past the end deliver zeros, so a reader of fixed-size blocks gets its
// last, partial block padded.
class KResourceFileZip : public KResourceFileEntry {
public:
    // Takes ownership of the array.
    KResourceFileZip(unsigned char* lpData, uint32_t nSize) : KResourceFileEntry(nSize), _lpData(lpData) {}
    ~KResourceFileZip() override;

    KResourceResult read(void* lpBuffer, uint32_t nCount) override;

private:
    unsigned char* _lpData;
};

#pragma once
#include <cstdint>

#include "engine/core/KResourceFile.h"

// An archive entry of known size, read at a position the reader may set anywhere: before
// the start or past the end, where reads deliver zeros. The archive readers' open files
// share this seek rule and differ only in where the bytes come from.
class KResourceFileEntry : public KResourceFile {
public:
    KResourceResult seek(int32_t nOrigin, int32_t nOffset) override;
    KResourceResult tell(uint32_t& nPosition) override;

protected:
    explicit KResourceFileEntry(int64_t nSize) : _nSize(nSize) {}
    // Moves the position by nCount bytes, as a read of that many does.
    void advance(uint32_t nCount) { _nPosition = clampPosition(static_cast<int64_t>(_nPosition) + nCount); }
    static int32_t clampPosition(int64_t nPosition);

    const int64_t _nSize;
    int32_t _nPosition = 0;  // may lie before the start or past the end
};

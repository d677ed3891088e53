#pragma once
#include <cstdio>

#include "engine/core/KResourceFile.h"

// A plain file of the file system, read through stdio.
class KResourceFileDirect : public KResourceFile {
public:
    explicit KResourceFileDirect(FILE* lpFile) : _lpFile(lpFile) {}
    ~KResourceFileDirect() override;

    KResourceResult seek(int32_t nOrigin, int32_t nOffset) override;
    KResourceResult tell(uint32_t& nPosition) override;
    KResourceResult read(void* lpBuffer, uint32_t nCount) override;

private:
    FILE* _lpFile;  // owned
};

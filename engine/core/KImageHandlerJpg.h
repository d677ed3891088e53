#pragma once
#include "engine/core/KImageHandler.h"

// JPEG through libjpeg (the 6.2 interface of libjpeg-turbo), from and to memory. Library
// errors in both directions come back to the call, which logs them and gives false.
class KImageHandlerJpg : public KImageHandler {
public:
    bool decode(const unsigned char* lpData, uint32_t nSize, KImageBuffer* lpBuffer) override;
    bool encode(unsigned char*& lpData, uint32_t& nSize, const KImageBuffer* lpBuffer,
                int32_t nQuality) override;
};

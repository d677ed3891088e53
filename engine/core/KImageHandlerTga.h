#pragma once
#include "engine/core/KImageHandler.h"

// The engine's own Targa reader and writer.
class KImageHandlerTga : public KImageHandler {
public:
    bool decode(const unsigned char* lpData, uint32_t nSize, KImageBuffer* lpBuffer) override;
    bool encode(unsigned char*& lpData, uint32_t& nSize, const KImageBuffer* lpBuffer,
                int32_t nQuality) override;
};

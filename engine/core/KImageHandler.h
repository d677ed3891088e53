#pragma once
#include <cstdint>

class KImageBuffer;

// A codec of one picture format. A handler is made for one call and deleted right after it,
// so decoders on different loader threads never share state.
class KImageHandler {
public:
    virtual ~KImageHandler() = default;

    // Decodes a whole file image held in memory into an empty buffer. On failure one log line
    // names the format, and the buffer receives no pixels.
    virtual bool decode(const unsigned char* lpData, uint32_t nSize, KImageBuffer* lpBuffer) = 0;

    // Encodes the buffer into a new file image; the caller owns it (delete[]).
    virtual bool encode(unsigned char*& lpData, uint32_t& nSize, const KImageBuffer* lpBuffer,
                        int32_t nQuality) = 0;
};

// Feeds arbitrary bytes to the BMP decoder: no crash, no leak, no read outside the data.
#include <cstddef>
#include <cstdint>

#include "engine/core/KImageBuffer.h"
#include "engine/core/KPlatform.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > UINT32_MAX) return 0;
    KImageBuffer buffer;
    buffer.decode(K_IMAGE_BMP, data, static_cast<uint32_t>(size));
    KPlatform::clearLog();
    return 0;
}

// Fuzzes a picture with its separate mask file, as KGraphic::loadPictureWithMask reads
// them: the input is two files (see FuzzParts.h), decoded as a pair of one format chosen by
// the first byte and checked against each other (no device: nothing is uploaded).
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/KPlatform.h"
#include "engine/render/KGraphic.h"
#include "engine/render/d3d9/KGraphicD3D9.h"
#include "fuzz/FuzzParts.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const char* const kExtensions[] = {".png", ".jpg", ".bmp", ".tga", ".gif"};
    if (size < 1 || size > (1u << 20)) return 0;
    const std::string extension = kExtensions[data[0] % 5];
    const std::vector<std::string> parts = fuzzing::splitParts(data + 1, size - 1, 2);
    const std::string color = "color" + extension, mask = "mask" + extension;
    {
        KGraphicD3D9 picture;
        picture.loadPictureWithMaskFromMemory(color.c_str(), parts[0].data(), static_cast<int>(parts[0].size()),
                                              mask.c_str(), parts[1].data(), static_cast<int>(parts[1].size()), true,
                                              false, K_LOAD_DECODE_ONLY, nullptr);
    }
    KPlatform::clearLog();
    return 0;
}

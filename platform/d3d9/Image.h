#pragma once
// Pixels read back from a surface or texture level for tests: Direct3D's layout and pitch,
// row 0 at the top.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/d3d9/Types.h"

namespace platform::d3d9 {

struct Image {
    uint32_t width = 0, height = 0, pitch = 0;
    Format format = Format::Unknown;
    std::vector<uint8_t> bytes;

    // The pixel as an ARGB word (see texelToArgb).
    uint32_t argb(uint32_t x, uint32_t y) const;
    const uint8_t* row(uint32_t y) const { return bytes.data() + static_cast<size_t>(y) * pitch; }
};

}  // namespace platform::d3d9

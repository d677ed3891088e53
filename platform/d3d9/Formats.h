#pragma once
// What the device knows about each pixel format: memory layout (Direct3D's, rows padded to
// four bytes), the OpenGL storage that reproduces it, and the conversion of one texel to an
// ARGB word for read-back.
#include <cstdint>

#include "platform/d3d9/Types.h"

namespace platform::d3d9 {

struct FormatInfo {
    Format format;
    uint32_t bytesPerPixel;  // 0 for depth formats (never locked)
    bool alpha;              // the format stores alpha (X formats read it as 1)
    bool depth;
    bool stencil;
    uint32_t glInternal;  // storage
    uint32_t glFormat;    // client layout matching Direct3D's bytes
    uint32_t glType;
};

// Null for a format the device does not handle.
const FormatInfo* formatInfo(Format format);

// One of the seven colour formats textures may have.
bool isColorFormat(Format format);
bool isDepthFormat(Format format);

// Bytes from one row to the next: width x bytes per pixel, rounded up to four.
uint32_t pitchOf(Format format, uint32_t width);

// The texel at `texel` as an ARGB word. Narrow channels widen by repeating their top bits
// (31 -> 255, 16 -> 132); formats without alpha give 255.
uint32_t texelToArgb(Format format, const uint8_t* texel);

}  // namespace platform::d3d9

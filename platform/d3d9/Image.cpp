/*
 * Reads one pixel of the stored bytes, giving 0 for unknown formats or coordinates outside the
 * image.
 */
#include "platform/d3d9/Image.h"

#include "platform/d3d9/Formats.h"

namespace platform::d3d9 {

uint32_t Image::argb(uint32_t x, uint32_t y) const {
    const FormatInfo* info = formatInfo(format);
    if (!info || x >= width || y >= height) return 0;
    return texelToArgb(format, row(y) + x * info->bytesPerPixel);
}

}  // namespace platform::d3d9

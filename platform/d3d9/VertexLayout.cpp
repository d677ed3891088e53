/*
 * Turns a fixed-function vertex format into byte offsets, placing position, normal, diffuse and
 * texture sets in that order, each directly after the last.
 */
#include "platform/d3d9/VertexLayout.h"

#include "platform/d3d9/Types.h"

namespace platform::d3d9 {

bool VertexLayout::decode(uint32_t fvf, VertexLayout* out) {
    constexpr uint32_t kKnown = kFvfXyz | kFvfXyzRhw | kFvfNormal | kFvfDiffuse | kFvfTex1 | kFvfTex2;
    bool xyz = fvf & kFvfXyz, rhw = fvf & kFvfXyzRhw;
    // Rejected: unknown bits, both or neither kind of position, a normal with a screen-space
    // position, and both texture-count bits.
    if ((fvf & ~kKnown) || xyz == rhw || (rhw && (fvf & kFvfNormal)) ||
        ((fvf & kFvfTex1) && (fvf & kFvfTex2)))
        return false;
    VertexLayout layout;
    layout.fvf = fvf;
    layout.rhw = rhw;
    uint32_t offset = rhw ? 16 : 12;
    if (fvf & kFvfNormal) {
        layout.normalOffset = static_cast<int>(offset);
        offset += 12;
    }
    if (fvf & kFvfDiffuse) {
        layout.diffuseOffset = static_cast<int>(offset);
        offset += 4;
    }
    layout.texCount = (fvf & kFvfTex2) ? 2 : (fvf & kFvfTex1) ? 1 : 0;
    for (uint32_t i = 0; i < layout.texCount; ++i) {
        layout.texOffset[i] = offset;
        offset += 8;
    }
    // For example, kFvfXyz|kFvfDiffuse|kFvfTex1 gives diffuse at 12, texture at 16 and a stride of
    // 24.
    layout.stride = offset;
    *out = layout;
    return true;
}

}  // namespace platform::d3d9

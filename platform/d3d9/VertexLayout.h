#pragma once
// Where each component sits in a vertex of a fixed-function format.
#include <cstdint>

namespace platform::d3d9 {

struct VertexLayout {
    uint32_t fvf = 0;
    uint32_t stride = 0;
    bool rhw = false;       // screen-space position x, y, z, 1/w
    int normalOffset = -1;  // -1: none
    int diffuseOffset = -1;
    uint32_t texCount = 0;  // texture coordinate sets, two floats each
    uint32_t texOffset[2] = {0, 0};

    // False for a format with unknown bits, no position, or a normal on screen-space vertices.
    static bool decode(uint32_t fvf, VertexLayout* out);
};

}  // namespace platform::d3d9

#pragma once
#include "engine/render/d3d9/KGraphicD3D9.h"

// A picture of the Direct3D 8 back-end. Textures, uploads, drawing and render targets work
// as in the Direct3D 9 back-end, over the device underneath the Direct3D 8 front of the
// current KWindowD3D; a tile table may use all eight texture indexes, 0 to 7.
class KGraphicD3D : public KGraphicD3D9 {
public:
    KGraphicD3D() = default;

protected:
    int tableTextureLimit() const override { return kMaxTextures; }
};

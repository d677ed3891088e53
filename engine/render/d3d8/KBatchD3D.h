#pragma once
#include "engine/render/d3d9/KBatchD3D9.h"

// A sprite batch of the Direct3D 8 back-end: the Direct3D 9 back-end's batch over the device
// of the current KWindowD3D.
class KBatchD3D : public KBatchD3D9 {
public:
    KBatchD3D() = default;
};

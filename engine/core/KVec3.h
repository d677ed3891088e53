#pragma once

// A point or direction in 3D.
class KVec3 {
public:
    void set(float fX, float fY, float fZ) {
        x = fX;
        y = fY;
        z = fZ;
    }

    float x = 0;
    float y = 0;
    float z = 0;
};

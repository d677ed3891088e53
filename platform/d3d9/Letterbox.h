#pragma once
// Where the back buffer lands in a window of another size: scaled by one factor to fit, and
// centred, with bars on the two sides that are left over.
#include <cstdint>

namespace platform::d3d9 {

struct Letterbox {
    int x = 0, y = 0;           // top-left in the window, pixels
    int width = 0, height = 0;  // drawn size
    bool scaled = false;        // not a 1:1 copy
    bool bars = false;          // part of the window is left black

    static Letterbox fit(int bufferWidth, int bufferHeight, int windowWidth, int windowHeight);
};

}  // namespace platform::d3d9

#pragma once
// What the OpenGL picture sources share besides the drawing state: the list of live
// pictures (made on loader threads too, so it has a lock), the thread whose context draws,
// and small conversions. Only the picture and batch sources include this.
#include <atomic>
#include <thread>

#include "engine/core/KLock.h"
#include "engine/core/KObjectList.h"
#include "engine/render/opengl/KGLDrawingState.h"
#include "engine/render/opengl/KGraphicGL.h"

namespace kglpicture {

struct Module {
    KObjectList pictures;
    KLock picturesLock;
    // The thread of the bound window's context; none while no window is bound. Loader
    // threads read it to keep away from OpenGL.
    std::atomic<std::thread::id> glThread{};
};

Module& module();

// A float of outside data as an int: truncated toward zero, NaN as 0, kept within +-2^30 so
// that sums of two stay in range.
inline int toInt(float f) {
    if (!(f == f)) return 0;
    if (f > 1073741824.0f) return 1073741824;
    if (f < -1073741824.0f) return -1073741824;
    return static_cast<int>(f);
}

// The smallest power of two not below n (1 for n of 1 or less), bounded far above any
// texture a driver makes.
inline int nextPowerOfTwo(int64_t n) {
    int64_t p = 1;
    while (p < n && p < (int64_t{1} << 30)) p <<= 1;
    return static_cast<int>(p);
}

}  // namespace kglpicture

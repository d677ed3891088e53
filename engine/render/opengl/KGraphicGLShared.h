#pragma once
// What the OpenGL picture sources share besides the drawing state: the list of live
// pictures (made on loader threads too, so it has a lock), the thread whose context draws,
// and small conversions. Only the picture and batch sources include this.
#include <atomic>
#include <thread>

#include "engine/core/KLock.h"
#include "engine/core/KObjectList.h"
#include "engine/render/KPictureMath.h"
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

using kpicture::nextPowerOfTwo;
using kpicture::toInt;

}  // namespace kglpicture

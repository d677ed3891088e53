/*
 * Computes the aspect-preserving, centred rectangle for showing a back buffer in a window.
 */
#include "platform/d3d9/Letterbox.h"

namespace platform::d3d9 {

Letterbox Letterbox::fit(int bufferWidth, int bufferHeight, int windowWidth, int windowHeight) {
    Letterbox box;
    // Any size of 0 or less returns an all-zero box.
    if (bufferWidth <= 0 || bufferHeight <= 0 || windowWidth <= 0 || windowHeight <= 0) return box;
    // Compare the aspects in integers: the narrower side decides the scale.
    int64_t wide = static_cast<int64_t>(windowWidth) * bufferHeight;
    int64_t tall = static_cast<int64_t>(windowHeight) * bufferWidth;
    if (wide >= tall) {
        box.height = windowHeight;
        box.width = static_cast<int>(tall / bufferHeight);
    } else {
        box.width = windowWidth;
        box.height = static_cast<int>(wide / bufferWidth);
    }
    if (box.width < 1) box.width = 1;
    if (box.height < 1) box.height = 1;
    box.x = (windowWidth - box.width) / 2;
    box.y = (windowHeight - box.height) / 2;
    box.scaled = box.width != bufferWidth || box.height != bufferHeight;
    box.bars = box.width != windowWidth || box.height != windowHeight;
    return box;
}

}  // namespace platform::d3d9

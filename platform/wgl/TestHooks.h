#pragma once
// Test hooks of the surface: read-back of any drawable, capture of what each swap showed,
// the pacing sleep and the driver's answer about the swap interval, and a reset.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/wgl/Wgl.h"

namespace platform::wgl::testing {

// Pixels with bytes R, G, B, A in memory, row 0 at the top.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
    uint32_t rgba(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    // The same pixel as an ARGB word (alpha highest), as Direct3D read-backs give it.
    uint32_t argb(int x, int y) const {
        const uint32_t p = rgba(x, y);
        return (p & 0xFF00FF00u) | (p & 0xFFu) << 16 | (p >> 16 & 0xFFu);
    }
};

// What the device context's drawable holds now (a window's back buffer, or a pbuffer);
// needs a current context. Empty for a device context without a drawable.
Image readDrawable(DeviceContext* dc);
// Keeps a copy of what every swap shows: the whole window, bars included.
void setCapturePresents(bool on);
const Image& lastPresented();
// Replaces the sleep of the surface's pacing (microseconds); null gives the thread's back.
void setPacingSleeper(std::function<void(uint64_t micros)> sleeper);
// Pretends the driver waits (true) or not (false) for the display; unset: ask the driver.
void setDriverKeepsSwapInterval(std::optional<bool> keeps);
// The interval the last wglSwapIntervalEXT set (1 until then).
int swapInterval();
int liveContextCount();
int livePbufferCount();

// Deletes every context and pbuffer, forgets every device context and the display mode,
// and gives the configuration its defaults. Call before the window stand-in's reset.
void reset();

}  // namespace platform::wgl::testing

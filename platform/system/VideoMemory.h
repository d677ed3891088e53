#pragma once
// Total video memory as the graphics stand-in last measured it.
#include <cstdint>

namespace platform::video {

// Used when no graphics context has reported a figure: large enough for the game's
// minimum check.
inline constexpr uint32_t kDefaultVideoMemoryBytes = 256u * 1024u * 1024u;

void setMeasuredMemoryBytes(uint32_t bytes);  // 0 forgets the measurement
uint32_t totalMemoryBytes();

}  // namespace platform::video

/*
 * An atomic holds the measured size for any thread, and the default is reported while it is zero.
 */
#include "platform/system/VideoMemory.h"

#include <atomic>

namespace platform::video {
namespace {
std::atomic<uint32_t> g_measured{0};
}

void setMeasuredMemoryBytes(uint32_t bytes) { g_measured.store(bytes); }

uint32_t totalMemoryBytes() {
    uint32_t measured = g_measured.load();
    return measured ? measured : kDefaultVideoMemoryBytes;
}

}  // namespace platform::video

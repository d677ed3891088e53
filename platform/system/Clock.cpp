/*
 * Serves the program's time from the steady clock unless an override function is installed. An
 * atomic flag lets the usual path skip the mutex. ManualClock installs itself as the override.
 */
#include "platform/system/Clock.h"

#include <atomic>
#include <chrono>
#include <mutex>

namespace platform::clock {
namespace {
std::mutex g_mutex;
std::function<uint64_t()> g_override;
std::atomic<bool> g_hasOverride{false};
}  // namespace

uint64_t nowMicros() {
    // The flag can be briefly stale; checking again under the mutex falls through to the steady
    // clock when the override was cleared.
    if (g_hasOverride.load(std::memory_order_acquire)) {
        std::lock_guard<std::mutex> lock(g_mutex);
        if (g_override) return g_override();
    }
    using namespace std::chrono;
    return static_cast<uint64_t>(
        duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count());
}

void setOverride(std::function<uint64_t()> source) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_override = std::move(source);
    g_hasOverride.store(static_cast<bool>(g_override), std::memory_order_release);
}

void ManualClock::install() {
    // Captures this, so the clock must outlive its installation; its destructor removes it.
    setOverride([this] { return now_.load(); });
    installed_ = true;
}

ManualClock::~ManualClock() {
    if (installed_) setOverride(nullptr);
}

}  // namespace platform::clock

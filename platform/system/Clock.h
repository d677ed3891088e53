#pragma once
// The one monotonic clock of the program. Tests replace it with a clock they advance.
#include <atomic>
#include <cstdint>
#include <functional>

namespace platform::clock {

// Microseconds since an arbitrary fixed point; never goes backwards.
uint64_t nowMicros();

// Replaces the clock (nullptr restores the system's steady clock).
void setOverride(std::function<uint64_t()> source);

// A clock that only moves when told to; install() makes it the program's clock.
class ManualClock {
public:
    explicit ManualClock(uint64_t startMicros = 1000000) : now_(startMicros) {}
    // An installed clock hands the program back to the system clock when it goes.
    ~ManualClock();
    ManualClock(const ManualClock&) = delete;
    ManualClock& operator=(const ManualClock&) = delete;
    void install();
    void advanceMs(double ms) { now_ += static_cast<uint64_t>(ms * 1000.0 + 0.5); }
    void advanceMicros(uint64_t us) { now_ += us; }
    uint64_t micros() const { return now_.load(); }
private:
    std::atomic<uint64_t> now_;  // read by any thread that asks the time
    bool installed_ = false;
};

}  // namespace platform::clock

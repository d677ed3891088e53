#pragma once
// The one monotonic clock of the program. Tests replace it with a clock they advance.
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
    void install();
    void advanceMs(double ms) { now_ += static_cast<uint64_t>(ms * 1000.0 + 0.5); }
    void advanceMicros(uint64_t us) { now_ += us; }
    uint64_t micros() const { return now_; }
private:
    uint64_t now_;
};

}  // namespace platform::clock

#pragma once
// Keeps presentation to the display rate where the driver does not wait for vertical sync,
// so a loop presenting frames never spins. Times come from the program's clock; the sleep
// is injectable so that tests can advance a manual clock instead of waiting.
#include <cstdint>
#include <functional>

namespace platform::d3d9 {

class Pacer {
public:
    using Sleeper = std::function<void(uint64_t micros)>;

    Pacer();
    void setRate(int hertz);           // 60 when not above 0
    void setSleeper(Sleeper sleeper);  // null: the thread sleeps
    // Forgets the last frame (after a reset or a change of interval).
    void restart() { deadline_ = 0; }
    // Called after each present: waits until one period after the previous frame's slot.
    // A frame that ran more than a period late starts a new schedule instead of rushing.
    void wait();
    uint64_t periodMicros() const { return period_; }

private:
    uint64_t period_ = 0;
    uint64_t deadline_ = 0;
    Sleeper sleeper_;
};

}  // namespace platform::d3d9

/*
 * Spaces calls to wait one period apart, in microseconds: 16666 at the default 60 Hz.
 */
#include "platform/d3d9/Pacer.h"

#include <chrono>
#include <thread>

#include "platform/system/Clock.h"

namespace platform::d3d9 {

Pacer::Pacer() { setRate(60); }

void Pacer::setRate(int hertz) { period_ = 1000000u / static_cast<uint64_t>(hertz > 0 ? hertz : 60); }

void Pacer::setSleeper(Sleeper sleeper) { sleeper_ = std::move(sleeper); }

void Pacer::wait() {
    uint64_t now = platform::clock::nowMicros();
    // On the first call, or when more than one period late, it restarts the schedule from now
    // without sleeping rather than catching up.
    if (deadline_ == 0 || now > deadline_ + period_) {
        deadline_ = now + period_;
        return;
    }
    if (now < deadline_) {
        uint64_t micros = deadline_ - now;
        if (sleeper_)
            sleeper_(micros);
        else
            std::this_thread::sleep_for(std::chrono::microseconds(micros));
    }
    deadline_ += period_;
}

}  // namespace platform::d3d9

/*
 * Keeps process-wide test state behind one mutex: the pull-mode flag, a weak reference to the
 * mixer that pull() renders, and per-operation injected failures that takeInjected hands out one
 * call at a time. Devices and buffers ask takeInjected before acting, and register or clear the
 * pull mixer as they come and go.
 */
#include "platform/dsound/Hooks.h"

#include <algorithm>
#include <map>
#include <mutex>

#include "platform/dsound/Mixer.h"

namespace platform::dsound::hooks {
namespace {

struct Injection {
    Result result = kOk;
    int count = 0;
};

std::mutex g_mutex;
bool g_pullMode = false;
// Weak, so the mixer of a released device is freed, and pull() then writes silence.
std::weak_ptr<Mixer> g_pullMixer;
std::map<Operation, Injection> g_injections;

}  // namespace

void setPullMode(bool enabled) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_pullMode = enabled;
}

bool pullMode() {
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_pullMode;
}

void pull(int16_t* out, uint32_t frames) {
    std::shared_ptr<Mixer> mixer;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        mixer = g_pullMixer.lock();
    }
    if (mixer)
        mixer->mix(out, frames);
    else
        std::fill_n(out, static_cast<size_t>(frames) * kOutputChannels, int16_t{0});
}

void injectFailure(Operation op, Result result, int count) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_injections[op] = Injection{result, count};
}

void clearFailures() {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_injections.clear();
}

Result takeInjected(Operation op) {
    std::lock_guard<std::mutex> lock(g_mutex);
    auto it = g_injections.find(op);
    // A missing entry or a spent count means no failure: a count of 2 fails the next two calls,
    // then kOk follows.
    if (it == g_injections.end() || it->second.count <= 0) return kOk;
    --it->second.count;
    return it->second.result;
}

void setPullMixer(const std::shared_ptr<Mixer>& mixer) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_pullMixer = mixer;
}

void clearPullMixer(const Mixer* mixer) {
    std::lock_guard<std::mutex> lock(g_mutex);
    // Only the registered mixer clears itself, so an older device going away leaves a newer
    // device's registration in place.
    if (g_pullMixer.lock().get() == mixer) g_pullMixer.reset();
}

}  // namespace platform::dsound::hooks

/*
 * Keeps the one adapter configuration behind a mutex, so a setter and a reader on different
 * threads each see a whole record. adapterConfig hands back a copy, and reset stores a
 * default-built record.
 */
#include "platform/d3d9/AdapterConfig.h"

#include <mutex>

namespace platform::d3d9 {
namespace {
std::mutex g_mutex;
AdapterConfig g_config;
}  // namespace

void setAdapterConfig(const AdapterConfig& config) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_config = config;
}

AdapterConfig adapterConfig() {
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_config;
}

void resetAdapterConfig() { setAdapterConfig(AdapterConfig{}); }

}  // namespace platform::d3d9

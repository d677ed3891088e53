#include "platform/system/Dialogs.h"

#include <mutex>

namespace platform::dialogs {
namespace {
std::mutex g_mutex;
Handler g_handler;
std::function<void()> g_beep;
}  // namespace

void setHandler(Handler handler) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_handler = std::move(handler);
}

bool hasHandler() {
    std::lock_guard<std::mutex> lock(g_mutex);
    return static_cast<bool>(g_handler);
}

int show(const Request& request) {
    Handler handler;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        handler = g_handler;
    }
    if (!handler) return request.defaultButton;
    return handler(request);
}

void setBeepHandler(std::function<void()> handler) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_beep = std::move(handler);
}

void beep() {
    std::function<void()> handler;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        handler = g_beep;
    }
    if (handler) handler();
}

}  // namespace platform::dialogs

/*
 * Keeps one process-wide list of device clients and passes the window's device events on to them.
 * add ignores null and pointers already listed, and remove drops every entry equal to the pointer.
 * Each event method calls the matching hook of every client in registration order and skips
 * clients whose hook is null. A hook runs over a snapshot of the list, so clients it adds or
 * removes take part only from the next event.
 */
#include "engine/render/d3d9/KD3D9DeviceClients.h"

#include <algorithm>
#include <vector>

namespace {

// Built on first use, so that clients registering from static initialisers find it.
std::vector<const KD3D9DeviceClient*>& clients() {
    static std::vector<const KD3D9DeviceClient*> list;
    return list;
}

// Hook is deduced from the member's function-pointer type, so one template serves hooks with or
// without arguments.
template <typename Hook, typename... Args>
void callEach(Hook KD3D9DeviceClient::*hook, Args... args) {
    // A copy: a hook may register or remove clients.
    const std::vector<const KD3D9DeviceClient*> list = clients();
    for (const KD3D9DeviceClient* lpClient : list)
        if (lpClient->*hook) (lpClient->*hook)(args...);
}

}  // namespace

void KD3D9DeviceClients::add(const KD3D9DeviceClient* lpClient) {
    if (!lpClient) return;
    auto& list = clients();
    if (std::find(list.begin(), list.end(), lpClient) == list.end()) list.push_back(lpClient);
}

void KD3D9DeviceClients::remove(const KD3D9DeviceClient* lpClient) {
    auto& list = clients();
    list.erase(std::remove(list.begin(), list.end(), lpClient), list.end());
}

void KD3D9DeviceClients::deviceBound(KWindowD3D9* lpWindow) { callEach(&KD3D9DeviceClient::onDeviceBound, lpWindow); }

void KD3D9DeviceClients::deviceLost(bool bAll) { callEach(&KD3D9DeviceClient::onDeviceLost, bAll); }

void KD3D9DeviceClients::deviceReset() { callEach(&KD3D9DeviceClient::onDeviceReset); }

void KD3D9DeviceClients::closeOpenRenderTargets() { callEach(&KD3D9DeviceClient::closeOpenRenderTargets); }

void KD3D9DeviceClients::frameEnd() { callEach(&KD3D9DeviceClient::onFrameEnd); }

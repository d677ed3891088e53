#pragma once

class KWindowD3D9;

// What the Direct3D 9 window tells the rest of the back-end about its device. The picture and
// batch modules each register one client; the window calls the registered clients in the
// order they were added. Every hook may be null.
struct KD3D9DeviceClient {
    // The device exists (creation) or was rebuilt (after a reset or a mode switch): take the
    // window and its device, fetch the back buffer, empty state caches.
    void (*onDeviceBound)(KWindowD3D9* lpWindow);
    // Before a reset (bAll false: release what lives in the default pool) or at clean-up
    // (bAll true: release everything that belongs to the device).
    void (*onDeviceLost)(bool bAll);
    // After a reset: rebuild what onDeviceLost(false) released.
    void (*onDeviceReset)();
    // From the flip, after the frame's last draw and before the present: close every render
    // target left open (logging "D3D9: missing endRenderToTarget" for each) and empty the
    // device-state caches, since the window drew its bars and veil behind them.
    void (*closeOpenRenderTargets)();
    // From the flip, right after closeOpenRenderTargets: rewind per-frame vertex rings.
    void (*onFrameEnd)();
};

// The registered clients. Registration may run from static initialisers of any source.
class KD3D9DeviceClients {
public:
    // The client must outlive its registration; adding one twice keeps one entry.
    static void add(const KD3D9DeviceClient* lpClient);
    static void remove(const KD3D9DeviceClient* lpClient);

    static void deviceBound(KWindowD3D9* lpWindow);
    static void deviceLost(bool bAll);
    static void deviceReset();
    static void closeOpenRenderTargets();
    static void frameEnd();
};

#pragma once
// Message numbers and the packing of wParam and lParam, as the engine's window
// procedures expect them.
#include <cstdint>

namespace platform::window {

// Message numbers.
inline constexpr uint32_t kMsgDestroy = 0x0002;
inline constexpr uint32_t kMsgActivate = 0x0006;
inline constexpr uint32_t kMsgClose = 0x0010;
inline constexpr uint32_t kMsgQuit = 0x0012;
inline constexpr uint32_t kMsgContextMenu = 0x007B;
inline constexpr uint32_t kMsgNonClientMouseMove = 0x00A0;
inline constexpr uint32_t kMsgKeyDown = 0x0100;
inline constexpr uint32_t kMsgKeyUp = 0x0101;
inline constexpr uint32_t kMsgChar = 0x0102;
inline constexpr uint32_t kMsgSysCommand = 0x0112;
inline constexpr uint32_t kMsgMouseMove = 0x0200;
inline constexpr uint32_t kMsgLeftButtonDown = 0x0201;
inline constexpr uint32_t kMsgLeftButtonUp = 0x0202;
inline constexpr uint32_t kMsgLeftButtonDoubleClick = 0x0203;
inline constexpr uint32_t kMsgRightButtonDown = 0x0204;
inline constexpr uint32_t kMsgRightButtonUp = 0x0205;
inline constexpr uint32_t kMsgRightButtonDoubleClick = 0x0206;
inline constexpr uint32_t kMsgMiddleButtonDown = 0x0207;
inline constexpr uint32_t kMsgMiddleButtonUp = 0x0208;
inline constexpr uint32_t kMsgMiddleButtonDoubleClick = 0x0209;
inline constexpr uint32_t kMsgMouseWheel = 0x020A;

// Low word of an activation's wParam; the high word is 1 while the window is minimised.
inline constexpr uint32_t kActivateInactive = 0;
inline constexpr uint32_t kActivateActive = 1;
inline constexpr uint32_t kActivateClickActive = 2;

// wParam of the system commands the engine refuses.
inline constexpr uintptr_t kSysCommandScreenSave = 0xF140;
inline constexpr uintptr_t kSysCommandMonitorPower = 0xF170;

// Low word of a mouse message's wParam: buttons and modifier keys held.
inline constexpr uint32_t kMouseFlagLeft = 0x01;
inline constexpr uint32_t kMouseFlagRight = 0x02;
inline constexpr uint32_t kMouseFlagShift = 0x04;
inline constexpr uint32_t kMouseFlagControl = 0x08;
inline constexpr uint32_t kMouseFlagMiddle = 0x10;

// One wheel notch, carried in the high word of the wheel message's wParam.
inline constexpr int kWheelNotch = 120;

// Key messages' lParam: repeat count in bits 0-15, scan code in bits 16-23, extended
// key in bit 24, key previously down in bit 30, released in bit 31. Mouse messages'
// lParam: x in the low word, y in the high word, both signed, in client coordinates.
constexpr uint16_t lowWord(uint64_t value) { return static_cast<uint16_t>(value & 0xFFFF); }
constexpr uint16_t highWord(uint64_t value) { return static_cast<uint16_t>((value >> 16) & 0xFFFF); }
constexpr int keyScanCode(intptr_t lParam) { return static_cast<int>((lParam >> 16) & 0xFF); }
constexpr bool keyExtended(intptr_t lParam) { return ((lParam >> 24) & 1) != 0; }
constexpr bool keyWasDown(intptr_t lParam) { return ((lParam >> 30) & 1) != 0; }
constexpr int pointX(intptr_t lParam) { return static_cast<int16_t>(lowWord(static_cast<uint64_t>(lParam))); }
constexpr int pointY(intptr_t lParam) { return static_cast<int16_t>(highWord(static_cast<uint64_t>(lParam))); }
constexpr intptr_t packPoint(int x, int y) {
    return static_cast<intptr_t>((static_cast<uint32_t>(static_cast<uint16_t>(y)) << 16) |
                                 static_cast<uint16_t>(x));
}
constexpr int wheelDelta(uintptr_t wParam) { return static_cast<int16_t>(highWord(wParam)); }

}  // namespace platform::window

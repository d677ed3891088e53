#pragma once
// Test hooks: input goes through the same translation SDL's events take, so a test sees
// exactly the messages a user's keys and mouse would produce.
#include <functional>
#include <optional>
#include <string_view>

#include "platform/system/Dialogs.h"

#include "platform/window/Display.h"
#include "platform/window/Geometry.h"
#include "platform/window/Window.h"

struct _XDisplay;  // Xlib's display

namespace platform::window::testing {

// Key positions by their USB keyboard usage number (the numbering of SDL scancodes).
namespace usage {
inline constexpr int kA = 4;
inline constexpr int kQ = 20;
inline constexpr int kDigit1 = 30;
inline constexpr int kReturn = 40;
inline constexpr int kEscape = 41;
inline constexpr int kBackspace = 42;
inline constexpr int kTab = 43;
inline constexpr int kSpace = 44;
inline constexpr int kF1 = 58;
inline constexpr int kF10 = 67;
inline constexpr int kF12 = 69;
inline constexpr int kDelete = 76;
inline constexpr int kRight = 79;
inline constexpr int kLeft = 80;
inline constexpr int kNumpadEnter = 88;
inline constexpr int kNumpad1 = 89;
inline constexpr int kLeftControl = 224;
inline constexpr int kLeftShift = 225;
inline constexpr int kLeftAlt = 226;
inline constexpr int kRightControl = 228;
inline constexpr int kRightShift = 229;
inline constexpr int kRightAlt = 230;
}  // namespace usage

enum class MouseButton { left, right, middle };

// A second press without a release is the keyboard's auto-repeat.
void injectKey(Handle window, int keyUsage, bool down);
void injectText(Handle window, std::string_view utf8);
// Positions in window pixels, as SDL reports them.
void injectMouseMove(Handle window, Point windowPixel);
void injectMouseButton(Handle window, MouseButton button, bool down, Point windowPixel);
void injectWheel(Handle window, int delta);  // kWheelNotch per notch, positive away from the user
void injectFocus(Handle window, bool gained);
void injectClose(Handle window);
void injectPointerLeave(Handle window);

// What the X error and connection handlers do when the window is destroyed by another program
// or the display server goes away: each window gets its close at the next message pump.
void simulateLostDisplay();

// What opens an X display in place of Xlib (a test's display without a server); nullptr gives
// Xlib back. The stand-in watches the displays it gives as it watches Xlib's.
using DisplayOpener = ::_XDisplay* (*)(const char* name);
void openDisplaysWith(DisplayOpener opener);

// Message boxes as the program shows them on a display, in a headless run: each box's own
// process (forked, as for SDL's box) runs `box` instead of SDL's box and answers with its
// result (-1: the default button). Meanwhile the program waits as under a real box. An empty
// function goes back to no boxes.
void showBoxesInProcess(std::function<int(const dialogs::Request&)> box);

// Overrides the foreground answer (no message is sent); nullopt gives the rule back.
void forceForeground(Handle window, std::optional<bool> foreground);
// A desktop of this mode instead of the display's; nullopt gives the real one back.
void setSimulatedDesktop(std::optional<DisplayMode> mode);

// The window's size has changed, as SDL reports it once the window manager or the display
// server has resized the window: the event goes into SDL's queue and the next pump takes it.
// (With a simulated desktop, a full-screen window's size is the desktop's: change that first.)
void injectSizeChanged(Handle window);
// The window pixels the system keeps the pointer in (the clip rectangle's), if any.
std::optional<Rect> pointerConfinement(Handle window);

// Destroys every window, unregisters every class and forgets all input, cursor and
// queue state, and quit signals and display losses noted, so that each test starts from
// scratch.
void reset();

}  // namespace platform::window::testing

/*
 * Most hooks call the same InputDevices methods that SDL's translated events reach, so a test gets
 * the messages a user would. injectSizeChanged instead pushes a real SDL window event, and the
 * next pump translates it. reset takes down every window, class, queue and flag, so one test's
 * state cannot reach the next.
 */
#include "platform/window/TestHooks.h"

#include <SDL.h>

#include "platform/window/DisplayLoss.h"
#include "platform/window/QuitSignals.h"
#include "platform/window/WindowSystem.h"

namespace platform::window::testing {

void injectKey(Handle window, int keyUsage, bool down) { windowSystem().input.key(window, keyUsage, down); }

void injectText(Handle window, std::string_view utf8) { windowSystem().input.text(window, utf8); }

void injectMouseMove(Handle window, Point windowPixel) { windowSystem().input.motion(window, windowPixel); }

void injectMouseButton(Handle window, MouseButton button, bool down, Point windowPixel) {
    // Indexed by the MouseButton value, so this order has to match the enum's order: left, right,
    // middle.
    static constexpr InputDevices::Button kButtons[] = {InputDevices::kLeft, InputDevices::kRight,
                                                        InputDevices::kMiddle};
    windowSystem().input.button(window, kButtons[static_cast<int>(button)], down, windowPixel);
}

void injectWheel(Handle window, int delta) { windowSystem().input.wheel(window, delta); }

void injectFocus(Handle window, bool gained) { windowSystem().input.focus(window, gained); }

void injectClose(Handle window) { windowSystem().input.close(window); }

void injectPointerLeave(Handle window) { windowSystem().input.leave(window); }

void simulateLostDisplay() { noteDisplayLost(); }

void forceForeground(Handle window, std::optional<bool> foreground) {
    if (WindowRecord* record = windowSystem().registry.find(window)) record->forcedForeground = foreground;
}

void setSimulatedDesktop(std::optional<DisplayMode> mode) { windowSystem().simulatedDesktop = mode; }

void injectSizeChanged(Handle window) {
    WindowRecord* record = windowSystem().registry.find(window);
    if (!record) return;
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    e.window.windowID = record->sdlId;
    // The event carries the window's current pixel size, so a test has to set the new size (for
    // example the simulated desktop) before calling this.
    Size size = windowPixelSize(window);
    e.window.data1 = size.width;
    e.window.data2 = size.height;
    SDL_PushEvent(&e);
}

std::optional<Rect> pointerConfinement(Handle window) { return windowSystem().input.confinement(window); }

void reset() {
    WindowSystem& system = windowSystem();
    // No destroy messages: the procedures of a finished test may point at its gone state.
    for (Handle window : system.registry.handles()) {
        // The input state lets go of the window first, then the SDL window is destroyed while the
        // record can still be found, and only then is the record removed.
        system.input.forgetWindow(window);
        SDL_DestroyWindow(system.registry.find(window)->sdl);
        system.registry.remove(window);
    }
    system.registry.clearClasses();
    system.input.reset();
    system.queue.clear();
    system.simulatedDesktop.reset();
    system.lastError.clear();
    // A display loss or quit signal left over from one test would otherwise close the next test's
    // windows at its first pump.
    resetDisplayLoss();
    forgetQuitSignals();
}

}  // namespace platform::window::testing

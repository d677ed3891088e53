/*
 * Turns SDL's keyboard, text, mouse, wheel, focus and close events into messages posted on the
 * window system's queue, while keeping the state later queries read: which keys and buttons are
 * down, the pointer's last window pixel and window, the cursor show count, the last press for
 * double clicks and an optional clip rectangle. Pointer positions are kept in window pixels and
 * turned into a window's client coordinates when asked for. A clip is kept in client coordinates
 * and enforced twice: reported positions are clamped into it, and SDL confines the real pointer to
 * the window pixels under it. forgetWindow drops every piece of this state that names a window.
 */
#include "platform/window/InputDevices.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>

#include "platform/system/Clock.h"
#include "platform/window/KeyTable.h"
#include "platform/window/Messages.h"
#include "platform/window/Utf8.h"
#include "platform/window/VirtualKeys.h"
#include "platform/window/WindowSystem.h"

namespace platform::window {
namespace {

// A second press counts as a double click within this time and distance of the first.
constexpr uint64_t kDoubleClickMicros = 500000;
// Inclusive, in client pixels on each axis: a first press at (10,10) pairs with one at (12,8) but
// not with one at (13,10).
constexpr int kDoubleClickDistance = 2;

// Both tables are indexed by Button, so they follow kLeft, kRight, kMiddle; button() finds the up
// message by adding 1 to the down message and the double-click message by adding 2.
constexpr uint32_t kButtonDownMessage[] = {kMsgLeftButtonDown, kMsgRightButtonDown, kMsgMiddleButtonDown};
constexpr int kButtonKey[] = {vk::kLeftButton, vk::kRightButton, vk::kMiddleButton};

// Bits 0-15 hold a repeat count of 1, bits 16 and up the scan code, bit 24 the extended flag, bit
// 30 whether the key was already down and bit 31 a release; a first press of scan code 0x1C, not
// extended, gives 0x001C0001.
intptr_t keyLParam(const KeyInfo& info, bool wasDown, bool down) {
    uint32_t value = 1u | (static_cast<uint32_t>(info.scanCode) << 16) |
                     (info.extended ? 1u << 24 : 0u) | (wasDown ? 1u << 30 : 0u) |
                     (down ? 0u : 1u << 31);
    return static_cast<intptr_t>(value);
}

// The keys whose press also types a control character.
bool typesControlCharacter(int virtualKey) {
    return virtualKey == vk::kBackspace || virtualKey == vk::kTab || virtualKey == vk::kReturn ||
           virtualKey == vk::kEscape;
}

// Right and bottom are exclusive, so the last pixel inside is right-1: (120,-5) clamped into
// {0,0,100,50} gives (99,0).
Point clampInto(Point p, const Rect& r) {
    return {std::clamp(p.x, r.left, r.right - 1), std::clamp(p.y, r.top, r.bottom - 1)};
}

// Null for a handle with no record, or a record with no SDL window.
SDL_Window* sdlWindowOf(Handle window) {
    WindowRecord* record = windowSystem().registry.find(window);
    return record ? record->sdl : nullptr;
}

}  // namespace

// A usage with no virtual key changes no state and posts nothing.
void InputDevices::key(Handle window, int usage, bool down) {
    KeyInfo info = keyInfo(usage);
    if (info.virtualKey == 0) return;
    // A press while already down is an auto-repeat: the counts stay, and the message carries bit
    // 30.
    bool wasDown = usageDown_[usage];
    if (down != wasDown) {
        usageDown_[usage] = down;
        int step = down ? 1 : -1;
        // Counts rather than flags, since several usages share a virtual key: with both shift keys
        // down the count is 2, and releasing one leaves shift held.
        keyCount_[info.virtualKey] += step;
        if (info.sidedKey) keyCount_[info.sidedKey] += step;
    }
    // Alt combinations and F10 are system keys: the engine gets no key messages for
    // them, which also swallows Alt+Return and F10. With control held, alt is AltGr.
    bool control = holdsKey(vk::kControl);
    // Checking the key itself also swallows Alt's own release, when its count has already fallen
    // to 0.
    bool alt = holdsKey(vk::kAlt) || info.virtualKey == vk::kAlt;
    if (info.virtualKey == vk::kF10 || (alt && !control)) return;

    // Messages are posted even for a repeat, so the engine sees each auto-repeat.
    intptr_t lParam = keyLParam(info, wasDown, down);
    post(window, down ? kMsgKeyDown : kMsgKeyUp, static_cast<uintptr_t>(info.virtualKey), lParam);
    // SDL's text input never carries control characters; the keys that type them do.
    if (down && !control && typesControlCharacter(info.virtualKey))
        post(window, kMsgChar, static_cast<uintptr_t>(info.virtualKey), lParam);
}

// Text arrives separately from key events; each UTF-16 unit becomes its own character message.
void InputDevices::text(Handle window, std::string_view utf8) {
    // Left alt makes system characters, which the engine never sees; right alt without
    // control may be AltGr, which types ordinary characters.
    if (holdsKey(vk::kLeftAlt) && !holdsKey(vk::kControl)) return;
    for (char16_t unit : utf8::toUtf16(utf8)) {
        // A character beyond 16 bits arrives as two surrogate units, both above this filter,
        // posted one after the other.
        if (unit < 0x20 || unit == 0x7F) continue;  // the keys above send those
        post(window, kMsgChar, unit, 1);
    }
}

void InputDevices::motion(Handle window, Point windowPixel) {
    Point client = placePointer(window, windowPixel);
    post(window, kMsgMouseMove, mouseFlags(), packPoint(client.x, client.y));
}

// buttonDown_ is set before the flags are read, so a press's flags include its own button and a
// release's do not.
void InputDevices::button(Handle window, Button button, bool down, Point windowPixel) {
    Point client = placePointer(window, windowPixel);
    buttonDown_[button] = down;
    uint32_t message = kButtonDownMessage[button];
    if (!down)
        message += 1;
    else if (isDoubleClick(window, button, client))
        message += 2;
    post(window, message, mouseFlags(), packPoint(client.x, client.y));
}

// The press is remembered even for a window whose class asks for no double clicks. Example:
// presses at 0 and 300000 microseconds at (5,5) and (6,7) make a double click; a third at 400000
// starts a new pair.
bool InputDevices::isDoubleClick(Handle window, Button button, Point client) {
    uint64_t now = clock::nowMicros();
    WindowRecord* record = windowSystem().registry.find(window);
    bool wanted = record && (record->classStyle & kClassDoubleClicks);
    bool matches = wanted && lastClick_ && lastClick_->window == window && lastClick_->button == button &&
                   now - lastClick_->micros < kDoubleClickMicros &&
                   std::abs(client.x - lastClick_->client.x) <= kDoubleClickDistance &&
                   std::abs(client.y - lastClick_->client.y) <= kDoubleClickDistance;
    // A double click is complete: the next press starts afresh.
    if (matches)
        lastClick_.reset();
    else
        lastClick_ = Click{window, button, client, now};
    return matches;
}

void InputDevices::wheel(Handle window, int delta) {
    // The delta must fit the signed 16 bits at the top of wParam: -120 is stored there as 0xFF88,
    // above the flags.
    delta = std::clamp(delta, -32768, 32767);
    uintptr_t wParam = (static_cast<uintptr_t>(static_cast<uint16_t>(delta)) << 16) | mouseFlags();
    // The position is the last one the pointer moved to, not one carried by the wheel event.
    Point client = cursorPosition(window);
    post(window, kMsgMouseWheel, wParam, packPoint(client.x, client.y));
}

void InputDevices::focus(Handle window, bool gained) {
    WindowRecord* record = windowSystem().registry.find(window);
    if (!record) return;
    // The minimized state rides in the high word of wParam.
    uintptr_t minimized = record->minimized ? 1u << 16 : 0u;
    if (gained) {
        // A repeated gain posts nothing.
        if (record->focused) return;
        record->focused = record->hadFocus = true;
        post(window, kMsgActivate, kActivateActive | minimized, 0);
    } else {
        // A window that never had the focus counted as in front, so it can lose it.
        if (!record->focused && record->hadFocus) return;
        record->focused = false;
        record->hadFocus = true;
        // No key-up messages are posted; mouse buttons stay as they were.
        releaseKeys();  // their releases go to whoever has the focus now
        post(window, kMsgActivate, kActivateInactive | minimized, 0);
    }
}

void InputDevices::close(Handle window) { post(window, kMsgClose, 0, 0); }

// Reports the pointer's last position to the window as a non-client move.
void InputDevices::leave(Handle window) {
    Point client = cursorPosition(window);
    post(window, kMsgNonClientMouseMove, 0, packPoint(client.x, client.y));
}

bool InputDevices::isKeyDown(int virtualKey) const {
    // Mouse buttons are answered from their own flags; any other code outside the key table is
    // never down.
    for (int b = kLeft; b <= kMiddle; ++b)
        if (virtualKey == kButtonKey[b]) return buttonDown_[b];
    return virtualKey >= 0 && virtualKey < static_cast<int>(keyCount_.size()) && holdsKey(virtualKey);
}

Point InputDevices::cursorPosition(Handle window) const {
    // The last pixel seen, possibly over another window, in this window's client coordinates.
    return windowToClient(window, pointerPixel_);
}

bool InputDevices::setCursorPosition(Handle window, Point client) {
    // The clamp applies only while the clip belongs to this window; without an SDL window only the
    // recorded position moves.
    if (!isWindow(window)) return fail("setCursorPosition: not a window");
    if (clip_ && clipWindow_ == window) client = clampInto(client, *clip_);
    pointerWindow_ = window;
    pointerPixel_ = clientToWindow(window, client);
    if (SDL_Window* sdl = sdlWindowOf(window)) SDL_WarpMouseInWindow(sdl, pointerPixel_.x, pointerPixel_.y);
    return true;
}

int InputDevices::showCursor(bool show) {
    // The count may go below -1: after two hides and one show it is -1 and the cursor stays
    // hidden.
    cursorCount_ += show ? 1 : -1;
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_ShowCursor(cursorCount_ >= 0 ? SDL_ENABLE : SDL_DISABLE);
    return cursorCount_;
}

bool InputDevices::clip(Handle window, const Rect& client) {
    if (!isWindow(window)) return fail("clipCursor: not a window");
    if (client.empty()) return fail("clipCursor: empty rectangle");
    // Releasing first clears SDL's confinement of an earlier clip, even one on another window.
    releaseClip();
    clip_ = client;
    clipWindow_ = window;
    // A pointer already in this window is moved into the clip at once, so the next query reports a
    // position inside it.
    if (pointerWindow_ == window) placePointer(window, pointerPixel_);
    confine(window);
    return true;
}

// The system keeps the pointer in the window pixels under the clip rectangle.
void InputDevices::confine(Handle window) {
    SDL_Window* sdl = sdlWindowOf(window);
    if (!sdl || !clip_ || clipWindow_ != window) return;
    // The last client pixel is converted rather than the exclusive edge, and the width counted
    // inclusively; under an identity mapping, clip {10,20,110,70} becomes x 10, y 20, width 100,
    // height 50.
    const Point topLeft = clientToWindow(window, {clip_->left, clip_->top});
    const Point bottomRight = clientToWindow(window, {clip_->right - 1, clip_->bottom - 1});
    const SDL_Rect area{topLeft.x, topLeft.y, bottomRight.x - topLeft.x + 1, bottomRight.y - topLeft.y + 1};
    SDL_SetWindowMouseRect(sdl, &area);
}

// The pixels under the clip rectangle move with the window's size, which may come after the
// clip was set (the window manager or the display server resizing a full-screen window late).
void InputDevices::resized(Handle window) { confine(window); }

// Reads back the pixels SDL confines the pointer to, with right and bottom made exclusive again;
// nullopt without an SDL window or a confinement.
std::optional<Rect> InputDevices::confinement(Handle window) const {
    SDL_Window* sdl = sdlWindowOf(window);
    const SDL_Rect* area = sdl ? SDL_GetWindowMouseRect(sdl) : nullptr;
    if (!area) return std::nullopt;
    return Rect{area->x, area->y, area->x + area->w, area->y + area->h};
}

void InputDevices::releaseClip() {
    if (SDL_Window* sdl = sdlWindowOf(clipWindow_)) SDL_SetWindowMouseRect(sdl, nullptr);
    clip_.reset();
    clipWindow_ = kNoWindow;
}

void InputDevices::forgetWindow(Handle window) {
    if (clipWindow_ == window) releaseClip();
    if (pointerWindow_ == window) pointerWindow_ = kNoWindow;
    if (lastClick_ && lastClick_->window == window) lastClick_.reset();
}

void InputDevices::reset() {
    // The clip is released before the reassignment, while clipWindow_ still names the window whose
    // SDL confinement must be cleared; the fresh object's cursor count is 0, hence the cursor is
    // shown.
    releaseClip();
    *this = InputDevices();
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_ShowCursor(SDL_ENABLE);
}

void InputDevices::post(Handle window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    windowSystem().queue.post(Message{window, message, wParam, lParam});
}

void InputDevices::releaseKeys() {
    usageDown_.fill(false);
    keyCount_.fill(0);
}

uintptr_t InputDevices::mouseFlags() const {
    // Buttons and the shift and control keys, as they stand after the event being reported.
    uintptr_t flags = 0;
    if (buttonDown_[kLeft]) flags |= kMouseFlagLeft;
    if (buttonDown_[kRight]) flags |= kMouseFlagRight;
    if (buttonDown_[kMiddle]) flags |= kMouseFlagMiddle;
    if (holdsKey(vk::kShift)) flags |= kMouseFlagShift;
    if (holdsKey(vk::kControl)) flags |= kMouseFlagControl;
    return flags;
}

// Clamping moves the stored pixel too, so later position and wheel reports stay inside the clip;
// the real SDL pointer is not moved here.
Point InputDevices::placePointer(Handle window, Point windowPixel) {
    pointerWindow_ = window;
    pointerPixel_ = windowPixel;
    Point client = windowToClient(window, windowPixel);
    if (clip_ && clipWindow_ == window) {
        Point inside = clampInto(client, *clip_);
        if (inside != client) {
            client = inside;
            pointerPixel_ = clientToWindow(window, inside);
        }
    }
    return client;
}

}  // namespace platform::window

/*
 * Keeps the engine's polled input state in file-level globals shared by static methods. Key
 * queries go through a table from engine key codes to virtual keys. Pointer queries read the
 * window's cursor position and map it through the offset and scale that setMouseTransform stores.
 * attachWindow must run before the pointer and mouse-button queries, which answer 0 without a
 * window. Touch emulation replaces the pointer position and left button with the values
 * setTouchPosition records, and silences the other buttons and the wheel. The cursor picture made
 * in attachWindow belongs to this file and is freed by the next attach or by detachWindow.
 */
#include "engine/render/KInputState.h"

#include <array>
#include <initializer_list>

#include "engine/render/KCursorPicture.h"
#include "engine/render/KGraphic.h"
#include "engine/render/KRendererFactory.h"
#include "engine/render/KWindow.h"
#include "platform/window/Input.h"
#include "platform/window/VirtualKeys.h"

namespace pw = platform::window;

namespace {

// One entry per KKeyCode value, from K_VK_LEFT (0) through K_VK_ERROR (100).
constexpr int32_t kKeyCount = 101;

// Virtual-key code of each engine key code, in the engine's order; -1 for none.
constexpr std::array<int32_t, kKeyCount> buildKeyTable() {
    namespace vk = pw::vk;
    std::array<int32_t, kKeyCount> table{};
    // n counts the entries written so far; the adds below must total kKeyCount: 10 + 12 + 3 + 26 +
    // 10 + 10 + 5 + 6 + 7 + 4 + 7 + 1 = 101.
    size_t n = 0;
    auto add = [&](std::initializer_list<int32_t> keys) {
        for (int32_t nKey : keys) table[n++] = nKey;
    };
    // Writes nFirst, nFirst + 1, and so on; the letters run puts vk::kA + 25 at engine code 25 +
    // 25 = 50.
    auto addRun = [&](int32_t nFirst, int32_t nCount) {
        for (int32_t i = 0; i < nCount; ++i) table[n++] = nFirst + i;
    };
    // Both shift codes (5, 6) and both control codes (8, 9) ask the same virtual key, so isKeyDown
    // gives the same answer for left and right.
    add({vk::kLeft, vk::kUp, vk::kDown, vk::kRight, vk::kSpace, vk::kShift, vk::kShift, vk::kReturn, vk::kControl,
         vk::kControl});
    addRun(vk::kF1, 12);
    add({vk::kBackspace, vk::kTab, vk::kEscape});
    addRun(vk::kA, 26);
    addRun(vk::kDigit0, 10);
    addRun(vk::kNumpad0, 10);
    add({vk::kMultiply, vk::kAdd, vk::kSubtract, vk::kDecimal, vk::kDivide});
    add({vk::kClear, vk::kAlt, vk::kLeftWindows, vk::kRightWindows, vk::kNumLock, vk::kScrollLock});
    add({vk::kSemicolon, vk::kEquals, vk::kComma, vk::kMinus, vk::kPeriod, vk::kSlash, vk::kBackQuote});
    add({vk::kLeftBracket, vk::kBackslash, vk::kRightBracket, vk::kQuote});
    add({vk::kEnd, vk::kHome, vk::kDelete, vk::kInsert, vk::kPrintScreen, vk::kPageUp, vk::kPageDown});
    // K_VK_ERROR's entry: -1 makes isKeyDown answer 0 for it and keeps it out of the reverse map.
    add({-1});
    return table;
}

constexpr std::array<int32_t, kKeyCount> g_keyTable = buildKeyTable();
// A missing or extra entry anywhere before the end moves these two positions and fails the build.
static_assert(g_keyTable[K_VK_NEXT] == pw::vk::kPageDown && g_keyTable[K_VK_ERROR] == -1,
              "one entry per engine key code");

// Engine key code of each virtual-key code: later codes win, so shift gives 6 and control 9.
const std::array<int32_t, 256>& virtualKeyMap() {
    // Built once, on the first call; virtual keys that no engine code names stay K_VK_ERROR.
    static const std::array<int32_t, 256> g_virtualKeyMap = [] {
        std::array<int32_t, 256> map;
        map.fill(K_VK_ERROR);
        for (int32_t nCode = 0; nCode < kKeyCount; ++nCode)
            if (g_keyTable[nCode] >= 0) map[g_keyTable[nCode]] = nCode;
        return map;
    }();
    return g_virtualKeyMap;
}

// Not owned: set by attachWindow and cleared by detachWindow.
KWindow* g_lpWindow = nullptr;
// Owned here; null when no picture could be made, and then drawCursor draws nothing.
KGraphic* g_lpCursorPicture = nullptr;
// Client pixels to game units: game = (client - offset) x scale.
int32_t g_nOffsetX = 0, g_nOffsetY = 0;
float g_fScale = 1.0f;
// The last value given to setWheelDelta, kept until takeWheelDelta reads it.
int16_t g_nWheelDelta = 0;
// Only the flag that showCursor and hideCursor set; setSystemCursorVisible leaves it alone.
bool g_bCursorHidden = false;
bool g_bTouchEmulation = false;
int32_t g_nTouchX = 0, g_nTouchY = 0;
bool g_bTouchButton = false;

pw::Handle windowHandle() {
    // Precondition: g_lpWindow is set; each caller checks it first.
    return static_cast<pw::Handle>(reinterpret_cast<uintptr_t>(g_lpWindow->getWindowHandle()));
}

int32_t downValue(bool bDown) { return bDown ? KInputState::kDown : 0; }

}  // namespace

void KInputState::attachWindow(KWindow* lpWindow) {
    // Builds the reverse map now rather than on the first keyFromVirtualKey call.
    virtualKeyMap();
    g_nWheelDelta = 0;
    g_nOffsetX = g_nOffsetY = 0;
    g_fScale = 1.0f;
    g_lpWindow = lpWindow;
    // Frees the picture of an earlier attach, so attaching twice without detaching does not leak
    // it.
    delete g_lpCursorPicture;
    g_lpCursorPicture = createRendererGraphic();
    if (!g_lpCursorPicture) return;
    g_lpCursorPicture->setTextureFilter(true);
    // A picture that could not be made (no device behind the window) is not kept: the flip
    // would draw an empty picture.
    if (!g_lpCursorPicture->loadPictureFromMemory(".png", kCursorPicturePng, static_cast<int>(kCursorPicturePngSize),
                                                  true, true, false, K_LOAD_FULL, nullptr)) {
        delete g_lpCursorPicture;
        g_lpCursorPicture = nullptr;
    }
}

void KInputState::detachWindow() {
    delete g_lpCursorPicture;
    g_lpCursorPicture = nullptr;
    g_lpWindow = nullptr;
}

int32_t KInputState::isKeyDown(int32_t nKeyCode) {
    // Out-of-range codes and K_VK_ERROR answer 0 instead of reading past the table.
    if (nKeyCode < 0 || nKeyCode >= kKeyCount || g_keyTable[nKeyCode] < 0) return 0;
    return downValue(pw::isKeyDown(g_keyTable[nKeyCode]));
}

int32_t KInputState::keyFromVirtualKey(int32_t nVirtualKey) {
    // The bounds match the reverse map's 256 entries.
    if (nVirtualKey < 0 || nVirtualKey > 255) return K_VK_ERROR;
    return virtualKeyMap()[nVirtualKey];
}

int32_t KInputState::mouseX() {
    if (!g_lpWindow) return 0;
    if (g_bTouchEmulation) return g_nTouchX;
    // Example: client x 130, offset 10, scale 0.5 gives (130 - 10) x 0.5 = 60; client x 5 gives
    // -2.5, truncated to -2.
    return static_cast<int32_t>(static_cast<float>(pw::cursorPosition(windowHandle()).x - g_nOffsetX) * g_fScale);
}

int32_t KInputState::mouseY() {
    if (!g_lpWindow) return 0;
    if (g_bTouchEmulation) return g_nTouchY;
    return static_cast<int32_t>(static_cast<float>(pw::cursorPosition(windowHandle()).y - g_nOffsetY) * g_fScale);
}

void KInputState::clientToGame(int32_t nClientX, int32_t nClientY, int32_t& x, int32_t& y) {
    // Needs no window and ignores touch emulation; only the stored transform is used.
    x = static_cast<int32_t>(static_cast<float>(nClientX - g_nOffsetX) * g_fScale);
    y = static_cast<int32_t>(static_cast<float>(nClientY - g_nOffsetY) * g_fScale);
}

int32_t KInputState::rawMouseX() {
    if (!g_lpWindow) return 0;
    int32_t x = 0, y = 0;
    const pw::Point client = pw::cursorPosition(windowHandle());
    // Reads the real pointer even in touch emulation.
    clientToRaw(client.x, client.y, x, y);
    return x;
}

int32_t KInputState::rawMouseY() {
    if (!g_lpWindow) return 0;
    int32_t x = 0, y = 0;
    const pw::Point client = pw::cursorPosition(windowHandle());
    clientToRaw(client.x, client.y, x, y);
    return y;
}

void KInputState::clientToRaw(int32_t nClientX, int32_t nClientY, int32_t& x, int32_t& y) {
    // The 0.5 measures from the pixel's centre: with offset 0 and scale 2, client x 3 gives 7
    // where clientToGame gives 6.
    x = static_cast<int32_t>((static_cast<float>(nClientX) + 0.5f - static_cast<float>(g_nOffsetX)) * g_fScale);
    y = static_cast<int32_t>((static_cast<float>(nClientY) + 0.5f - static_cast<float>(g_nOffsetY)) * g_fScale);
}

int32_t KInputState::isLeftButtonDown() {
    if (!g_lpWindow) return 0;
    if (g_bTouchEmulation) return g_bTouchButton ? 1 : 0;
    // Reads kRightButton instead when buttonsSwapped reports true; isRightButtonDown does the
    // opposite.
    return downValue(pw::isKeyDown(pw::buttonsSwapped() ? pw::vk::kRightButton : pw::vk::kLeftButton));
}

int32_t KInputState::isRightButtonDown() {
    // The right and middle buttons always answer up in touch emulation.
    if (!g_lpWindow || g_bTouchEmulation) return 0;
    return downValue(pw::isKeyDown(pw::buttonsSwapped() ? pw::vk::kLeftButton : pw::vk::kRightButton));
}

int32_t KInputState::isMiddleButtonDown() {
    if (!g_lpWindow || g_bTouchEmulation) return 0;
    return downValue(pw::isKeyDown(pw::vk::kMiddleButton));
}

// Replaces the stored delta, so a second call before takeWheelDelta loses the first value.
void KInputState::setWheelDelta(int16_t nDelta) { g_nWheelDelta = nDelta; }

int16_t KInputState::takeWheelDelta() {
    // In touch emulation the stored delta is left in place and comes back once emulation ends.
    if (g_bTouchEmulation) return 0;
    const int16_t nDelta = g_nWheelDelta;
    g_nWheelDelta = 0;
    return nDelta;
}

void KInputState::showCursor() {
    g_bCursorHidden = false;
    setSystemCursorVisible(true);
}

void KInputState::hideCursor() {
    g_bCursorHidden = true;
    setSystemCursorVisible(false);
}

bool KInputState::isCursorHidden() { return g_bCursorHidden; }

void KInputState::setSystemCursorVisible(bool bVisible) {
    if (bVisible) {
        // The empty loop body is intended: each call moves the counter one step.
        while (pw::showCursor(true) < 0) {
        }
    } else {
        while (pw::showCursor(false) >= 0) {
        }
    }
}

void KInputState::warpMouse(int32_t x, int32_t y) {
    if (!g_lpWindow) return;
    // The inverse of mouseX: game x 60, scale 0.5, offset 10 gives 60 / 0.5 + 10 = 130.
    const int32_t nClientX = static_cast<int32_t>(static_cast<float>(x) / g_fScale + static_cast<float>(g_nOffsetX));
    const int32_t nClientY = static_cast<int32_t>(static_cast<float>(y) / g_fScale + static_cast<float>(g_nOffsetY));
    pw::setCursorPosition(windowHandle(), {nClientX, nClientY});
}

bool KInputState::setMouseTransform(int32_t nOffsetX, int32_t nOffsetY, float fScale) {
    // The comparison is exact, so a scale differing only in its last bit counts as a change.
    const bool bChanged = nOffsetX != g_nOffsetX || nOffsetY != g_nOffsetY || fScale != g_fScale;
    g_nOffsetX = nOffsetX;
    g_nOffsetY = nOffsetY;
    g_fScale = fScale;
    return bChanged;
}

// The arrow's tip is pixel (1, 1) of the picture.
void KInputState::drawCursor() {
    if (!g_lpCursorPicture || !g_lpWindow) return;
    // The view transform is set here and not restored afterwards.
    g_lpWindow->setViewTransform(0, 0, 0, 1, false);
    // Subtracting 1 puts pixel (1, 1) on the pointer: a raw position of (60, 40) draws the
    // picture's corner at (59, 39).
    g_lpCursorPicture->drawRegionBlended(0, 0, g_lpCursorPicture->getWidth(), g_lpCursorPicture->getHeight(),
                                         static_cast<int16_t>(rawMouseX() - 1), static_cast<int16_t>(rawMouseY() - 1),
                                         false, false);
}

// Turning emulation off leaves g_bTouchButton as it was.
void KInputState::setTouchEmulation(bool bOn) { g_bTouchEmulation = bOn; }

void KInputState::setTouchPosition(int32_t x, int32_t y, int32_t nTouchState) {
    g_nTouchX = x;
    g_nTouchY = y;
    // State 1, or any other value, changes only the position.
    if (nTouchState == 0) g_bTouchButton = true;
    if (nTouchState == 2) g_bTouchButton = false;
}

#include "engine/render/KInputState.h"

#include <array>

#include "engine/render/KCursorPicture.h"
#include "engine/render/KGraphic.h"
#include "engine/render/KRendererFactory.h"
#include "engine/render/KWindow.h"
#include "platform/window/Input.h"
#include "platform/window/VirtualKeys.h"

namespace pw = platform::window;

namespace {

constexpr int32_t kKeyCount = 101;

// Virtual-key code of each engine key code.
constexpr std::array<int32_t, kKeyCount> g_keyTable = {
    37, 38, 40, 39,                                               // arrows: left, up, down, right
    32,                                                           // space
    16, 16,                                                       // shift
    13,                                                           // return
    17, 17,                                                       // control
    112, 113, 114, 115, 116, 117, 118, 119, 120, 121, 122, 123,  // F1-F12
    8, 9, 27,                                                     // backspace, tab, escape
    65, 66, 67, 68, 69, 70, 71, 72, 73, 74, 75, 76, 77,           // A-M
    78, 79, 80, 81, 82, 83, 84, 85, 86, 87, 88, 89, 90,           // N-Z
    48, 49, 50, 51, 52, 53, 54, 55, 56, 57,                       // digits
    96, 97, 98, 99, 100, 101, 102, 103, 104, 105,                 // numeric pad digits
    106, 107, 109, 110, 111,                                      // pad * + - . /
    12, 18, 91, 92, 144, 145,                                     // clear, alt, windows keys, locks
    186, 187, 188, 189, 190, 191, 192,                            // ; = , - . / `
    219, 220, 221, 222,                                           // [ \ ] '
    35, 36, 46, 45, 44, 33, 34,  // end, home, delete, insert, print screen, page up, page down
    -1,                          // none
};
static_assert(g_keyTable[K_VK_NEXT] == 34 && g_keyTable[K_VK_ERROR] == -1, "one entry per engine key code");

// Engine key code of each virtual-key code: later codes win, so shift gives 6 and control 9.
const std::array<int32_t, 256>& virtualKeyMap() {
    static const std::array<int32_t, 256> g_virtualKeyMap = [] {
        std::array<int32_t, 256> map;
        map.fill(K_VK_ERROR);
        for (int32_t nCode = 0; nCode < kKeyCount; ++nCode)
            if (g_keyTable[nCode] >= 0) map[g_keyTable[nCode]] = nCode;
        return map;
    }();
    return g_virtualKeyMap;
}

KWindow* g_lpWindow = nullptr;
KGraphic* g_lpCursorPicture = nullptr;
int32_t g_nOffsetX = 0, g_nOffsetY = 0;
float g_fScale = 1.0f;
int16_t g_nWheelDelta = 0;
bool g_bCursorHidden = false;
bool g_bTouchEmulation = false;
int32_t g_nTouchX = 0, g_nTouchY = 0;
bool g_bTouchButton = false;

pw::Handle windowHandle() {
    return static_cast<pw::Handle>(reinterpret_cast<uintptr_t>(g_lpWindow->getWindowHandle()));
}

int32_t downValue(bool bDown) { return bDown ? KInputState::kDown : 0; }

}  // namespace

void KInputState::attachWindow(KWindow* lpWindow) {
    virtualKeyMap();
    g_nWheelDelta = 0;
    g_nOffsetX = g_nOffsetY = 0;
    g_fScale = 1.0f;
    g_lpWindow = lpWindow;
    delete g_lpCursorPicture;
    g_lpCursorPicture = createRendererGraphic();
    if (!g_lpCursorPicture) return;
    g_lpCursorPicture->setTextureFilter(true);
    g_lpCursorPicture->loadPictureFromMemory(".png", kCursorPicturePng, static_cast<int>(kCursorPicturePngSize), true,
                                             true, false, K_LOAD_FULL, nullptr);
}

void KInputState::detachWindow() {
    delete g_lpCursorPicture;
    g_lpCursorPicture = nullptr;
    g_lpWindow = nullptr;
}

int32_t KInputState::isKeyDown(int32_t nKeyCode) {
    if (nKeyCode < 0 || nKeyCode >= kKeyCount || g_keyTable[nKeyCode] < 0) return 0;
    return downValue(pw::isKeyDown(g_keyTable[nKeyCode]));
}

int32_t KInputState::keyFromVirtualKey(int32_t nVirtualKey) {
    if (nVirtualKey < 0 || nVirtualKey > 255) return K_VK_ERROR;
    return virtualKeyMap()[nVirtualKey];
}

int32_t KInputState::mouseX() {
    if (!g_lpWindow) return 0;
    if (g_bTouchEmulation) return g_nTouchX;
    return static_cast<int32_t>(static_cast<float>(pw::cursorPosition(windowHandle()).x - g_nOffsetX) * g_fScale);
}

int32_t KInputState::mouseY() {
    if (!g_lpWindow) return 0;
    if (g_bTouchEmulation) return g_nTouchY;
    return static_cast<int32_t>(static_cast<float>(pw::cursorPosition(windowHandle()).y - g_nOffsetY) * g_fScale);
}

int32_t KInputState::rawMouseX() {
    if (!g_lpWindow) return 0;
    const float x = static_cast<float>(pw::cursorPosition(windowHandle()).x);
    return static_cast<int32_t>((x + 0.5f - static_cast<float>(g_nOffsetX)) * g_fScale);
}

int32_t KInputState::rawMouseY() {
    if (!g_lpWindow) return 0;
    const float y = static_cast<float>(pw::cursorPosition(windowHandle()).y);
    return static_cast<int32_t>((y + 0.5f - static_cast<float>(g_nOffsetY)) * g_fScale);
}

int32_t KInputState::isLeftButtonDown() {
    if (!g_lpWindow) return 0;
    if (g_bTouchEmulation) return g_bTouchButton ? 1 : 0;
    return downValue(pw::isKeyDown(pw::buttonsSwapped() ? pw::vk::kRightButton : pw::vk::kLeftButton));
}

int32_t KInputState::isRightButtonDown() {
    if (!g_lpWindow || g_bTouchEmulation) return 0;
    return downValue(pw::isKeyDown(pw::buttonsSwapped() ? pw::vk::kLeftButton : pw::vk::kRightButton));
}

int32_t KInputState::isMiddleButtonDown() {
    if (!g_lpWindow || g_bTouchEmulation) return 0;
    return downValue(pw::isKeyDown(pw::vk::kMiddleButton));
}

void KInputState::setWheelDelta(int16_t nDelta) { g_nWheelDelta = nDelta; }

int16_t KInputState::takeWheelDelta() {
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
        while (pw::showCursor(true) < 0) {
        }
    } else {
        while (pw::showCursor(false) >= 0) {
        }
    }
}

void KInputState::warpMouse(int32_t x, int32_t y) {
    if (!g_lpWindow) return;
    const int32_t nClientX = static_cast<int32_t>(static_cast<float>(x) / g_fScale + static_cast<float>(g_nOffsetX));
    const int32_t nClientY = static_cast<int32_t>(static_cast<float>(y) / g_fScale + static_cast<float>(g_nOffsetY));
    pw::setCursorPosition(windowHandle(), {nClientX, nClientY});
}

bool KInputState::setMouseTransform(int32_t nOffsetX, int32_t nOffsetY, float fScale) {
    const bool bChanged = nOffsetX != g_nOffsetX || nOffsetY != g_nOffsetY || fScale != g_fScale;
    g_nOffsetX = nOffsetX;
    g_nOffsetY = nOffsetY;
    g_fScale = fScale;
    return bChanged;
}

// The arrow's tip is pixel (1, 1) of the picture.
void KInputState::drawCursor() {
    if (!g_lpCursorPicture || !g_lpWindow) return;
    g_lpWindow->setViewTransform(0, 0, 0, 1, false);
    g_lpCursorPicture->drawRegionBlended(0, 0, g_lpCursorPicture->getWidth(), g_lpCursorPicture->getHeight(),
                                         static_cast<int16_t>(rawMouseX() - 1), static_cast<int16_t>(rawMouseY() - 1),
                                         false, false);
}

void KInputState::setTouchEmulation(bool bOn) { g_bTouchEmulation = bOn; }

void KInputState::setTouchPosition(int32_t x, int32_t y, int32_t nTouchState) {
    g_nTouchX = x;
    g_nTouchY = y;
    if (nTouchState == 0) g_bTouchButton = true;
    if (nTouchState == 2) g_bTouchButton = false;
}

// KInputState: touch emulation. Only the left button counts: its press, drag and release
// become touch events, and the mouse events the rest of the engine expects are made again
// from the touch - a press and a move when it begins, moves while it moves, and a release
// 20 ms after it ends followed by a move far off screen, so that nothing stays hovered.
#include "engine/render/KInputState.h"
#include "engine/core/KPlatform.h"

namespace {

constexpr uint32_t kDoubleTapMs = 500;
constexpr int32_t kReleaseDelayMs = 20;
constexpr int32_t kOffScreen = -1000;

bool g_bTouchActive = false;
int32_t g_nLastTouchX = -1, g_nLastTouchY = -1;
int64_t g_nLastTouchBeginMs = -1;  // a clock reading, or -1 for none
int32_t g_nPendingDoubleClicks = 0;
int32_t g_nReleaseCountdown = -1;  // -1: no release pending
int32_t g_nReleaseX = 0, g_nReleaseY = 0;

void post(KEventHandler lpCallback, KEventType nType, int32_t x, int32_t y, int32_t nButton) {
    if (!lpCallback) return;
    KEvent event{};
    event.nType = nType;
    event.nMouseX = x;
    event.nMouseY = y;
    event.nButton = nButton;
    lpCallback(&event);
}

void forgetLastTouch() { g_nLastTouchX = g_nLastTouchY = -1; }

// The event becomes a touch in the given phase at its pointer position.
void convertToTouch(KEvent* lpEvent, int32_t nState) {
    lpEvent->nType = K_EVENT_TOUCH;
    lpEvent->nTouchState = nState;
    lpEvent->nTouchParam1 = 1;
    lpEvent->nTouchParam2 = 0;
    lpEvent->nTouchParam3 = 1;
    lpEvent->nTouchX = lpEvent->nMouseX;
    lpEvent->nTouchY = lpEvent->nMouseY;
    lpEvent->nPrevTouchX = nState == 0 ? -1 : g_nLastTouchX;
    lpEvent->nPrevTouchY = nState == 0 ? -1 : g_nLastTouchY;
    lpEvent->nMouseX = lpEvent->nMouseY = 0;
}

// The release of the last touch and the move off screen.
void postRelease(KEventHandler lpCallback) {
    post(lpCallback, K_EVENT_MOUSE_UP, g_nReleaseX, g_nReleaseY, 1);
    post(lpCallback, K_EVENT_MOUSE_MOVE, kOffScreen, kOffScreen, 1);
}

void beginTouch(KEvent* lpEvent, KEventHandler lpCallback) {
    int64_t nNow = KPlatform::getTickMs();
    // A touch left open (or a release still to come) ends before the new one begins.
    if (g_bTouchActive || g_nReleaseCountdown != -1) {
        g_nReleaseCountdown = -1;
        g_bTouchActive = false;
        forgetLastTouch();
        postRelease(lpCallback);
    }
    convertToTouch(lpEvent, 0);
    g_bTouchActive = true;
    g_nLastTouchX = lpEvent->nTouchX;
    g_nLastTouchY = lpEvent->nTouchY;
    if (g_nLastTouchBeginMs != -1 &&
        static_cast<uint32_t>(nNow) - static_cast<uint32_t>(g_nLastTouchBeginMs) < kDoubleTapMs) {
        if (lpCallback) {
            KEvent tap{};
            tap.nType = K_EVENT_DOUBLE_TAP;
            tap.nTouchX = lpEvent->nTouchX;
            tap.nTouchY = lpEvent->nTouchY;
            lpCallback(&tap);
        }
        ++g_nPendingDoubleClicks;
        nNow = -1;  // a third touch makes no second double tap
    }
    g_nLastTouchBeginMs = nNow;
}

void endTouch(KEvent* lpEvent) {
    convertToTouch(lpEvent, 2);
    g_bTouchActive = false;
    forgetLastTouch();
}

}  // namespace

void KInputState::filterTouchPress(KEvent* lpEvent, KEventHandler lpCallback) {
    if (!lpEvent) return;
    switch (lpEvent->nType) {
        case K_EVENT_MOUSE_DOWN:
        case K_EVENT_DOUBLE_CLICK:
            if (lpEvent->nButton == 1)
                beginTouch(lpEvent, lpCallback);
            else
                lpEvent->nType = K_EVENT_NONE;
            break;
        case K_EVENT_MOUSE_MOVE:
            if (g_bTouchActive) {
                convertToTouch(lpEvent, 1);
                g_nLastTouchX = lpEvent->nTouchX;
                g_nLastTouchY = lpEvent->nTouchY;
            } else {
                lpEvent->nType = K_EVENT_NONE;
            }
            break;
        case K_EVENT_MOUSE_UP:
            if (lpEvent->nButton == 1 && g_bTouchActive)
                endTouch(lpEvent);
            else
                lpEvent->nType = K_EVENT_NONE;
            break;
        case K_EVENT_DEACTIVATED:
            if (g_bTouchActive) endTouch(lpEvent);
            break;
        default: break;
    }
}

void KInputState::filterTouchTap(KEvent* lpEvent, KEventHandler lpCallback) {
    if (!lpEvent || !lpCallback) return;
    if (lpEvent->nType == K_EVENT_TOUCH) {
        const int32_t x = lpEvent->nTouchX, y = lpEvent->nTouchY;
        if (lpEvent->nTouchState == 0) post(lpCallback, K_EVENT_MOUSE_DOWN, x, y, 1);
        if (lpEvent->nTouchState == 0 || lpEvent->nTouchState == 1) post(lpCallback, K_EVENT_MOUSE_MOVE, x, y, 0);
        if (lpEvent->nTouchState == 2) {
            g_nReleaseX = x;
            g_nReleaseY = y;
            g_nReleaseCountdown = kReleaseDelayMs;
        }
    }
    for (; g_nPendingDoubleClicks > 0; --g_nPendingDoubleClicks)
        post(lpCallback, K_EVENT_DOUBLE_CLICK, lpEvent->nTouchX, lpEvent->nTouchY, 1);
}

void KInputState::updateDelayedRelease(int32_t nElapsedMs, KEventHandler lpCallback) {
    if (g_nReleaseCountdown == -1) return;
    if (nElapsedMs < g_nReleaseCountdown) {
        g_nReleaseCountdown -= nElapsedMs;
        return;
    }
    g_nReleaseCountdown = -1;
    if (lpCallback) postRelease(lpCallback);
}

/*
 * Keeps a bounded first-in first-out queue of reported presses and one slot for the current
 * frame's press. TakeNext moves the oldest press into that slot, and the queries compare against
 * it; K_VK_ERROR in the slot means no press.
 */
#include "game/assets/KeyPresses.h"

#include <algorithm>
#include <deque>

#include "engine/render/KInputState.h"

namespace keypresses {
namespace {

std::deque<int32_t> g_waiting;
int32_t g_nThisFrame = K_VK_ERROR;

}  // namespace

void NotePress(int32_t nKeyCode) {
    if (nKeyCode < 0 || nKeyCode >= K_VK_ERROR || g_waiting.size() >= static_cast<size_t>(kMaxPresses)) return;
    g_waiting.push_back(nKeyCode);
}

void TakeNext() {
    g_nThisFrame = K_VK_ERROR;
    if (g_waiting.empty()) return;
    g_nThisFrame = g_waiting.front();
    g_waiting.pop_front();
}

// Testing K_VK_ERROR first keeps a query for that code from matching the empty slot.
bool isPressed(int32_t nKeyCode) { return nKeyCode != K_VK_ERROR && nKeyCode == g_nThisFrame; }

bool isDown(int32_t nKeyCode) { return isPressed(nKeyCode) || KInputState::isKeyDown(nKeyCode) != 0; }

void KeepOnly(int32_t nKeyCode) {
    std::erase_if(g_waiting, [nKeyCode](int32_t nWaiting) { return nWaiting != nKeyCode; });
}

void ForgetPresses() {
    g_waiting.clear();
    g_nThisFrame = K_VK_ERROR;
}

}  // namespace keypresses

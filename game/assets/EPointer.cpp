#include "game/assets/EPointer.h"

#include <algorithm>

#include "engine/core/KPlatform.h"
#include "engine/render/KInputState.h"

uint8_t EPointer::_bButton[3] = {0, 0, 0};
uint8_t EPointer::_bOldButton[3] = {0, 0, 0};
EPointer::Press EPointer::_presses[kMaxPresses] = {};
int EPointer::_nPresses = 0;
float EPointer::_fOffsetX[2] = {0, 0};
constinit EPointer* EPointer::_lpInstance = nullptr;

namespace {

// The one instance, made before the program entry.
EPointer g_Pointer;

}  // namespace

EPointer::EPointer() {
    K_ASSERT(_lpInstance == nullptr);
    _lpInstance = this;
}

void EPointer::Update() {
    _bButton[0] = static_cast<uint8_t>(KInputState::isLeftButtonDown() & 0xFF);
    _bButton[1] = static_cast<uint8_t>(KInputState::isRightButtonDown() & 0xFF);
    _bButton[2] = static_cast<uint8_t>(KInputState::isMiddleButtonDown() & 0xFF);
    _lpInstance->_fX = static_cast<float>(static_cast<int16_t>(KInputState::mouseX())) - _fOffsetX[0];
    _lpInstance->_fY = static_cast<float>(static_cast<int16_t>(KInputState::mouseY())) - _fOffsetX[1];
}

void EPointer::UpdateInput() {
    Update();
    if (_nPresses == 0) return;
    const Press press = _presses[0];
    std::copy(_presses + 1, _presses + _nPresses, _presses);
    --_nPresses;
    // The button went down since the last pass, whatever that pass saw: a quick click in the
    // frame after another finds the button up and its state from the last pass down (the
    // logic ticks read the buttons without moving the previous states on). The pass sees it
    // where it was made; the logic ticks read the pointer where it is.
    _bButton[press.nButton] = 1;
    _bOldButton[press.nButton] = 0;
    _lpInstance->_fX = press.x - _fOffsetX[0];
    _lpInstance->_fY = press.y - _fOffsetX[1];
}

void EPointer::NotePress(int nButton, int x, int y) {
    if (nButton < 0 || nButton >= 3 || _nPresses >= kMaxPresses) return;
    _presses[_nPresses++] = {nButton, static_cast<float>(static_cast<int16_t>(x)),
                             static_cast<float>(static_cast<int16_t>(y))};
}

void EPointer::ForgetPresses() { _nPresses = 0; }

void EPointer::SetOffset(float x, float y) {
    if (_fOffsetX[0] != 0 || _fOffsetX[1] != 0) {
        _lpInstance->_fX += _fOffsetX[0];
        _lpInstance->_fY += _fOffsetX[1];
    }
    _fOffsetX[0] = x;
    _fOffsetX[1] = y;
    _lpInstance->_fX -= x;
    _lpInstance->_fY -= y;
}

bool EPointer::hasButtonChanged() {
    for (int i = 0; i < 3; ++i)
        if (_bOldButton[i] != _bButton[i]) return true;
    return false;
}

void EPointer::ConsumeClick() {
    for (int i = 0; i < 3; ++i) ConsumeButton(i);
}

void EPointer::SetButton(int nButton, bool bDown, bool bWasDown) {
    _bButton[nButton] = bDown ? 1 : 0;
    _bOldButton[nButton] = bWasDown ? 1 : 0;
}

void EPointer::ReleaseAll() {
    for (int i = 0; i < 3; ++i) SetButton(i, false, false);
    ForgetPresses();
}

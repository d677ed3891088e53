// The box tree: construction, children and parent, moves, blend, hit tests.
// Sizes and placement are in EBoxLayout.cpp.
#include "game/player/EBox.h"

#include <algorithm>

#include "game/assets/EPointer.h"

namespace {

// The game's pointer, once its one instance exists.
bool readGamePointer(float* lpX, float* lpY) {
    if (!EPointer::Exists()) return false;
    *lpX = EPointer::getX();
    *lpY = EPointer::getY();
    return true;
}

EBox::PointerReader s_lpPointerReader = &readGamePointer;

}  // namespace

void EBox::SetPointerReader(PointerReader lpReader) { s_lpPointerReader = lpReader; }

EBox::EBox(float x, float y, float fWidth, float fHeight, float fLeft, float fRight, float fTop, float fBottom) {
    Move(x, y);
    SetSize(fWidth, fHeight);
    SetMargins(fLeft, fRight, fTop, fBottom);
    _fCenterX = _fX + _fWidth / 2;
    _fCenterY = _fY + _fHeight / 2;
}

EBox::~EBox() {
    if (_lpParent) _lpParent->RemoveChild(this);
    // The children go without a word to this dying box: each would otherwise take itself
    // out of the list and make this box lay itself out again for every one of them.
    std::vector<EBox*> lpChildren;
    lpChildren.swap(_lpChildren);
    _nStretchCount = 0;
    for (EBox* lpChild : lpChildren) {
        lpChild->_lpParent = nullptr;
        delete lpChild;
    }
}

void EBox::Draw() {
    // By index: a panel's Draw may change its own children.
    for (size_t i = 0; i < _lpChildren.size(); i++) _lpChildren[i]->Draw();
}

float EBox::GetWidth() { return _fWidth; }
float EBox::GetHeight() { return _fHeight; }
EBox* EBox::GetParent() { return _lpParent; }

bool EBox::HasChild(EBox* lpBox) const {
    return std::find(_lpChildren.begin(), _lpChildren.end(), lpBox) != _lpChildren.end();
}

void EBox::AddChild(EBox* lpBox) {
    if (!lpBox || lpBox == this || HasChild(lpBox)) return;
    _lpChildren.push_back(lpBox);
    lpBox->SetParent(this);
    if (lpBox->_nSizeMode == EBOX_SIZE_STRETCH) _nStretchCount++;
    Refresh();
}

void EBox::RemoveChild(EBox* lpBox) {
    if (!lpBox || lpBox == this) return;
    auto it = std::find(_lpChildren.begin(), _lpChildren.end(), lpBox);
    if (it == _lpChildren.end()) return;
    if (lpBox->_nSizeMode == EBOX_SIZE_STRETCH) _nStretchCount--;
    _lpChildren.erase(it);
    if (lpBox->_lpParent == this) lpBox->SetParent(nullptr);
    Refresh();
}

void EBox::SetParent(EBox* lpParent) {
    if (lpParent == this) return;
    if (lpParent == _lpParent) {
        // Already attached: make sure the parent lists it (AddChild ignores a listed box).
        if (lpParent) lpParent->AddChild(this);
        return;
    }
    if (_lpParent) {
        EBox* lpOld = _lpParent;
        _lpParent = nullptr;
        lpOld->RemoveChild(this);
    }
    if (!lpParent) return;
    _lpParent = lpParent;
    if (_nSizeMode == EBOX_SIZE_FIT_PARENT) FitToParent();
    lpParent->AddChild(this);
}

void EBox::SetBlend(float fBlend) {
    if (fBlend >= 0)
        _fBlend = fBlend * _fOwnBlend;
    else
        _fBlend = _lpParent ? _lpParent->_fBlend * _fOwnBlend : 0;
    for (EBox* lpChild : _lpChildren) lpChild->SetBlend(-1);
}

void EBox::Move(float dx, float dy) {
    _fX += dx;
    _fY += dy;
    _fCenterX = _fX + _fWidth / 2;
    _fCenterY = _fY + _fHeight / 2;
    for (EBox* lpChild : _lpChildren) lpChild->Move(dx, dy);
}

void EBox::MoveTo(float x, float y) { Move(x - _fX, y - _fY); }

void EBox::SetCenter(float cx, float cy) { MoveTo(cx - _fWidth / 2, cy - _fHeight / 2); }

bool EBox::IsInside(float px, float py) {
    const float w = GetWidth(), h = GetHeight();
    if (px > _fX && px < _fX + w && py > _fY && py < _fY + h) return true;
    return (px == _fX && py == _fY) || (px == _fX + w && py == _fY + h);
}

bool EBox::IsMouseOver() {
    float x = 0, y = 0;
    if (!s_lpPointerReader || !s_lpPointerReader(&x, &y)) return false;
    return IsInside(x, y);
}

void EBox::SetSizeMode(int32_t nMode) {
    if (nMode == _nSizeMode) return;
    if (_lpParent) {
        if (_nSizeMode == EBOX_SIZE_STRETCH) _lpParent->_nStretchCount--;
        if (nMode == EBOX_SIZE_STRETCH) _lpParent->_nStretchCount++;
    }
    _nSizeMode = nMode;
}

void EBox::SetKeepCentred(bool bKeepCentred) { _bKeepCentred = bKeepCentred; }

void EBox::ResetChildCursor() { _nChildCursor = 0; }

EBox* EBox::GetNextChild() {
    if (_nChildCursor < 0 || _nChildCursor >= static_cast<int32_t>(_lpChildren.size())) return nullptr;
    return _lpChildren[_nChildCursor++];
}

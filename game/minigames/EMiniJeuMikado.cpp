/*
 * Runs pick-up sticks: _nStickCount sticks are dealt at random spots and angles within a disk, and
 * each later stick in _vSticks lies on top of the earlier ones. A left click toggles the selection
 * of the topmost standing stick under the pointer and then tests for a win. IsResolved takes the
 * selected sticks from the top down and fails the attempt as soon as a selected stick is crossed
 * by an unselected one lying above it. Pressing pointer button 1 adds a stick while at most one
 * stick is selected.
 */
#include "game/minigames/EMiniJeuMikado.h"

#include <algorithm>

#include "engine/core/KMersenneTwister.h"
#include "engine/core/KPlatform.h"
#include "game/minigames/EGeometry.h"
#include "game/minigames/EMiniJeuKit.h"
#include "game/assets/EPointer.h"

using namespace EMiniJeuKit;

EMiniJeuMikado::EMiniJeuMikado(EMiniJeuHooks hooks) : EMiniJeuBase(std::move(hooks)) {
    LoadTexts("MIKADOMG");
    SetMode(MINIJEU_MODE_AUTO);
    SetGameNumber(4, 1);
    _lpBackground = GetPicture("emikado_bg", "jpg");
    // The heap centre is 130 px right of the play area's centre: (642, 384) in a 1024 by 768 area.
    _fHeapX = float(_nPlayAreaWidth) / 2 + 130, _fHeapY = float(_nPlayAreaHeight) / 2;
    _fHeapRadius = 100;
    _nStickCount = 10;
    Reset();
}

EMiniJeuMikado::~EMiniJeuMikado() = default;

void EMiniJeuMikado::Preload() {
    PreloadCommon();
    PreloadPicture("emikado_bg", "jpg");
    for (const char* szName : {"emikado_part1", "emikado_part1selected", "emikado_part2", "emikado_part2selected",
                               "emikado_part3", "emikado_part3selected"})
        PreloadPicture(szName, "png");
}

EPoint EMiniJeuMikado::RandomHeapPoint() {
    // The radius is uniform, not the area, so the points gather toward the centre.
    float r = KMersenneTwister::nextFloat() * _fHeapRadius;
    float fDirection = KMersenneTwister::nextFloat() * 360;
    EPoint v = EGeometry::PolarToVector(r, fDirection);
    return EPoint(_fHeapX + v.x, _fHeapY + v.y);
}

std::unique_ptr<EMikadoPart> EMiniJeuMikado::MakeRandomStick() {
    for (;;) {
        EPoint p = RandomHeapPoint();
        double dAngle = double(KMersenneTwister::nextFloat()) * 360;
        auto lpStick = std::make_unique<EMikadoPart>(p.x, p.y, dAngle);
        // The point lies within the radius by construction; a rounding slip draws again.
        if (EGeometry::IsNear(_fHeapRadius, lpStick->_fX, lpStick->_fY, _fHeapX, _fHeapY)) return lpStick;
    }
}

void EMiniJeuMikado::GameReset() {
    // The heap is rebuilt from _nStickCount, which button 1 raises and hints lower.
    _vSticks.clear();
    for (int i = 0; i < _nStickCount; i++) _vSticks.push_back(MakeRandomStick());
}

int EMiniJeuMikado::StandingCount() const {
    return int(std::count_if(_vSticks.begin(), _vSticks.end(), [](const auto& s) { return !s->_bRemoved; }));
}

void EMiniJeuMikado::GameCheck() {
    if (EPointer::isPressed(1)) {
        int nSelected =
            int(std::count_if(_vSticks.begin(), _vSticks.end(), [](const auto& s) { return s->_bSelected; }));
        // The stick count grows with the heap, so a later reset deals as many sticks.
        if (nSelected <= 1) {
            _nStickCount++;
            _vSticks.push_back(MakeRandomStick());
        }
        EPointer::ConsumeLeftClick();
    }
    if (!EPointer::isLeftClicked()) return;
    // The search runs from the top stick down, so only the visible top stick under the pointer
    // toggles, and only one per click.
    for (auto it = _vSticks.rbegin(); it != _vSticks.rend(); ++it) {
        EMikadoPart& stick = **it;
        if (stick._bRemoved || !stick.IsUnderMouse()) continue;
        stick._bSelected = !stick._bSelected;
        EPointer::ConsumeClick();
        PlaySound("mg_select_deselect");
        TestResolved();
        return;
    }
}

// The walk also changes state: each selected stick with nothing unselected and crossing above it
// is marked removed. Example: sticks A, B, C from the bottom, with B crossing A; selecting C
// removes C, and then selecting A while B stands fails the attempt. The game is won only when no
// unselected standing stick is left.
bool EMiniJeuMikado::IsResolved() {
    std::vector<EMikadoPart*> above;
    for (auto it = _vSticks.rbegin(); it != _vSticks.rend(); ++it) {
        EMikadoPart& stick = **it;
        if (stick._bRemoved) continue;
        if (!stick._bSelected) {
            above.push_back(&stick);
            continue;
        }
        bool bCovered = std::any_of(above.begin(), above.end(), [&](EMikadoPart* o) { return stick.Crosses(*o); });
        if (bCovered) {
            _nState = MINIJEU_STATE_FAILED;
            return false;
        }
        stick._bRemoved = true;
    }
    return above.empty();
}

void EMiniJeuMikado::Resolve() {
    // Each standing stick from the top down is selected and tested at once; every stick above it
    // is already removed, so it never counts as covered.
    for (auto it = _vSticks.rbegin(); it != _vSticks.rend(); ++it) {
        if ((*it)->_bRemoved) continue;
        (*it)->_bSelected = true;
        TestResolved();
    }
}

bool EMiniJeuMikado::GameHint(int nLevel) {
    ShowHint(nLevel);
    // A smaller heap, never an empty one.
    _nStickCount = std::max(1, _nStickCount - 2);
    Reset();
    return true;
}

// Drawn in dealing order, so later sticks cover earlier ones, which matches the click order.
void EMiniJeuMikado::GameDraw() {
    for (auto& lpStick : _vSticks)
        if (!lpStick->_bRemoved) lpStick->Draw();
}

/*
 * Flames fly across the screen, each carried by two eased movers and drawn by its own smoke
 * emitter. AddEnergyFlame appends a new flame to the global doubly linked list. Each logic tick
 * StepEnergyFlames steps every emitter; each drawn frame UpdateEnergyFlames moves and draws the
 * flames and retires the finished ones. unlink is the only way a flame leaves the list, and every
 * flame removed with it is then deleted.
 */
#include "game/player/EEnergyFlame.h"

#include "engine/core/KEasedValue.h"
#include "engine/core/KPlatform.h"
#include "engine/render/KWindow.h"
#include "game/assets/CreepingSmokeEmitter.h"
#include "game/assets/EmitterHooks.h"
#include "game/assets/EUtil.h"

EEnergyFlameList g_EnergyFlameList;

namespace {

// Links the neighbours, or the list's ends, around the flame; the flame must be in the list, since
// the count is decremented regardless.
void unlink(EEnergyFlame* lpFlame) {
    EEnergyFlameList& list = g_EnergyFlameList;
    (lpFlame->_lpPrevious ? lpFlame->_lpPrevious->_lpNext : list.lpFirst) = lpFlame->_lpNext;
    (lpFlame->_lpNext ? lpFlame->_lpNext->_lpPrevious : list.lpLast) = lpFlame->_lpPrevious;
    lpFlame->_lpNext = lpFlame->_lpPrevious = nullptr;
    --list.nCount;
}

}  // namespace

EEnergyFlame::EEnergyFlame(float x1, float y1, float x2, float y2, float fDuration)
    : _lpEmitter(new CreepingSmokeEmitter()), _lpMoverX(new KEasedValue()), _lpMoverY(new KEasedValue()) {
    _lpEmitter->_lpWindow = KPlatform::getCurrentWindow();
    _lpEmitter->LoadPreset(MakeDataPath(kPresetFile).c_str());
    _lpEmitter->LoadSprite(_lpEmitter->_lpSpriteGraphic, _lpEmitter->_nSpriteDiv);
    KGraphic* lpSheet = _lpEmitter->getSpriteGraphic();
    // The sprite sheet passes through the upload hook, when one is installed, before SetupSprite.
    if (lpSheet && g_EmitterHooks.lpUploadSprite) g_EmitterHooks.lpUploadSprite(lpSheet);
    _lpEmitter->SetupSprite();
    _lpEmitter->_fX = x1;
    _lpEmitter->_fY = y1;
    _lpEmitter->_nTrailChilds = 0;  // flames never leave trails, whatever the preset says
    _lpMoverX->start(x1, x2, 0, fDuration, K_EASE_IN);
    _lpMoverY->start(y1, y2, 0, fDuration, K_EASE_IN);
    _lpEmitter->Start();
}

EEnergyFlame::~EEnergyFlame() {
    delete _lpEmitter;
    DeleteCounter(_lpMoverX);
    DeleteCounter(_lpMoverY);
}

void EEnergyFlame::Update() {
    KWindow* lpWindow = _lpEmitter->_lpWindow;
    // Without a window the step is 0: the flame stands still but is still drawn.
    double fStep = lpWindow ? lpWindow->getFrameTime() : 0;
    _lpMoverX->move(fStep);
    _lpMoverY->move(fStep);
    _lpEmitter->_fX = _lpMoverX->getValue();
    _lpEmitter->_fY = _lpMoverY->getValue();
    _lpEmitter->Render();
}

bool EEnergyFlame::isArrived() const { return _lpMoverX->isCompleted() && _lpMoverY->isCompleted(); }

void AddEnergyFlame(float x1, float y1, float x2, float y2, float fDuration) {
    EEnergyFlame* lpFlame = new EEnergyFlame(x1, y1, x2, y2, fDuration);
    EEnergyFlameList& list = g_EnergyFlameList;
    lpFlame->_lpPrevious = list.lpLast;
    (list.lpLast ? list.lpLast->_lpNext : list.lpFirst) = lpFlame;
    list.lpLast = lpFlame;
    ++list.nCount;
}

void StepEnergyFlames() {
    for (EEnergyFlame* lpFlame = g_EnergyFlameList.lpFirst; lpFlame; lpFlame = lpFlame->_lpNext)
        lpFlame->_lpEmitter->Update();
}

void UpdateEnergyFlames() {
    for (EEnergyFlame* lpFlame = g_EnergyFlameList.lpFirst; lpFlame;) {
        // Read before Update, since the flame may be deleted below.
        EEnergyFlame* lpNext = lpFlame->_lpNext;
        lpFlame->Update();
        // Retiring takes at least two frames: the arrival frame only stops emission, and a later
        // frame deletes the flame once no particle is left.
        if (lpFlame->isArrived()) {
            if (lpFlame->_lpEmitter->_bActive) {
                lpFlame->_lpEmitter->_bActive = false;
            } else if (lpFlame->_lpEmitter->getParticleCount() == 0) {
                unlink(lpFlame);
                delete lpFlame;
            }
        }
        lpFlame = lpNext;
    }
}

bool EnergyFlamesArrived() {
    // An empty list counts as arrived.
    for (EEnergyFlame* lpFlame = g_EnergyFlameList.lpFirst; lpFlame; lpFlame = lpFlame->_lpNext)
        if (!lpFlame->isArrived()) return false;
    return true;
}

void ClearEnergyFlames() {
    // Takes the head each time until the list is empty.
    while (EEnergyFlame* lpFlame = g_EnergyFlameList.lpFirst) {
        unlink(lpFlame);
        delete lpFlame;
    }
}

void DeleteCounter(KEasedValue*& lpCounter) {
    delete lpCounter;
    // Nulls the caller's pointer, so a second call deletes null, which is a no-op.
    lpCounter = nullptr;
}

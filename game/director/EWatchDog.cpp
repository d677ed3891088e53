/*
 * Counts frames in whole-second windows from the frame times it is fed, keeps each second's count
 * in a ring of kHistory slots and averages the ring. EndFrame adds up the milliseconds and
 * CompleteSecond rolls the window over, then applies the cursor switch and the quality step. The
 * scene-build pair pauses the counting. All state is static and shared by these calls.
 */
#include "game/director/EWatchDog.h"

#include "engine/core/KPlatform.h"
#include "engine/render/KInputState.h"
#include "engine/render/KWindow.h"
#include "game/director/ESceneDirector.h"

bool EWatchDog::_bEnabled = false;
bool EWatchDog::_bBuildingScene = false;
int EWatchDog::_nFpsHistory[EWatchDog::kHistory] = {};
int EWatchDog::_nHistoryIndex = 0;
int EWatchDog::_nElapsedMs = 0;
int EWatchDog::_nFrameCount = 0;
int EWatchDog::_nAverageFps = 0;
float EWatchDog::_fEffectQuality = 1.0f;

void EWatchDog::Start() {
    if (_bEnabled) return;
    _bEnabled = true;
    // Slots at 60 make the first averages 60, so quality is not lowered while the ring is still
    // filling.
    for (int& nFps : _nFpsHistory) nFps = 60;
}

void EWatchDog::EndFrame() {
    KWindow* lpWindow = KPlatform::getCurrentWindow();
    EndFrame(lpWindow ? lpWindow->getFrameTime() : 0.0);
}

void EWatchDog::EndFrame(double fFrameTimeMs) {
    if (!_bEnabled || _bBuildingScene) return;
    // The fraction of a millisecond is dropped every frame: the count is whole milliseconds.
    _nElapsedMs = static_cast<int>(_nElapsedMs + fFrameTimeMs);
    // The frame that pushes past 1000 is not counted. At 16.7 ms a frame, the elapsed time
    // truncates to 16 each frame: 62 frames reach 992, the 63rd reaches 1008, and CompleteSecond
    // stores 62 - 1 = 61.
    if (_nElapsedMs <= 1000) {
        _nFrameCount++;
        return;
    }
    CompleteSecond();
}

void EWatchDog::CompleteSecond() {
    // The index moves first and is then written, so it always points at the newest second.
    _nHistoryIndex = (_nHistoryIndex + 1) % kHistory;
    _nFpsHistory[_nHistoryIndex] = _nFrameCount - 1;
    // The milliseconds past 1000 carry into the next second instead of being dropped.
    _nElapsedMs -= 1000;
    _nFrameCount = 0;
    int nSum = 0;
    for (int nFps : _nFpsHistory) nSum += nFps;
    // Integer division, so a sum of 1750 over 30 slots averages 58.
    _nAverageFps = nSum / kHistory;

    ESceneDirector* lpDirector = SCENEDIRECTOR;
    if (lpDirector && !lpDirector->isSystemCursor() && _nAverageFps > 20 && !lpDirector->isSoftCursor()) {
        KPlatform::writeLog("EWatchDog::EndFrame -- SCENEDIRECTOR->_bSoftCursor = true");
        lpDirector->UseSoftCursor();
        KInputState::hideCursor();
    }
    // Between 30 and 35 inclusive, the factor holds still.
    if (_nAverageFps < 30 && _fEffectQuality > 0)
        _fEffectQuality -= kQualityStep;
    else if (_nAverageFps > 35 && _fEffectQuality < 1)
        _fEffectQuality += kQualityStep;
}

void EWatchDog::BeginSceneBuild() { _bBuildingScene = true; }

void EWatchDog::EndSceneBuild() {
    _bBuildingScene = false;
    _nElapsedMs = 0;
    _nFrameCount = 1;
}

void EWatchDog::Reset() {
    _bEnabled = false;
    _bBuildingScene = false;
    // Unlike Start, this zeroes the slots; a later Start fills them with 60 again.
    for (int& nFps : _nFpsHistory) nFps = 0;
    _nHistoryIndex = 0;
    _nElapsedMs = 0;
    _nFrameCount = 0;
    _nAverageFps = 0;
    _fEffectQuality = 1.0f;
}

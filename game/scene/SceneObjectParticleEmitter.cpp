/*
 * Runs a scene emitter as up to two particle effects ("flake" or "fire") or a creeping-smoke
 * emitter from the emitter bank. Init stores the geometry and the start flag and builds the
 * effects. InitCreepingSmoke, when called, must follow Init, because it reads the name and start
 * flag that Init sets. Start and Stop switch every part on or off, and Draw and Logic step each
 * part that exists.
 */
#include "game/scene/SceneObjectParticleEmitter.h"

#include <string>

#include "engine/core/KPlatform.h"
#include "game/assets/CreepingSmokeEmitter.h"
#include "game/assets/EEmitterBank.h"
#include "game/player/EGlobalBank.h"
#include "game/player/EParticleEffect.h"
#include "game/assets/EResourceError.h"

SceneObjectParticleEmitter::SceneObjectParticleEmitter(const char* szSceneName) : SceneObject(szSceneName) {}

SceneObjectParticleEmitter::~SceneObjectParticleEmitter() {
    // Only the smoke's particles are cleared; the smoke object itself is not deleted here.
    if (_lpSmoke) _lpSmoke->ClearParticles();
}

// Does nothing with either argument.
void SceneObjectParticleEmitter::Reserved(int, int) {}

void SceneObjectParticleEmitter::Init(const char* szName, const char* szType, float x, float y, int nWidth,
                                      int nHeight, bool bStart, bool) {
    SetName(szName);
    _fX = x;
    _fY = y;
    _nWidth = nWidth;
    _nHeight = nHeight;
    _bStart = bStart;
    const std::string type = szType ? szType : "";
    // Integer division: a width of 250 gives a life of 2, and any width under 100 gives 0.
    const float fLife = static_cast<float>(nWidth / 100);
    if (type == "flake") {
        _lpEffect1 = std::make_unique<EParticleEffect>(x, y);
        if (!_lpEffect1->SetPicture("particule-etoile2")) {
            ShowResourceErrorBox("particule-etoile2.png");
            return;
        }
        _lpEffect1->_fLife = fLife;
        _lpEffect1->_nParticlesPerEmission = 1;
        _lpEffect1->_nStyle = EPARTICLE_FLAKE;
        // The source is a horizontal line the width of the object, centred on x.
        _lpEffect1->AddSource(x - static_cast<float>(nWidth / 2), y, x + static_cast<float>(nWidth / 2), y,
                              static_cast<float>(nWidth / 3));
    } else if (type == "fire") {
        // Two fire effects share the origin; the first source runs left by half the width, the
        // second right.
        for (int nSide = 0; nSide < 2; ++nSide) {
            auto& lpEffect = nSide == 0 ? _lpEffect1 : _lpEffect2;
            lpEffect = std::make_unique<EParticleEffect>(x, y);
            if (!lpEffect->SetPicture("particle")) {
                ShowResourceErrorBox("particle.png");
                return;
            }
            lpEffect->_fLife = fLife;
            lpEffect->_nParticlesPerEmission = 2;
            lpEffect->_nStyle = EPARTICLE_FIRE;
            const float fHalf = static_cast<float>(nWidth / 2);
            lpEffect->AddSource(x, y, nSide == 0 ? x - fHalf : x + fHalf, y, 8);
        }
    }
}

void SceneObjectParticleEmitter::InitCreepingSmoke(const char* szPresetFile, const char* szAnimationFile, float x,
                                                   float y, float fScale) {
    CopySceneText(_szPresetFile, szPresetFile);
    CopySceneText(_szAnimationFile, szAnimationFile);
    // The bank key is the scene id followed by the object name: "hall" and "smoke1" give
    // "hallsmoke1". The request passes false as its preload flag.
    const std::string key = std::string(_szSceneName) + _szName;
    _lpSmoke = EEmitterBank::getEmitter(key.c_str(), _szPresetFile, _szAnimationFile, false);
    if (_lpSmoke) {
        // A zero position or zero scale keeps the value the bank's emitter already has.
        if (x != 0 || y != 0) {
            _lpSmoke->_fX = x;
            _lpSmoke->_fY = y;
        }
        if (fScale != 0) _lpSmoke->_fReScale = fScale;
    }
    // Applies the start flag Init stored, so the smoke begins in the same state as the other
    // parts.
    if (_bStart)
        Start();
    else
        Stop();
}

void SceneObjectParticleEmitter::Start() {
    KPlatform::writeLog("Start Emitter %s", _szName);
    _bRunning = true;
    // Flakes mark what can be taken or worked; adventure mode shows no such marks (the scene
    // still counts them as on).
    if (_lpEffect1 && _lpEffect1->_nStyle == EPARTICLE_FLAKE && EGlobalBank::getIntValue("__mode_adventure__", 0) == 1)
        return;
    if (_lpEffect1) _lpEffect1->Start();
    if (_lpEffect2) _lpEffect2->Start();
    if (_lpSmoke) _lpSmoke->Start();
}

void SceneObjectParticleEmitter::Stop() {
    KPlatform::writeLog("Stop Emitter %s", _szName);
    // Only the running flags are cleared; no part is destroyed, so Start can resume them.
    _bRunning = false;
    if (_lpEffect1) _lpEffect1->_bRunning = false;
    if (_lpEffect2) _lpEffect2->_bRunning = false;
    if (_lpSmoke) _lpSmoke->_bActive = false;
}

void SceneObjectParticleEmitter::Draw() {
    // One frame time is read once and shared by both effects.
    const double dt = SceneFrameTime();
    if (_lpEffect1) _lpEffect1->Draw(dt);
    if (_lpEffect2) _lpEffect2->Draw(dt);
    if (_lpSmoke) _lpSmoke->Render();
}

void SceneObjectParticleEmitter::Logic() {
    if (_lpEffect1) _lpEffect1->Logic();
    if (_lpEffect2) _lpEffect2->Logic();
    if (_lpSmoke) _lpSmoke->Update();
}

#pragma once
#include <memory>

#include "game/scene/SceneObject.h"

class CreepingSmokeEmitter;
class EParticleEffect;

// A particle emitter of a scene, made from an "emitter" record: "flake" (one effect of
// rising flakes along a segment), "fire" (two effects spreading from x to both sides) or
// "creepingsmoke" (an emitter of the emitter bank, driven by its ".cse" preset and ".csa"
// path). Flakes and fire emit only once started; a creeping smoke follows the record's
// "start". Flakes mark something to take or work: in adventure mode they never emit.
// Main thread only.
class SceneObjectParticleEmitter : public virtual SceneObject {
public:
    explicit SceneObjectParticleEmitter(const char* szSceneName);
    ~SceneObjectParticleEmitter() override;

    // bLoop is not used.
    virtual void Init(const char* szName, const char* szType, float x, float y, int nWidth, int nHeight, bool bStart,
                      bool bLoop);
    // Kept empty: nothing calls it.
    virtual void Reserved(int, int);
    virtual void Start();
    virtual void Stop();
    void Draw() override;
    void Logic() override;

    // Takes the smoke from the emitter bank; non-zero x, y and scale override the preset's.
    void InitCreepingSmoke(const char* szPresetFile, const char* szAnimationFile, float x, float y, float fScale);

    std::unique_ptr<EParticleEffect> _lpEffect1, _lpEffect2;
    CreepingSmokeEmitter* _lpSmoke = nullptr;  // the emitter bank's
    float _fX = 0, _fY = 0;
    int _nWidth = 0, _nHeight = 0;
    bool _bRunning = false;  // started and not stopped since (also a flake kept dark in adventure mode)
    bool _bStart = false;
    char _szPresetFile[260] = {};
    char _szAnimationFile[260] = {};
};

/*
 * Keeps one creeping-smoke emitter per key in a map that lives until ReleaseAll. getEmitter builds
 * and loads an emitter the first time a key is asked for and returns that same object on every
 * later call. Pointers handed out stay valid until ReleaseAll clears the map.
 */
#include "game/scene/ESceneEmitterBankPlaceholder.h"

#include <map>
#include <memory>
#include <string>

#include "engine/core/KPlatform.h"
#include "game/player/CreepingSmokeEmitter.h"
#include "game/player/EmitterHooks.h"
#include "game/scene/EUtil.h"

namespace ESceneEmitterBankPlaceholder {

namespace {
// A function-local static, so the map is built on first use.
std::map<std::string, std::unique_ptr<CreepingSmokeEmitter>>& kept() {
    static std::map<std::string, std::unique_ptr<CreepingSmokeEmitter>> emitters;
    return emitters;
}
}  // namespace

CreepingSmokeEmitter* getEmitter(const char* szKey, const char* szPresetFile, const char* szAnimationFile, bool) {
    // A null key shares the "" slot. operator[] inserts an empty pointer, which the next line
    // tells apart from a loaded emitter.
    std::unique_ptr<CreepingSmokeEmitter>& lpEmitter = kept()[szKey ? szKey : ""];
    if (lpEmitter) return lpEmitter.get();
    lpEmitter = std::make_unique<CreepingSmokeEmitter>();
    lpEmitter->_lpWindow = KPlatform::getCurrentWindow();
    // Loading order is preset, optional animation, sprite, upload, then SetupSprite. A null preset
    // name becomes an empty data path.
    lpEmitter->LoadPreset(MakeDataPath(szPresetFile ? szPresetFile : "").c_str());
    if (szAnimationFile && *szAnimationFile) lpEmitter->LoadAnimation(MakeDataPath(szAnimationFile).c_str());
    lpEmitter->LoadSprite(lpEmitter->_lpSpriteGraphic, lpEmitter->_nSpriteDiv);
    KGraphic* lpSheet = lpEmitter->getSpriteGraphic();
    // The sheet is uploaded only when both the sheet and the upload hook exist.
    if (lpSheet && g_EmitterHooks.lpUploadSprite) g_EmitterHooks.lpUploadSprite(lpSheet);
    lpEmitter->SetupSprite();
    return lpEmitter.get();
}

void ReleaseAll() { kept().clear(); }

}  // namespace ESceneEmitterBankPlaceholder

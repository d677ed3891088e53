#include "game/scene/SceneObject.h"

#include <cstring>

#include "engine/core/KPlatform.h"
#include "engine/render/KWindow.h"

void CopySceneText(char* szDest, size_t nSize, const char* szSource) {
    if (nSize == 0) return;
    size_t n = szSource ? strnlen(szSource, nSize - 1) : 0;
    if (n) memcpy(szDest, szSource, n);
    szDest[n] = 0;
}

SceneObject::SceneObject(const char* szSceneName) { CopySceneText(_szSceneName, szSceneName); }

SceneObject::~SceneObject() = default;

void SceneObject::Draw() {}

void SceneObject::Logic() {}

void SceneObject::SetName(const char* szName) { CopySceneText(_szName, szName); }

double SceneFrameTime() {
    KWindow* lpWindow = KPlatform::getCurrentWindow();
    return lpWindow ? lpWindow->getFrameTime() : 0.0;
}

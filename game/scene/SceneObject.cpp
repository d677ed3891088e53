/*
 * Copies both names with CopySceneText into fixed 256-byte buffers; Draw and Logic are empty
 * defaults for the kinds to override.
 */
#include "game/scene/SceneObject.h"

SceneObject::SceneObject(const char* szSceneName) { CopySceneText(_szSceneName, szSceneName); }

SceneObject::~SceneObject() = default;

void SceneObject::Draw() {}

void SceneObject::Logic() {}

void SceneObject::SetName(const char* szName) { CopySceneText(_szName, szName); }


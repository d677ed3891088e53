#pragma once
#include <cstddef>
#include <cstdint>

#include "game/assets/EUtil.h"

// The kinds of scene object, as the object container records them.
enum ESceneObjectType : int32_t {
    SCENEOBJECT_NONE = -1,      // not set yet
    SCENEOBJECT_IMAGE = 0,      // "image" and "zone" records
    SCENEOBJECT_EMITTER = 1,    // "emitter"
    SCENEOBJECT_ANIMATION = 2,  // "anime"
    SCENEOBJECT_TEXT = 3,       // "text"
};

// The common part of every scene object: its name and the id of the scene it belongs to.
// The kinds derive from it as a shared (virtual) base. Main thread only.
class SceneObject {
public:
    explicit SceneObject(const char* szSceneName);
    virtual ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    // Once a frame, and once per 10 ms logic tick; nothing in the base.
    virtual void Draw();
    virtual void Logic();

    void SetName(const char* szName);
    const char* GetName() const { return _szName; }
    const char* GetSceneName() const { return _szSceneName; }

protected:
    char _szName[256] = {};       // image objects and emitters
    char _szSceneName[256] = {};  // the owning scene's id
};

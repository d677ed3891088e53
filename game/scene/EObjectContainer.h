#pragma once
#include <string>

#include "game/scene/SceneObject.h"

class CreepingSmokeEmitter;
class KGraphic;
class SceneObjectAnimation;
class SceneObjectImage;
class SceneObjectParticleEmitter;
class SceneObjectText;

// One entry of the object container: a scene object with its scene's id, its name and its
// kind. The entry owns its object.
struct EObjectContainerNode {
    EObjectContainerNode* _lpNext = nullptr;  // toward the newest
    EObjectContainerNode* _lpPrev = nullptr;  // toward the oldest
    std::string _strSceneName;
    int _nType = SCENEOBJECT_NONE;
    char _szName[256] = {};
    SceneObjectImage* _lpImage = nullptr;
    SceneObjectParticleEmitter* _lpEmitter = nullptr;
    SceneObjectAnimation* _lpAnimation = nullptr;
    SceneObjectText* _lpText = nullptr;

    // The object whichever its kind, or null.
    SceneObject* getObject() const;
};

// All scene objects of all open scenes (the scene, an open close-up, an open mini-game host),
// in creation order. Readers walk it directly: from _lpFirst along _lpNext (lookups,
// Logic, Draw), or from _lpLast along _lpPrev (the hit search). Main thread only.
struct EObjectContainerList {
    int _nCount = 0;
    EObjectContainerNode* _lpFirst = nullptr;
    EObjectContainerNode* _lpLast = nullptr;
};

extern EObjectContainerList g_ObjectContainerList;

// The operations on g_ObjectContainerList.
class EObjectContainer {
public:
    // A new entry (kind unset, no object), not yet listed.
    static EObjectContainerNode* CreateNode(const char* szSceneName, const char* szName);
    // Lists the entry as the newest.
    static void AddNode(EObjectContainerNode* lpNode);
    // Deletes the entry's object; the caller has unlinked the entry and frees it after.
    static void DeleteNode(EObjectContainerNode* lpNode);
    // Removes and deletes every entry of that scene.
    static void CleanUpScene(const char* szSceneName);
    // Removes and deletes every entry (shutdown).
    static void ReleaseAll();

    // Whether an image object listed shows this picture in its picture field. Zones,
    // sequences and videos hold none there, so a null picture counts as shown while any of
    // them is listed. The picture bank asks it before it drops a picture (through the scene
    // hooks the director installs).
    static bool isPictureShown(KGraphic* lpPicture);
    // Whether an emitter object listed still holds this creeping smoke (the emitter bank
    // keeps it then; through the same hooks).
    static bool isEmitterHeld(CreepingSmokeEmitter* lpEmitter);

private:
    static void Unlink(EObjectContainerNode* lpNode);
};

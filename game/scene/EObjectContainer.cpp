/*
 * Keeps every scene object of every open scene in one global doubly linked list, oldest at
 * _lpFirst and newest at _lpLast. An entry is made by CreateNode, given its kind and object by the
 * caller, then listed by AddNode. CleanUpScene unlinks and frees the entries of one scene name,
 * and ReleaseAll frees every entry. Unlink keeps both ends and _nCount consistent. The two queries
 * scan the whole list for a reference to a picture or a smoke emitter.
 */
#include "game/scene/EObjectContainer.h"

#include <cstdint>

#include "engine/core/KPlatform.h"
#include "game/assets/ELogId.h"
#include "game/scene/SceneObjectAnimation.h"
#include "game/scene/SceneObjectImage.h"
#include "game/scene/SceneObjectParticleEmitter.h"
#include "game/scene/SceneObjectText.h"

constinit EObjectContainerList g_ObjectContainerList;


SceneObject* EObjectContainerNode::getObject() const {
    // Checks the kinds in a fixed order (image, emitter, animation, text) and gives the first set
    // pointer; with all four null it gives the null text pointer.
    if (_lpImage) return _lpImage;
    if (_lpEmitter) return _lpEmitter;
    if (_lpAnimation) return _lpAnimation;
    return _lpText;
}

EObjectContainerNode* EObjectContainer::CreateNode(const char* szSceneName, const char* szName) {
    EObjectContainerNode* lpNode = new EObjectContainerNode();
    // A null scene name is stored as "", the same value CleanUpScene turns a null name into, so
    // both sides match.
    lpNode->_strSceneName = szSceneName ? szSceneName : "";
    CopySceneText(lpNode->_szName, szName);
    KPlatform::writeLog("EObjectContainer: create SceneObject %s, id:%08x", lpNode->_szName, idOf(lpNode));
    return lpNode;
}

void EObjectContainer::AddNode(EObjectContainerNode* lpNode) {
    EObjectContainerList& list = g_ObjectContainerList;
    lpNode->_lpNext = nullptr;
    lpNode->_lpPrev = list._lpLast;
    (list._lpLast ? list._lpLast->_lpNext : list._lpFirst) = lpNode;
    list._lpLast = lpNode;
    ++list._nCount;
}

// The pointers are nulled after the deletes, so a second DeleteNode on the same entry deletes
// nothing twice.
void EObjectContainer::DeleteNode(EObjectContainerNode* lpNode) {
    delete lpNode->_lpImage;
    delete lpNode->_lpEmitter;
    delete lpNode->_lpAnimation;
    delete lpNode->_lpText;
    lpNode->_lpImage = nullptr;
    lpNode->_lpEmitter = nullptr;
    lpNode->_lpAnimation = nullptr;
    lpNode->_lpText = nullptr;
    KPlatform::writeLog("EObjectContainer: SceneObject deleted %s, id:%08x", lpNode->_szName, idOf(lpNode));
    lpNode->_strSceneName.clear();
}

void EObjectContainer::Unlink(EObjectContainerNode* lpNode) {
    // Removing the head moves _lpFirst and removing the tail moves _lpLast; the removed entry's
    // own links are left as they were.
    EObjectContainerList& list = g_ObjectContainerList;
    (lpNode->_lpPrev ? lpNode->_lpPrev->_lpNext : list._lpFirst) = lpNode->_lpNext;
    (lpNode->_lpNext ? lpNode->_lpNext->_lpPrev : list._lpLast) = lpNode->_lpPrev;
    --list._nCount;
}

void EObjectContainer::CleanUpScene(const char* szSceneName) {
    const std::string scene = szSceneName ? szSceneName : "";
    KPlatform::writeLog("EObjectContainer cleanup scene: %s", scene.c_str());
    int nDeleted = 0;
    for (EObjectContainerNode* lpNode = g_ObjectContainerList._lpFirst; lpNode;) {
        // Taken before the entry may be freed below, so the walk can go on past it.
        EObjectContainerNode* lpNext = lpNode->_lpNext;
        if (lpNode->_strSceneName == scene) {
            Unlink(lpNode);
            DeleteNode(lpNode);
            delete lpNode;
            ++nDeleted;
        }
        lpNode = lpNext;
    }
    if (nDeleted > 0)
        KPlatform::writeLog("EObjectContainer cleanup %04d object deleted in scene %s", nDeleted, scene.c_str());
}

void EObjectContainer::ReleaseAll() {
    EObjectContainerList& list = g_ObjectContainerList;
    // Each pass removes the current head until _lpFirst is null; Unlink brings _nCount back to 0.
    while (EObjectContainerNode* lpNode = list._lpFirst) {
        Unlink(lpNode);
        delete lpNode->_lpImage;
        delete lpNode->_lpEmitter;
        delete lpNode->_lpAnimation;
        delete lpNode->_lpText;
        delete lpNode;
    }
}

bool EObjectContainer::isPictureShown(KGraphic* lpPicture) {
    // Oldest to newest, stopping at the first image whose graphic is the one asked for.
    for (EObjectContainerNode* lpNode = g_ObjectContainerList._lpFirst; lpNode; lpNode = lpNode->_lpNext)
        if (lpNode->_lpImage && lpNode->_lpImage->GetGraphic() == lpPicture) return true;
    return false;
}

bool EObjectContainer::isEmitterHeld(CreepingSmokeEmitter* lpEmitter) {
    for (EObjectContainerNode* lpNode = g_ObjectContainerList._lpFirst; lpNode; lpNode = lpNode->_lpNext)
        if (lpNode->_lpEmitter && lpNode->_lpEmitter->_lpSmoke == lpEmitter) return true;
    return false;
}

// EScene: the items to pick up.
#include <cstring>

#include "engine/core/KPlatform.h"
#include "game/player/EGlobalBank.h"
#include "game/assets/EImageBank.h"
#include "game/scene/EScene.h"
#include "game/scene/ESceneDirectorServices.h"
#include "game/assets/EUtil.h"
#include "game/scene/SceneObjectImage.h"

namespace {

// The inventory picture, asked for ahead of time with priority.
void preloadItemPicture(const char* szName) {
    // The returned image is discarded; the call only starts loading the picture so it is ready
    // before it is shown.
    EImageBank::getImage(szName, "png", true, true, true, "pictures/");
}

}  // namespace

void EScene::SetupItem(const std::string& szObjectName) {
    KPlatform::writeLog("SetupItem(%s);", szObjectName.c_str());
    // A nonzero bank value under the object's own name means the item was already taken
    // (PickupItem stores "1" there), so the item is hidden at once and no picture is preloaded.
    if (EGlobalBank::getIntValue(szObjectName.c_str(), 0) != 0) {
        SetVisible(szObjectName, false, true);
        return;
    }
    SceneObjectImage* lpObject = GetImageObject(szObjectName);
    if (!lpObject) return NoteMissingObject("SetupItem", szObjectName);
    SetVisible(szObjectName, true, true);
    // An empty inventory picture name is only logged; the object still stays visible.
    if (lpObject->GetInvImage()[0])
        preloadItemPicture(lpObject->GetInvImage());
    else
        KPlatform::writeLog("SetupItem: undefined inv image name for object: %s, scene:%s", szObjectName.c_str(),
                            _strName.c_str());
}

void EScene::PickupItem(const std::string& szObjectName, const std::string& szItemName) {
    int x = 0, y = 0;
    // The position is read before the object is hidden, so the director's pickup starts from where
    // the object was drawn.
    GetObjectPosition(szObjectName, x, y, true, true);
    if (_lpSceneDirector)
        _lpSceneDirector->PickupItem(szItemName.c_str(), static_cast<float>(x), static_cast<float>(y), 1);
    SceneObjectImage* lpObject = GetImageObject(szObjectName);
    if (lpObject && lpObject->IsVisible()) SetVisible(szObjectName, false, false);
    // The name is marked taken even when no image object exists, so a later SetupItem hides it.
    EGlobalBank::addValue(szObjectName.c_str(), "1", false);
}

void EScene::PickupItemDirect(const std::string& szObjectName, const std::string& szItemName, int nParts) {
    int x = 0, y = 0;
    GetObjectPosition(szObjectName, x, y, false, false);
    const int nPart = ParseIndex(szObjectName.c_str());
    // Hiding and marking happen only when the director accepts the travelling item; the picture
    // preloads below run either way.
    if (_lpSceneDirector && _lpSceneDirector->setTravellingItem(szItemName.c_str(), static_cast<float>(x),
                                                                 static_cast<float>(y), nParts, nPart)) {
        SetVisible(szObjectName, false, false);
        EGlobalBank::addValue(szObjectName.c_str(), "1", false);
    }
    preloadItemPicture(szItemName.c_str());
    // The completed item's picture is preloaded as well; "inv_switchpieces" is mapped here by name
    // without asking the director.
    const char* szWhole = szItemName == "inv_switchpieces" ? "inv_switchrepaired"
                          : _lpSceneDirector ? _lpSceneDirector->GetCompletedItemName(szItemName.c_str())
                                             : nullptr;
    if (szWhole && szWhole[0]) preloadItemPicture(szWhole);
}

// ESceneDirector: the item flying to the inventory, the item held on the cursor and the
// earthquake.
#include <string>

#include "engine/core/KEasedValue.h"
#include "engine/core/KPlatform.h"
#include "engine/ui/KUIButton.h"
#include "game/player/EGlobalBank.h"
#include "game/player/EParticleEffect.h"
#include "game/scene/EScene.h"
#include "game/director/ESceneDirector.h"
#include "game/director/ESceneDirectorHud.h"
#include "game/assets/ESmartImage.h"
#include "game/assets/ESoundBank.h"
#include "game/assets/EUtil.h"
#include "game/player/EInventoryItem.h"
#include "game/player/EInventory.h"
#include "game/player/ENotebook.h"

namespace {
constexpr float kFlightMs = 800;
}

bool ESceneDirector::setTravellingItem(const char* szItemName, float x, float y, int nNbPartNeeded, int nPart) {
    if (!_lpSceneCurrent) return false;
    // A new pick-up lands the item still on its way first.
    if (_lpTravellingItem) EndTravellingItem();

    const std::string name = szItemName ? szItemName : "";
    EDirectorItem* lpItem =
        new EDirectorItem(_lpSceneCurrent->GetUniverse().c_str(), name.c_str(), nNbPartNeeded, nPart);
    _lpTravellingItem = lpItem;
    lpItem->SetPosition(x, y, true);

    int nDestX, nDestY;
    if (name == "inv_hexagramme") {
        nDestX = 965, nDestY = 666;
    } else if (name == "inv_map") {
        nDestX = 955, nDestY = 750;
    } else if (name == "ihm_envelope") {
        nDestX = 44, nDestY = 34;
    } else {
        _lpInventory->setTravellingItem(lpItem, nDestX, nDestY);
    }
    UpdateInventoryArrows();

    // The picture ends centred on the destination.
    ESmartImage* lpImage = lpItem->_lpSmartImage;
    lpImage->setX(lpItem->_fX);
    lpImage->setY(lpItem->_fY);
    const float fDestX = static_cast<float>(nDestX - lpItem->getFrameWidth() / 2);
    const float fDestY = static_cast<float>(nDestY - lpItem->getFrameHeight() / 2);
    lpImage->setAngle1(0);
    lpImage->setAngle2(360);
    lpImage->setRotationTime(kFlightMs);
    lpImage->setRotationCurve(K_EASE_IN);
    lpImage->setRotationLoop(true);
    lpImage->Rotate(true, 1);
    lpImage->Move(fDestX, fDestY, kFlightMs, 0, false, K_EASE_IN);

    PlaySample("slide");
    _lpTrailEffect->Start();
    return true;
}

void ESceneDirector::UpdateTravellingItem() {
    if (!_lpTravellingItem) return;
    PresentVideoFrame(_lpTravellingItem->_lpSmartImage);
    _lpTrailEffect->Move(_lpTravellingItem->_fX + static_cast<float>(_lpTravellingItem->getFrameWidth()) / 2,
                         _lpTravellingItem->_fY + static_cast<float>(_lpTravellingItem->getFrameHeight()) / 2);
    if (!_lpTravellingItem->_lpSmartImage->isMoving()) EndTravellingItem();
}

void ESceneDirector::EndTravellingItem() {
    if (!_lpTravellingItem) {
        KPlatform::writeLog("EndTravellingItem - _lpTravellingItem==NULL");
        return;
    }
    EDirectorItem* lpItem = _lpTravellingItem;
    _lpTravellingItem = nullptr;
    const std::string name = lpItem->_szItemName;
    KPlatform::writeLog("EndTravellingItem:%s", name.c_str());
    _lpTrailEffect->Stop();
    PlaySample("successpickup");

    if (name == "inv_hexagramme") {
        EGlobalBank::setValue("task_gethexagramme", "1");
        _lpNotebook->RefreshTaskList();
        delete lpItem;
    } else if (name == "inv_map") {
        EGlobalBank::setValue("__gotmap__", "1");
        _lpNotebook->RefreshTaskList();
        ShowIHM(true);
        _lpInventory->FreeItem(lpItem);
    } else if (name == "ihm_envelope") {
        const std::string count = IntToString(EGlobalBank::getIntValue("__envelope__", 0) + 1);
        EGlobalBank::addValue("__envelope__", count.c_str(), false);
        _lpHud->SetEnvelopeCount((count + "/7").c_str());
        ShowDiary(true);
        _lpInventory->FreeItem(lpItem);
    } else if (_lpInventory->_lpTravellingItem == lpItem) {
        KPlatform::writeLog("Inventory got a Travelling Item");
        _lpInventory->ValidateTravellingItem();
    } else {
        // An item the inventory did not record as incoming has no owner left: it is freed here
        // rather than leaked.
        KPlatform::writeLog("Inventory got no Travelling Item");
        delete lpItem;
    }
}

void ESceneDirector::SetHandItem(const char* szItemName) {
    delete _lpHandItem;
    _lpHandItem = new EDirectorItem("", szItemName, 1, 1);
}

void ESceneDirector::ReleaseHandItem() {
    delete _lpHandItem;
    _lpHandItem = nullptr;
    // Under a held item the scene shows the plain arrow over anything; the hand empty again,
    // the object under the pointer is hovered anew, or its own pointer (the eye of a close-up,
    // say) would wait for the pointer to leave it.
    if (_lpSceneCurrent) _lpSceneCurrent->_szOverObject[0] = 0;
    if (_lpVignetteCurrent) _lpVignetteCurrent->_szOverObject[0] = 0;
}

void ESceneDirector::EarthQuake(bool bStart, const char* szSound) {
    if (bStart) {
        if (_lpShake) return;
        _lpShake = new KEasedValue();
        _lpShake->start(1.0f, 0.0f, 0, 30000, K_EASE_OUT);
        PlaySample(szSound ? szSound : "earthquake");
        return;
    }
    if (!_lpShake) return;
    _lpShake->move(999999);
    if (!szSound)
        ESoundBank::StopSound("earthquake");
    else if (szSound[0])
        ESoundBank::StopSound(szSound);
}

// EScene: the pointer pass (hover and clicks on the scene's objects).
#include <cstring>
#include <string>

#include "engine/app/KGame.h"
#include "engine/app/KGameStrings.h"
#include "engine/core/KPlatform.h"
#include "game/scene/EObjectContainer.h"
#include "game/assets/EPointer.h"
#include "game/scene/EScene.h"
#include "game/scene/ESceneDirectorServices.h"
#include "game/assets/ESceneNumbers.h"
#include "game/scene/SceneObjectImage.h"

namespace {

// Pointer numbers the director knows (see ESceneDirector::SetMousePointer and
// SetObjectMousePointer).
constexpr int kPointerArrow = 0;
// SetMousePointer takes the kPointer numbers and SetObjectMousePointer takes the kObjectPointer
// numbers.
constexpr int kPointerWalk = 1;
constexpr int kObjectPointerWalkBack = 2;
constexpr int kObjectPointerDoor = 3;
constexpr int kObjectPointerLook = 5;

const char* gameString(const char* szId) { return lookUpString(szId, nullptr); }

// The hover line a pointer shape brings, or null.
const char* hoverText(const std::string& pointer, bool bSystemCursor) {
    static const char* const kTexts[][2] = {
        {"arrow_info", "MOUSEOVER_INFO"}, {"arrow_look", "MOUSEOVER_LOOK"}, {"arrow_action", "MOUSEOVER_ACTION"},
        {"arrow_take", "MOUSEOVER_TAKE"}, {"arrow_talk", "MOUSEOVER_TALK"},
    };
    // The puzzle pointer always brings its line; the other shapes bring one only while the system
    // cursor is in use.
    if (pointer == "arrow_puzzle") return gameString("MOUSEOVER_PUZZLE");
    if (!bSystemCursor) return nullptr;
    for (const auto& entry : kTexts)
        if (pointer == entry[0]) return gameString(entry[1]);
    return nullptr;
}

bool isHit(EObjectContainerNode* lpNode, const std::string& scene, int mx, int my) {
    SceneObjectImage* lpObject = lpNode->_lpImage;
    // Only image entries that belong to this scene count, so objects of a scene shown behind a
    // close-up cannot be hit from the close-up.
    if (lpNode->_nType != SCENEOBJECT_IMAGE || !lpObject || scene != lpObject->GetSceneName()) return false;
    if (!lpObject->IsVisible() || lpObject->IsDisabled()) return false;
    const float x = lpObject->GetX(), y = lpObject->GetY();
    // The left margin is tested here, and HitTest covers the other three sides.
    return x - 10 <= static_cast<float>(mx) && EScene::HitTest(mx, my, x, y, lpObject->GetWidth(), lpObject->GetHeight());
}

}  // namespace

SceneObjectImage* EScene::HitSearch(int mx, int my) {
    // Walks from the newest entry back, so where two active rectangles overlap, the object created
    // later takes the click.
    for (EObjectContainerNode* lpNode = g_ObjectContainerList._lpLast; lpNode; lpNode = lpNode->_lpPrev)
        if (isHit(lpNode, _strName, mx, my)) return lpNode->_lpImage;
    return nullptr;
}

void EScene::Check() {
    const float x = EPointer::getX(), y = EPointer::getY();
    const int mx = SceneTruncInt(x), my = SceneTruncInt(y);
    SceneObjectImage* lpObject = HitSearch(mx, my);
    ESceneDirectorServices* lpDirector = _lpSceneDirector;
    // During a narration or a cutscene the hover cursor and line are left alone, but a click on an
    // object still goes to Click.
    const bool bHoverShown = !lpDirector || !(lpDirector->isNarration() || lpDirector->isCutscene());
    if (!lpObject) {
        if (bHoverShown) LeaveHover();
        // A click on empty space closes an open close-up, unless a mini-game is open. The click is
        // consumed, so nothing else acts on it in this frame.
        if (EPointer::isLeftClicked() && lpDirector && lpDirector->isVignetteOpen() && !lpDirector->isMiniGameOpen()) {
            lpDirector->CloseVignette();
            EPointer::ConsumeClick();
        }
        return;
    }
    if (bHoverShown) Hover(lpObject, x, y);
    if (EPointer::isLeftClicked()) Click(lpObject, mx, my, x, y);
}

// The pointer left every object: the cursor and the line of the last one would promise an
// action a click there does not do.
void EScene::LeaveHover() {
    // Runs its reset only on the first frame away from an object; later frames return here.
    if (!_szOverObject[0]) return;
    _szOverObject[0] = 0;
    SetInfoText("", "");
    if (_lpSceneDirector) _lpSceneDirector->SetMousePointer(kPointerArrow);
}

void EScene::Hover(SceneObjectImage* lpObject, float x, float y) {
    const std::string name = lpObject->GetName();
    // The cursor and line are set up only when the object under the pointer changes, not every
    // frame.
    if (name == _szOverObject) return;
    ESceneDirectorServices* lpDirector = _lpSceneDirector;
    SetInfoText("", "");
    // The previous object's shape and line are reset before the new object's are applied.
    if (lpDirector) lpDirector->SetMousePointer(kPointerArrow);
    const std::string pointer = lpObject->GetMousePointer();
    // While an item is in hand, its cursor stays, and the object's pointer shape and line are not
    // applied.
    if (!pointer.empty() && (!lpDirector || !lpDirector->getHandItemName())) {
        if (lpDirector) lpDirector->SetMousePointerByName(pointer.c_str());
        if (const char* szText = hoverText(pointer, lpDirector && lpDirector->isSystemCursor())) SetInfoText(szText, "");
    }
    // A location's ObjectOver that returns true takes over the hover; otherwise an exit sets its
    // cursor and the line "action + destination text".
    if (!ObjectOver(name, x, y) && lpObject->IsExit()) {
        const char* szAction = nullptr;
        if (lpObject->IsExitDoor()) {
            if (lpDirector) lpDirector->SetObjectMousePointer(kObjectPointerDoor);
            szAction = "MOUSEOVER_GOTO";
        } else if (lpObject->IsExitWalkTo()) {
            if (lpDirector) lpDirector->SetMousePointer(kPointerWalk);
            szAction = "MOUSEOVER_WALK";
        } else if (lpObject->IsExitWalkBack()) {
            if (lpDirector) lpDirector->SetObjectMousePointer(kObjectPointerWalkBack);
            szAction = "MOUSEOVER_BACK";
        } else if (lpDirector) {
            // An exit of no known kind gets the look cursor but no line.
            lpDirector->SetObjectMousePointer(kObjectPointerLook);
        }
        if (szAction) {
            const char* szText = gameString(szAction);
            SetInfoText(szText ? szText : "", lpObject->GetDestination());
        }
    }
    CopySceneText(_szOverObject, name.c_str());
}

void EScene::Click(SceneObjectImage* lpObject, int mx, int my, float x, float y) {
    // Hover may have changed the object (a location's ObjectOver): test it again.
    if (_strName != lpObject->GetSceneName() || !lpObject->IsVisible()) return;
    const float fX = lpObject->GetX(), fY = lpObject->GetY();
    // The same rectangle test as HitSearch, made again on the object's current position.
    if (!(fX - 10 <= static_cast<float>(mx) && HitTest(mx, my, fX, fY, lpObject->GetWidth(), lpObject->GetHeight())))
        return;
    ESceneDirectorServices* lpDirector = _lpSceneDirector;
    const std::string name = lpObject->GetName();
    // With an item in hand, the click is an item use and never reaches ObjectClicked; the hand is
    // emptied whether or not the item had an effect.
    if (const char* szItem = lpDirector ? lpDirector->getHandItemName() : nullptr) {
        const std::string item = szItem;
        KPlatform::writeLog("ItemUsed(%s,%s);", item.c_str(), name.c_str());
        if (!ItemUsed(item, name)) lpDirector->SayNoEffect();
        lpDirector->ReleaseHandItem();
        return;
    }
    KPlatform::writeLog("ObjectClicked(%s,%f,%f);", name.c_str(), static_cast<double>(x), static_cast<double>(y));
    // A location that handles the click stops both the exit travel and the info voice-over.
    if (ObjectClicked(name, x, y)) return;
    if (lpObject->IsExit()) {
        EPointer::ConsumeClick();
        if (lpDirector) {
            if (lpObject->IsExitDoor()) lpDirector->PlaySample("opendoor");
            // Every exit zooms except a walk-back exit.
            lpDirector->SetExitZoom(!lpObject->IsExitWalkBack());
            lpDirector->SetWalkSound(true);
            lpDirector->GoToScene(lpObject->GetDestination(), "", true);
        }
    }
    // Runs after the exit block too, so an exit that also has an info text both travels and plays
    // the voice-over.
    if (lpObject->HasInfoText() && lpDirector) {
        if (const char* szText = gameString(lpObject->GetInfoTextId())) lpDirector->VoiceOver("infotext", szText, "", 0);
    }
}

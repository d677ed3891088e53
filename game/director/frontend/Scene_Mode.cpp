/*
 * Handles the clicks of the mode screen. The two mode buttons show one selection image and hide
 * the other, cancel returns to the menu, and continue records the mode shown as selected and then
 * starts the story through the director.
 */
#include "game/director/frontend/Scene_Mode.h"

#include "game/player/EGlobalBank.h"
#include "game/director/ESceneDirector.h"
#include "game/scene/SceneObjectImage.h"
#include "game/director/frontend/FrontEndHelpers.h"

bool Scene_Mode::ObjectClicked(const std::string& szObjectName, float, float) {
    if (szObjectName == "but_mode_1") {
        SetVisible("selectmode_1", true, false);
        SetVisible("selectmode_2", false, false);
        return true;
    }
    if (szObjectName == "but_mode_2") {
        SetVisible("selectmode_1", false, false);
        SetVisible("selectmode_2", true, false);
        return true;
    }
    if (szObjectName == "but_cancel") {
        if (SCENEDIRECTOR) {
            SCENEDIRECTOR->SetExitZoom(false);
            SCENEDIRECTOR->GoToScene("menu", "", false);
        }
        return true;
    }
    if (szObjectName == "but_continue") return Continue();
    return false;
}

bool Scene_Mode::Continue() {
    EGlobalBank::ResolveTask("__mode_choice__");
    // Casual is recorded only while "selectmode_1" exists and is visible; in every other case
    // adventure is recorded.
    SceneObjectImage* lpCasual = GetImageObject("selectmode_1");
    if (lpCasual && lpCasual->IsVisible())
        EGlobalBank::addValue("__mode_casual__", "1", false);
    else
        EGlobalBank::addValue("__mode_adventure__", "1", false);
    ESceneDirector* lpDirector = SCENEDIRECTOR;
    // The task and the mode value are written before this check. A click during a fade therefore
    // records them, but returns false without leaving.
    if (_nFadeState != SCENEFADE_NONE || !lpDirector) return false;
    // Until "__storyline_intro_video__" reads 1, the task of that name is resolved and the "dream"
    // video plays; after that, the last scene is resumed.
    if (EGlobalBank::getIntValue("__storyline_intro_video__", 0) != 1) {
        EGlobalBank::ResolveTask("__storyline_intro_video__");
        lpDirector->SetExitZoom(false);
        lpDirector->GoToScene("video_player", "dream", false);
    } else {
        lpDirector->GoToScene(frontend::LastScene().c_str(), "", true);
    }
    return true;
}

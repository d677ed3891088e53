/*
 * The picture close-up shows a dirty frame and falling flakes until the "cleanpicture" task is
 * done. Clean is shared by a click on the frame and by using the rag on it. The flag it sets is
 * what lets the clock's buttons turn.
 */
#include "game/locations/house/Vignette_Diningroom_Picture.h"

#include "game/locations/ELocation.h"
#include "game/locations/LocationSpeech.h"
#include "game/locations/LocationTasks.h"
#include "game/minigames/EMiniJeuBase.h"
#include "game/assets/EImageBank.h"
#include "game/scene/ESceneDirectorServices.h"

using namespace location;

Vignette_Diningroom_Picture::Vignette_Diningroom_Picture(ESceneDirectorServices* lpSceneDirector)
    : ELocation(lpSceneDirector) {
    // The constructor loads the common mini-game resources and two pictures up front.
    EMiniJeuBase::PreloadCommon();
    EImageBank::getImage("mg_poltergeist_bg.jpg", "", true, true, false, "pictures/");
    EImageBank::getImage("EConnectBRT.png", "", true, true, false, "pictures/");
}

void Vignette_Diningroom_Picture::Init() {
    // The dirt and flakes are restored from the flag on each entry. A cleaned picture only stops
    // the emitter.
    if (!isDone("task_house_dining_cleanpicture")) {
        SetVisible("frame_picture_dirty", true, true);
        StartEmitter("flake");
    } else {
        StopEmitter("flake");
    }
    // The intro voice-over plays on every entry, whether or not the picture has been cleaned.
    voiceOver(nullptr, "DININGPICTURE_ZEZEZU_INTRO");
}

void Vignette_Diningroom_Picture::Clean() {
    StopEmitter("flake");
    SetVisible("frame_picture_dirty", false);
    heroineSays(nullptr, "DININGPICTURE_ZEZEZU_CLOCK", false);
    playNow("success");
    // The flag is set last, after the dirt is hidden, the line is queued and the sound is played.
    setDone("task_house_dining_cleanpicture");
}

bool Vignette_Diningroom_Picture::ObjectClicked(const std::string& szObjectName, float, float) {
    if (szObjectName == "close") {
        navigation().CloseVignette();
        return true;
    }
    // A bare click cleans as well as the rag does. The click still returns false afterwards.
    if (szObjectName == "frame_picture_dirty") Clean();
    return false;
}

bool Vignette_Diningroom_Picture::ItemUsed(const std::string& szItemName, const std::string& szObjectName) {
    // Only the basement rag on the dirty frame counts; any other pair returns false.
    if (szItemName != "inv_house_basement_rag" || szObjectName != "frame_picture_dirty") return false;
    Clean();
    return true;
}

/*
 * Runs the front of the house. Each entry rebuilds glitches, objectives and hints from the saved
 * task variables, and the first entry also adds a diary page. The tutorial question takes three
 * steps. Init or FirstVisit queue a "tutoask" callback on the sequencer, Callback opens the HUD's
 * yes/no box aimed at _nTutorialAnswer, and Logic checks that field each frame until it leaves -1,
 * then stores the choice in the global bank.
 */
#include "game/locations/house/Scene_House_Out.h"

#include "game/locations/ELocation.h"
#include "game/locations/LocationObjects.h"
#include "game/locations/LocationPanels.h"
#include "game/locations/LocationSpeech.h"
#include "game/locations/LocationTasks.h"
#include "game/minigames/EMiniJeuPentagram.h"
#include "game/player/EGlobalBank.h"
#include "game/scene/ESceneDirectorServices.h"
#include "game/sequencer/ESceneSequencer.h"
#include "game/sequencer/ESequenceGotoVideo.h"

using namespace location;

Scene_House_Out::~Scene_House_Out() {
    // The yes/no box writes its answer through a pointer into this scene: it must not
    // outlive the scene.
    hud().ForgetYesNoAnswer(&_nTutorialAnswer);
}

// The pentagram riddle waits further on: its pictures load while the player is outside.
Scene_House_Out::Scene_House_Out(ESceneDirectorServices* lpSceneDirector) : ELocation(lpSceneDirector) {
    EMiniJeuPentagram::Preload();
}

void Scene_House_Out::Init() {
    stopMusic();
    hud().ShowIHM(true);
    // Once both glove-box objects are done the car has nothing left to take, so its glitch is
    // switched off.
    if (isDone("car_box_map") && isDone("car_box_key")) glitchOff(*this, "out_car_zone");
    // FirstVisit sets its own variable, so it runs on the first entry only. After that the
    // question is asked again only while "__reply_tutorial__" is unset.
    if (!isDone("task_out_firstvisit")) {
        FirstVisit();
    } else if (!isDone("__reply_tutorial__") && sequencer()) {
        // The question was left unanswered (the menu, a quit): it is asked again.
        sequencer()->Callback(nullptr, "tutoask");
    }
    if (isDone("task_out_zeps")) glitchOff(*this, "out_house_zeps");
    // "gotohouse" is the additional name Scene_House_Out_Car passes when the second box item is
    // taken. The hint is queued only until the enterhouse objective is resolved.
    if (GetAdditionalName() == "gotohouse" && !isObjectiveResolved("house", "enterhouse")) {
        queueObjective("house", "enterhouse", "how");
        tutorialBox("HOUSE_OUT_TUTO_ENTERHOUSE", 273, 204, 180, 200);
    }
    // Loaded on every entry, so the video is ready when WatchZeppelins hands it to the sequencer.
    ESequenceGotoVideo::LoadVideo("videos/zeppelins.ogv", true);
}

void Scene_House_Out::FirstVisit() {
    setDone("task_out_firstvisit");
    queueObjective("house", "getmap", "how");
    if (sequencer()) sequencer()->Callback(nullptr, "tutoask");
    DiaryPage().picture("diary_out.png").text("DIARY_OUT").add(diary());
}

void Scene_House_Out::Callback(const std::string& szParam) {
    // Other callback names are ignored, and so is a late "tutoask" after the question was
    // answered, so the box never opens twice.
    if (szParam != "tutoask" || isDone("__reply_tutorial__")) return;
    hud().ShowYesNoBox(&_nTutorialAnswer, text("HOUSE_OUT_TUTOASK"));
}

void Scene_House_Out::Logic() {
    EScene::Logic();
    // -1 means the box has not answered yet. Any other value is handled once and then reset to -1
    // at the end.
    if (_nTutorialAnswer == -1) return;
    // Recorded once answered: a question left open is asked again on the next entry.
    setDone("__reply_tutorial__");
    if (_nTutorialAnswer == 1) {
        EGlobalBank::setValue("__tutorial__", "1");
        tutorialBox("HOUSE_OUT_TUTO_CAR", 776, 367, -45, 200);
    } else {
        EGlobalBank::setValue("__tutorial__", "0");
    }
    _nTutorialAnswer = -1;
}

void Scene_House_Out::WatchZeppelins() {
    setDone("task_out_zeps");
    glitchOff(*this, "out_house_zeps");
    if (sequencer()) sequencer()->GotoVideo("out_house_zeps", "videos/zeppelins.ogv", "zeppelins");
    heroineSays("zeps", "HOUSE_OUT_ZEZEZU_ZEPS", true);
    // The diary page has its own variable, so watching the video again does not add it twice.
    if (isDone("task_out_zeps_page")) return;
    setDone("task_out_zeps_page");
    DiaryPage().picture("diary_zeps.png").text("DIARY_ZEPPELINS").add(diary());
}

bool Scene_House_Out::ObjectClicked(const std::string& szObjectName, float, float) {
    if (szObjectName == "out_car_zone") {
        queueSound(nullptr, "cardoor");
        if (sequencer()) sequencer()->GotoScene(nullptr, "house_out_car", "", false);
        return true;
    }
    if (szObjectName == "out_house_zeps") {
        WatchZeppelins();
        return true;
    }
    if (szObjectName == "out_house_zone") {
        // The porch stays shut until the map objective is resolved. Until then a click gets the
        // heroine's remark and a hint pointing at the car.
        if (isObjectiveResolved("house", "getmap")) {
            if (sequencer()) sequencer()->GotoScene(nullptr, "parvis", "", false);
        } else {
            heroineSays(nullptr, "HOUSE_OUT_ZEZEZU_NEEDMAP", true);
            tutorialBox("HOUSE_OUT_TUTO_CAR", 913, 504, -45, 200);
        }
        return true;
    }
    if (szObjectName == "house_out_isaac_quiet") {
        playNow("isaac_bark");
        heroineSays("house_out_isaac_quiet",
                    isObjectiveResolved("house", "getmap") ? "HOUSE_OUT_ZEZEZU_ISAAC2" : "HOUSE_OUT_ZEZEZU_ISAAC1", true);
        return false;
    }
    return false;
}

/*
 * A developer scene that loads random scenes and stresses the inventory and sequencer. The
 * constructor switches the watchdog off and starts an eased timer. Check moves that timer by the
 * frame time; each time it completes, PreloadRandomScene hands the loader a table entry and
 * restarts the timer with a random length. While F5 is held, Flood gives items and queues
 * thousands of sequencer steps, including callbacks with "" and "pickup", the parameters that
 * Callback tests for.
 */
#include "game/director/debug/Scene_Debug_Pell.h"

#include <cstdio>
#include <string>

#include "engine/core/KEasedValue.h"
#include "engine/core/KPlatform.h"
#include "engine/core/KRandom15.h"
#include "engine/render/KInputState.h"
#include "game/assets/KeyPresses.h"
#include "game/director/ESceneDirector.h"
#include "game/sequencer/ESceneSequencer.h"
#include "game/director/EWatchDog.h"
#include "game/assets/ThreadLoader.h"
#include "game/director/frontend/FrontEndHelpers.h"
#include "game/director/frontend/EPlayerState.h"

const char* const Scene_Debug_Pell::kPreloadTable[kPreloadTableSize] = {
    "house_out_car", "house_out", "hell_vale", "parvis", "bathroom_tub", "bathroom", "bathroom_cabinet",
    "house_room2", "house_livingroom_table", "hall", "vignette_island_safe", "vignette_diningroom_clock",
    "vignette_diningroom_boat", "middleage_stairs", "middleage_mainscreen", "middleage_jail", "middleage_cloister",
    "kitchen", "japan_mainscreen", "japan_bedroom", "island_dive", "island_creek", "island_cave", "island_beach",
    "inca_stairs", "inca_passage", "inca_mainscreen", "house_room2_mirror", "house_livingroom",
    "house_livingroom_piano", "house_livingroom_box", "house_hall", "house_diningroom", "hell_styx",
    "hell_mainscreen", "firstfloor", "egypt_tomb", "egypt_tomb_connect", "egypt_mazeentry", "egypt_maze",
    "egypt_boat", "corridor", "closet", "basement", "basement_grid", "house_attic", "vignette_inca_statuette",
    "keyhole", "japan_garden", "inca_final", "house_room2_bedside", "house_atticdoor", "house_attic_pentacle",
    "hell_door", "loading", "vignette_hands_middleage", "vignette_hands_island", "vignette_hands_egypt",
    "vignette_hands_japan", "vignette_hands_inca", "menu", "mode", "vignette_hands", "inca_autel", "pirate",
    "minigames", "minijeu", "poltergeist", "vortex", "vignette_spirit", "vignette_diningroom_lib",
    "vignette_cinematic", "title", "title_splashscreen", "halldoor", "egypt_land", "egypt_keyroom",
    "egypt_boatroom", "house_incabook", "vignette_diningroom_picture", "stairsdown", "house_livingroom_statuette",
    "egypt_keyroom_zoom", "island_falaise", "vignette_diningroom_book", "egypt_shop", "room1", "vortexisland"};

namespace {
// 1 + the integer part of random x 11 / 32768: 1 to 11.
int roll() { return 1 + KRandom15::next() * 11 / 32768; }
}  // namespace

// The default destructor does not restart the watchdog, so it stays off after this scene.
Scene_Debug_Pell::Scene_Debug_Pell(ESceneDirectorServices* lpSceneDirector)
    : EScene(lpSceneDirector), _lpTimer(std::make_unique<KEasedValue>()) {
    EWatchDog::_bEnabled = false;
    // The timer runs from 0 to 1 over 2000 ms of frame time, so the first preload comes after two
    // seconds.
    _lpTimer->start(0, 1, 0, 2000, K_EASE_LINEAR);
}

Scene_Debug_Pell::~Scene_Debug_Pell() = default;

void Scene_Debug_Pell::Check() {
    EScene::Check();
    // This keeps the inventory near 20 items: above that, one table and one key are dropped on
    // each Check.
    if (playerstate::CountItems() > 20) {
        playerstate::DropItem("inv_japan_table");
        playerstate::DropItem("inv_basementkey");
    }
    // K_VK_F1 + 4 is F5; a held key floods again on every frame.
    if (keypresses::isDown(K_VK_F1 + 4)) Flood();
    _lpTimer->move(frontend::FrameTime());
    if (_lpTimer->isCompleted()) PreloadRandomScene();
}

void Scene_Debug_Pell::Flood() {
    // Ten flacons are given even when there is no sequencer or director.
    for (int i = 0; i < 10; i++) playerstate::GiveItem("inv_bath_flacon_blue_full", "house");
    ESceneSequencer* lpSequencer = frontend::Sequencer();
    if (!lpSequencer || !SCENEDIRECTOR) return;
    // Each pass queues a wait of 5 and an empty callback, and ends the travelling item directly.
    for (int i = 0; i < 2000; i++) {
        lpSequencer->Wait(nullptr, 5);
        SCENEDIRECTOR->EndTravellingItem();
        lpSequencer->Callback(nullptr, "");
        // roll() gives 1 to 11, so 7 to 11 (five values in eleven) drop a key, and 10 or 11 also
        // queue a "pickup" callback.
        const int r = roll();
        if (r > 6 || playerstate::CountItems() > 20) playerstate::DropItem("inv_basementkey");
        if (r > 9) lpSequencer->Callback(nullptr, "pickup");
    }
}

void Scene_Debug_Pell::PreloadRandomScene() {
    Loader::SetIndiceScene();
    // Index = next * 88 / 32768, which falls within 0 to 87; for example, next 16384 picks entry
    // 44.
    const char* szScene = kPreloadTable[KRandom15::next() * kPreloadTableSize / 32768];
    KPlatform::writeLog("********************** MOULINETTE : Preload de %s", szScene);
    Loader::LoadScene(szScene, false);
    // The next wait is 10 to just under 50 ms; for example, next 16384 gives 10 + 20 = 30.
    _lpTimer->start(0, 1, 0, 10 + KRandom15::next() * 40.0 / 32768, K_EASE_LINEAR);
}

void Scene_Debug_Pell::Callback(const std::string& szParam) {
    if (szParam == "pickup") {
        playerstate::GiveItem("inv_basementkey", "hell");
        return;
    }
    // The roll is drawn before the table check, so it is used up even when the call returns early.
    const int r = roll();
    // Only a player holding "inv_japan_table" trades it for a flacon.
    if (!playerstate::HasItem("inv_japan_table")) return;
    playerstate::GiveItem("inv_bath_flacon_blue_full", "house");
    playerstate::DropItem("inv_japan_table");
    if (ESceneSequencer* lpSequencer = frontend::Sequencer()) {
        // All four messy pieces, [1] to [4], are shown.
        for (int i = 1; i <= 4; i++) {
            const std::string name = "japan_table_messy[" + std::to_string(i) + "]";
            lpSequencer->ShowImage(nullptr, name.c_str(), true, true);
        }
    }
    // Only rolls 1 to 4 pick up a piece; for example, r = 3 picks "japan_table_messy[3]", and 5 to
    // 11 pick up nothing.
    if (r <= 4) {
        char szName[256];
        snprintf(szName, sizeof szName, "japan_table_messy[%d]", r);
        PickupItemDirect(szName, "inv_japan_tablepieces", 1);
    }
}

bool Scene_Debug_Pell::ObjectClicked(const std::string& szObjectName, float, float) {
    // Any other object name returns false.
    if (szObjectName != "livingroom_key") return false;
    PickupItem("livingroom_key", "inv_basementkey");
    return true;
}

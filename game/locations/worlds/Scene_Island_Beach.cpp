/*
 * Runs the island beach scene, keeping all of its state in global task flags. Init restores the
 * pictures from those flags through ShowParrotAndSafe, while clicks, item uses and the two
 * mini-games (the pearl dig and the map's shark path) set the flags and queue sequencer steps. A
 * first visit is recognised when the first necklace piece is missing and the safe is still shut;
 * it hands out that piece and plays the intro. Entering under the additional name "completed"
 * plays the queen's epilogue and queues the trip home. Draw drives an idle crab: a timer of random
 * length starts its walk animation, and WalkCrab slides it along while that plays, the only time
 * it can be caught.
 */
#include "game/locations/worlds/Scene_Island_Beach.h"

#include <algorithm>
#include <cmath>

#include "engine/core/KRandom15.h"
#include "game/locations/ELocation.h"
#include "game/locations/LocationObjects.h"
#include "game/locations/LocationSpeech.h"
#include "game/locations/LocationTasks.h"
#include "game/locations/worlds/IslandTalk.h"
#include "game/locations/worlds/IslandGames.h"
#include "game/locations/worlds/MovingObjects.h"
#include "game/locations/worlds/WorldReturn.h"
#include "game/player/EGlobalBank.h"
#include "game/player/EInventory.h"
#include "game/player/EInventoryItem.h"
#include "game/scene/ESceneDirectorServices.h"
#include "game/sequencer/ESceneSequencer.h"
#include "game/assets/ESmartImage.h"
#include "game/scene/SceneObject.h"
#include "game/scene/SceneObjectImage.h"

using namespace location;

namespace {
constexpr int kMusicIsland = 5;
// How far the crab scuttles across the sand before it turns back, in pixels.
constexpr float kCrabStride = 110;
}

// The two island games opened from this scene are preloaded when it is built, before any click can
// open them.
Scene_Island_Beach::Scene_Island_Beach(ESceneDirectorServices* lpSceneDirector) : ELocation(lpSceneDirector) {
    islandgames::preload(islandgames::kDig);
    islandgames::preload(islandgames::kSharkPath);
}

// The delay is fBaseMs plus a share of fSpreadMs, taken by scaling a KRandom15 value over 32768.
// For example, base 1000, spread 1000 and a draw of 16384 give 1000 + 16384 * 1000 / 32768 = 1500
// ms. The timer is created on first use and reused after that; it eases from 0 to 1 over the
// delay, so Draw only has to test isCompleted.
void Scene_Island_Beach::RestartCrabTimer(double fBaseMs, double fSpreadMs) {
    const double fMs = fBaseMs + static_cast<double>(KRandom15::next()) * fSpreadMs / 32768.0;
    if (!_lpCrabTimer) _lpCrabTimer = std::make_unique<KEasedValue>();
    _lpCrabTimer->start(0, 1, 0, fMs, K_EASE_LINEAR);
}

// Hands out the first necklace piece and opens the find-the-safe task, its objective and two
// questions. The three intro lines are queued between the two NarrationMode steps, so narration
// mode wraps exactly those lines.
void Scene_Island_Beach::FirstArrival() {
    if (EInventory* lpInventory = inventory())
        lpInventory->AddItem(new EInventoryItem("island", "inv_island_neckless1", 2, 0), false);
    EGlobalBank::AddTask("task_island_findsafe");
    sequencer()->Objective(nullptr, "island", "findchest");
    EGlobalBank::AddQuestion("island", "findchest", "map");
    EGlobalBank::AddQuestion("island", "findchest", "howdig");
    ESceneSequencer* lpSequencer = sequencer();
    lpSequencer->NarrationMode(nullptr, 0, true);
    islandLine(*this, "ISLAND_DIALOGBOX_INTRO1", true);
    islandLine(*this, "ISLAND_DIALOGBOX_INTRO2", true);
    islandLine(*this, "ISLAND_DIALOGBOX_INTRO3", true);
    lpSequencer->NarrationMode(nullptr, 0, false);
}

// Runs on every Init, so each branch must match what the live handlers leave on screen. The parrot
// shows with its pearl until the pearl falls, then without it until the safe opens. The pearl in
// the sand shows between its fall and its pickup. The cross replaces the sand between the
// shark-path win and the dig. The safe shows closed after the dig and open after the key.
void Scene_Island_Beach::ShowParrotAndSafe() {
    if (isDone("task_island_expelparrot")) {
        if (!isDone("task_island_fallpearl")) {
            SetVisible("parrot_pearl", true);
            SetVisible("parrot_nopearl", false);
        } else {
            SetVisible("parrot_pearl", false);
            const bool bOpen = isDone("task_island_opensafe");
            SetVisible("parrot_nopearl", !bOpen);
            if (bOpen) SetVisible("parrot_safe", true);
        }
    }
    if (!isDone("task_island_expelshark")) {
        SetVisible("island_shark", true);
        StartAnimation("sharkanim");
    } else {
        SetVisible("island_shark", false);
    }
    if (isDone("task_island_fallpearl") && !isDone("task_island_getpearl") && sequencer())
        sequencer()->ShowImage(nullptr, "pearl_sand", true, false);
    if (isDone("task_island_findsafe") && !isDone("task_island_digsand")) {
        SetVisible("island_cross", true);
        SetVisible("island_sand", false);
    }
    if (isDone("task_island_opensafe")) {
        SetVisible("safe_close", false);
        SetVisible("safe_open", true);
        SetVisible("island_sand", false);
    } else if (isDone("task_island_digsand")) {
        SetVisible("safe_close", true);
        SetVisible("island_sand", false);
        SetVisible("safe_open", false);
    } else {
        SetVisible("safe_close", false);
        SetVisible("safe_open", false);
    }
    if (isDone("task_island_revealqueen")) {
        SetVisible("island_queen", true);
        SetVisible("island_queen_stone", true);
    }
}

void Scene_Island_Beach::Init() {
    navigation().SetMusic(kMusicIsland, false);
    // The first crab walk comes 1 to 2 s after entry; later walks are timed from Draw with longer
    // delays.
    RestartCrabTimer(1000, 1000);
    SetupItem("island_berry");
    StartAnimation("cloudsanim");
    StartAnimation("bganim");
    // Only the first arrival: a profile saved after the necklace was completed (or the safe
    // opened) does not get a second first half.
    if (!hasItem("inv_island_neckless1") && !isDone("task_island_opensafe")) FirstArrival();
    StartAnimation("bg_clouds_anim");
    StartAnimation("plantanimrot");
    ShowParrotAndSafe();
    if (GetAdditionalName() == "completed") Epilogue();
}

void Scene_Island_Beach::Epilogue() {
    // The flag is set before any of the queued lines play, so a later Init shows the queen and her
    // stone through ShowParrotAndSafe.
    setDone("task_island_revealqueen");
    ESceneSequencer* lpSequencer = sequencer();
    auto queen = [this](const char* szText) { speakerSays(*this, "island_queen", nullptr, szText, "", false); };
    lpSequencer->ShowImage(nullptr, "island_queen", true, false);
    lpSequencer->NarrationMode(nullptr, 0, true);
    lpSequencer->Wait(nullptr, 2000);
    queen("ISLAND_QUEEN_EPILOG1");
    islandLine(*this, "ISLAND_MURRAY_EPILOG1", true);
    queen("ISLAND_QUEEN_EPILOG2");
    islandLine(*this, "ISLAND_MURRAY_EPILOG2", true);
    for (const char* szText :
         {"ISLAND_QUEEN_EPILOG3", "ISLAND_QUEEN_EPILOG4", "ISLAND_QUEEN_EPILOG5", "ISLAND_QUEEN_EPILOG6"})
        queen(szText);
    islandLine(*this, "ISLAND_MURRAY_EPILOG3", true);
    queen("ISLAND_QUEEN_EPILOG7");
    islandLine(*this, "ISLAND_MURRAY_EPILOG4", true);
    queen("ISLAND_QUEEN_EPILOG8");
    lpSequencer->NarrationMode(nullptr, 0, false);
    ReturnToHouse();
}

void Scene_Island_Beach::ReturnToHouse() { queueWorldReturn(navigation(), items(), "island"); }

void Scene_Island_Beach::Draw() {
    EScene::Draw();
    // The crab is placed on every frame, before the timer check, so its position follows the
    // animation even while the timer is still running.
    WalkCrab();
    if (!_lpCrabTimer) return;
    _lpCrabTimer->move(SceneFrameTime());
    if (!_lpCrabTimer->isCompleted()) return;
    // The crab picture stays hidden once the crab has been caught.
    SetupItem("island_crab");
    if (isShown(*this, "island_crab")) {
        queueSound(nullptr, "crabwalk");
        StartAnimation("island_crab_anim");
    }
    // The timer restarts whether or not the crab was shown, giving a wait of 5 to 15 s before the
    // next try.
    RestartCrabTimer(5000, 10000);
}

// While its picture sequence plays the crab scuttles sideways across the sand and back, so
// that a player sees it walk (and its click area goes with it); standing, it is where the
// scene file puts it.
void Scene_Island_Beach::WalkCrab() {
    SceneObjectImage* lpCrab = GetImageObject("island_crab");
    ESmartImage* lpImage = lpCrab ? lpCrab->GetSmartImage() : nullptr;
    if (!lpImage) return;
    if (!CrabWalking()) {
        // The walk has just ended: the crab goes back to its scene-file position once, and the
        // zeroed counter marks it as standing.
        if (_fCrabWalkMs != 0) placeObjectAt(*this, "island_crab", lpCrab->GetStartX(), lpCrab->GetStartY());
        _fCrabWalkMs = 0;
        return;
    }
    _fCrabWalkMs += SceneFrameTime();
    // The walk lasts as long as the whole picture sequence. With 10 frames of 100 ms it lasts 1000
    // ms. At 250 ms the share is 0.25 and fOut is 1 - |0.5 - 1| = 0.5, so the crab is 55 px out.
    // At 500 ms it reaches the full 110 px, and at 1000 ms it is back at its start.
    const double fWalkMs = static_cast<double>(lpImage->getFrameCount()) * lpImage->getFrameTime();
    // A sequence of zero length counts as finished. Capping the share at 1 keeps fOut from going
    // negative, which would put the crab behind its start.
    const double fShare = fWalkMs > 0 ? std::min(1.0, _fCrabWalkMs / fWalkMs) : 1.0;
    const float fOut = static_cast<float>(1.0 - std::fabs(2.0 * fShare - 1.0));
    placeObjectAt(*this, "island_crab", lpCrab->GetStartX() + kCrabStride * fOut, lpCrab->GetStartY());
}

// The crab counts as walking only while a sequence of at least two frames is playing, so a
// single-frame picture never walks.
bool Scene_Island_Beach::CrabWalking() {
    SceneObjectImage* lpCrab = GetImageObject("island_crab");
    ESmartImage* lpImage = lpCrab ? lpCrab->GetSmartImage() : nullptr;
    return lpImage && lpImage->getFrameCount() >= 2 && lpImage->isPlaying();
}

bool Scene_Island_Beach::ObjectClicked(const std::string& szObjectName, float, float) {
    if (szObjectName == "island_crab") {
        // The crab can only be caught while it walks; clicked while it stands, it draws the missed
        // remark.
        if (CrabWalking())
            PickupItem("island_crab", "inv_island_crab");
        else
            islandRemark(*this, "ISLAND_BEACH_MURRAY_MISSED", "sand");
    } else if (szObjectName == "island_berry") {
        PickupItemDirect("island_berry", "inv_island_berry", -1);
    } else if (szObjectName == "island_sand") {
        islandRemark(*this, "ISLAND_BEACH_MURRAY_SAND", "sand");
    } else if (szObjectName == "island_queen") {
        queueSound(nullptr, "success");
        EGlobalBank::ResolveTask("task_island_getstone");
        ReturnToHouse();
    } else if (szObjectName == "safe_close") {
        islandRemark(*this, "ISLAND_BEACH_MURRAY_MYSAFE", "clic");
    } else if (szObjectName == "safe_open") {
        navigation().GoToVignette("vignette_island_safe", "");
    } else if (szObjectName == "dive") {
        playNow("divestart");
        navigation().GoToScene("island_dive", "", true);
    } else if (szObjectName == "parrot_pearl" && !isDone("task_island_fallpearl")) {
        islandRemark(*this, "ISLAND_BEACH_PARROT_PEARL");
    } else if (szObjectName == "parrot_nopearl") {
        speakerSays(*this, "parrot_nopearl", nullptr, "ISLAND_BEACH_PARROT_NOPEARL", "", false);
    } else {
        // The sand pearl opens the dig game, but the click still returns false; the pearl itself
        // is picked up in MiniGameDone.
        if (szObjectName == "pearl_sand") islandgames::open(navigation(), islandgames::kDig, "digit");
        return false;
    }
    return true;
}

// Runs as one narration block: the armed blowpipe is used up, the parrot switches to its no-pearl
// picture, and the pearl's fall animation is awaited before it lies in the sand.
void Scene_Island_Beach::ParrotSequence() {
    ESceneSequencer* lpSequencer = sequencer();
    lpSequencer->NarrationMode(nullptr, 1, true);
    dropItem("inv_island_blowpipearmed");
    lpSequencer->PlaySound(nullptr, "blowpipe", false);
    lpSequencer->ShowImage(nullptr, "parrot_nopearl", true, false);
    lpSequencer->ShowImage(nullptr, "parrot_pearl", false, false);
    lpSequencer->ShowImage(nullptr, "falling_pearl", true, false);
    // The step waits until the falling pearl has reached its place.
    lpSequencer->Animation(nullptr, "pearl_animp2p", true);
    lpSequencer->ShowImage(nullptr, "pearl_sand", true, false);
    lpSequencer->ShowImage(nullptr, "falling_pearl", false, false);
    EGlobalBank::ResolveTask("task_island_fallpearl");
    lpSequencer->NarrationMode(nullptr, 1, false);
}

bool Scene_Island_Beach::ItemUsed(const std::string& szItemName, const std::string& szObjectName) {
    const bool bCross = isDone("task_island_findsafe");
    // The key on the closed safe swaps the safe picture, uses up the key and sets the opened task.
    if (szItemName == "inv_island_key" && szObjectName == "safe_close") {
        queueSound(nullptr, "opensafe");
        queueSound(nullptr, "success");
        if (sequencer()) sequencer()->SwitchImage(nullptr, "safe_close", "safe_open");
        setDone("task_island_opensafe");
        dropItem("inv_island_key");
        islandRemark(*this, "ISLAND_BEACH_MURRAY_IWASWAITING");
        return true;
    }
    // While the cross is not yet shown, each item on the sand counts as handled. The map opens the
    // shark-path game, a shovel only gets the sand remark, and any other item asks for the map.
    if (szObjectName == "island_sand") {
        // After the cross has shown, the director's no-effect remark follows this one.
        if (bCross) {
            islandRemark(*this, "ISLAND_BEACH_MURRAY_CROSSOK");
            return false;
        }
        if (szItemName == "inv_island_map")
            islandgames::open(navigation(), islandgames::kSharkPath, "sharksimon");
        else if (szItemName == "inv_island_shovelfull" || szItemName == "inv_island_shovelstrong")
            islandRemark(*this, "ISLAND_BEACH_MURRAY_SAND");
        else
            islandRemark(*this, "ISLAND_BEACH_MURRAY_NEEDMAP");
        return true;
    }
    if (szObjectName == "island_cross") {
        // The plain shovel breaks on the cross and comes back as a broken one. Only the strong
        // shovel digs out the safe: it resolves the dig, opens the safe task and swaps the cross
        // for the closed safe.
        if (szItemName == "inv_island_shovelfull") {
            queueSound(nullptr, "shovelbreak");
            dropItem("inv_island_shovelfull");
            if (inventory()) inventory()->AddNewItem("inv_island_shovelbroken", "island");
            islandRemark(*this, "ISLAND_BEACH_MURRAY_BROKE");
            return true;
        }
        if (szItemName == "inv_island_shovelstrong") {
            EGlobalBank::ResolveTask("task_island_digsand");
            EGlobalBank::AddTask("task_island_opensafe");
            dropItem("inv_island_shovelstrong");
            queueSound(nullptr, "success");
            if (sequencer()) sequencer()->SwitchImage(nullptr, "island_cross", "safe_close");
            return true;
        }
        // The shovel head alone only gets a hint about the handle; any other item on the cross
        // returns false.
        if (szItemName == "inv_island_shovelhead") {
            islandRemark(*this, "ISLAND_BEACH_MURRAY_HANDLE");
            return true;
        }
        return false;
    }
    if (szObjectName == "parrot_pearl") {
        if (szItemName == "inv_island_blowpipearmed")
            ParrotSequence();
        else
            islandRemark(*this, "ISLAND_BEACH_MURRAY_NOBERRY");
        return true;
    }
    return false;
}

void Scene_Island_Beach::MiniGameDone(const std::string& szGameName, bool bIsResolved) {
    if (!bIsResolved) return;
    // Dig win: the pearl flies into the inventory from pearl_sand's position, the sand pearl is
    // hidden and the pearl objective resolves.
    if (szGameName == "digit") {
        playNow("success");
        int x = 0, y = 0;
        GetObjectPosition("pearl_sand", x, y, true, true);
        sequencer()->PickupItem(nullptr, "inv_island_pearl", static_cast<float>(x), static_cast<float>(y), 1);
        sequencer()->ShowImage(nullptr, "pearl_sand", false, false);
        islandRemark(*this, "ISLAND_BEACH_MURRAY_MINE");
        setDone("task_island_getpearl");
        EGlobalBank::ResolveObjective("island", "pearl");
    } else if (szGameName == "sharksimon") {
        dropItem("inv_island_map");
        playNow("success");
        sequencer()->ShowEmitter(nullptr, "creeping_glow", true);
        sequencer()->ShowImage(nullptr, "island_cross", true, false);
        islandRemark(*this, "ISLAND_CROSS_INFO");
        setDone("task_island_findsafe");
        EGlobalBank::AddTask("task_island_digsand");
        SetVisible("island_sand", false);
    }
}

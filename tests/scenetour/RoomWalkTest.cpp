// Every room as a player meets it with the mouse: wherever the cursor offers an action (take,
// use, talk, a door, walk to, go back), a click there does something, an exit's line names where
// it leads, and off every object the cursor offers nothing.
//
// The walk goes through the screen: it moves the pointer onto each object of the room where that
// object is the topmost one, reads the cursor picture the director shows and the hover line,
// clicks there and watches the game's state (the scene, a close-up or mini-game, a message, the
// sequencer, the inventory, the global bank). After a click that did something the room is
// entered again, so each object is tried in the room as it was left.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "engine/app/KGame.h"
#include "game/locations/ESceneFactoryTable.h"
#include "game/player/EGlobalBank.h"
#include "game/player/EInventory.h"
#include "game/scene/EObjectContainer.h"
#include "game/scene/EScene.h"
#include "game/scene/ESceneDirector.h"
#include "game/scene/ESceneSequencer.h"
#include "game/scene/SceneObjectImage.h"
#include "tests/support/GameDriver.h"

namespace room_walk_test {

// The front end's and the hosts' scenes, and the passages that hand over at once.
const std::set<std::string> kNotRooms = {
    "menu", "mode", "loading", "title", "title_splashscreen", "video_player", "vignette_cinematic",
    "minijeu", "poltergeist", "minigames", "debug_pell", "debug_preload", "pirate",
};

// Spots whose plain click does nothing yet, as "room: object". Most are places to use an item
// on (the use cursor: the click that answers carries the item); a few are doors and a figure
// that answer only later in the story. The walk fails on any other; one mended leaves the list.
const std::set<std::string> kNotAnsweringYet = {
    "bathroom: flush",
    "bathroom: house_bathroom_square1_zone",
    "bathroom: house_bathroom_square2_zone",
    "bathroom: house_bathroom_square3_zone",
    "bathroom: house_bathroom_square4_zone",
    "bathroom_cabinet: house_bathroom_door_zone",
    "corridor: stairsdown",
    "egypt_boat: egypt_boat_fig01_zone",
    "egypt_boat: egypt_boat_fig02_zone",
    "egypt_boat: egypt_boat_fig03_zone",
    "egypt_boat: egypt_boat_fig04_zone",
    "egypt_boat: egypt_boat_fig05_zone",
    "egypt_boat: egypt_boat_fig06_zone",
    "egypt_boat: egypt_boat_fig07_zone",
    "egypt_boat: egypt_boat_fig08_zone",
    "egypt_boat: egypt_boat_fig09_zone",
    "egypt_keyroom_zoom: egypt_missingkey_zone",
    "egypt_maze: egypt_maze_door1",
    "egypt_maze: egypt_maze_door2",
    "egypt_tomb_connect: egypt_tomb_connect_zone01",
    "egypt_tomb_connect: egypt_tomb_connect_zone02",
    "egypt_tomb_connect: egypt_tomb_connect_zone03",
    "egypt_tomb_connect: egypt_tomb_connect_zone04",
    "egypt_tomb_connect: egypt_tomb_connect_zone05",
    "egypt_tomb_connect: egypt_tomb_connect_zone06",
    "egypt_tomb_connect: egypt_tomb_connect_zone07",
    "hell_mainscreen: hell_item_lemon_hangon",
    "hell_vale: hell_smoke",
    "house_attic_pentacle: house_attic_pentacle_zone",
    "house_atticdoor: house_atticdoor_door_off",
    "house_hall: diningroom",
    "house_hall: hall_isaac_waiting",
    "house_livingroom_piano: piano_key1",
    "house_livingroom_piano: piano_key2",
    "house_livingroom_piano: piano_key3",
    "house_livingroom_piano: piano_key4",
    "house_out_car: car_box_closed",
    "house_out_car: horn",
    "house_room2_mirror: house_room2mirror_dropzone_00",
    "house_room2_mirror: house_room2mirror_dropzone_01",
    "house_room2_mirror: house_room2mirror_dropzone_02",
    "house_room2_mirror: house_room2mirror_dropzone_03",
    "house_room2_mirror: house_room2mirror_dropzone_04",
    "house_room2_mirror: house_room2mirror_dropzone_05",
    "house_room2_mirror: house_room2mirror_dropzone_06",
    "house_room2_mirror: house_room2mirror_dropzone_07",
    "house_room2_mirror: house_room2mirror_dropzone_08",
    "inca_autel: inca_autel_artefact1zone",
    "inca_autel: inca_autel_artefact2zone",
    "inca_autel: inca_autel_artefact3zone",
    "inca_autel: inca_autel_artefact4zone",
    "inca_autel: inca_autel_statuettezone",
    "inca_final: inca_final_skyzone",
    "inca_mainscreen: inca_main_door",
    "inca_passage: inca_passage_blocks_ceiling",
    "inca_passage: inca_stairsfresco3_zone",
    "inca_passage: inca_stairsfresco4_zone",
    "inca_stairs: inca_stairs_darkness",
    "island_creek: island_creek_crabhole",
    "japan_mainscreen: japan_mainscreen_lamp1_zone",
    "japan_mainscreen: japan_mainscreen_lamp2",
    "japan_mainscreen: japan_mainscreen_lamp3_zone",
};

// The cursor pictures that promise an action.
const std::set<int> kActionPictures = {
    ESceneDirectorServices::POINTER_WALK, ESceneDirectorServices::POINTER_WALKBACK,
    ESceneDirectorServices::POINTER_DOOR, ESceneDirectorServices::POINTER_ACTION,
    ESceneDirectorServices::POINTER_TALK, ESceneDirectorServices::POINTER_TAKE,
};

// The screen a room's pointer may use: above the HUD bar, away from the menu button and the
// envelope counter in the corners.
bool onTheRoom(int x, int y) {
    if (x < 0 || y < 0 || x >= 1024 || y >= 650) return false;
    if (x >= 880 && y < 86) return false;
    if (x < 120 && y < 110) return false;
    return true;
}

// The object the scene's hit search finds at (x, y): the newest visible, enabled image or zone
// of that scene whose active rectangle holds the point.
SceneObjectImage* topmostAt(const std::string& scene, int x, int y) {
    for (EObjectContainerNode* lpNode = g_ObjectContainerList._lpLast; lpNode; lpNode = lpNode->_lpPrev) {
        SceneObjectImage* lpObject = lpNode->_lpImage;
        if (lpNode->_nType != SCENEOBJECT_IMAGE || !lpObject || scene != lpObject->GetSceneName()) continue;
        if (!lpObject->_bVisible || lpObject->_bDisable) continue;
        const float fX = lpObject->GetX(), fY = lpObject->GetY();
        if (fX - 10 <= static_cast<float>(x) && EScene::HitTest(x, y, fX, fY, lpObject->_nWidth, lpObject->_nHeight))
            return lpObject;
    }
    return nullptr;
}

struct Spot {
    std::string name;
    int x = 0, y = 0;
};

// A point of each object where it is the topmost one: its centre when it can, else the first
// such point of its picture, else of its active margins.
std::vector<Spot> spotsOf(const std::string& scene) {
    std::vector<Spot> spots;
    for (EObjectContainerNode* lpNode = g_ObjectContainerList._lpFirst; lpNode; lpNode = lpNode->_lpNext) {
        SceneObjectImage* lpObject = lpNode->_lpImage;
        if (lpNode->_nType != SCENEOBJECT_IMAGE || !lpObject || scene != lpObject->GetSceneName()) continue;
        if (!lpObject->_bVisible || lpObject->_bDisable) continue;
        const int x = static_cast<int>(lpObject->GetX()), y = static_cast<int>(lpObject->GetY());
        const int w = lpObject->_nWidth, h = lpObject->_nHeight;
        auto mine = [&](int px, int py) { return onTheRoom(px, py) && topmostAt(scene, px, py) == lpObject; };
        Spot spot{lpObject->GetName()};
        bool bFound = false;
        auto search = [&](int x0, int y0, int x1, int y1) {
            for (int py = y0; py <= y1 && !bFound; py += 6)
                for (int px = x0; px <= x1 && !bFound; px += 6)
                    if (mine(px, py)) spot.x = px, spot.y = py, bFound = true;
        };
        if (mine(x + w / 2, y + h / 2)) spot.x = x + w / 2, spot.y = y + h / 2, bFound = true;
        search(x, y, x + w, y + h);
        search(x - 10, y - 10, x + w + 20, y + h + 20);
        if (bFound) spots.push_back(spot);
    }
    return spots;
}

// A point of the room no object answers, or (-1, -1).
Spot emptySpot(const std::string& scene) {
    for (int y = 8; y < 650; y += 16)
        for (int x = 8; x < 1024; x += 16)
            if (onTheRoom(x, y) && !topmostAt(scene, x, y)) return {"", x, y};
    return {"", -1, -1};
}

// What a click may change, seen from outside.
struct Snapshot {
    std::string scene, vignette, hand;
    bool bMiniGame = false, bMessage = false;
    int nItems = 0;
    std::string bank;

    bool operator==(const Snapshot& o) const {
        return scene == o.scene && vignette == o.vignette && hand == o.hand && bMiniGame == o.bMiniGame &&
               bMessage == o.bMessage && nItems == o.nItems && bank == o.bank;
    }
};

Snapshot snapshot(gamedriver::GameDriver& game) {
    Snapshot s;
    ESceneDirector* lpDirector = game.director();
    s.scene = game.sceneId();
    if (EScene* lpVignette = lpDirector->getVignette()) s.vignette = lpVignette->GetName();
    if (const char* szHand = lpDirector->getHandItemName()) s.hand = szHand;
    s.bMiniGame = lpDirector->isMiniGameOpen();
    s.bMessage = lpDirector->isMessageBoxShown();
    if (EInventory* lpInventory = lpDirector->getInventory()) s.nItems = lpInventory->CountItems();
    EGlobalBankEntry* lpEntry = nullptr;
    for (bool bMore = g_GlobalBankList.getFirst(lpEntry); bMore; bMore = g_GlobalBankList.getNext(lpEntry))
        s.bank += lpEntry->_szKey + "=" + lpEntry->_szValue + ";";
    return s;
}

class RoomWalk {
public:
    explicit RoomWalk(gamedriver::GameDriver& game) : game_(game) {}

    // Enters the room (a close-up over the scene it was left in); false when it is not shown
    // afterwards (a passage) or does not settle with the room taking input.
    bool enter(const std::string& id) {
        ESceneDirector* lpDirector = game_.director();
        if (lpDirector->isMiniGameOpen()) {
            lpDirector->CloseMiniGame();
            game_.runUntil([&] { return !lpDirector->isMiniGameOpen(); }, 200);
        }
        if (lpDirector->getVignette()) {
            lpDirector->CloseVignette();
            game_.runUntil([&] { return !lpDirector->getVignette(); }, 200);
        }
        if (isCloseUp(id))
            lpDirector->GoToVignette(id.c_str(), "");
        else
            lpDirector->GoToScene(id.c_str(), "", false);
        if (!game_.runUntil([&] { return shownId() == id && !lpDirector->isChangingScene(); }, 300)) return false;
        return settle() && shownId() == id;
    }

    // The room the pointer works in: the open close-up, else the scene.
    EScene* shown() {
        EScene* lpVignette = game_.director()->getVignette();
        return lpVignette ? lpVignette : game_.scene();
    }
    std::string shownId() {
        EScene* lpScene = shown();
        return lpScene ? lpScene->GetName() : "";
    }
    static bool isCloseUp(const std::string& id) { return id.rfind("vignette_", 0) == 0; }

    // Lets what runs end (lines are heard, steps finish) and closes a message left open.
    bool settle() {
        ESceneDirector* lpDirector = game_.director();
        for (int round = 0; round < 5; round++) {
            game_.runUntilIdle(1500);
            if (!lpDirector->isMessageBoxShown()) break;
            lpDirector->CloseMessageBox();
            lpDirector->CloseMiniGameMessage();
            lpDirector->CloseYesNoBox(false);
            game_.frame(10);
        }
        return game_.isIdle() && !lpDirector->isMessageBoxShown() && !lpDirector->isNarration() &&
               !lpDirector->isCutscene();
    }

    // Hovers the spot; the cursor picture shown, or -1 when the hover did not reach the object.
    int hover(const Spot& spot) {
        game_.moveTo(spot.x, spot.y);
        game_.frame(2);
        if (std::string(shown()->_szOverObject) != spot.name) return -1;
        return game_.director()->getPointerPicture();
    }

    // Clicks the spot: true when the game answered within a second and a half.
    bool clickAnswers(const Spot& spot) {
        const Snapshot before = snapshot(game_);
        game_.clickAt(spot.x, spot.y);
        for (int i = 0; i < 30; i++) {
            if (!game_.isIdle() || !(snapshot(game_) == before)) return true;
            game_.frame();
        }
        return false;
    }

private:
    gamedriver::GameDriver& game_;
};

std::string exitAction(const SceneObjectImage& object) {
    const char* szId = object._bExitDoor       ? "MOUSEOVER_GOTO"
                       : object._bExitWalkTo   ? "MOUSEOVER_WALK"
                       : object._bExitWalkBack ? "MOUSEOVER_BACK"
                                               : "";
    const char* szText = *szId && g_lpGame ? g_lpGame->getString(szId) : nullptr;
    return szText ? szText : "";
}

TEST(RoomWalk, EveryActionTheCursorOffersAnswersAndEveryExitSaysWhereItLeads) {
    gamedriver::Options options;
    options.fFrameMs = 50;  // fades and lines in few frames
    gamedriver::GameDriver game(options);
    ASSERT_TRUE(game.startFromProfile({{"__mode_adventure__", "1"},
                                       {"__tutorial__", "0"},
                                       {"__reply_tutorial__", "1"},
                                       {"__lastscene__", "house_out"}}));
    RoomWalk walk(game);
    int nRooms = 0, nActions = 0, nExits = 0, nEmptyChecks = 0;
    std::vector<std::string> skipped, answering;
    const ESceneFactoryEntry* lpTable = GetSceneFactoryTable();
    for (int i = 0; i < GetSceneFactoryCount(); i++) {
        const std::string id = lpTable[i].szId;
        if (kNotRooms.count(id) || id.rfind("vignette_hands", 0) == 0 || id == "vignette_cinematic") continue;
        if (!walk.enter(id)) {
            skipped.push_back(id);
            continue;
        }
        nRooms++;
        bool bEmptyChecked = false;
        const std::vector<Spot> spots = spotsOf(id);
        for (const Spot& spot : spots) {
            if (walk.shownId() != id || (!RoomWalk::isCloseUp(id) && game.director()->getVignette())) {
                if (!walk.enter(id)) break;
            }
            SceneObjectImage* lpObject = walk.shown()->GetImageObject(spot.name);
            if (!lpObject || !lpObject->_bVisible || lpObject->_bDisable || topmostAt(id, spot.x, spot.y) != lpObject)
                continue;  // gone since the room was entered again
            const int nPicture = walk.hover(spot);
            if (!kActionPictures.count(nPicture)) continue;
            nActions++;
            const std::string where = id + ": " + spot.name + " at " + std::to_string(spot.x) + "," +
                                      std::to_string(spot.y) + " (cursor " + std::to_string(nPicture) + ")";
            if (lpObject->_bExit) {
                nExits++;
                const std::string action = exitAction(*lpObject), line = walk.shown()->_szInfoText;
                EXPECT_FALSE(action.empty()) << where << ": an exit of no kind";
                EXPECT_TRUE(line.size() > action.size() + 1 && line.rfind(action + " ", 0) == 0)
                    << where << ": the line \"" << line << "\" does not say where it leads";
            }
            // Off every object the cursor promises nothing (once a room, after an action cursor).
            const Spot empty = emptySpot(id);
            if (!bEmptyChecked && empty.x >= 0) {
                bEmptyChecked = true;
                nEmptyChecks++;
                game.moveTo(empty.x, empty.y);
                game.frame(2);
                EXPECT_FALSE(kActionPictures.count(game.director()->getPointerPicture()))
                    << id << ": the cursor at " << empty.x << "," << empty.y << " over no object still offers "
                    << game.director()->getPointerPicture() << " after " << spot.name;
                EXPECT_STREQ(walk.shown()->_szInfoText, "") << id << " at " << empty.x << "," << empty.y;
                if (walk.hover(spot) != nPicture) continue;
            }
            if (walk.clickAnswers(spot)) {
                walk.settle();
                if (kNotAnsweringYet.count(id + ": " + spot.name)) answering.push_back(id + ": " + spot.name);
            } else {
                EXPECT_TRUE(kNotAnsweringYet.count(id + ": " + spot.name)) << where << ": a click there does nothing";
            }
        }
    }
    printf("%d rooms, %d action spots (%d exits), %d empty spots; not walked: ", nRooms, nActions, nExits,
           nEmptyChecks);
    for (const std::string& id : skipped) printf("%s ", id.c_str());
    printf("\n");
    for (const std::string& spot : answering) printf("listed as not answering, but answers now: %s\n", spot.c_str());
    // The walk must really have gone round the house and the worlds.
    EXPECT_GT(nRooms, 50);
    EXPECT_GT(nActions, 150);
    EXPECT_GT(nExits, 50);
}

}  // namespace room_walk_test

// Every room as a player meets it with the mouse: wherever the cursor offers an action (take,
// use, talk, a door, walk to, go back), a click there does something, an exit's line names where
// it leads, and off every object the cursor offers nothing.
//
// The walk goes through the screen: it moves the pointer onto each object of the room where that
// object is the topmost one, reads the cursor picture the director shows and the hover line,
// clicks there and watches the game's state (the scene, a close-up or mini-game, a message, the
// sequencer, the inventory, the global bank) and what it plays (a sound asked of the bank: a
// knock on a locked door or a piano key is over before the next frame). After a click that did something the room is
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
#include "game/director/ESceneDirector.h"
#include "game/sequencer/ESceneSequencer.h"
#include "game/scene/SceneObjectImage.h"
#include "tests/support/GameDriver.h"
#include "tests/support/StoryDriver.h"

namespace room_walk_test {

// The front end's and the hosts' scenes, and the passages that hand over at once.
const std::set<std::string> kNotRooms = {
    "menu", "mode", "loading", "title", "title_splashscreen", "video_player", "vignette_cinematic",
    "minijeu", "poltergeist", "minigames", "debug_pell", "debug_preload", "pirate",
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
        if (!lpObject->IsVisible() || lpObject->IsDisabled()) continue;
        const float fX = lpObject->GetX(), fY = lpObject->GetY();
        if (fX - 10 <= static_cast<float>(x) && EScene::HitTest(x, y, fX, fY, lpObject->GetWidth(), lpObject->GetHeight()))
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
        if (!lpObject->IsVisible() || lpObject->IsDisabled()) continue;
        const int x = static_cast<int>(lpObject->GetX()), y = static_cast<int>(lpObject->GetY());
        const int w = lpObject->GetWidth(), h = lpObject->GetHeight();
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
    std::string scene, arrival, vignette, hand;
    bool bMiniGame = false, bMessage = false;
    int nItems = 0;
    std::string bank;

    bool operator==(const Snapshot& o) const {
        return scene == o.scene && arrival == o.arrival && vignette == o.vignette && hand == o.hand && bMiniGame == o.bMiniGame &&
               bMessage == o.bMessage && nItems == o.nItems && bank == o.bank;
    }
};

Snapshot snapshot(gamedriver::GameDriver& game) {
    Snapshot s;
    ESceneDirector* lpDirector = game.director();
    s.scene = game.sceneId();
    // A place that moves on within itself (a maze room to the next) is told by its arrival code.
    if (EScene* lpScene = game.scene()) s.arrival = lpScene->GetAdditionalName();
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
        // A sound counts only in a room that plays none by itself.
        testsupport::clearLog();
        game_.frame(2);
        const bool bQuiet = !soundHeard();
        testsupport::clearLog();
        game_.clickAt(spot.x, spot.y);
        for (int i = 0; i < 30; i++) {
            if (!game_.isIdle() || !(snapshot(game_) == before) || (bQuiet && soundHeard())) return true;
            game_.frame();
        }
        return false;
    }

    // A sound was asked of the sound bank since the log was cleared.
    static bool soundHeard() { return testsupport::logContains("ESoundBank::getSound(szSoundName="); }

private:
    gamedriver::GameDriver& game_;
};

std::string exitAction(const SceneObjectImage& object) {
    const char* szId = object.IsExitDoor()       ? "MOUSEOVER_GOTO"
                       : object.IsExitWalkTo()   ? "MOUSEOVER_WALK"
                       : object.IsExitWalkBack() ? "MOUSEOVER_BACK"
                                               : "";
    const char* szText = *szId && g_lpGame ? g_lpGame->getString(szId) : nullptr;
    return szText ? szText : "";
}

TEST(RoomWalk, EveryActionTheCursorOffersAnswersAndEveryExitSaysWhereItLeads) {
    gamedriver::Options options;
    options.fFrameMs = 50;  // fades and lines in few frames
    // Each frame after the loaders: a line or an effect whose sound loads late (a loaded
    // machine) would otherwise ask for it in a later room's quiet frames.
    options.bWaitForLoaders = true;
    gamedriver::GameDriver game(options);
    ASSERT_TRUE(game.startFromProfile({{"__mode_adventure__", "1"},
                                       {"__tutorial__", "0"},
                                       {"__reply_tutorial__", "1"},
                                       {"__lastscene__", "house_out"}}));
    RoomWalk walk(game);
    int nRooms = 0, nActions = 0, nExits = 0, nEmptyChecks = 0;
    std::vector<std::string> skipped;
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
            if (!lpObject || !lpObject->IsVisible() || lpObject->IsDisabled() || topmostAt(id, spot.x, spot.y) != lpObject)
                continue;  // gone since the room was entered again
            const int nPicture = walk.hover(spot);
            if (!kActionPictures.count(nPicture)) continue;
            nActions++;
            const std::string where = id + ": " + spot.name + " at " + std::to_string(spot.x) + "," +
                                      std::to_string(spot.y) + " (cursor " + std::to_string(nPicture) + ")";
            if (lpObject->IsExit()) {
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
            if (walk.clickAnswers(spot))
                walk.settle();
            else
                ADD_FAILURE() << where << ": a click there does nothing";
        }
    }
    printf("%d rooms, %d action spots (%d exits), %d empty spots; not walked: ", nRooms, nActions, nExits,
           nEmptyChecks);
    for (const std::string& id : skipped) printf("%s ", id.c_str());
    printf("\n");
    // The walk must really have gone round the house and the worlds.
    EXPECT_GT(nRooms, 50);
    EXPECT_GT(nActions, 150);
    EXPECT_GT(nExits, 50);
}

// What the walk's clicks say, line by line: a locked door says so, an empty place for an item
// says something could go there, the waiting dog gets a line; an open door says nothing.
TEST(RoomWalk, LockedDoorsAndEmptyUsePlacesSayWhyWhenClicked) {
    struct Case {
        const char* szScene;
        storytest::Values values;
        const char* szObject;
        const char* szLine;  // null: no line, the click goes on to szGoesTo
        const char* szGoesTo;
    };
    const Case kCases[] = {
        {"house_hall", {{"task_house_openliving", "1"}}, "diningroom", "GLOBAL_DOORCLOSED", nullptr},
        {"house_hall", {{"task_house_openliving", "1"}}, "hall_isaac_waiting", "HALL_ZEZEZU_ISAACWAITING", nullptr},
        {"corridor", {}, "stairsdown", "GLOBAL_DOORCLOSED", nullptr},
        {"corridor", {{"task_house_basement_opendoor", "1"}}, "stairsdown", nullptr, "stairsdown"},
        {"house_out_car", {}, "car_box_closed", "GLOBAL_DOORCLOSED", nullptr},
        {"egypt_boat", {}, "egypt_boat_fig01_zone", "GLOBAL_ZEZEZU_USEPLACE", nullptr},
        {"japan_mainscreen", {}, "japan_mainscreen_lamp2", "GLOBAL_ZEZEZU_USEPLACE", nullptr},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.szScene) + ": " + c.szObject);
        gamedriver::GameDriver game(storytest::longFrames());
        storytest::Story story(game);
        story.start(c.szScene, c.values);
        ASSERT_TRUE(story.shown(c.szObject));
        story.forget();
        story.click(c.szObject);
        if (c.szLine) {
            EXPECT_EQ(story.timesHeard(c.szLine), 1) << "heard: " << story.lines().size() << " lines";
            EXPECT_EQ(game.sceneId(), c.szScene);
        } else {
            EXPECT_EQ(story.timesHeard("GLOBAL_DOORCLOSED"), 0);
            EXPECT_EQ(game.sceneId(), c.szGoesTo);
        }
    }
}

}  // namespace room_walk_test

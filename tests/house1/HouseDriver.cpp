/*
 * Drives the game for the house tests through a GameDriver: from the splash to a first settled
 * scene, and then step by step. settle runs the game until it is idle or waits for the player,
 * closing an open diary on the way. closeBoxes closes each shown tutorial box with a quiet click
 * and records it in a file-wide list, which forgetBoxes clears and loggedBoxes copies. click and
 * use first close any boxes, then act, then settle, so each step starts and ends in a settled
 * game.
 */
#include "tests/house1/HouseDriver.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

#include "engine/core/KPlatform.h"
#include "engine/media/KVideo.h"
#include "engine/render/KWindow.h"
#include "engine/ui/KUIButton.h"
#include "engine/ui/KUIElement.h"
#include "game/player/EGlobalBank.h"
#include "game/player/ENotebook.h"
#include "game/player/KUIMyButton.h"
#include "game/player/KUINewPlayerWindow.h"
#include "game/scene/EObjectContainer.h"
#include "game/scene/EScene.h"
#include "game/scene/ESceneDirector.h"
#include "game/scene/ESceneDirectorHud.h"
#include "game/scene/ESceneSequencer.h"
#include "game/scene/ETutoBox.h"
#include "game/scene/ETutoBoxArrow.h"
#include "game/scene/SceneObjectImage.h"
#include "game/scene/Scene_Video_Player.h"
#include "game/shell/EGameWindows.h"
#include "platform/window/TestHooks.h"

namespace housetest {

namespace pw = platform::window;

namespace {

// The boxes the places queue, each with a point inside its radius where its scene has no
// object, so that the click that closes it changes nothing else.
struct KnownBox {
    Box box;
    // The point the click goes to, chosen inside the box's radius.
    int quietX, quietY;
};
// A box is recognised by its target and radius alone, so the same text may appear twice with
// different targets.
const KnownBox kKnownBoxes[] = {
    {{"HOUSE_OUT_TUTO_CAR", 776, 367, -45, 200}, 776, 200},
    {{"HOUSE_OUT_TUTO_CAR", 913, 504, -45, 200}, 913, 620},
    {{"HOUSE_OUT_TUTO_CARKEY", 505, 300, -45, 200}, 505, 150},
    {{"HOUSE_OUT_TUTO_CARKEYOK", 346, 690, -90, 40}, 346, 655},
    {{"HOUSE_OUT_TUTO_USECARKEY", 613, 353, -45, 200}, 613, 200},
    {{"HOUSE_OUT_TUTO_ENTERHOUSE", 273, 204, 180, 200}, 400, 204},
    {{"HOUSE_OUT_TUTO_TAKEMAP", 765, 500, -90, 200}, 765, 350},
    {{"PARVIS_DIALOG_TUTO1", 727, 435, -45, 330}, 727, 435},
    {{"HOUSE_OUT_TUTO_TASK", 70, 740, -90, 200}, 70, 600},
};

bool notebookOpen(ESceneDirector* lpDirector) {
    return lpDirector->_lpNotebook && lpDirector->_lpNotebook->_bOpen;
}

bool waitsForPlayer(ESceneDirector* lpDirector) {
    // A box that is already closing no longer counts as waiting for the player.
    const bool bBox = ETutoBox::_lpShown && !ETutoBox::_lpShown->_bClosing;
    return bBox || lpDirector->_bMessageBoxShown || notebookOpen(lpDirector);
}

bool idle(gamedriver::GameDriver& game) {
    ESceneDirector* lpDirector = game.director();
    ESceneSequencer* lpSequencer = lpDirector->_lpSceneSequencer;
    // Idle needs all of the following: no queued or running sequencer step, no scene change, no
    // item in flight, a loaded scene with no fade, and no current vignette.
    return lpSequencer->isQueueEmpty() && !lpSequencer->getRunningStep() && !lpDirector->_bChangingScene &&
           !lpDirector->isTravellingItem() && game.scene() && game.scene()->_nFadeState == SCENEFADE_NONE &&
           !lpDirector->_lpVignetteCurrent;
}

}  // namespace

std::string describe(const std::vector<Box>& boxes) {
    std::ostringstream out;
    // Writes each box as text(x,y,angle,radius) followed by a space, for example
    // "HOUSE_OUT_TUTO_CAR(776,367,-45,200) ".
    for (const Box& b : boxes) out << b.text << "(" << b.x << "," << b.y << "," << b.angle << "," << b.radius << ") ";
    return out.str();
}

void newGameToHouseOut(gamedriver::GameDriver& game, bool bAdventure) {
    ASSERT_EQ(game.sceneId(), "title_splashscreen");
    game.frame(5);
    game.clickAt(512, 384);
    ASSERT_TRUE(game.runUntilScene("loading"));
    ASSERT_TRUE(game.runUntil([] { return SCENEDIRECTOR->_bNeedFirstPlayer; }, 3000));
    game.frame(2);
    KWindow* lpWindow = KPlatform::getCurrentWindow();
    // The window handle is passed through uintptr_t to become the platform handle that text
    // injection expects.
    const auto handle = static_cast<pw::Handle>(reinterpret_cast<uintptr_t>(lpWindow->getWindowHandle()));
    // Types the name one character per frame.
    for (char c : std::string("Alice")) {
        pw::testing::injectText(handle, std::string(1, c));
        game.frame();
    }
    ASSERT_TRUE(game.clickElement(EGameWindows::getInstance()->_lpNewPlayer->_lpOkButton));
    ASSERT_TRUE(game.runUntilScene("menu", 3000));
    ASSERT_TRUE(game.clickObject("but_play"));
    ASSERT_TRUE(game.runUntilScene("mode"));
    ASSERT_TRUE(game.clickObject(bAdventure ? "but_mode_2" : "but_mode_1"));
    game.runFor(400);
    ASSERT_TRUE(game.clickObject("but_continue"));
    ASSERT_TRUE(game.runUntilScene("video_player"));
    EXPECT_EQ(game.scene()->GetAdditionalName(), "dream");
    auto* lpPlayer = dynamic_cast<Scene_Video_Player*>(game.scene());
    ASSERT_NE(lpPlayer, nullptr);
    // Runs until the video reaches 8.5 seconds, giving up after 40 rounds, before the click in the
    // middle of the screen.
    for (int i = 0; i < 40 && lpPlayer->getVideo()->getTime() < 8.5; i++) game.runFor(500, 100);
    game.clickAt(512, 384);
    ASSERT_TRUE(game.runUntilScene("title", 2000));
    ASSERT_TRUE(game.runUntilScene("house_out", 2000));
    settle(game);
}

void settle(gamedriver::GameDriver& game) {
    // At most four rounds, each waiting up to 6000 for a settled game. If the diary is still open
    // after the fourth round, the loop ends without failing.
    for (int i = 0; i < 4; i++) {
        ASSERT_TRUE(game.runUntil([&] { return idle(game) || waitsForPlayer(game.director()); }, 6000))
            << "the game does not settle in " << game.sceneId();
        if (!notebookOpen(game.director())) return;
        // A piece of the envelope opens the diary: a click beside the book closes it.
        game.clickAt(40, 400);
        game.runFor(800);
    }
}

namespace {
// Filled by closeBoxes and kept across calls and tests until forgetBoxes clears it.
std::vector<Box> g_boxes;
}  // namespace

void forgetBoxes() { g_boxes.clear(); }

// The driver argument is not used; the caller gets a copy of the list.
std::vector<Box> loggedBoxes(gamedriver::GameDriver&) { return g_boxes; }

void closeBoxes(gamedriver::GameDriver& game) {
    // At most 40 rounds, counting the waits for closing fades; a box still shown after that fails
    // the assert below.
    for (int i = 0; i < 40 && ETutoBox::_lpShown; i++) {
        ETutoBox* lpBox = ETutoBox::_lpShown;
        if (lpBox->_bClosing) {
            game.runFor(100);  // the closing fade
            continue;
        }
        ETutoBoxArrow* lpArrow = lpBox->_lpArrow.get();
        // An unmatched box keeps the text "?" and angle 0; a box without an arrow gets -1 for its
        // target.
        Box seen{"?", lpArrow ? static_cast<int>(lpArrow->_fTargetX) : -1,
                 lpArrow ? static_cast<int>(lpArrow->_fTargetY) : -1, 0, static_cast<int>(lpBox->_fClickRadius)};
        // A box the places did not queue (none is expected): at its target, else anywhere.
        std::pair<int, int> point = lpArrow ? std::make_pair(seen.x, seen.y) : std::make_pair(512, 300);
        // The angle takes no part in the match; a match copies the table's text and angle into the
        // log.
        for (const KnownBox& known : kKnownBoxes)
            if (known.box.x == seen.x && known.box.y == seen.y && known.box.radius == seen.radius) {
                seen = known.box;
                point = {known.quietX, known.quietY};
            }
        g_boxes.push_back(seen);
        game.runFor(100);
        game.clickAt(point.first, point.second);
        // Settling after each click lets the next queued box appear before the loop checks again.
        settle(game);
    }
    ASSERT_EQ(ETutoBox::_lpShown, nullptr);
}

void answerTutorial(gamedriver::GameDriver& game, bool bYes) {
    ESceneDirector* lpDirector = game.director();
    ASSERT_TRUE(lpDirector->_bMessageBoxShown) << "the tutorial question is not open";
    // Waits 400 before the click and 400 after it, then settles.
    game.runFor(400);
    ASSERT_TRUE(game.clickElement(
        lpDirector->getHud()->getButton(bYes ? ESceneDirectorHud::BUTTON_YES : ESceneDirectorHud::BUTTON_NO)));
    game.runFor(400);
    settle(game);
}

void enter(gamedriver::GameDriver& game, const std::string& scene, const std::string& arrival) {
    game.director()->GoToScene(scene.c_str(), arrival.c_str(), false);
    // Fails the test if the scene has not loaded within 3000.
    ASSERT_TRUE(game.runUntilScene(scene, 3000)) << scene;
    settle(game);
}

std::map<std::string, std::string> bank() {
    std::map<std::string, std::string> values;
    EGlobalBankEntry* p = nullptr;
    // getFirst and getNext fill p and report whether an entry was found.
    for (bool bMore = g_GlobalBankList.getFirst(p); bMore; bMore = g_GlobalBankList.getNext(p)) {
        // These keys record where the player stands, so comparisons of two banks ignore them. A
        // repeated key keeps its last value.
        if (p->_szKey == "__lastscene__" || p->_szKey == "__lastadditionalname__" || p->_szKey == "__map__") continue;
        values[p->_szKey] = p->_szValue;
    }
    return values;
}

std::set<std::string> shownObjects(gamedriver::GameDriver& game) {
    std::set<std::string> names;
    const std::string scene = game.sceneId();
    // Only images that are visible and belong to the current scene count.
    for (EObjectContainerNode* p = g_ObjectContainerList._lpFirst; p; p = p->_lpNext)
        if (p->_lpImage && p->_lpImage->_bVisible && p->_strSceneName == scene) names.insert(p->_szName);
    return names;
}

void click(gamedriver::GameDriver& game, const std::string& object) {
    // Closing the boxes first keeps a shown box from taking the click meant for the object.
    closeBoxes(game);
    ASSERT_TRUE(game.clickObject(object)) << object << " is not in " << game.sceneId();
    settle(game);
}

void use(gamedriver::GameDriver& game, const std::string& item, const std::string& object) {
    closeBoxes(game);
    ASSERT_TRUE(game.useItemOn(item, object)) << item << " on " << object << " in " << game.sceneId();
    settle(game);
}

}  // namespace housetest

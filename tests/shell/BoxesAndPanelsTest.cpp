// What the HUD opens stays with the place it was opened in: a panel or a question opened while
// the scene is being left does not survive into the next one, a box's buttons answer only while
// their box is open, and the pointer shows whether the scene takes clicks.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/ui/KUIButton.h"
#include "game/assets/EPointer.h"
#include "game/director/ESceneDirector.h"
#include "game/director/ESceneDirectorHud.h"
#include "game/player/EMap.h"
#include "game/player/ENotebook.h"
#include "game/scene/EScene.h"
#include "platform/window/TestHooks.h"
#include "tests/support/StoryDriver.h"

namespace boxes_and_panels_test {

using gamedriver::GameDriver;
using Hud = ESceneDirectorHud;
namespace usage = platform::window::testing::usage;
constexpr int kKeyC = usage::kA + 2;
constexpr int kKeyT = usage::kA + 19;

// A press and its release within one frame, as a quick click reaches the game.
void quickClick(GameDriver& game, int x, int y) {
    game.press(x, y);
    game.release(x, y);
    game.frame();
}

// Play resumes the stored scene: the change starts at once and ends there.
bool playResumes(GameDriver& game, const std::string& scene) {
    if (!game.clickObject("but_play")) return false;
    return game.runUntilScene(scene, 600);
}

// The menu's button and at once the map's key, then stray clicks in the menu (on the hint
// button's place, where the yes button is drawn, the bar's row), a double click on Mini-games,
// the key C and a click on the bar's row: Play still resumes the game.
class MenuAfterTheHud : public ::testing::TestWithParam<const char*> {};

TEST_P(MenuAfterTheHud, PlayResumesAfterTheMapKeyAndStrayClicks) {
    const std::string scene = GetParam();
    GameDriver game;
    ASSERT_TRUE(game.startFromProfile(storytest::profile(scene, {})));
    game.runFor(2000);
    ASSERT_TRUE(game.director()->isIHMShown());

    game.clickAt(939, 71);
    game.pressKey(kKeyT);
    ASSERT_TRUE(game.runUntilScene("menu"));
    game.runFor(500);
    EXPECT_FALSE(game.director()->getMap()->IsShown()) << "the map opened while " << scene << " faded out";
    game.clickAt(160, 751);
    game.clickAt(384, 488);
    if (game.sceneId() != "menu") {
        // That click is on the house, which is Play as well.
        ASSERT_TRUE(game.runUntilScene(scene));
        return;
    }
    game.clickAt(350, 606);
    game.clickAt(810, 322);
    game.clickAt(810, 322);
    game.frame(16);
    game.pressKey(kKeyC);
    game.clickAt(853, 678);
    game.runFor(2000);
    if (game.sceneId() != "menu") {
        game.pressKey(usage::kEscape);
        ASSERT_TRUE(game.runUntilScene("menu"));
        game.runFor(500);
    }
    EXPECT_FALSE(game.director()->isMessageBoxShown());
    EXPECT_TRUE(playResumes(game, scene));
}

INSTANTIATE_TEST_SUITE_P(FromTheHouseAndTheSea, MenuAfterTheHud, ::testing::Values("closet", "island_dive"));

// ---- The ways a box is left ------------------------------------------------------------------

// A game scene whose zone lies under the boxes' buttons.
const char kRoom[] =
    "object:scene|universe:house|\n"
    "object:zone|name:under|x:200|y:300|width:624|height:300|\n"
    "object:zone|name:door|x:40|y:40|width:100|height:100|\n";

struct Spot {
    int x = -1, y = -1;
};

class BoxWays : public ::testing::Test {
public:
    void SetUp() override {
        gamedriver::Options options;
        options.settings = "[settings]\nwindowed=1\nlastplayer=Ada\n";
        options.players = {"Ada"};
        options.extraFiles = {{"room1.scn", kRoom}};
        game_ = std::make_unique<GameDriver>(options);
        game_->start();
        director()->GoToScene("room1", "", false);
        ASSERT_TRUE(game_->runUntilScene("room1"));
        game_->runFor(500);
        game_->clearLog();
    }
    ESceneDirector* director() { return game_->director(); }
    Hud* hud() { return director()->getHud(); }
    bool sceneClicked(const std::string& object) {
        for (const std::string& line : game_->log())
            if (line.rfind("ObjectClicked(" + object + ",", 0) == 0) return true;
        return false;
    }
    // Where the button is drawn while its box is up.
    Spot spotOf(Hud::EButton nButton) {
        KUIButton* lpButton = hud()->getButton(nButton);
        for (int y = 0; y < 768; y += 4)
            for (int x = 0; x < 1024; x += 4) {
                float fx = static_cast<float>(x), fy = static_cast<float>(y);
                if (KUIElement::getElementAtPoint(KUIElement::getRootElement(), &fx, &fy) == lpButton) return {x, y};
            }
        return {};
    }
    std::unique_ptr<GameDriver> game_;
    int nAnswer_ = 7;
};

struct Way {
    const char* szName;
    Hud::EButton nButton;                              // the box's answering button
    std::function<void(BoxWays&, ESceneDirector*)> open;
    // How the box is left; false when the scene was changed (the box's place is another).
    std::function<bool(BoxWays&, GameDriver&, ESceneDirector*, const Spot&)> leave;
};

void PrintTo(const Way& way, std::ostream* os) { *os << way.szName; }

class BoxWaysTable : public BoxWays, public ::testing::WithParamInterface<Way> {
public:
    int* answer() { return &nAnswer_; }
};

const Way kWays[] = {
    {"message answered by a quick click", Hud::BUTTON_MESSAGE_OK, [](BoxWays&, ESceneDirector* d) { d->ShowMessageBox("Hello"); },
     [](BoxWays&, GameDriver& g, ESceneDirector*, const Spot& s) { quickClick(g, s.x, s.y); return true; }},
    {"message answered by a held click", Hud::BUTTON_MESSAGE_OK, [](BoxWays&, ESceneDirector* d) { d->ShowMessageBox("Hello"); },
     [](BoxWays&, GameDriver& g, ESceneDirector*, const Spot& s) { g.clickAt(s.x, s.y); return true; }},
    {"puzzle message answered", Hud::BUTTON_MINIGAME_OK, [](BoxWays&, ESceneDirector* d) { d->ShowMiniGameMessage("Won"); },
     [](BoxWays&, GameDriver& g, ESceneDirector*, const Spot& s) { quickClick(g, s.x, s.y); return true; }},
    {"question answered yes", Hud::BUTTON_YES,
     [](BoxWays& t, ESceneDirector* d) { d->ShowYesNoBox(static_cast<BoxWaysTable&>(t).answer(), "Sure?"); },
     [](BoxWays&, GameDriver& g, ESceneDirector*, const Spot& s) { quickClick(g, s.x, s.y); return true; }},
    {"question left by a scene change", Hud::BUTTON_YES,
     [](BoxWays& t, ESceneDirector* d) { d->ShowYesNoBox(static_cast<BoxWaysTable&>(t).answer(), "Sure?"); },
     [](BoxWays&, GameDriver& g, ESceneDirector* d, const Spot&) {
         d->GoToScene("pirate", "", false);
         return !g.runUntilScene("pirate");
     }},
    {"question asked while the scene fades out", Hud::BUTTON_YES,
     [](BoxWays& t, ESceneDirector* d) { d->ShowYesNoBox(static_cast<BoxWaysTable&>(t).answer(), "Sure?"); },
     [](BoxWays& t, GameDriver& g, ESceneDirector* d, const Spot&) {
         d->GoToScene("pirate", "", false);
         d->ShowYesNoBox(static_cast<BoxWaysTable&>(t).answer(), "Again?");
         return !g.runUntilScene("pirate");
     }},
};

TEST_P(BoxWaysTable, NoButtonOutlivesItsBox) {
    const Way& way = GetParam();
    way.open(*this, director());
    game_->runFor(400);
    const Spot spot = spotOf(way.nButton);
    ASSERT_GE(spot.x, 0) << "the button is not drawn";
    const bool bSameScene = way.leave(*this, *game_, director(), spot);
    game_->runFor(800);
    EXPECT_FALSE(director()->isMessageBoxShown());
    for (Hud::EButton nButton : {Hud::BUTTON_MESSAGE_OK, Hud::BUTTON_MINIGAME_OK, Hud::BUTTON_YES, Hud::BUTTON_NO})
        EXPECT_FALSE(hud()->getButton(nButton)->isVisible()) << nButton << " still counts as shown";
    for (Hud::EBoxKind nBox : {Hud::BOX_MESSAGE, Hud::BOX_MINIGAME, Hud::BOX_YESNO}) EXPECT_FALSE(hud()->isOpen(nBox));

    // A click where the button was drawn answers nothing; in the box's own place it is the
    // scene's.
    const int nAnswer = nAnswer_;
    game_->clearLog();
    quickClick(*game_, spot.x, spot.y);
    game_->frame();
    if (bSameScene) {
        EXPECT_TRUE(sceneClicked("under"));
    }
    EXPECT_EQ(nAnswer_, nAnswer);
    // The next box waits for its own answer.
    director()->ShowMessageBox("Next");
    game_->runFor(400);
    EXPECT_TRUE(director()->isMessageBoxShown());
    if (bSameScene) {
        EXPECT_NE(nAnswer_, -1);
    }
}

INSTANTIATE_TEST_SUITE_P(Ways, BoxWaysTable, ::testing::ValuesIn(kWays));

// Answering the question leaves the message under it open, and its OK still closes it.
TEST_F(BoxWays, AnsweringOneBoxLeavesTheOtherOpen) {
    director()->ShowMessageBox("First");
    game_->runFor(300);
    int nAnswer = 7;
    director()->ShowYesNoBox(&nAnswer, "Then?");
    game_->runFor(300);
    ASSERT_TRUE(game_->clickElement(hud()->getButton(Hud::BUTTON_NO)));
    EXPECT_EQ(nAnswer, 0);
    EXPECT_TRUE(director()->isMessageBoxShown()) << "the message is still on screen";
    game_->runFor(400);
    ASSERT_TRUE(game_->clickElement(hud()->getButton(Hud::BUTTON_MESSAGE_OK)));
    EXPECT_FALSE(director()->isMessageBoxShown());
}

// ---- The pointer -----------------------------------------------------------------------------

// Over empty space the wait pointer of a cut-scene goes once the scene takes clicks again.
TEST_F(BoxWays, TheWaitPointerGoesWhenTheSceneTakesClicksAgain) {
    game_->moveTo(600, 150);
    game_->frame(2);
    director()->BeginCutscene();
    game_->frame(2);
    ASSERT_EQ(director()->getPointerPicture(), ESceneDirector::POINTER_WAIT);
    director()->EndCutscene();
    game_->frame(2);
    EXPECT_NE(director()->getPointerPicture(), ESceneDirector::POINTER_WAIT);
    // A box's answer gives the clicks back too.
    director()->ShowMessageBox("Hello");
    game_->runFor(400);
    game_->moveTo(600, 150);
    game_->frame(2);
    ASSERT_EQ(director()->getPointerPicture(), ESceneDirector::POINTER_WAIT);
    ASSERT_TRUE(game_->clickElement(hud()->getButton(Hud::BUTTON_MESSAGE_OK)));
    game_->moveTo(600, 150);
    game_->frame(2);
    EXPECT_NE(director()->getPointerPicture(), ESceneDirector::POINTER_WAIT);
    // Over an object its own pointer comes back.
    game_->moveTo(80, 80);
    game_->frame(2);
    EXPECT_NE(director()->getPointerPicture(), ESceneDirector::POINTER_WAIT);
}

// The loading screen is a wait: the wait pointer; the menu after it takes clicks: the arrow.
TEST(LoadingPointer, TheLoadingScreenWaitsAndTheMenuPoints) {
    gamedriver::Options options;
    options.settings = "[settings]\nwindowed=1\nlastplayer=Ada\n";
    options.players = {"Ada"};
    GameDriver game(options);
    game.start();
    game.moveTo(300, 200);
    ASSERT_TRUE(game.runUntil([&] { return game.sceneId() == "loading"; }, 2000));
    game.frame(2);
    EXPECT_EQ(game.director()->getPointerPicture(), ESceneDirector::POINTER_WAIT);
    ASSERT_TRUE(game.runUntilScene("menu"));
    EXPECT_EQ(game.director()->getPointerPicture(), ESceneDirector::POINTER_POINT);
}

}  // namespace boxes_and_panels_test

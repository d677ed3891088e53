// The panels in the real game, through the test driver: an item picked up in the test scene
// lands in the bar, the notebook and the map open and close, and after a restart the bar,
// the diary and the map are as they were.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "game/player/EDiary.h"
#include "game/player/EInventory.h"
#include "game/player/EInventoryCell.h"
#include "game/player/EInventoryItem.h"
#include "game/player/EMap.h"
#include "game/player/EFancyString.h"
#include "game/player/EGlobalBank.h"
#include "game/player/ENotebook.h"
#include "game/player/ETaskList.h"
#include "game/player/ETaskListRecords.h"
#include "game/assets/EFont.h"
#include "game/scene/EScene.h"
#include "game/director/ESceneDirector.h"
#include "tests/support/GameDriver.h"

namespace {

using gamedriver::GameDriver;

constexpr const char* kSettings = "[settings]\nwindowed=1\nlastplayer=Ada\n";
constexpr int kKeyT = 23;  // keyboard usage of "T": the HUD opens the map

// Pixels of the demo coin's colour (#d0b040) in the first cell.
int coinPixels(GameDriver& game) {
    const platform::d3d9::Image frame = game.captureFrame();
    int n = 0;
    for (uint32_t y = 681; y < 752; ++y)
        for (uint32_t x = 309; x < 380; ++x) {
            const uint32_t c = frame.argb(x, y);
            const int r = (c >> 16) & 0xff, g = (c >> 8) & 0xff, b = c & 0xff;
            n += std::abs(r - 0xd0) < 12 && std::abs(g - 0xb0) < 12 && std::abs(b - 0x40) < 12;
        }
    return n;
}

// Ada's game, in a window.
gamedriver::Options adaPlaying() {
    gamedriver::Options options;
    options.settings = kSettings;
    options.players = {"Ada"};
    return options;
}

void openPirateScene(GameDriver& game) {
    game.director()->GoToScene("pirate", "", false);
    ASSERT_TRUE(game.runUntilScene("pirate"));
    game.runFor(500);
}

void openNotebookFromTheHud(GameDriver& game) {
    game.clickAt(60, 755);  // the hint button
    game.runFor(700);
    ENotebook* lpNotebook = game.director()->getNotebook();
    ASSERT_TRUE(lpNotebook->IsOpen(ENotebook::kPageObjectives));
    EXPECT_EQ(lpNotebook->getBookY(), ENotebook::kBookShownY);
}

// Escape closes the open book, either page, and stays in the scene (held, it does not go on
// to the menu); the diary page has its Close line as the objectives page has. With the book
// closed, Escape goes to the menu as ever.
TEST(PanelsGame, EscapeAndTheCloseLineCloseTheBook) {
    GameDriver game(adaPlaying());
    game.start();
    openPirateScene(game);
    ENotebook* lpNotebook = game.director()->getNotebook();
    EDiary* lpDiary = lpNotebook->_lpDiary;
    lpDiary->NewPage(nullptr);
    lpDiary->AddPicture("diary_attic.png");
    lpDiary->AddText("DIARY_ATTIC", 0, 0, 0);
    lpDiary->AddPage();
    constexpr int kEscape = 41;  // keyboard usage of Escape
    const auto openDiary = [&] {
        game.director()->ShowDiary(true);
        game.runFor(700);
        ASSERT_TRUE(lpNotebook->IsOpen(ENotebook::kPageDiary));
    };
    const auto expectClosedInTheScene = [&] {
        game.runFor(700);
        EXPECT_FALSE(lpNotebook->IsShown());
        EXPECT_EQ(lpNotebook->getBookY(), ENotebook::kBookHiddenY);
        EXPECT_EQ(game.sceneId(), "pirate");
        EXPECT_FALSE(game.director()->isChangingScene());
    };

    openDiary();
    game.pressKey(kEscape, 30);
    expectClosedInTheScene();

    openDiary();
    // The Close line, centred between x 633 and 767 at the book's top + 550.
    game.clickAt(700, static_cast<int>(ENotebook::kBookShownY) + 550 + 12);
    expectClosedInTheScene();

    openNotebookFromTheHud(game);
    game.pressKey(kEscape, 30);
    expectClosedInTheScene();

    game.pressKey(kEscape);
    EXPECT_TRUE(game.runUntilScene("menu"));
}

// The car's question ("How can I get the map out of the car?") wraps to two lines on the
// hint page: a click on either line shows its answer and a second click hides it; a click
// between it and the next line, or beside its text, picks nothing and keeps the book open.
TEST(PanelsGame, AQuestionOnTwoLinesIsPickedByEitherLineAndByNothingBesideIt) {
    GameDriver game(adaPlaying());
    game.start();
    openPirateScene(game);
    ENotebook* lpNotebook = game.director()->getNotebook();
    ETaskList* lpList = lpNotebook->_lpTaskList;
    lpList->SetUniverse("house");
    EGlobalBank::AddObjective("house", "getmap");
    EGlobalBank::AddQuestion("house", "getmap", "how");
    EGlobalBank::AddObjective("house", "enterhouse");
    EGlobalBank::AddQuestion("house", "enterhouse", "how");
    openNotebookFromTheHud(game);
    ASSERT_EQ(lpList->_lpObjectives->size(), 2u);
    ETaskQuestion& map = *(*lpList->_lpObjectives)[0]->_questions[0];
    ETaskQuestion& door = *(*lpList->_lpObjectives)[1]->_questions[0];
    ASSERT_EQ(map._question._szTextId, "question_house_getmap_how");
    EFancyString* lpText = map._question._lpText.get();
    ASSERT_NE(lpText, nullptr);
    const float fLine = static_cast<float>(lpList->_lpObjectiveFont->getLineHeight());
    const float x = lpText->_fX, y = lpText->_fY, w = lpText->GetWidth(), h = lpText->GetHeight();
    ASSERT_GE(h, 2 * fLine) << "the question is on two lines";
    const float fNextTop = (*lpList->_lpObjectives)[1]->_line._lpText->_fY;
    ASSERT_GE(fNextTop - (y + h), 4) << "a gap between the question and the next line";

    const struct {
        const char* label;
        float px, py;
        bool bPicks;
    } cases[] = {
        {"line 1", x + 10, y + fLine / 2, true},
        {"line 2", x + 10, y + h - fLine / 2, true},
        {"line 1, its last letter", x + w - 3, y + fLine / 2, true},
        {"between it and the next line", x + 10, (y + h + fNextTop) / 2, false},
        {"beside line 1", x + w + 8, y + fLine / 2, false},
        {"beside line 2", x + w + 8, y + h - fLine / 2, false},
        {"before line 2", x - 8, y + h - fLine / 2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        game.clickAt(static_cast<int>(c.px), static_cast<int>(c.py));
        game.runFor(100);
        EXPECT_EQ(map._answer._bVisible, c.bPicks);
        EXPECT_FALSE(door._answer._bVisible);
        // The question under the pointer is dark red, both lines of it.
        EXPECT_EQ(map._question._fRed > 0.5f, c.bPicks);
        ASSERT_TRUE(lpNotebook->IsOpen(ENotebook::kPageObjectives));
        if (!c.bPicks) continue;
        game.clickAt(static_cast<int>(c.px), static_cast<int>(c.py));
        game.runFor(100);
        EXPECT_FALSE(map._answer._bVisible) << "a second click hides it";
    }
}

TEST(PanelsGame, TheBarTheNotebookAndTheMapComeBackAfterARestart) {
    std::string profile;
    {
        GameDriver game(adaPlaying());
        game.start();
        openPirateScene(game);
        ESceneDirector* lpDirector = game.director();
        EInventory* lpInventory = lpDirector->getInventory();
        EXPECT_LT(coinPixels(game), 20);

        // Picked up in the test scene, the coin flies into the first cell.
        game.scene()->PickupItem("ship", "inv_pirate_coin");
        ASSERT_TRUE(game.runUntil([&] { return lpInventory->GetCellIndex("inv_pirate_coin") == 0; }, 300));
        EXPECT_EQ(lpDirector->getTravellingItem(), nullptr);
        EXPECT_EQ(game.global("__inventory__"), "inv_pirate_coin,none,1,1;");
        game.runFor(600);  // its fade-in
        EXPECT_GT(coinPixels(game), 300);

        // A page of the diary, as a house scene writes one.
        EDiary* lpDiary = lpDirector->getNotebook()->_lpDiary;
        lpDiary->NewPage(nullptr);
        lpDiary->AddPicture("diary_attic.png");
        lpDiary->AddText("DIARY_ATTIC", 0, 0, 0);
        lpDiary->AddPage();

        // The notebook: its objectives page from the HUD, the diary through its tab, closed
        // by a click beside the book.
        openNotebookFromTheHud(game);
        game.clickAt(330, 45);
        game.runFor(100);
        EXPECT_TRUE(lpDirector->getNotebook()->IsOpen(ENotebook::kPageDiary));
        EXPECT_FALSE(lpDiary->hasNewPage());  // the book opened on it
        game.clickAt(50, 300);
        game.runFor(700);
        EXPECT_FALSE(lpDirector->getNotebook()->IsShown());
        EXPECT_EQ(lpDirector->getNotebook()->getBookY(), ENotebook::kBookHiddenY);

        // The map from the keyboard; places visited meanwhile; its close button.
        game.pressKey(kKeyT);
        game.runFor(1100);
        EMap* lpMap = lpDirector->getMap();
        ASSERT_TRUE(lpMap->IsShown());
        EXPECT_EQ(lpMap->getBackgroundY(), 0);
        lpMap->SetZoneVisited("basement", true);
        lpMap->SetUniverseVisited("inca", true);
        game.clickAt(860, 90);
        game.runFor(1100);
        EXPECT_FALSE(lpMap->IsShown());
        EXPECT_EQ(lpMap->getBackgroundY(), EMap::kHiddenY);
        game.quit();
        profile = game.readStateFile("Ada.pro");
    }
    EXPECT_NE(profile.find("__inventory__ inv_pirate_coin,none,1,1; 0"), std::string::npos) << profile;
    EXPECT_NE(profile.find("__diary__ i:diary_attic.png,s:DIARY_ATTIC,0,0,0,; 0"), std::string::npos) << profile;
    EXPECT_NE(profile.find("z:basement,1;"), std::string::npos) << profile;

    // A new start on that profile.
    gamedriver::Options options;
    options.settings = kSettings;
    GameDriver game(options);
    std::filesystem::create_directories(game.statePath());
    std::ofstream(game.statePath() + "/Ada.pro", std::ios::binary) << profile;
    game.start();
    ESceneDirector* lpDirector = game.director();
    EXPECT_EQ(game.global("__inventory__"), "inv_pirate_coin,none,1,1;");
    ASSERT_NE(lpDirector->getInventory()->GetItem("inv_pirate_coin"), nullptr);
    EXPECT_EQ(lpDirector->getNotebook()->_lpDiary->getPageCount(), 1);
    EXPECT_TRUE(lpDirector->getMap()->_zones["basement"].bVisited);
    EXPECT_FALSE(lpDirector->getMap()->_zones["hall"].bVisited);
    ASSERT_FALSE(lpDirector->getMap()->_universes.empty());
    EXPECT_TRUE(lpDirector->getMap()->_universes[0].bVisited);  // "inca"
    openPirateScene(game);
    EXPECT_EQ(lpDirector->getInventory()->GetCellIndex("inv_pirate_coin"), 0);
    EXPECT_GT(coinPixels(game), 300);
    openNotebookFromTheHud(game);
}

}  // namespace

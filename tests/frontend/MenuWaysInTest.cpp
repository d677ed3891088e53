// The ways from a scene into the menu (the HUD's Menu button, Escape, a key) with an item in
// hand or a window opened on the way: nothing held or opened there follows the player back
// into the game, Escape closes a window before anything else, and no stray click reaches a
// player's files.
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <string>

#include "engine/ui/KUIButton.h"
#include "game/director/ESceneDirector.h"
#include "game/director/ESceneDirectorHud.h"
#include "game/player/EInventory.h"
#include "game/player/EInventoryCell.h"
#include "game/player/EPlayerList.h"
#include "game/player/EUserProfile.h"
#include "game/player/KUIDeletePlayerWindow.h"
#include "game/player/KUIMyButton.h"
#include "game/player/KUIPlayerListWindow.h"
#include "game/scene/EScene.h"
#include "game/shell/EGameWindows.h"
#include "game/shell/MyGame.h"
#include "platform/window/TestHooks.h"
#include "tests/frontend/FrontEndTestSupport.h"
#include "tests/support/StoryDriver.h"

namespace menu_ways_in_test {

namespace usage = platform::window::testing::usage;
using gamedriver::GameDriver;
using fetest::stateFileExists;
using fetest::windows;

struct Point {
    int x = 0, y = 0;
};

// The first point (on a 4-pixel grid) where that toolkit element is the topmost one.
Point pointOf(KUIElement* lpElement) {
    for (int y = 0; y < 768; y += 4)
        for (int x = 0; x < 1024; x += 4) {
            float fX = static_cast<float>(x), fY = static_cast<float>(y);
            if (KUIElement::getElementAtPoint(KUIElement::getRootElement(), &fX, &fY) == lpElement) return {x, y};
        }
    ADD_FAILURE() << "the element is nowhere to be clicked";
    return {};
}

// The middle of an object of the menu's scene file (the menu need not be on screen).
Point menuButton(const char* szName) {
    static const struct {
        const char* szName;
        Point at;
    } kButtons[] = {{"but_play", {780, 120}}, {"but_options", {780, 185}}, {"but_player", {915, 265}}};
    for (const auto& button : kButtons)
        if (std::string(button.szName) == szName) return button.at;
    return {};
}

void clickAt(GameDriver& game, Point at) { game.clickAt(at.x, at.y); }

// Shown and not on its way out, as the player sees it.
bool isOpen(const playerwindows::WindowBase* lpWindow) {
    return (lpWindow->getBlend() > 0 || lpWindow->isAnimating()) && lpWindow->getState() != K_UIELEMENT_INERT;
}

bool anyWindowShown() { return windows().isOptionsShown() || windows().isPlayerWindowShown(); }

bool menuSettled(GameDriver& game) { return game.sceneId() == "menu" && game.scene()->_nFadeState == SCENEFADE_NONE; }

// The item's cell in the bar, clicked: the item is then in hand.
void takeFromBar(GameDriver& game, const char* szItem) {
    ASSERT_TRUE(game.runUntil([&] { return game.director()->isIHMShown(); }, 300));
    const int nCell = game.director()->getInventory()->GetCellIndex(szItem);
    ASSERT_GE(nCell, 0) << szItem;
    const int nHalf = EInventoryCell::kSize / 2;
    game.clickAt(EInventory::CellX(nCell) + nHalf, EInventory::CellY() + nHalf);
    ASSERT_NE(game.director()->getHandItemName(), nullptr);
}

// What the players have on disk: the player's save and its backup, the other player's save,
// and the players listed with the one playing.
struct Files {
    bool bSave = false, bBackup = false, bOther = false;
    int nPlayers = 0;
    std::string current;
    bool operator==(const Files&) const = default;
};

Files filesOf(GameDriver& game) {
    return {stateFileExists(game, "Tester.pro"), stateFileExists(game, "Tester.bak"),
            stateFileExists(game, "Other.pro"), g_nPlayerCount, g_lpCurrentPlayer ? g_lpCurrentPlayer->_szName : ""};
}

// A game resumed in that scene, with a second player and a backup of the player's save, so
// that a deletion or a switch of player would show.
void startIn(GameDriver& game, const std::string& scene, storytest::Values values) {
    storytest::Story story(game);
    story.start(scene, std::move(values));
    std::ofstream(game.statePath() + "/Tester.bak") << "kept";
    std::ofstream(game.statePath() + "/Other.pro") << "";
    EUserProfile* lpOther = new EUserProfile("Other");
    AddPlayer(lpOther);
    g_nPlayerCount++;
}

// ---- The two moments players met ------------------------------------------------------------

// The sickle taken in the cloister, then the HUD's Menu button: the menu shows no item at the
// pointer and its first Play resumes the game.
TEST(MenuWaysIn, AnItemInHandGoesBackToTheBarAndTheFirstPlayResumes) {
    GameDriver game;
    storytest::Story story(game);
    story.start("middleage_cloister", {{"__inventory__", storytest::inventory({"inv_middleage_sickle"}, "middleage")}});
    takeFromBar(game, "inv_middleage_sickle");
    ASSERT_TRUE(game.clickElement(game.director()->getHud()->getButton(ESceneDirectorHud::BUTTON_MENU)));
    ASSERT_TRUE(game.runUntilScene("menu"));
    EXPECT_EQ(game.director()->getHandItemName(), nullptr);
    EXPECT_TRUE(game.hasItem("inv_middleage_sickle"));

    game.clearLog();
    clickAt(game, menuButton("but_play"));
    EXPECT_FALSE(game.logHas("ItemUsed(inv_middleage_sickle,but_play);"));
    EXPECT_TRUE(game.runUntilScene("middleage_cloister", 300));
}

// The HUD's Menu button, then a quick second click where the Players button comes (the room's
// boat): the list opens and takes the clicks meant for the menu; Escape closes it and the
// menu stays; Play then resumes the room with no window over it and the player's files kept.
TEST(MenuWaysIn, AQuickSecondClickOpensThePlayersAndEscapeClosesThemInTheMenu) {
    GameDriver game;
    startIn(game, "house_diningroom", {});
    const Files before = filesOf(game);
    const uint64_t nPressFrame = game.frameCount();
    ASSERT_TRUE(game.clickElement(game.director()->getHud()->getButton(ESceneDirectorHud::BUTTON_MENU)));
    while (double(game.frameCount() - nPressFrame) * game.frameStep() < 350) game.frame();
    clickAt(game, menuButton("but_player"));
    ASSERT_TRUE(isOpen(windows()._lpPlayerList));
    ASSERT_EQ(game.sceneId(), "menu");

    // While the list comes in, Play is the list's click.
    clickAt(game, menuButton("but_play"));
    EXPECT_FALSE(game.director()->isChangingScene());

    game.pressKey(usage::kEscape);
    EXPECT_FALSE(isOpen(windows()._lpPlayerList));
    fetest::settleWindows(game);
    EXPECT_FALSE(anyWindowShown());
    EXPECT_EQ(game.sceneId(), "menu");

    clickAt(game, menuButton("but_play"));
    ASSERT_TRUE(game.runUntilScene("house_diningroom", 300));
    EXPECT_FALSE(anyWindowShown());
    EXPECT_EQ(filesOf(game), before);
}

// Players and Play pressed within one frame: the list opens in the next frame, not drawn yet,
// and Play, served in that same frame, would have left for the room with the list coming in
// over it.
TEST(MenuWaysIn, PlayPressedAsThePlayersOpenIsTheListsClick) {
    GameDriver game;
    startIn(game, "house_diningroom", {});
    const Files before = filesOf(game);
    game.pressKey(usage::kEscape);
    ASSERT_TRUE(game.runUntil([&] { return menuSettled(game); }, 300));
    const Point players = menuButton("but_player"), play = menuButton("but_play");
    game.press(players.x, players.y);
    game.release(players.x, players.y);
    game.press(play.x, play.y);
    game.release(play.x, play.y);
    game.frame(3);
    EXPECT_TRUE(isOpen(windows()._lpPlayerList));
    EXPECT_FALSE(game.director()->isChangingScene());
    EXPECT_EQ(game.sceneId(), "menu");
    game.pressKey(usage::kEscape);
    fetest::settleWindows(game);
    EXPECT_FALSE(anyWindowShown());
    EXPECT_EQ(filesOf(game), before);
}

// The windows are built by the late start, which a busy machine puts seconds after the menu:
// Options or Players pressed before it opens its window in the next frame, not later over
// whatever is then on screen (taking the clicks meant for that).
TEST(MenuWaysIn, AWindowAskedForBeforeTheLateStartOpensInTheNextFrame) {
    for (const bool bOptions : {false, true}) {
        SCOPED_TRACE(bOptions ? "Options" : "Players");
        gamedriver::Options options = fetest::optionsWithPlayers({"Tester"});
        options.bFinishStart = false;
        GameDriver game(options);
        game.start();
        ASSERT_FALSE(game.game().isStartFinished());
        // What the menu's buttons do.
        if (bOptions)
            game.director()->requests().AskOptions();
        else
            game.director()->requests().AskPlayerList();
        game.frame();
        ASSERT_NE(EGameWindows::getInstance(), nullptr);
        EXPECT_TRUE(game.game().isStartFinished());
        EXPECT_TRUE(bOptions ? windows().isOptionsShown() : isOpen(windows()._lpPlayerList));
        game.quit();
    }
}

// ---- Every way in against what is held or opened ---------------------------------------------

enum class Way { HudButton, Escape, Key };
enum class Held { Item, Players, Options, DeleteBox };

struct Case {
    Way way;
    Held held;
};

std::string nameOf(const testing::TestParamInfo<Case>& info) {
    static const char* const kWays[] = {"HudButton", "Escape", "Key"};
    static const char* const kHeld[] = {"Item", "Players", "Options", "DeleteBox"};
    return std::string(kWays[int(info.param.way)]) + "With" + kHeld[int(info.param.held)];
}

class WayIntoTheMenu : public ::testing::TestWithParam<Case> {
protected:
    // The beach with the crab in the bar; the key (F5) leads to the menu from the spirit's scene,
    // entered with whatever is in hand.
    void SetUp() override {
        startIn(game_, "island_beach",
                {{"task_island_opensafe", "1"}, {"__inventory__", storytest::inventory({"inv_island_crab"}, "island")}});
        if (GetParam().held == Held::Item) takeFromBar(game_, "inv_island_crab");
        if (GetParam().way == Way::Key) {
            game_.director()->GoToScene("vignette_spirit", "island_beach", false);
            ASSERT_TRUE(game_.runUntilScene("vignette_spirit"));
        }
        before_ = filesOf(game_);
    }
    void goToMenu() {
        switch (GetParam().way) {
            case Way::HudButton:
                ASSERT_TRUE(game_.clickElement(game_.director()->getHud()->getButton(ESceneDirectorHud::BUTTON_MENU)));
                break;
            case Way::Escape: game_.pressKey(usage::kEscape); break;
            case Way::Key:
                // The spirit's scene reads its key while the pointer is on it (not on the bar).
                game_.moveTo(512, 300);
                game_.frame();
                game_.pressKey(usage::kF1 + 4);
                break;
        }
    }
    // What the player opens once the menu is there.
    void openWindow() {
        const Held held = GetParam().held;
        if (held == Held::Item) return;
        ASSERT_TRUE(game_.runUntil([&] { return menuSettled(game_); }, 300));
        clickAt(game_, menuButton(held == Held::Options ? "but_options" : "but_player"));
        if (held != Held::DeleteBox) return;
        fetest::settleWindows(game_);
        fetest::clickElement(game_, windows()._lpPlayerList->_lpDeleteButton);
        ASSERT_TRUE(isOpen(windows()._lpDeletePlayer));
    }

    GameDriver game_;
    Files before_;
};

TEST_P(WayIntoTheMenu, LeavesNothingHeldOrOpenAndTouchesNoFile) {
    const std::string resumed = game_.sceneId();
    goToMenu();
    ASSERT_TRUE(game_.runUntil([&] { return game_.sceneId() == "menu"; }, 300));
    EXPECT_EQ(game_.director()->getHandItemName(), nullptr);
    openWindow();
    // Escape closes what is open, one window a press (the delete box goes back to the list),
    // and never leaves the menu.
    for (int i = 0; i < 3; i++) {
        game_.pressKey(usage::kEscape);
        EXPECT_EQ(game_.sceneId(), "menu");
        EXPECT_FALSE(game_.director()->isChangingScene());
    }
    fetest::settleWindows(game_);
    EXPECT_FALSE(anyWindowShown());
    ASSERT_TRUE(game_.runUntil([&] { return menuSettled(game_); }, 300));

    // The first Play resumes the game, with nothing in hand and no window over it.
    clickAt(game_, menuButton("but_play"));
    EXPECT_TRUE(game_.director()->isChangingScene() || game_.sceneId() != "menu");
    ASSERT_TRUE(game_.runUntil([&] { return game_.sceneId() == resumed; }, 300));
    EXPECT_EQ(game_.director()->getHandItemName(), nullptr);
    EXPECT_FALSE(anyWindowShown());
    EXPECT_EQ(filesOf(game_), before_);
}

INSTANTIATE_TEST_SUITE_P(
    Table, WayIntoTheMenu,
    ::testing::Values(Case{Way::HudButton, Held::Item}, Case{Way::HudButton, Held::Players},
                      Case{Way::HudButton, Held::Options}, Case{Way::HudButton, Held::DeleteBox},
                      Case{Way::Escape, Held::Item}, Case{Way::Escape, Held::Players},
                      Case{Way::Escape, Held::Options}, Case{Way::Escape, Held::DeleteBox},
                      Case{Way::Key, Held::Item}, Case{Way::Key, Held::Players}, Case{Way::Key, Held::Options},
                      Case{Way::Key, Held::DeleteBox}),
    nameOf);

// ---- A seeded soak of those moments ----------------------------------------------------------

// From the dining room, over and over: maybe the knife taken, then the HUD's Menu button or
// Escape, and through the fades and the menu, at random frames, clicks where Play, Options and
// Players are, Escape, and (while the room is there) the bar and the Menu button again; then
// back to the room. At every frame nothing is in hand over the menu and a window shows only over
// the settled menu; at the end the players' files are as they were.
TEST(MenuWaysInSoak, MenuEscapeAndClicksAtEveryFrameOfTheFadesLeaveNoTrace) {
    GameDriver game;
    startIn(game, "house_diningroom", {{"__inventory__", storytest::inventory({"inv_house_knife"}, "house")}});
    const Files before = filesOf(game);
    ASSERT_TRUE(game.runUntil([&] { return game.director()->isIHMShown(); }, 300));
    const Point menu = pointOf(game.director()->getHud()->getButton(ESceneDirectorHud::BUTTON_MENU));
    const int nKnife = game.director()->getInventory()->GetCellIndex("inv_house_knife");
    ASSERT_GE(nKnife, 0);
    const Point knife{EInventory::CellX(nKnife) + EInventoryCell::kSize / 2, EInventory::CellY() + EInventoryCell::kSize / 2};
    const Point menuPoints[] = {menuButton("but_play"), menuButton("but_options"), menuButton("but_player")};

    std::mt19937 random(20261217);
    auto chance = [&](int nPercent) { return int(random() % 100) < nPercent; };
    auto inRoom = [&] { return game.sceneId() == "house_diningroom" && !anyWindowShown(); };
    int nFrames = 0;
    auto check = [&] {
        nFrames++;
        const bool bMenu = game.sceneId() == "menu";
        EXPECT_FALSE(bMenu && game.director()->getHandItemName()) << "an item in hand over the menu, frame " << nFrames;
        EXPECT_TRUE(!anyWindowShown() || (bMenu && !game.director()->isChangingScene()))
            << "a window over " << game.sceneId() << ", frame " << nFrames;
    };
    // A press, and its release in the same frame or the next.
    auto tap = [&](Point at) {
        game.press(at.x, at.y);
        if (chance(50)) game.frame(), check();
        game.release(at.x, at.y);
    };
    for (int nRound = 0; nRound < 24; nRound++) {
        if (chance(50)) tap(knife);
        game.frame(), check();
        if (chance(50)) tap(menu); else game.keyDown(usage::kEscape);
        // The fade-out, the fade-in and a moment of the menu: 30 frames of stray input.
        for (int i = 0; i < 30; i++) {
            const int nPick = int(random() % 100);
            if (nPick < 15) tap(menuPoints[random() % 3]);
            else if (nPick < 20 && inRoom()) tap(chance(50) ? menu : knife);
            else if (nPick < 30) game.keyDown(usage::kEscape);
            else if (nPick < 45) game.keyUp(usage::kEscape);
            game.frame(), check();
        }
        // Back to the room: the windows closed, then Play (once more when a Menu click made as
        // the room came back takes the player to the menu again).
        game.keyUp(usage::kEscape);
        for (int nTry = 0; nTry < 3 && !(inRoom() && game.isIdle()); nTry++) {
            for (int i = 0; i < 3 && anyWindowShown(); i++) {
                game.pressKey(usage::kEscape);
                game.runFor(300);
                check();
            }
            ASSERT_TRUE(game.runUntil([&] { check(); return menuSettled(game) || (inRoom() && game.isIdle()); }, 300));
            if (game.sceneId() == "menu") clickAt(game, menuButton("but_play"));
            ASSERT_TRUE(game.runUntil([&] { check(); return menuSettled(game) || (inRoom() && game.isIdle()); }, 300));
        }
        ASSERT_TRUE(inRoom() && game.isIdle()) << "round " << nRound << ": " << game.sceneId();
    }
    EXPECT_EQ(filesOf(game), before);
}

}  // namespace menu_ways_in_test

// Presses quicker than a frame over the player and options windows: a key tap counts, and two
// clicks of one frame act in the order made, a click after one that closed its window acting
// on nothing (no player deleted, no "missing name" box).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/KUISelector.h"
#include "game/director/ESceneDirector.h"
#include "game/player/EGlobalBank.h"
#include "game/player/EPlayerList.h"
#include "game/player/EUserProfile.h"
#include "game/player/KUIDeletePlayerWindow.h"
#include "game/player/KUIMyButton.h"
#include "game/player/KUIMyText.h"
#include "game/player/KUINewPlayerWindow.h"
#include "game/player/KUIPlayerListWindow.h"
#include "game/shell/EGameWindows.h"
#include "game/shell/EOptionsWindow.h"
#include "game/shell/MyGame.h"
#include "platform/window/TestHooks.h"
#include "tests/frontend/FrontEndTestSupport.h"
#include "tests/support/TestSupport.h"

namespace press_order_test {

namespace usage = platform::window::testing::usage;
using fetest::clickElement;
using fetest::clickInOneFrame;
using fetest::settleWindows;
using fetest::stateFileExists;
using fetest::windows;

enum class Window { List, DeleteBox, NewPlayer, Options };

class PressOrder : public ::testing::Test {
protected:
    void SetUp() override {
        game_ = std::make_unique<gamedriver::GameDriver>(fetest::optionsWithPlayers({"Ada", "Bob"}));
        game_->start();
        fetest::runToMenu(*game_);
        // As for any player who was ever confirmed in the list or created.
        EGlobalBank::setValue("__task__newprofile__", "1");
    }
    // Opens that window from the menu and lets it come to rest.
    void open(Window window) {
        ASSERT_TRUE(game_->clickObject(window == Window::Options ? "but_options" : "but_player"));
        settleWindows(*game_);
        if (window == Window::DeleteBox) clickElement(*game_, list()->_lpDeleteButton);
        if (window == Window::NewPlayer) clickElement(*game_, list()->_lpNewButton);
        settleWindows(*game_);
        ASSERT_TRUE(isOpen(window));
    }
    bool isOpen(Window window) {
        switch (window) {
            case Window::List: return list()->isOpen();
            case Window::DeleteBox: return windows()._lpDeletePlayer->isOpen();
            case Window::NewPlayer: return windows()._lpNewPlayer->isOpen();
            case Window::Options: return windows()._lpOptions->IsOpen();
        }
        return false;
    }
    // Down and up again before the next frame.
    void tap(int nUsage) {
        game_->keyDown(nUsage);
        game_->keyUp(nUsage);
    }
    // Both players are there, as their files.
    void expectBothPlayers() {
        EXPECT_EQ(g_nPlayerCount, 2);
        EXPECT_TRUE(stateFileExists(*game_, "Ada.pro"));
        EXPECT_TRUE(stateFileExists(*game_, "Bob.pro"));
    }
    static KUIPlayerListWindow* list() { return windows()._lpPlayerList; }
    static KUIDeletePlayerWindow* deleteBox() { return windows()._lpDeletePlayer; }
    static KUINewPlayerWindow* newPlayer() { return windows()._lpNewPlayer; }
    static KUIMyText* lineOf(const std::string& name) {
        for (KUIMyText* lpLine : list()->_lpLines)
            if (name == lpLine->getName()) return lpLine;
        return nullptr;
    }

    std::unique_ptr<gamedriver::GameDriver> game_;
};

// ---- Key taps ---------------------------------------------------------------------------------

class EscapeTap : public PressOrder, public ::testing::WithParamInterface<Window> {};

// Escape down and up within one frame closes the window as a held Escape does; the delete box
// and the new-player window go back to the list.
TEST_P(EscapeTap, ClosesTheWindow) {
    const Window window = GetParam();
    open(window);
    tap(usage::kEscape);
    game_->frame();
    EXPECT_FALSE(isOpen(window));
    EXPECT_EQ(isOpen(Window::List), window == Window::DeleteBox || window == Window::NewPlayer);
    settleWindows(*game_);
    EXPECT_EQ(game_->sceneId(), "menu");
    expectBothPlayers();
}

std::string windowName(const ::testing::TestParamInfo<Window>& info) {
    static const char* const kNames[] = {"List", "DeleteBox", "NewPlayer", "Options"};
    return kNames[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(EachWindow, EscapeTap,
                         ::testing::Values(Window::List, Window::DeleteBox, Window::NewPlayer, Window::Options),
                         windowName);

// Two taps within one frame are two presses, in turn: the delete box, then the list.
TEST_F(PressOrder, TwoEscapeTapsInOneFrameCloseTheDeleteBoxThenTheList) {
    open(Window::DeleteBox);
    tap(usage::kEscape);
    tap(usage::kEscape);
    game_->frame();
    EXPECT_FALSE(isOpen(Window::DeleteBox));
    game_->frame();
    EXPECT_FALSE(isOpen(Window::List));
    settleWindows(*game_);
    EXPECT_FALSE(windows().isPlayerWindowShown());
    EXPECT_EQ(game_->sceneId(), "menu");
    expectBothPlayers();
}

// ---- Two clicks in one frame ------------------------------------------------------------------

TEST_F(PressOrder, CancelThenOkInOneFrameOnTheDeleteBoxDeletesNobody) {
    open(Window::DeleteBox);
    clickInOneFrame(*game_, {deleteBox()->_lpCancelButton, deleteBox()->_lpOkButton});
    settleWindows(*game_);
    EXPECT_FALSE(isOpen(Window::DeleteBox));
    EXPECT_TRUE(isOpen(Window::List));
    expectBothPlayers();
    EXPECT_STREQ(g_lpCurrentPlayer->_szName, "Ada");
}

// OK first deletes, once; the Cancel after it finds the box closed.
TEST_F(PressOrder, OkThenCancelInOneFrameOnTheDeleteBoxDeletesTheChosenPlayer) {
    ASSERT_TRUE(game_->clickObject("but_player"));
    settleWindows(*game_);
    clickElement(*game_, lineOf("Bob"));
    clickElement(*game_, list()->_lpDeleteButton);
    settleWindows(*game_);
    clickInOneFrame(*game_, {deleteBox()->_lpOkButton, deleteBox()->_lpCancelButton});
    settleWindows(*game_);
    EXPECT_FALSE(isOpen(Window::DeleteBox));
    EXPECT_TRUE(isOpen(Window::List));
    EXPECT_EQ(g_nPlayerCount, 1);
    EXPECT_FALSE(stateFileExists(*game_, "Bob.pro"));
    EXPECT_TRUE(stateFileExists(*game_, "Ada.pro"));
}

// Cancel takes the player back to the list; the OK after it acts on nothing: no empty name is
// refused over the menu.
TEST_F(PressOrder, CancelThenOkInOneFrameOnTheNewPlayerWindowShowsNoBox) {
    open(Window::NewPlayer);
    game_->clearLog();
    clickInOneFrame(*game_, {newPlayer()->_lpCancelButton, newPlayer()->_lpOkButton});
    settleWindows(*game_);
    EXPECT_FALSE(game_->director()->isMessageBoxShown());
    EXPECT_FALSE(testsupport::logContains("MyGame -- new player refused"));
    EXPECT_FALSE(isOpen(Window::NewPlayer));
    EXPECT_TRUE(isOpen(Window::List));
    expectBothPlayers();
}

// OK on an empty name refuses it and closes the window; the Cancel after it in the same frame
// still leaves that window: back to the list, and the refusal's box is not shown over it.
TEST_F(PressOrder, OkThenCancelInOneFrameOnAnEmptyNewPlayerWindowShowsNoBox) {
    open(Window::NewPlayer);
    game_->clearLog();
    clickInOneFrame(*game_, {newPlayer()->_lpOkButton, newPlayer()->_lpCancelButton});
    settleWindows(*game_);
    EXPECT_FALSE(game_->director()->isMessageBoxShown()) << "a box of a window already gone";
    EXPECT_FALSE(isOpen(Window::NewPlayer));
    EXPECT_TRUE(isOpen(Window::List));
    expectBothPlayers();
    // OK alone still refuses the empty name with its box.
    clickElement(*game_, list()->_lpNewButton);
    settleWindows(*game_);
    ASSERT_TRUE(isOpen(Window::NewPlayer));
    clickElement(*game_, newPlayer()->_lpOkButton);
    settleWindows(*game_);
    EXPECT_TRUE(game_->director()->isMessageBoxShown());
    EXPECT_FALSE(isOpen(Window::NewPlayer));
}

// The list's OK closes it: a Delete or a line pressed after it in the same frame acts on
// nothing (no delete box, no other player chosen).
TEST_F(PressOrder, AfterTheListsOkInOneFrameNeitherDeleteNorALineActs) {
    for (const bool bLine : {false, true}) {
        SCOPED_TRACE(bLine ? "a line" : "Delete");
        open(Window::List);
        clickInOneFrame(*game_, {list()->_lpOkButton, bLine ? static_cast<KUIElement*>(lineOf("Bob"))
                                                           : static_cast<KUIElement*>(list()->_lpDeleteButton)});
        settleWindows(*game_);
        EXPECT_FALSE(windows().isPlayerWindowShown());
        EXPECT_STREQ(g_lpCurrentPlayer->_szName, "Ada");
        expectBothPlayers();
    }
}

// A line pressed, then OK, in one frame: that player is chosen and confirmed.
TEST_F(PressOrder, ALineThenOkInOneFrameConfirmsThatPlayer) {
    open(Window::List);
    clickInOneFrame(*game_, {lineOf("Bob"), list()->_lpOkButton});
    settleWindows(*game_);
    EXPECT_FALSE(windows().isPlayerWindowShown());
    EXPECT_STREQ(g_lpCurrentPlayer->_szName, "Bob");
    expectBothPlayers();
}

// The options' box before OK counts; after OK (the window on its way out) it does not.
TEST_F(PressOrder, TheCursorBoxCountsBeforeTheOptionsOkNotAfterIt) {
    EOptionsWindow* lpOptions = windows()._lpOptions;
    const bool bSystemCursor = game_->director()->isSystemCursor();
    open(Window::Options);
    clickInOneFrame(*game_, {lpOptions->_lpCursorBox, lpOptions->_lpOkButton});
    EXPECT_FALSE(isOpen(Window::Options));
    EXPECT_NE(game_->director()->isSystemCursor(), bSystemCursor);
    settleWindows(*game_);

    open(Window::Options);
    clickInOneFrame(*game_, {lpOptions->_lpOkButton, lpOptions->_lpCursorBox});
    EXPECT_FALSE(isOpen(Window::Options));
    EXPECT_NE(game_->director()->isSystemCursor(), bSystemCursor);
}

// A mode box clicked after the options' OK in one frame: the window closes and the mode stays.
TEST_F(PressOrder, AModeBoxAfterTheOptionsOkChangesNothing) {
    EOptionsWindow* lpOptions = windows()._lpOptions;
    open(Window::Options);
    ASSERT_TRUE(lpOptions->_bWindowed);
    clickInOneFrame(*game_, {lpOptions->_lpOkButton, lpOptions->_lpFullScreenBox});
    settleWindows(*game_);
    EXPECT_FALSE(isOpen(Window::Options));
    EXPECT_TRUE(lpOptions->_bWindowed);
    EXPECT_TRUE(game_->game()._bWindowed);
    EXPECT_EQ(lpOptions->_lpModeSelector->getSelected(), lpOptions->_lpWindowedBox);
}

}  // namespace press_order_test

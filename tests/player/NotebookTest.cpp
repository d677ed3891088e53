// The notebook: its slide, its pages and tabs, and where a click goes.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "game/player/EDiary.h"
#include "game/player/EGlobalBank.h"
#include "game/player/ENotebook.h"
#include "game/player/ETaskList.h"
#include "game/assets/EPointer.h"
#include "game/assets/ESmartImage.h"
#include "tests/player/InventoryPanelFixture.h"

using namespace paneltest;

namespace {

// Frames last 100 ms, so the 600 ms slide in or out takes six Draw calls.
class NotebookTest : public PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        notebook = std::make_unique<ENotebook>();
        // The director's ShowDiary: open on the diary, or close.
        host.onShowDiary = [this](bool bShow) {
            // Stands in for the director: ShowDiary(true) opens the book on the diary and false
            // closes it, so a diary tab click that goes through the host comes back to the
            // notebook.
            if (bShow)
                notebook->Open(NOTEBOOK_TAB_DIARY);
            else
                notebook->Close();
        };
        window.frameTime = 100;
    }
    void FreePanels() override { notebook.reset(); }

    void frames(int n) {
        for (int i = 0; i < n; ++i) notebook->Draw();
    }
    void openFully(int nPage) {
        notebook->Open(nPage);
        // Seven 100 ms frames cover the 600 ms slide in before the position is checked.
        frames(7);
        ASSERT_EQ(notebook->getBookY(), ENotebook::kBookShownY);
        // Events are cleared so a test's counts start from the fully open book.
        host.events.clear();
    }
    void clickAt(float x, float y) {
        press(x, y);
        notebook->Check();
    }

    std::unique_ptr<ENotebook> notebook;
};

TEST_F(NotebookTest, TheBookSlidesInAndOutIn600Milliseconds) {
    frames(3);  // never opened: nothing
    EXPECT_TRUE(drawn().empty());
    notebook->Open(NOTEBOOK_TAB_TASKS);
    EXPECT_EQ(host.count("Play:book_pageturn"), 1);
    EXPECT_FALSE(notebook->IsOpen(NOTEBOOK_TAB_TASKS));  // still at its hidden position
    notebook->Draw();
    EXPECT_TRUE(notebook->IsOpen(NOTEBOOK_TAB_TASKS));
    // Worked: after one 100 ms frame, -650 + 713 × sin(15°) ≈ -650 + 184.5 ≈ -465.5; at 600 ms the
    // sine reaches 1 and y reaches 63.
    const float fExpected = -650 + 713 * std::sin(100.0f / 600 * 3.14159265f / 2);
    EXPECT_NEAR(notebook->getBookY(), fExpected, 0.5f);
    frames(5);
    EXPECT_EQ(notebook->getBookY(), 63);
    // The tab strip sits 25 pixels below the book's top.
    EXPECT_EQ(notebook->_lpTabStrip->getY(), 88);
    // Six frames were drawn since Open, and each sets pointer 0 and clears the info text once.
    EXPECT_EQ(host.count("Pointer:0"), 6);
    EXPECT_EQ(host.count("ClearInfo"), 6);
    notebook->Close();
    EXPECT_TRUE(notebook->IsClosing());
    EXPECT_FALSE(notebook->IsOpen(NOTEBOOK_TAB_TASKS));
    frames(6);
    EXPECT_EQ(notebook->getBookY(), -650);
    EXPECT_EQ(host.count("ForgetHover"), 1);
    // At -650 the book still counts as closing until one more Draw, which draws nothing and ends
    // the close.
    EXPECT_TRUE(notebook->IsClosing());
    drawn().clear();
    notebook->Draw();
    EXPECT_FALSE(notebook->IsClosing());
    EXPECT_TRUE(drawn().empty());
}

TEST_F(NotebookTest, ClosingWhileSlidingInWaitsForTheSlideToEnd) {
    notebook->Open(NOTEBOOK_TAB_DIARY);
    frames(2);
    notebook->Close();
    frames(4);
    // Close during the slide in waits for it: after 2 + 4 frames the book has still reached 63.
    EXPECT_EQ(notebook->getBookY(), 63);
    frames(6);
    EXPECT_EQ(notebook->getBookY(), -650);
    // Opening during the slide-out lets it finish, then slides in again.
    notebook->Open(NOTEBOOK_TAB_DIARY);
    frames(6);
    notebook->Close();
    frames(2);
    ASSERT_TRUE(notebook->_lpBook->isMoving());
    notebook->Open(NOTEBOOK_TAB_TASKS);
    // Open after 200 ms of the slide out: ys[0] to ys[3] cover 300 to 600 ms and end at -650, then
    // ys[4] to ys[9] are the six frames of the new slide in.
    std::vector<float> ys;
    for (int i = 0; i < 12; ++i) {
        notebook->Draw();
        ys.push_back(notebook->getBookY());
    }
    EXPECT_EQ(ys[3], -650);  // the slide-out's last 400 ms
    EXPECT_LT(ys[2], ys[1]);
    EXPECT_GT(ys[4], -650);
    EXPECT_EQ(ys[9], 63);
}

TEST_F(NotebookTest, OpeningThePageShownPlaysNoSoundAndAnotherPageSwitchesAtOnce) {
    openFully(NOTEBOOK_TAB_TASKS);
    // Opening on the tasks page puts the task list in hint mode.
    EXPECT_EQ(notebook->_lpTaskList->_nMode, ETaskList::kModeHint);
    // Reopening the page shown plays no page turn; another page plays one and counts as open
    // without any further frame.
    notebook->Open(NOTEBOOK_TAB_TASKS);
    EXPECT_EQ(host.count("Play:book_pageturn"), 0);
    notebook->Open(NOTEBOOK_TAB_DIARY);
    EXPECT_EQ(host.count("Play:book_pageturn"), 1);
    EXPECT_TRUE(notebook->IsOpen(NOTEBOOK_TAB_DIARY));
}

TEST_F(NotebookTest, TheShownPagesTabLiesInFrontOfTheBook) {
    openFully(NOTEBOOK_TAB_TASKS);
    drawn().clear();
    notebook->Draw();
    // Tabs and book in draw order with their x: the diary tab at 300 is drawn behind the book and
    // the tasks tab at 600 in front of it.
    std::vector<std::string> order;
    for (const Drawn& d : drawn())
        if (d.name.find("onglet_diary_simple") != std::string::npos || d.name.find("house_diary") != std::string::npos)
            order.push_back(d.name + "@" + std::to_string(int(d.x)));
    EXPECT_EQ(order, (std::vector<std::string>{"diary/onglet_diary_simple.png@300", "diary/house_diary_croped.png@127",
                                               "diary/onglet_diary_simple.png@600"}));
    ASSERT_EQ(drawnOf("logo-for-notepad.png").size(), 1u);
    EXPECT_EQ(drawnOf("logo-for-notepad.png")[0].x, 210);
    EXPECT_EQ(drawnOf("logo-for-notepad.png")[0].y, 63 + 70);
    // The diary tab is drawn 55 above the strip and the shown tasks tab 52 above it, 3 pixels
    // lower.
    EXPECT_EQ(drawnOf("onglet_diary_simple.png")[0].y, 88 - 55);
    EXPECT_EQ(drawnOf("onglet_diary_simple.png")[1].y, 88 - 52);
}

TEST_F(NotebookTest, ClicksBesideTheObjectivesPageCloseItButNotOnTheHudButton) {
    openFully(NOTEBOOK_TAB_TASKS);
    // A click on the HUD's notebook button is consumed but leaves the book shown.
    clickAt(180, 700);  // the HUD's notebook button
    EXPECT_TRUE(notebook->IsShown());
    EXPECT_TRUE(clickConsumed());
    clickAt(500, 300);  // on the book
    EXPECT_TRUE(notebook->IsShown());
    EXPECT_TRUE(clickConsumed());
    // With a step queued the book stays.
    host.sequencerEmpty = false;
    // With the sequencer not empty, a click beside the page is ignored; once it is empty, the same
    // click closes the book.
    clickAt(140, 700);
    EXPECT_TRUE(notebook->IsShown());
    host.sequencerEmpty = true;
    clickAt(140, 700);
    EXPECT_FALSE(notebook->IsShown());
    openFully(NOTEBOOK_TAB_TASKS);
    clickAt(100, 300);
    EXPECT_FALSE(notebook->IsShown());
}

TEST_F(NotebookTest, TheTabsSwitchPages) {
    openFully(NOTEBOOK_TAB_TASKS);
    // The diary tab's click goes through the host as ShowDiary(1), which the fixture turns back
    // into Open on the diary.
    clickAt(310, 63 - 30 + 5);  // the diary tab
    EXPECT_EQ(host.eventsOf("ShowDiary:"), std::vector<std::string>{"ShowDiary:1"});
    EXPECT_EQ(notebook->_nPage, NOTEBOOK_TAB_DIARY);
    EXPECT_TRUE(clickConsumed());
    // The hint tab while a step is queued: taken, but the page stays.
    host.sequencerEmpty = false;
    // With a step queued the hint tab still consumes the click but leaves the page; the same click
    // afterwards switches to tasks.
    clickAt(610, 63 - 27 + 5);
    EXPECT_EQ(notebook->_nPage, NOTEBOOK_TAB_DIARY);
    EXPECT_TRUE(clickConsumed());
    host.sequencerEmpty = true;
    clickAt(610, 63 - 27 + 5);
    EXPECT_EQ(notebook->_nPage, NOTEBOOK_TAB_TASKS);
}

TEST_F(NotebookTest, TheDiaryPageTakesItsOwnClicks) {
    // A diary page with a picture is built before opening; a click at (50, 600) then still closes
    // the book.
    notebook->_lpDiary->NewPage(nullptr);
    notebook->_lpDiary->AddPicture("diary_attic.png");
    notebook->_lpDiary->AddPage();
    openFully(NOTEBOOK_TAB_DIARY);
    clickAt(50, 600);
    EXPECT_FALSE(notebook->IsShown());
}

TEST_F(NotebookTest, TheTaskListsCloseButtonClosesTheBook) {
    openFully(NOTEBOOK_TAB_TASKS);
    // The close button lies 550 below the book's top, and closing through it plays one page turn.
    clickAt(700, 63 + 550 + 5);
    EXPECT_FALSE(notebook->IsShown());
    EXPECT_EQ(host.count("Play:book_pageturn"), 1);
}

TEST_F(NotebookTest, TheTaskListIsTheBanksHookWhileTheNotebookLives) {
    notebook->_lpTaskList->SetUniverse("house");
    EGlobalBank::AddObjective("house", "key");
    ASSERT_TRUE(notebook->_lpTaskList->hasObjectives());
    // While the notebook lives, its task list receives the bank's new objective and sets the
    // banner text.
    EXPECT_EQ(notebook->_lpTaskList->_szBannerText, "New objective: Find the key");
    notebook.reset();
    EGlobalBank::AddObjective("house", "door");  // no hook left to call
    // After the notebook is freed the bank still records the new objective, with value 0.
    EXPECT_EQ(EGlobalBank::getIntValue("objective_house_door", -1), 0);
}

}  // namespace

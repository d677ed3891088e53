// The task list: which objectives and questions it lists, where, and the answers' clicks.
#include <memory>
#include <string>
#include <vector>

#include "game/player/EFancyStringAnim.h"
#include "game/assets/EFont.h"
#include "game/player/EGlobalBank.h"
#include "game/player/EObjectiveBanner.h"
#include "game/player/ETaskList.h"
#include "game/player/ETaskListRecords.h"
#include "game/sequencer/ETaskListBanner.h"
#include "game/assets/EPointer.h"
#include "tests/player/InventoryPanelFixture.h"

using namespace paneltest;

namespace {

class TaskListTest : public PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        list = std::make_unique<ETaskList>(MakeNewObjectiveBanner);
        list->SetUniverse("house");
        list->_nMode = ETaskList::kModeHint;
        list->_fOriginY = 63;
        EGlobalBank::setTaskListHook(list.get());
    }
    void FreePanels() override {
        EGlobalBank::setTaskListHook(nullptr);
        list.reset();
    }

    // The listed objectives, each followed by its questions, as ids.
    std::vector<std::string> ids() const {
        std::vector<std::string> out;
        for (const auto& lpObjective : *list->_lpObjectives) {
            out.push_back(lpObjective->_line._szTextId);
            for (const auto& lpQuestion : lpObjective->_questions) out.push_back("  " + lpQuestion->_question._szTextId);
        }
        return out;
    }
    ETaskQuestion& question(size_t nObjective, size_t nQuestion) {
        return *(*list->_lpObjectives)[nObjective]->_questions[nQuestion];
    }
    // Where the page draws a line's text now: x + 105, y + the running base of the line.
    void clickLine(const ETextLine& line) {
        ASSERT_NE(line._lpText, nullptr);
        press(line._lpText->_fX + 5, line._lpText->_fY + 5);
        list->Check();
    }
    void openHouseKey() {
        EGlobalBank::AddObjective("house", "key");
        EGlobalBank::AddQuestion("house", "key", "door");
        EGlobalBank::AddQuestion("house", "key", "lock");
    }

    std::unique_ptr<ETaskList> list;
};

TEST_F(TaskListTest, ListsTheOpenObjectivesOfTheWorldWithTheirQuestions) {
    EGlobalBank::addValue("objective_house_key", "0", true);
    EGlobalBank::addValue("objective_island_boat", "0", true);    // another world
    EGlobalBank::addValue("objective_house_done", "1", true);     // resolved
    EGlobalBank::addValue("task_house_candle", "0", true);        // a task
    EGlobalBank::addValue("objective_house_hidden", "0", false);  // not flagged
    EGlobalBank::addValue("objective_old_house_stuff", "0", true);  // holds the filter elsewhere
    EGlobalBank::addValue("objective_house_my_key", "0", true);
    EGlobalBank::addValue("question_house_key_door", "0", true);
    EGlobalBank::addValue("question_house_my_key_x", "0", true);  // its objective id holds "_"
    EGlobalBank::addValue("question_island_boat_oar", "0", true);
    list->Refresh();
    EXPECT_EQ(ids(), (std::vector<std::string>{"objective_house_key", "  question_house_key_door",
                                               "objective_old_house_stuff", "objective_house_my_key",
                                               "  question_house_my_key_x"}));
    const ETaskQuestion& door = question(0, 0);
    EXPECT_EQ((*list->_lpObjectives)[0]->_line._szText, "Find the key");
    EXPECT_EQ(door._question._szText, "- Where is the door?");
    EXPECT_EQ(door._answer._szTextId, "answer_house_key_door");
    EXPECT_EQ(door._answer._szText, "Behind the clock, under the stairs");
    EXPECT_FALSE(door._answer._bVisible);
    EXPECT_TRUE(door._answer._bFixedColor);
    EXPECT_FLOAT_EQ(door._answer._fBlue, 0.46f);
    // A text the table does not hold shows its id.
    EXPECT_EQ((*list->_lpObjectives)[1]->_line._szText, "objective_old_house_stuff");
}

TEST_F(TaskListTest, WithNothingOpenThePageShowsTheEmptyListLine) {
    EGlobalBank::addValue("objective_house_key", "1", true);
    list->Refresh();
    EXPECT_EQ(ids(), std::vector<std::string>{"objective_none"});
    EXPECT_EQ((*list->_lpObjectives)[0]->_line._szText, "Nothing to do");
}

TEST_F(TaskListTest, TheBankRebuildsTheListAndResolvedOnesDisappear) {
    openHouseKey();
    EXPECT_EQ(ids(), (std::vector<std::string>{"objective_house_key", "  question_house_key_door",
                                               "  question_house_key_lock"}));
    EXPECT_EQ(list->_szBannerText, "New objective: Find the key");
    EGlobalBank::ResolveQuestion("house", "key", "door");
    EXPECT_EQ(ids(), (std::vector<std::string>{"objective_house_key", "  question_house_key_lock"}));
    EGlobalBank::ResolveObjective("house", "key");
    EXPECT_EQ(ids(), std::vector<std::string>{"objective_none"});
}

TEST_F(TaskListTest, ANewObjectiveAlreadyListedKeepsTheBanner) {
    list->Refresh();
    list->ShowNewObjective("objective_house_key");
    EObjectiveBanner* lpBanner = list->getBanner();
    ASSERT_NE(lpBanner, nullptr);
    list->ShowNewObjective("objective_house_key");
    EXPECT_EQ(list->getBanner(), lpBanner);
}

// The banner the director drives (Logic each tick, Check each input pass, Draw each frame) fades
// in, holds, fades out and dissolves; once it is over the list drops it.
TEST_F(TaskListTest, TheNewObjectiveBannerRunsItsCourseThenTheListDropsIt) {
    window.frameTime = 10;
    openHouseKey();
    int nFrames = 0;
    while (EObjectiveBanner* lpBanner = list->getBanner()) {
        lpBanner->Logic();
        lpBanner->Check();
        lpBanner->Draw();
        ASSERT_LT(++nFrames, 2000);
    }
    // 1.5 s in, 2 s held, 1 s out at 10 ms a frame (each phase starts the frame after the last
    // ended), then 80 frames of drifting stars, the first in the frame they appeared.
    EXPECT_EQ(nFrames, 150 + 200 + 100 + 1 + 79);
    EXPECT_EQ(list->getBanner(), nullptr);
}

TEST_F(TaskListTest, WithoutABannerMakerANewObjectiveIsListedWithoutBanner) {
    ETaskList plain;
    plain.SetUniverse("house");
    plain.Refresh();
    plain.ShowNewObjective("objective_house_key");
    EXPECT_TRUE(plain.hasObjectives());
    EXPECT_EQ(plain.getBanner(), nullptr);
}

TEST_F(TaskListTest, LinesAreLaidOutDownTheRightPage) {
    openHouseKey();
    list->Draw();
    const ETextLine& objective = (*list->_lpObjectives)[0]->_line;
    const ETextLine& door = question(0, 0)._question;
    const ETextLine& lock = question(0, 1)._question;
    EXPECT_EQ(objective._fX, 440);
    EXPECT_EQ(objective._fY, 0);
    EXPECT_EQ(door._fX, 455);
    EXPECT_EQ(door._fY, objective._lpText->GetHeight() + 5);
    EXPECT_EQ(lock._fY, door._fY + door._lpText->GetHeight() + 5);
    // Drawn 105 to the right, from the book's y + 30, each line 0.2 line heights lower.
    const float fLine = float(list->_lpObjectiveFont->getLineHeight());
    EXPECT_EQ(objective._lpText->_fX, 440 + 105);
    EXPECT_EQ(objective._lpText->_fY, 63 + 30);
    EXPECT_FLOAT_EQ(door._lpText->_fY, door._fY + 63 + 30 + 0.2f * fLine);
    // Lines are black, the hovered one dark red; answers keep their own colour.
    pointerAt(door._lpText->_fX + 5, door._lpText->_fY + 5);
    list->Draw();
    EXPECT_FLOAT_EQ(door._fRed, 0.55f);
    EXPECT_FLOAT_EQ(door._fGreen, 0.12f);
    EXPECT_FLOAT_EQ(objective._fRed, 0);
}

TEST_F(TaskListTest, AClickOnAQuestionRevealsItsAnswerAndASecondHidesIt) {
    openHouseKey();
    list->Draw();
    ETaskQuestion& door = question(0, 0);
    ETaskQuestion& lock = question(0, 1);
    clickLine(door._question);
    EXPECT_TRUE(door._answer._bVisible);
    EXPECT_TRUE(clickConsumed());
    // Holding the button does not toggle it again.
    hold(door._question._lpText->_fX + 5, door._question._lpText->_fY + 5);
    EXPECT_FALSE(list->Check());
    EXPECT_TRUE(door._answer._bVisible);
    // The answer opens below its question and pushes the next question down as it reveals.
    window.frameTime = 15;
    list->Draw();
    ASSERT_NE(door._answer._lpText, nullptr);
    EXPECT_EQ(door._answer._fX, 440);
    EXPECT_EQ(door._answer._fY, door._question._fY + door._question._lpText->GetHeight() + 5);
    const float fBefore = lock._question._fY;
    for (int i = 0; i < 5; ++i) list->Draw();
    EXPECT_GT(lock._question._fY, fBefore);
    // Another question: the first answer closes.
    clickLine(lock._question);
    EXPECT_TRUE(lock._answer._bVisible);
    EXPECT_FALSE(door._answer._bVisible);
    list->Draw();
    clickLine(lock._question);
    EXPECT_FALSE(lock._answer._bVisible);
}

TEST_F(TaskListTest, APressAnotherHandlerTookDoesNotToggleAnAnswer) {
    openHouseKey();
    list->Draw();
    ETaskQuestion& door = question(0, 0);
    press(door._question._lpText->_fX + 5, door._question._lpText->_fY + 5);
    EPointer::ConsumeClick();  // the notebook's tab, the HUD ...
    EXPECT_FALSE(list->Check());
    EXPECT_FALSE(door._answer._bVisible);
}

TEST_F(TaskListTest, ARebuildHidesTheAnswersAgain) {
    openHouseKey();
    list->Draw();
    clickLine(question(0, 0)._question);
    list->Refresh();
    EXPECT_FALSE(question(0, 0)._answer._bVisible);
}

TEST_F(TaskListTest, NothingIsDrawnOrClickedBeforeHintMode) {
    list->_nMode = ETaskList::kModeNone;
    openHouseKey();
    batch.clear();
    list->Draw();
    EXPECT_TRUE(batch.quads.empty());
    press(600, 100);
    EXPECT_FALSE(list->Check());
}

}  // namespace

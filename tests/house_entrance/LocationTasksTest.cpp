// The two readings of a story variable: "done" (reads 1) and "pending" (announced, reads 0).
// A task never announced is neither.
#include <gtest/gtest.h>

#include "game/locations/LocationTasks.h"
#include "game/player/EGlobalBank.h"
#include "game/director/EDirectorItemsNull.h"

namespace {

struct Case {
    const char* szValue;  // null: no such variable
    bool bDone;
    bool bPending;
};

class TaskReading : public ::testing::TestWithParam<Case> {
protected:
    void TearDown() override { EGlobalBank::CleanUp(); }
};

TEST_P(TaskReading, DoneAndPendingReadTheirOwnDefaults) {
    const Case c = GetParam();
    if (c.szValue) EGlobalBank::setValue("task_house_test", c.szValue);
    EXPECT_EQ(location::isDone("task_house_test"), c.bDone);
    EXPECT_EQ(location::isPending("task_house_test"), c.bPending);
}

INSTANTIATE_TEST_SUITE_P(Values, TaskReading,
                         ::testing::Values(Case{nullptr, false, false}, Case{"0", false, true}, Case{"1", true, false},
                                           Case{"2", false, false}, Case{"-1", false, false}));

// The items and panels of a game without a notebook: it counts the task list's rebuilds.
struct CountingItems : EDirectorItemsNull {
    int nRefreshes = 0;
    void RefreshTaskList() override { nRefreshes++; }
};

TEST(TaskReading, AnnouncingAndResolvingATask) {
    CountingItems items;
    location::setDone(items, "task_house_other");
    EXPECT_TRUE(location::isDone("task_house_other"));
    EGlobalBank::AddTask("task_house_test");
    EXPECT_TRUE(location::isPending("task_house_test"));
    location::setDone(items, "task_house_test");
    EXPECT_TRUE(location::isDone("task_house_test"));
    EXPECT_FALSE(location::isPending("task_house_test"));
    // Every write of a task rebuilds the list the notebook shows.
    EXPECT_EQ(items.nRefreshes, 2);
    EGlobalBank::CleanUp();
}

}  // namespace

// The global game-state bank: values, tasks, objectives and questions, with the task list
// seen through its hook.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "game/player/EGlobalBank.h"
#include "tests/player/ProfileFixture.h"
#include "tests/support/TestSupport.h"

using profiletest::bankVariables;
using profiletest::Variables;

namespace {

// Counts the task-list rebuilds and records the objectives announced.
class RecordingTaskList : public EGlobalBank::TaskListHook {
public:
    // Tests set this back to zero between cases before counting rebuilds.
    int nRefresh = 0;
    // Each key is copied into a string, so the recorded text does not depend on the caller's
    // pointer.
    std::vector<std::string> announced;
    void Refresh() override { ++nRefresh; }
    void ShowNewObjective(const char* szKey) override { announced.push_back(szKey); }
};

// Each test starts from an empty bank with the recording hook installed.
class GlobalBankTest : public ::testing::Test {
protected:
    // The log and the bank are cleared before hooking, so nothing left by an earlier test is
    // counted.
    void SetUp() override {
        testsupport::clearLog();
        EGlobalBank::CleanUp();
        EGlobalBank::setTaskListHook(&taskList);
    }
    // The hook points at the member taskList, so it is removed before the fixture, and with it
    // taskList, is destroyed.
    void TearDown() override {
        EGlobalBank::setTaskListHook(nullptr);
        EGlobalBank::CleanUp();
    }
    RecordingTaskList taskList;
};

// Leading digits are read with an optional sign and reading stops at the first other character:
// "12abc" gives 12 and "1.9" gives 1. Text with no digits gives 0, not the default. Values out of
// range clamp to INT_MAX or INT_MIN.
TEST_F(GlobalBankTest, IntegerReadingOfTexts) {
    struct Case {
        const char* value;
        int expected;
    } cases[] = {{"42", 42},        {"12abc", 12},  {"abc", 0},           {"", 0},
                 {"-7", -7},        {"+3", 3},      {"007", 7},           {"1.9", 1},
                 {"99999999999", INT_MAX}, {"-99999999999", INT_MIN}, {"-2147483648", INT_MIN}};
    for (const Case& c : cases) {
        // The same key is reused, so each read sees the text just set.
        ASSERT_TRUE(EGlobalBank::setValue("k", c.value));
        EXPECT_EQ(EGlobalBank::getIntValue("k", -5), c.expected) << "value \"" << c.value << "\"";
    }
    EXPECT_EQ(EGlobalBank::getIntValue("missing", -5), -5);
    EXPECT_STREQ(EGlobalBank::getValue("missing", "dflt"), "dflt");
    EXPECT_FALSE(EGlobalBank::hasValue("missing"));
}

// For an existing key, addValue changes only the value: "a" keeps its true flag, and "b", created
// unflagged by setValue, stays false. The order stays a, b, c.
TEST_F(GlobalBankTest, ValuesKeepTheirPlaceAndTheirFirstFlag) {
    EGlobalBank::addValue("a", "1", true);
    EGlobalBank::setValue("b", "2");
    EGlobalBank::addValue("c", "3", false);
    EGlobalBank::addValue("a", "9", false);  // an existing key: only the value changes
    EGlobalBank::addValue("b", "8", true);
    EXPECT_EQ(bankVariables(), (Variables{{"a", "9", true}, {"b", "8", false}, {"c", "3", false}}));
    EXPECT_STREQ(EGlobalBank::getValue("a", ""), "9");
    // Plain values never ask the task list to rebuild.
    EXPECT_EQ(taskList.nRefresh, 0);

    // True only when the key existed, so the second removal of "b" returns false.
    EXPECT_TRUE(EGlobalBank::removeValue("b"));
    EXPECT_FALSE(EGlobalBank::removeValue("b"));
    EXPECT_EQ(bankVariables(), (Variables{{"a", "9", true}, {"c", "3", false}}));

    EGlobalBank::CleanUp();
    EXPECT_EQ(g_GlobalBankList.getCount(), 0);
    EXPECT_EQ(EGlobalBank::getIntValue("a", 77), 77);
}

// The entry is detached without being freed. "a", inserted first, is the first entry, and the test
// owns and deletes it.
TEST_F(GlobalBankTest, UnlinkEntryHandsTheEntryOver) {
    EGlobalBank::setValue("a", "1");
    EGlobalBank::setValue("b", "2");
    EGlobalBankEntry* e = nullptr;
    ASSERT_TRUE(g_GlobalBankList.getFirst(e));
    EGlobalBank::unlinkEntry(e);
    EXPECT_EQ(g_GlobalBankList.getCount(), 1);
    EXPECT_FALSE(EGlobalBank::hasValue("a"));
    delete e;
}

// Keys and values the profile file could not hold are refused, with a log line; a long
// value (the diary) is not.
TEST_F(GlobalBankTest, RefusesWhatWouldSpoilTheProfile) {
    // One character over the longest key allowed; the 255-character key at the end is accepted.
    std::string longKey(256, 'k');
    struct Case {
        const char* key;
        const char* value;
    } cases[] = {{"a b", "1"},  {"a\nb", "1"}, {"a\r", "1"}, {"", "1"},      {longKey.c_str(), "1"},
                 {"__end_save__", "1"}, {nullptr, "1"}, {"k", "a b"}, {"k", "a\n"}, {"k", "a\r"}, {"k", "x\ty"}};
    // Preset so each refused setValue can be shown to leave "old" untouched.
    EGlobalBank::setValue("k", "old");
    for (const Case& c : cases) {
        // Cleared for every case, so the check sees this case's own refusal line.
        testsupport::clearLog();
        EXPECT_FALSE(EGlobalBank::addValue(c.key, c.value, true));
        EXPECT_FALSE(EGlobalBank::setValue(c.key, c.value));
        // A null char pointer cannot be streamed, so the label substitutes "(null)".
        EXPECT_TRUE(testsupport::logContains("EGlobalBank: refused")) << (c.key ? c.key : "(null)");
    }
    EXPECT_EQ(bankVariables(), (Variables{{"k", "old", false}}));

    std::string longest(255, 'k');
    // A 200000-character value is accepted whole, with no length limit of the kind keys have.
    std::string diary(200000, 'd');
    EXPECT_TRUE(EGlobalBank::setValue(longest.c_str(), diary.c_str()));
    EXPECT_EQ(EGlobalBank::getValue(longest.c_str(), ""), diary);
}

// AddTask on each prior state: value after, flag after, rebuilds.
TEST_F(GlobalBankTest, AddTaskOpensOnlyWhatIsNeitherOpenNorDone) {
    // By the table: without a variable, AddTask creates "0" flagged with one rebuild. Texts
    // reading as 0 or 1 ("", "abc", "0", "1", "01") are left as they are. "2" and "-1" are
    // rewritten to "0", keep their flag and cause one rebuild.
    struct Case {
        const char* before;  // null: no variable
        bool flagBefore;
        const char* after;
        bool flagAfter;
        int rebuilds;
    } cases[] = {
        {nullptr, false, "0", true, 1}, {"1", false, "1", false, 0}, {"0", false, "0", false, 0},
        {"", false, "", false, 0},      {"abc", true, "abc", true, 0}, {"2", false, "0", false, 1},
        {"01", false, "01", false, 0},  {"-1", true, "0", true, 1},
    };
    for (const Case& c : cases) {
        // Each case starts with an empty bank and a zero count.
        EGlobalBank::CleanUp();
        taskList.nRefresh = 0;
        if (c.before) EGlobalBank::addValue("task_house_key", c.before, c.flagBefore);
        EGlobalBank::AddTask("task_house_key");
        std::string label = c.before ? c.before : "(none)";
        EXPECT_EQ(bankVariables(), (Variables{{"task_house_key", c.after, c.flagAfter}})) << label;
        EXPECT_EQ(taskList.nRefresh, c.rebuilds) << label;
    }

    EGlobalBank::CleanUp();
    taskList.nRefresh = 0;
    // On a missing task this creates "1" unflagged and rebuilds once.
    EGlobalBank::ResolveTask("task_house_other");
    EXPECT_EQ(bankVariables(), (Variables{{"task_house_other", "1", false}}));
    EXPECT_EQ(taskList.nRefresh, 1);
}

TEST_F(GlobalBankTest, ObjectivesOpenOnceAndResolveWithTheirQuestions) {
    EGlobalBank::AddObjective("house", "key");
    EGlobalBank::AddQuestion("house", "key", "q1");
    EGlobalBank::AddQuestion("house", "key", "q2");
    EGlobalBank::AddQuestion("house", "key", "q1");  // already open: nothing
    EXPECT_EQ(taskList.announced, std::vector<std::string>{"objective_house_key"});
    // Three rebuilds: the objective, q1 and q2. The repeated q1 adds none.
    EXPECT_EQ(taskList.nRefresh, 3);
    EXPECT_EQ(bankVariables(), (Variables{{"objective_house_key", "0", true},
                                          {"question_house_key_q1", "0", true},
                                          {"question_house_key_q2", "0", true}}));

    EGlobalBank::AddObjective("house", "key");  // open: no banner, no rebuild
    // Resolving removes the question's variable and rebuilds once, making 4.
    EGlobalBank::ResolveQuestion("house", "key", "q1");
    EXPECT_FALSE(EGlobalBank::hasValue("question_house_key_q1"));
    EXPECT_EQ(taskList.nRefresh, 4);
    EGlobalBank::AddQuestion("house", "key", "q1");  // a resolved question opens again
    EXPECT_EQ(EGlobalBank::getValue("question_house_key_q1", "-"), std::string("0"));

    EXPECT_FALSE(EGlobalBank::IsObjectiveResolved("house", "key"));
    // Sets the objective to "1" and removes its open questions, so only the objective stays.
    EGlobalBank::ResolveObjective("house", "key");
    EXPECT_TRUE(EGlobalBank::IsObjectiveResolved("house", "key"));
    EXPECT_EQ(bankVariables(), (Variables{{"objective_house_key", "1", true}}));

    taskList.nRefresh = 0;
    EGlobalBank::AddObjective("house", "key");  // resolved: never opened again
    EXPECT_EQ(taskList.nRefresh, 0);
    EXPECT_EQ(taskList.announced.size(), 1u);
}

// Without AddObjective, the variable is created unflagged with one rebuild and no announcement.
TEST_F(GlobalBankTest, ResolvingAnObjectiveNeverAddedCreatesItUnflagged) {
    EGlobalBank::ResolveObjective("inca", "door");
    EXPECT_EQ(bankVariables(), (Variables{{"objective_inca_door", "1", false}}));
    EXPECT_EQ(taskList.nRefresh, 1);
    EXPECT_TRUE(taskList.announced.empty());
}

// Questions are matched by key prefix: resolving "key" also removes the questions of "keyring" in the same
// world, since their keys contain "question_house_key"; objective keys and other worlds stay.
TEST_F(GlobalBankTest, ResolveObjectiveRemovesEveryKeyHoldingItsQuestionPrefix) {
    EGlobalBank::AddObjective("house", "key");
    EGlobalBank::AddObjective("house", "keyring");
    EGlobalBank::AddQuestion("house", "key", "q");
    EGlobalBank::AddQuestion("house", "keyring", "q");
    EGlobalBank::AddQuestion("island", "key", "q");
    EGlobalBank::setValue("question_house_key", "x");  // equal to the text: kept
    EGlobalBank::ResolveObjective("house", "key");
    // The key set directly comes last because it was inserted last.
    EXPECT_EQ(bankVariables(), (Variables{{"objective_house_key", "1", true},
                                          {"objective_house_keyring", "0", true},
                                          {"question_island_key_q", "0", true},
                                          {"question_house_key", "x", false}}));
}

TEST_F(GlobalBankTest, RemoveValuesContainingKeepsTheExactKey) {
    // Every key containing "ab" goes except "ab" itself; "b" never contained it.
    for (const char* k : {"ab", "xaby", "abc", "b", "zab"}) EGlobalBank::setValue(k, "1");
    EGlobalBank::removeValuesContaining("ab");
    EXPECT_EQ(bankVariables(), (Variables{{"ab", "1", false}, {"b", "1", false}}));
}

// With no hook, nothing is called, yet the variables end just as they would with one.
TEST_F(GlobalBankTest, WithoutATaskListTheVariablesStillChange) {
    EGlobalBank::setTaskListHook(nullptr);
    EGlobalBank::AddObjective("egypt", "tomb");
    EGlobalBank::AddTask("task_egypt_x");
    EGlobalBank::ResolveObjective("egypt", "tomb");
    EXPECT_EQ(bankVariables(), (Variables{{"objective_egypt_tomb", "1", true}, {"task_egypt_x", "0", true}}));
}

using GlobalBankDeathTest = GlobalBankTest;

// Each call runs in a child process that must exit with EXIT_FAILURE and print "Assertion failed"
// when a world, objective or question id is empty or null.
TEST_F(GlobalBankDeathTest, MissingIdsAreAProgrammingError) {
    EXPECT_EXIT(EGlobalBank::AddObjective("", "x"), ::testing::ExitedWithCode(EXIT_FAILURE), "Assertion failed");
    EXPECT_EXIT(EGlobalBank::AddObjective("house", nullptr), ::testing::ExitedWithCode(EXIT_FAILURE),
                "Assertion failed");
    EXPECT_EXIT(EGlobalBank::AddQuestion("house", "key", ""), ::testing::ExitedWithCode(EXIT_FAILURE),
                "Assertion failed");
    EXPECT_EXIT(EGlobalBank::ResolveQuestion(nullptr, "key", "q"), ::testing::ExitedWithCode(EXIT_FAILURE),
                "Assertion failed");
}

}  // namespace

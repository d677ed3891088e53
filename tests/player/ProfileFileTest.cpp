// The profile's bytes: what a save writes and what a restore accepts.
#include <gtest/gtest.h>

#include <string>

#include "game/player/EGlobalBank.h"
#include "game/player/EPlayerList.h"
#include "game/player/ProfileFile.h"
#include "game/player/UserProfileMgt.h"
#include "tests/player/ProfileFixture.h"
#include "tests/support/TestSupport.h"

namespace {

using namespace profiletest;

using ProfileFileTest = ProfileTest;

// The save writes the name line, one "key value flag" line per variable and the closing line with
// no newline after it: 22 + 25 + 12 = 59 bytes. A first save leaves only the ".pro" in the folder.
TEST_F(ProfileFileTest, NewPlayerWithOneFlaggedVariableIsExactly59Bytes) {
    EGlobalBank::addValue("__task__newprofile__", "1", true);
    ASSERT_TRUE(SaveProfile());
    std::string expected = "__player_name__ Alice\n__task__newprofile__ 1 1\n__end_save__";
    EXPECT_EQ(expected.size(), 59u);
    EXPECT_EQ(bytes(".pro"), expected);
    EXPECT_EQ(entries(), std::vector<std::string>{"Alice.pro"});
}

// An empty bank saves as the name line and the closing line alone. An empty value is written as
// "*" so that each line keeps its three words.
TEST_F(ProfileFileTest, EmptyBankAndEmptyValues) {
    ASSERT_TRUE(SaveProfile());
    EXPECT_EQ(bytes(".pro"), "__player_name__ Alice\n__end_save__");
    EXPECT_TRUE(RestoreProfile(".pro"));
    // Restoring a profile with no variables gives an empty bank.
    EXPECT_EQ(g_GlobalBankList.getCount(), 0);

    EGlobalBank::addValue("__diary__", "", false);
    ASSERT_TRUE(SaveProfile());
    EXPECT_EQ(bytes(".pro"), "__player_name__ Alice\n__diary__ * 0\n__end_save__");
    // The bank is filled with something else first, so the check shows that a restore replaces the
    // bank rather than adding to it.
    setBank({{"x", "y", false}});
    ASSERT_TRUE(RestoreProfile(".pro"));
    EXPECT_EQ(bankVariables(), (Variables{{"__diary__", "", false}}));
}

// The state includes a variable named like the name line, a key with a control byte and a value
// with bytes above 127. All of them must come back unchanged and in the same order.
TEST_F(ProfileFileTest, RicherStateRoundTripsInOrder) {
    Variables state = {{"__lastscene__", "house_hall", false},
                       {"__inventory__", "house:key|house:candle%2", false},
                       {"objective_house_key", "0", true},
                       {"question_house_key_q1", "0", true},
                       {"__diary__", "", false},
                       {"mg_gameresolved_12", "3", false},
                       {"task_island_universeresolved", "1", true},
                       {"__player_name__", "odd-but-legal", false},
                       {"z\x01key", "\xe9t\xe9", false}};
    setBank(state);
    ASSERT_TRUE(SaveProfile());
    // The bank is emptied first, so everything checked afterwards must come from the file.
    EGlobalBank::CleanUp();
    ASSERT_TRUE(RestoreProfile(".pro"));
    EXPECT_EQ(bankVariables(), state);
    // The "__player_name__" variable in the bank does not rename the player; the name line keeps
    // "Alice".
    EXPECT_STREQ(g_lpCurrentPlayer->_szName, "Alice");
}

// What the reader takes and what it refuses.
TEST(ProfileReaderTest, AcceptsAndRefuses) {
    // Each case feeds raw bytes to the reader. When it accepts them, the variables it gives must
    // match the list exactly, order included.
    struct Case {
        const char* label;
        std::string bytes;
        bool ok;
        Variables variables;
    } cases[] = {
        {"written form", "__player_name__ A\nk v 1\n__end_save__", true, {{"k", "v", true}}},
        {"CR LF", "__player_name__ A\r\nk v 0\r\n__end_save__\r\n", true, {{"k", "v", false}}},
        {"blank lines and runs of blanks", "__player_name__ A\n\n k \t v   x\n\n__end_save__", true, {{"k", "v", true}}},
        {"star is empty", "__player_name__ A\nk * 0\n__end_save__", true, {{"k", "", false}}},
        {"repeated key kept in file order", "__player_name__ A\nk 1 1\nk 2 0\n__end_save__", true,
         {{"k", "1", true}, {"k", "2", false}}},
        {"text after the end is not read", "__player_name__ A\n__end_save__\nk v 1\n", true, {}},
        {"no closing line", "__player_name__ A\nk v 1\n", false, {}},
        {"closing line cut", "__player_name__ A\nk v 1\n__end_sa", false, {}},
        {"empty file", "", false, {}},
        {"no name line", "k v 1\n__end_save__", false, {}},
        {"name key glued", "__player_name__A\n__end_save__", false, {}},
        {"two words", "__player_name__ A\nk v\n__end_save__", false, {}},
        {"four words", "__player_name__ A\nk v 1 2\n__end_save__", false, {}},
        {"long flag", "__player_name__ A\nk v 10\n__end_save__", false, {}},
        {"key too long", "__player_name__ A\n" + std::string(256, 'k') + " v 1\n__end_save__", false, {}},
        {"zero byte", std::string("__player_name__ A\nk v\0 1\n__end_save__", 37), false, {}},
        {"vertical tab in a value", "__player_name__ A\nk a\vb 1\n__end_save__", false, {}},
    };
    // The "zero byte" case passes its length, 37, explicitly. Built from the literal alone, the
    // string would end at the zero byte, and the bytes the case means to test would never reach
    // the reader.
    for (const Case& c : cases) {
        profilefile::Contents contents;
        std::string reason;
        // On a mismatch, the reader's reason is printed next to the case label.
        EXPECT_EQ(profilefile::read(c.bytes, contents, reason), c.ok) << c.label << ": " << reason;
        if (c.ok) {
            EXPECT_EQ(contents.variables, c.variables) << c.label;
        }
    }
    profilefile::Contents contents;
    std::string reason;
    // The value alone is kMaxBytes long, so the whole file is over the limit even though each line
    // is well formed.
    std::string huge = "__player_name__ A\nk " + std::string(profilefile::kMaxBytes, 'v') + " 1\n__end_save__";
    EXPECT_FALSE(profilefile::read(huge, contents, reason));
}

// cutShort keeps everything up to the last newline. That drops the closing line, because the
// writer puts no newline after it.
TEST_F(ProfileFileTest, FileWithoutItsClosingLineIsRefused) {
    put(".pro", cutShort(profileBytes("Alice", sampleState("P"))));
    EXPECT_FALSE(RestoreProfile(".pro"));
    // A refused restore leaves the bank empty. Both the file-level message and the player-level
    // message must be logged.
    EXPECT_EQ(g_GlobalBankList.getCount(), 0);
    EXPECT_TRUE(testsupport::logContains("RestoreProfile: invalide profile from " + path(".pro")));
    EXPECT_TRUE(testsupport::logHas("RestoreProfile: Unable to restore profile for player Alice"));
}

TEST_F(ProfileFileTest, CrLfProfileRestoresAlice) {
    // The line endings are CR LF and there is none after the closing line.
    put(".pro", "__player_name__ Alice\r\n__lastscene__ parvis 0\r\nobjective_house_key 0 1\r\n__end_save__");
    ASSERT_TRUE(RestoreProfile(".pro"));
    EXPECT_STREQ(g_lpCurrentPlayer->_szName, "Alice");
    EXPECT_EQ(bankVariables(), (Variables{{"__lastscene__", "parvis", false}, {"objective_house_key", "0", true}}));
    EXPECT_FALSE(testsupport::logContains("names the player"));
}

// A bank that would write more than kMaxBytes makes the save fail. It creates neither the ".pro"
// nor a leftover ".new".
TEST_F(ProfileFileTest, ProfileLargerThanTheLimitIsNeitherWrittenNorRead) {
    EGlobalBank::setValue("__diary__", std::string(profilefile::kMaxBytes, 'd').c_str());
    EXPECT_FALSE(SaveProfile());
    EXPECT_FALSE(exists(".pro"));
    EXPECT_FALSE(exists(".new"));

    // The same limit holds on the reading side, for a file that was written by hand.
    put(".pro", "__player_name__ Alice\nk " + std::string(profilefile::kMaxBytes, 'v') + " 1\n__end_save__");
    EXPECT_FALSE(RestoreProfile(".pro"));
    EXPECT_EQ(g_GlobalBankList.getCount(), 0);
}

}  // namespace

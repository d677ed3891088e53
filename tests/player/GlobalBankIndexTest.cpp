// The global bank's index by key: every way a variable comes and goes keeps the lookups
// true to the list, and a profile of the largest allowed size restores whole.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/player/EGlobalBank.h"
#include "game/player/ProfileFile.h"
#include "game/player/UserProfileMgt.h"
#include "tests/player/ProfileFixture.h"

namespace global_bank_index_test {

using profiletest::bankVariables;
using profiletest::Variables;

class GlobalBankIndexTest : public profiletest::ProfileTest {};

TEST_F(GlobalBankIndexTest, LookupsFollowEveryChangeOfTheList) {
    EGlobalBank::addValue("question_house_key_where", "0", true);
    EGlobalBank::addValue("question_house_key_who", "0", true);
    EGlobalBank::addValue("question_house_keyring_why", "0", true);
    EGlobalBank::setValue("a", "1");
    EGlobalBank::setValue("b", "2");

    // Removed one by one, by text and by unlinking: gone from lookups, the rest still found.
    EXPECT_TRUE(EGlobalBank::removeValue("a"));
    EXPECT_FALSE(EGlobalBank::hasValue("a"));
    EGlobalBank::removeValuesContaining("question_house_key");
    for (const char* szKey : {"question_house_key_where", "question_house_key_who", "question_house_keyring_why"})
        EXPECT_FALSE(EGlobalBank::hasValue(szKey)) << szKey;
    EGlobalBankEntry* lpEntry = nullptr;
    ASSERT_TRUE(g_GlobalBankList.getFirst(lpEntry));
    ASSERT_EQ(lpEntry->_szKey, "b");
    EGlobalBank::unlinkEntry(lpEntry);
    EXPECT_FALSE(EGlobalBank::hasValue("b"));
    EXPECT_EQ(g_GlobalBankList.getCount(), 0);

    // The unlinked entry is the caller's: a new variable of that key is a new entry.
    EXPECT_TRUE(EGlobalBank::setValue("b", "3"));
    EXPECT_STREQ(EGlobalBank::getValue("b", ""), "3");
    EXPECT_EQ(lpEntry->_szValue, "2");
    delete lpEntry;

    // Added again after a removal: found, at the end of the list, with its new flag.
    EGlobalBank::setValue("c", "4");
    EGlobalBank::addValue("a", "5", true);
    EXPECT_EQ(bankVariables(), (Variables{{"b", "3", false}, {"c", "4", false}, {"a", "5", true}}));

    EGlobalBank::CleanUp();
    EXPECT_FALSE(EGlobalBank::hasValue("c"));
    EXPECT_TRUE(EGlobalBank::setValue("c", "6"));
    EXPECT_EQ(bankVariables(), (Variables{{"c", "6", false}}));
}

// Keys that differ only at their end, or are prefixes of one another, stay apart.
TEST_F(GlobalBankIndexTest, NearKeysAreDifferentVariables) {
    std::vector<std::string> keys;
    for (const char* szKey : {"k", "k1", "k10", "k1_", "K1"}) keys.emplace_back(szKey);
    keys.emplace_back(255, 'x');
    keys.emplace_back(255, 'x');
    keys.back().back() = 'y';
    for (size_t i = 0; i < keys.size(); ++i) ASSERT_TRUE(EGlobalBank::setValue(keys[i].c_str(), std::to_string(i).c_str()));
    for (size_t i = 0; i < keys.size(); ++i)
        EXPECT_EQ(EGlobalBank::getIntValue(keys[i].c_str(), -1), static_cast<int>(i)) << keys[i];
    EXPECT_FALSE(EGlobalBank::hasValue("k2"));
}

// The largest profile a player may have (4 MB: 340,000 variables), with repeated keys as a
// hand-made file may hold them: restored whole, in order, the first flag of a key kept.
TEST_F(GlobalBankIndexTest, TheLargestProfileRestoresWhole) {
    constexpr int kVariables = 340000;
    Variables variables;
    variables.reserve(kVariables + 2);
    for (int i = 0; i < kVariables; ++i) {
        char szKey[16];
        snprintf(szKey, sizeof szKey, "v%06d", i);
        variables.push_back({szKey, i % 5 == 0 ? "" : "1", i % 3 == 0});
    }
    variables.push_back({"v000003", "9", false});  // flag 1 first: it stays
    variables.push_back({"v000001", "8", true});   // flag 0 first: it stays
    const std::string bytes = profiletest::profileBytes("Alice", variables);
    ASSERT_LE(bytes.size(), profilefile::kMaxBytes);
    put(".pro", bytes);

    ASSERT_TRUE(RestoreProfile(".pro"));
    const Variables bank = bankVariables();
    ASSERT_EQ(bank.size(), static_cast<size_t>(kVariables));
    EXPECT_EQ(bank.front(), (profilefile::Variable{"v000000", "", true}));
    EXPECT_EQ(bank[1], (profilefile::Variable{"v000001", "8", false}));
    EXPECT_EQ(bank[3], (profilefile::Variable{"v000003", "9", true}));
    EXPECT_EQ(bank.back(), (profilefile::Variable{"v339999", "1", true}));
    EXPECT_EQ(EGlobalBank::getIntValue("v123456", -1), 1);
}

}  // namespace global_bank_index_test

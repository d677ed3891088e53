// The global bank's index by key: every way a variable comes and goes keeps the lookups
// true to the list, and a profile of the largest allowed size restores whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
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

// A long random mix of every way variables come and go, over few enough keys that the index
// is crowded, grows, empties and fills again: after each step the bank matches a plain list
// kept beside it, in order, and every lookup agrees with it.
TEST_F(GlobalBankIndexTest, RandomChangesKeepTheIndexTrueToTheList) {
    std::mt19937 random(4915);
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    Variables model;
    auto modelFind = [&](const std::string& key) {
        return std::find_if(model.begin(), model.end(), [&](const auto& v) { return v.key == key; });
    };
    auto keyOf = [](int n) { return "k" + std::to_string(n); };
    constexpr int kKeys = 300;
    for (int step = 0; step < 20000; ++step) {
        const std::string key = keyOf(pick(kKeys));
        const std::string value = std::to_string(step);
        switch (pick(10)) {
        case 0:
        case 1:
        case 2:
        case 3: {  // add or replace
            const bool bTask = pick(2) == 1;
            ASSERT_TRUE(EGlobalBank::addValue(key.c_str(), value.c_str(), bTask));
            auto it = modelFind(key);
            if (it == model.end()) model.push_back({key, value, bTask});
            else it->value = value;
            break;
        }
        case 4:
        case 5:
        case 6: {  // remove
            auto it = modelFind(key);
            ASSERT_EQ(EGlobalBank::removeValue(key.c_str()), it != model.end()) << key;
            if (it != model.end()) model.erase(it);
            break;
        }
        case 7: {  // unlink the oldest entry and free it as its new owner
            EGlobalBankEntry* lpEntry = nullptr;
            if (!g_GlobalBankList.getFirst(lpEntry)) break;
            EGlobalBank::unlinkEntry(lpEntry);
            delete lpEntry;
            model.erase(model.begin());
            break;
        }
        case 8: {  // a batch, as a restore adds it, with a repeated key
            const std::string other = keyOf(pick(kKeys));
            const EGlobalBankValue batch[] = {{key, "a", true}, {other, "b", false}, {key, "c", false}};
            EGlobalBank::addValues(batch, 3);
            for (const EGlobalBankValue& v : batch) {
                auto it = modelFind(std::string(v.key));
                if (it == model.end()) model.push_back({std::string(v.key), std::string(v.value), v.bTask});
                else it->value = v.value;
            }
            break;
        }
        default:
            if (pick(50) == 0) {  // now and then everything goes
                EGlobalBank::CleanUp();
                model.clear();
            }
            break;
        }
        ASSERT_EQ(static_cast<size_t>(g_GlobalBankList.getCount()), model.size()) << "step " << step;
        for (int probe = 0; probe < 4; ++probe) {
            const std::string probeKey = keyOf(pick(kKeys));
            auto it = modelFind(probeKey);
            ASSERT_STREQ(EGlobalBank::getValue(probeKey.c_str(), "(none)"), it == model.end() ? "(none)" : it->value.c_str())
                << "step " << step << " key " << probeKey;
        }
    }
    EXPECT_EQ(bankVariables(), model);
    for (int n = 0; n < kKeys; ++n)
        EXPECT_EQ(EGlobalBank::hasValue(keyOf(n).c_str()), modelFind(keyOf(n)) != model.end()) << keyOf(n);
}

// A batch gives what adding its variables one by one gives: the same order, values, flags,
// refusals and log lines.
TEST_F(GlobalBankIndexTest, ABatchAddsAsOneByOneDoes) {
    const std::string longKey(256, 'k');
    const std::vector<EGlobalBankValue> batch = {
        {"a", "1", true}, {"b", "", false}, {"bad key", "1", false}, {"a", "2", false},
        {longKey, "1", false}, {"c", "x y", true}, {"__end_save__", "1", false}, {"d", "4", true}};
    EGlobalBank::setValue("b", "old");

    auto oneByOne = [&] {
        EGlobalBank::CleanUp();
        EGlobalBank::setValue("b", "old");
        testsupport::clearLog();
        for (const EGlobalBankValue& v : batch) EGlobalBank::addValue(v.key, v.value, v.bTask);
        return std::make_pair(bankVariables(), testsupport::logMessages());
    };
    const auto expected = oneByOne();
    EXPECT_EQ(expected.first, (Variables{{"b", "", false}, {"a", "2", true}, {"d", "4", true}}));

    EGlobalBank::CleanUp();
    EGlobalBank::setValue("b", "old");
    testsupport::clearLog();
    EGlobalBank::addValues(batch.data(), batch.size());
    EXPECT_EQ(bankVariables(), expected.first);
    EXPECT_EQ(testsupport::logMessages(), expected.second);
}

// A key or value with a zero byte inside would be cut short wherever it is read as a C
// string, and saved under another key: refused.
TEST_F(GlobalBankIndexTest, AZeroByteInsideAKeyOrValueIsRefused) {
    using namespace std::string_view_literals;
    EXPECT_FALSE(EGlobalBank::addValue("a\0b"sv, "1"sv, false));
    EXPECT_FALSE(EGlobalBank::addValue("a"sv, "1\0x"sv, false));
    EXPECT_FALSE(EGlobalBank::hasValue("a"));
    EXPECT_EQ(g_GlobalBankList.getCount(), 0);
}

}  // namespace global_bank_index_test

// The player records, the names they may have and the list found in the state folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/KPlatform.h"
#include "game/player/EPlayerList.h"
#include "game/player/UserProfileMgt.h"
#include "tests/player/ProfileFixture.h"
#include "tests/support/TestSupport.h"

namespace {

using namespace profiletest;

// Walks g_PlayerList from getFirst through getNext, collecting each record's name in list order,
// so the tests below check both membership and order.
std::vector<std::string> listedNames() {
    std::vector<std::string> names;
    EUserProfile* p = nullptr;
    for (bool more = g_PlayerList.getFirst(p); more; more = g_PlayerList.getNext(p)) names.push_back(p->_szName);
    return names;
}

TEST(ProfileNameTest, WhichNamesMayNameAPlayer) {
    struct Case {
        std::string name;
        bool valid;
    } cases[] = {
        {"Alice", true},          {"Clqokz Vadudi", true},   {"a", true},        {"123456789012345", true},
        {"\xe9l\xe8ve", true},    {" lead", true},           {"...", true},      {"", false},
        {".", false},             {"..", false},             {"../../x", false}, {"a/b", false},
        {"a\\b", false},          {"tab\there", false},      {"cr\r", false},    {"del\x7f", false},
        {"1234567890123456", false},
    };
    // The last field limit is 15 bytes: "123456789012345" passes and the 16-byte string fails.
    // Empty, "." and "..", path separators and control bytes are refused, while high bytes and
    // leading spaces are accepted.
    for (const Case& c : cases) EXPECT_EQ(EUserProfile::isValidName(c.name.c_str()), c.valid) << c.name;
    EXPECT_FALSE(EUserProfile::isValidName(nullptr));
}

TEST(ProfileNameTest, RecordKeepsAtMostFifteenBytes) {
    // The constructor keeps only the first 15 bytes of a longer name.
    EUserProfile player("abcdefghijklmnopqrst");  // a "lastplayer" of 20 characters
    EXPECT_STREQ(player._szName, "abcdefghijklmno");
    EXPECT_EQ(player._bSelected, 0);
    EXPECT_EQ(player._lpNext, nullptr);
    player.setName("Bo");
    EXPECT_STREQ(player._szName, "Bo");
    // The byte after "Bo"'s terminator is zero, so setName clears what the longer name left
    // behind.
    EXPECT_EQ(player._szName[3], 0);
    player.setName(nullptr);
    EXPECT_STREQ(player._szName, "");
}

using ProfilePlayerListTest = ProfileTest;

TEST_F(ProfilePlayerListTest, ScanFindsEveryProfileSortedByName) {
    // Only regular files named "<valid name>.pro" count. ".pro" has an empty name,
    // "sixteen-letters!" is 16 bytes, and "x.pro.pro" is not listed.
    for (const char* f : {"Zed.pro", "bob.pro", "Alice.pro", "alice2.pro", "Carl.bak", "Dan.new", "x.pro.pro",
                          ".pro", "notes.txt", "sixteen-letters!.pro", "settings.ini", "ctrl\x01.pro"})
        dir_.write(f, "x");
    std::filesystem::create_directories(dir_.path() / "Folder.pro");
    // Preset to 7 to show that the scan sets the count to what it found rather than adding to it.
    g_nPlayerCount = 7;
    ScanProfiles();
    // The sort ignores case: "alice2" falls between "Alice" and "bob", and "Zed" comes last.
    EXPECT_EQ(listedNames(), (std::vector<std::string>{"Alice", "alice2", "bob", "Zed"}));
    EXPECT_EQ(g_nPlayerCount, 4);
    EXPECT_EQ(g_PlayerList.getCount(), 4);

    ScanProfiles();  // a second scan lists each player once
    EXPECT_EQ(g_PlayerList.getCount(), 4);

    // AddPlayer appends without sorting and leaves g_nPlayerCount unchanged.
    AddPlayer(new EUserProfile("Aaron"));  // created since: at the end; the count is the caller's
    EXPECT_EQ(listedNames().back(), "Aaron");
    EXPECT_EQ(g_nPlayerCount, 4);
    ClearPlayers();
    EXPECT_EQ(g_PlayerList.getCount(), 0);
    EXPECT_TRUE(listedNames().empty());
}

TEST_F(ProfilePlayerListTest, ScanCallbackRule) {
    g_nPlayerCount = 0;
    // The callback returns true for every entry, so the scan never stops early, but it adds only
    // "Eve". Directories, "..", and the doubled extension are skipped.
    EXPECT_TRUE(ScanProfileFile("Eve.pro", false, nullptr));
    EXPECT_TRUE(ScanProfileFile("Eve.pro.pro", false, nullptr));
    EXPECT_TRUE(ScanProfileFile("Dir.pro", true, nullptr));
    EXPECT_TRUE(ScanProfileFile("..", true, nullptr));
    EXPECT_EQ(listedNames(), std::vector<std::string>{"Eve"});
    EXPECT_EQ(g_nPlayerCount, 1);
}

TEST_F(ProfilePlayerListTest, PathsStayInTheStateFolder) {
    std::string p;
    ASSERT_TRUE(GetProfilePath(p, ".pro"));
    EXPECT_EQ(p, dir_.str() + "/Alice.pro");
    // The name is copied literally into the path, so the test expects "%s%n" to appear unchanged.
    g_lpCurrentPlayer->setName("%s%n");  // a name is never a format
    ASSERT_TRUE(GetProfilePath(p, ".bak"));
    EXPECT_EQ(p, dir_.str() + "/%s%n.bak");
    g_lpCurrentPlayer->setName("..");
    // A refused name makes the call return false and empties the output string.
    EXPECT_FALSE(GetProfilePath(p, ".pro"));
    EXPECT_TRUE(p.empty());

    // A state folder so deep that a path would be cut: refused rather than cut, where ".pro"
    // and ".new" could come out the same.
    g_lpCurrentPlayer->setName("Alice");
    // The folder is kMaxPath - 9 characters long, so adding "/Alice.pro" gives kMaxPath + 1, which
    // is one character too many.
    useStateFolder("/" + std::string(KPlatform::kMaxPath - 10, 'd'));
    EXPECT_FALSE(GetProfilePath(p, ".pro"));
    EXPECT_FALSE(SaveProfile());
}

}  // namespace

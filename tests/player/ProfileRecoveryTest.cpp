// Restoring: which of ".new", ".pro" and ".bak" wins, what is repaired, what is left alone.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/KConfigFile.h"
#include "engine/core/KResourceRegistry.h"
#include "game/player/DurableFileLayer.h"
#include "game/player/EGlobalBank.h"
#include "game/player/EPlayerList.h"
#include "game/player/UserProfileMgt.h"
#include "tests/player/DurableFileFaultLayer.h"
#include "tests/player/ProfileFixture.h"
#include "tests/support/TestSupport.h"

namespace {

using namespace profiletest;

enum class FileState { Absent, Valid, Invalid };
const char* stateName(FileState s) { return s == FileState::Absent ? "absent" : s == FileState::Valid ? "valid" : "invalid"; }

using ProfileRecoveryTest = ProfileTest;

// Every combination of the three files. The newest valid file wins (".new", then ".pro",
// then ".bak"); afterwards ".pro" holds what was restored, ".new" is gone, a valid ".pro"
// replaced by ".new" became ".bak", an invalid ".pro" is kept as ".bad", and ".bak" is never
// lost. When nothing is valid, nothing changes and the files are held.
TEST_F(ProfileRecoveryTest, RecoveryMatrix) {
    const FileState all[] = {FileState::Absent, FileState::Valid, FileState::Invalid};
    const std::string content[3] = {profileBytes("Alice", sampleState("NEW")), profileBytes("Alice", sampleState("PRO")),
                                    profileBytes("Alice", sampleState("BAK"))};
    const Variables state[3] = {sampleState("NEW"), sampleState("PRO"), sampleState("BAK")};
    const char* ext[3] = {".new", ".pro", ".bak"};
    for (FileState fresh : all) {
        for (FileState pro : all) {
            for (FileState bak : all) {
                FileState given[3] = {fresh, pro, bak};
                std::string label = std::string(".new ") + stateName(fresh) + ", .pro " + stateName(pro) + ", .bak " +
                                    stateName(bak);
                std::string before[3];
                for (int i = 0; i < 3; ++i) {
                    remove(ext[i]);
                    before[i] = given[i] == FileState::Absent ? "(absent)"
                                : given[i] == FileState::Valid ? content[i]
                                                                : cutShort(content[i]);
                    if (given[i] != FileState::Absent) put(ext[i], before[i]);
                }
                remove(".bad");
                int winner = -1;
                for (int i = 0; i < 3 && winner < 0; ++i)
                    if (given[i] == FileState::Valid) winner = i;

                bool ok = RestoreProfile(".pro");
                ASSERT_EQ(ok, winner >= 0) << label;
                EXPECT_EQ(bankVariables(), winner >= 0 ? state[winner] : Variables{}) << label;
                if (winner < 0) {
                    EXPECT_EQ(bytes(".new"), before[0]) << label;
                    EXPECT_EQ(bytes(".pro"), before[1]) << label;
                    EXPECT_EQ(bytes(".bak"), before[2]) << label;
                    EXPECT_EQ(IsProfileHeld(), fresh != FileState::Absent || pro != FileState::Absent ||
                                                   bak != FileState::Absent)
                        << label;
                    continue;
                }
                EXPECT_FALSE(IsProfileHeld()) << label;
                EXPECT_EQ(bytes(".new"), "(absent)") << label;
                EXPECT_EQ(bytes(".pro"), content[winner]) << label;
                std::string expectedBak = winner == 0 && pro == FileState::Valid ? content[1]
                                          : winner == 2                          ? content[2]
                                                                                  : before[2];
                EXPECT_EQ(bytes(".bak"), expectedBak) << label;
                bool putAside = pro == FileState::Invalid && winner != 1;
                EXPECT_EQ(bytes(".bad"), putAside ? before[1] : "(absent)") << label;
                EXPECT_FALSE(exists(".tmp")) << label;
            }
        }
    }
}

// A file that cannot be opened for a reason other than "no such file" is not known to be
// bad: the restore changes no file at all.
TEST_F(ProfileRecoveryTest, OpenErrorOtherThanMissingTouchesNoFile) {
    const std::string pro = profileBytes("Alice", sampleState("PRO"));
    const std::string bak = profileBytes("Alice", sampleState("BAK"));
    const std::string badNew = cutShort(profileBytes("Alice", sampleState("NEW")));
    struct Case {
        const char* unreadable;  // extension whose open fails with EACCES
        std::string fresh, pro, bak;  // "" for absent
        bool ok;
        Variables restored;
        bool held;
    } cases[] = {
        {".new", badNew, pro, bak, true, sampleState("PRO"), false},
        {".pro", badNew, pro, bak, true, sampleState("BAK"), false},
        {".pro", "", pro, "", false, {}, true},
        {".bak", badNew, "", bak, false, {}, true},
    };
    for (const Case& c : cases) {
        std::string label = std::string("unreadable ") + c.unreadable;
        for (const char* e : {".new", ".pro", ".bak", ".bad"}) remove(e);
        if (!c.fresh.empty()) put(".new", c.fresh);
        if (!c.pro.empty()) put(".pro", c.pro);
        if (!c.bak.empty()) put(".bak", c.bak);
        std::vector<std::string> before = entries();
        durabletest::FaultLayer layer;
        layer.failKind = durabletest::Call::Open;
        layer.failSuffix = c.unreadable;
        layer.nErrno = EACCES;
        durable::setFileLayer(&layer);
        EXPECT_EQ(RestoreProfile(".pro"), c.ok) << label;
        durable::setFileLayer(nullptr);
        EXPECT_EQ(bankVariables(), c.restored) << label;
        EXPECT_EQ(IsProfileHeld(), c.held) << label;
        EXPECT_EQ(entries(), before) << label;
        EXPECT_EQ(bytes(".new"), c.fresh.empty() ? "(absent)" : c.fresh) << label;
        EXPECT_EQ(bytes(".pro"), c.pro.empty() ? "(absent)" : c.pro) << label;
        for (const std::string& t : layer.trace)
            EXPECT_TRUE(t.rfind("open ", 0) == 0 || t.rfind("read ", 0) == 0 || t.rfind("close ", 0) == 0)
                << label << ": " << t;
    }
}

// Nothing restorable: the player's files stay as they are through any number of automatic
// saves, until the player starts over, is deleted, or another player is chosen.
TEST_F(ProfileRecoveryTest, HeldFilesOutliveAutomaticSaves) {
    const std::string damaged = cutShort(profileBytes("Alice", sampleState("PRO")));
    put(".pro", damaged);
    EXPECT_FALSE(RestoreProfile(".pro"));
    EXPECT_TRUE(IsProfileHeld());
    EGlobalBank::setValue("__lastscene__", "parvis");
    EXPECT_FALSE(SaveProfile());
    EXPECT_FALSE(SaveProfile());
    EXPECT_EQ(bytes(".pro"), damaged);
    EXPECT_EQ(entries(), std::vector<std::string>{"Alice.pro"});

    // Another player is chosen: the hold goes; Alice's files are still not touched by Bob.
    g_lpCurrentPlayer->setName("Bob");
    EXPECT_FALSE(RestoreProfile(".pro"));
    EXPECT_FALSE(IsProfileHeld());
    EXPECT_TRUE(SaveProfile());
    EXPECT_EQ(bytes(".pro"), damaged);

    // Back to Alice, who starts over: her next save replaces the damaged file, which is
    // put aside rather than lost.
    g_lpCurrentPlayer->setName("Alice");
    EXPECT_FALSE(RestoreProfile(".pro"));
    EXPECT_TRUE(IsProfileHeld());
    ReleaseHeldProfile();
    setBank({{"__task__newprofile__", "1", false}});
    EXPECT_TRUE(SaveProfile());
    EXPECT_EQ(bytes(".pro"), "__player_name__ Alice\n__task__newprofile__ 1 0\n__end_save__");
    EXPECT_EQ(bytes(".bad"), damaged);

    EXPECT_TRUE(DeleteProfileFiles());
    EXPECT_EQ(entries(), std::vector<std::string>{"Bob.pro"});
}

TEST_F(ProfileRecoveryTest, DeletingAHeldPlayerRemovesAllItsFiles) {
    for (const char* e : {".pro", ".new", ".bak", ".tmp", ".bad"}) put(e, "junk");
    put(".pro", "junk", "Bob");
    EXPECT_FALSE(RestoreProfile(".pro"));
    EXPECT_TRUE(IsProfileHeld());
    EXPECT_TRUE(DeleteProfileFiles());
    EXPECT_FALSE(IsProfileHeld());
    EXPECT_EQ(entries(), std::vector<std::string>{"Bob.pro"});
    EXPECT_TRUE(DeleteProfileFiles());  // nothing left: no error
}

// A first start that quits at the new-player window leaves no file for the default name.
TEST_F(ProfileRecoveryTest, NoSaveWhileNoPlayerExists) {
    g_nPlayerCount = 0;
    g_lpCurrentPlayer->setName("Clqokz Vadudi");
    EXPECT_FALSE(RestoreProfile(".pro"));
    EXPECT_FALSE(IsProfileHeld());
    EGlobalBank::setValue("__lastscene__", "menu");
    EXPECT_FALSE(SaveProfile());
    EXPECT_TRUE(entries().empty());
    g_nPlayerCount = 1;
    EXPECT_TRUE(SaveProfile());
    EXPECT_EQ(entries(), std::vector<std::string>{"Clqokz Vadudi.pro"});
}

TEST_F(ProfileRecoveryTest, FoundAsBobStaysBob) {
    g_lpCurrentPlayer->setName("Bob");
    put(".pro", profileBytes("Alice", {{"k", "v", true}}), "Bob");
    ASSERT_TRUE(RestoreProfile(".pro"));
    EXPECT_STREQ(g_lpCurrentPlayer->_szName, "Bob");
    EXPECT_TRUE(testsupport::logHas("RestoreProfile: " + path(".pro", "Bob") +
                                    " names the player 'Alice'; the player stays 'Bob'"));
    EXPECT_EQ(bankVariables(), (Variables{{"k", "v", true}}));
    ASSERT_TRUE(SaveProfile());
    EXPECT_EQ(bytes(".pro", "Bob"), "__player_name__ Bob\nk v 1\n__end_save__");
    EXPECT_EQ(bytes(".bak", "Bob"), profileBytes("Alice", {{"k", "v", true}}));
}

// A name from settings.ini that would leave the state folder never becomes a path.
TEST_F(ProfileRecoveryTest, LastPlayerOutsideTheStateFolderIsRefused) {
    std::string state = dir_.str() + "/a/b";
    std::filesystem::create_directories(state);
    useStateFolder(state);
    std::string settings = dir_.write("a/b/settings.ini", "[settings]\nlastplayer=../../x\n");
    KResourceRegistry::createFileSystemArchive();
    KConfigFile config;
    ASSERT_TRUE(config.load(settings.c_str()));
    char name[16] = {};
    ASSERT_TRUE(config.getString("settings", "lastplayer", name, sizeof(name)));
    EXPECT_STREQ(name, "../../x");
    EXPECT_FALSE(EUserProfile::isValidName(name));

    g_lpCurrentPlayer->setName(name);
    put(".pro", profileBytes("x", {{"k", "v", false}}), "../../x");  // a file where the name points
    EXPECT_FALSE(RestoreProfile(".pro"));
    EXPECT_EQ(g_GlobalBankList.getCount(), 0);
    EGlobalBank::setValue("k", "w");
    EXPECT_FALSE(SaveProfile());
    EXPECT_FALSE(DeleteProfileFiles());
    EXPECT_TRUE(testsupport::logContains("GetProfilePath: the player name is refused"));
    EXPECT_EQ(bytes(".pro", "../../x"), profileBytes("x", {{"k", "v", false}}));
    for (const char* e : {".new", ".bak", ".tmp", ".bad"}) EXPECT_FALSE(exists(e, "../../x")) << e;
}

TEST_F(ProfileRecoveryTest, RestoreAsksTheLoaderForTheLastScene) {
    static std::vector<std::string> preloaded;
    preloaded.clear();
    SetProfileScenePreloader([](const char* scene) { preloaded.push_back(scene); });
    ASSERT_TRUE(SaveProfile());
    ASSERT_TRUE(RestoreProfile(".pro"));
    setBank({{"__lastscene__", "house_hall", false}});
    ASSERT_TRUE(SaveProfile());
    ASSERT_TRUE(RestoreProfile(".pro"));
    EXPECT_FALSE(RestoreProfile(".xyz"));
    EXPECT_EQ(preloaded, (std::vector<std::string>{"parvis", "house_hall"}));
}

// ".new" and ".bak" on their own are only read.
TEST_F(ProfileRecoveryTest, RestoringOneNamedFileOnlyReadsIt) {
    put(".bak", profileBytes("Alice", sampleState("BAK")));
    put(".pro", "junk");
    ASSERT_TRUE(RestoreProfile(".bak"));
    EXPECT_EQ(bankVariables(), sampleState("BAK"));
    EXPECT_FALSE(RestoreProfile(".new"));
    EXPECT_EQ(g_GlobalBankList.getCount(), 0);
    EXPECT_EQ(entries(), (std::vector<std::string>{"Alice.bak", "Alice.pro"}));
    EXPECT_EQ(bytes(".pro"), "junk");
}

}  // namespace

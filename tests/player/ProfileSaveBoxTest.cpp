// A save that fails tells the player once, in the game's message box, what happened and
// what to do; the earlier save stays as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/app/KGame.h"
#include "game/player/DurableFileLayer.h"
#include "game/player/EGlobalBank.h"
#include "game/player/ProfileFile.h"
#include "game/player/UserProfileMgt.h"
#include "platform/system/Dialogs.h"
#include "tests/player/DurableFileFaultLayer.h"
#include "tests/player/ProfileFixture.h"
#include "tests/support/NonFiles.h"

namespace profile_save_box_test {

using profiletest::profileBytes;
using profiletest::sampleState;
using profiletest::setBank;

const char kStrings[] =
    "ERR_TITLE\tBrumewold\n"
    "ERR_SAVE\tNot saved in %s: free some space.\n"
    "ERR_SAVE_HELD\tDamaged, kept in %s: create a new player.\n"
    "ERR_STATE_LINK\t%s is a link, left alone.\n"
    "ERR_STATE_FOLDER\t%s is a folder, left alone.\n"
    "ERR_STATE_NOFILE\t%s is no file, left alone.\n"
    "ERR_SAVE_TOOBIG\tToo large, nothing written to %s.\n";

class ProfileSaveBoxTest : public profiletest::ProfileTest {
protected:
    void SetUp() override {
        ProfileTest::SetUp();
        g_lpGame->readStringsTable(reinterpret_cast<const unsigned char*>(kStrings), sizeof kStrings - 1);
        platform::dialogs::setHandler([this](const platform::dialogs::Request& r) {
            boxes.push_back(r.caption + ": " + r.text);
            return 0;
        });
        put(".pro", profileBytes("Alice", sampleState("P0")));
    }
    void TearDown() override {
        platform::dialogs::setHandler(nullptr);
        durable::setFileLayer(nullptr);
        ProfileTest::TearDown();
    }
    std::string fullBox() const { return "Brumewold: Not saved in " + folder() + ": free some space."; }
    // A save of a sample state that meets a full disk as it writes its new file; the disk is
    // fine again after it.
    void failASaveOnAFullDisk() {
        setBank(sampleState("A"));
        fullDisk.failKind = durabletest::Call::Write;
        fullDisk.failSuffix = ".new";
        fullDisk.nErrno = ENOSPC;
        durable::setFileLayer(&fullDisk);
        EXPECT_FALSE(SaveProfile());
        durable::setFileLayer(nullptr);
    }

    std::vector<std::string> boxes;
    durabletest::FaultLayer fullDisk;
};

// A full disk or a read-only folder, at each step where a save can meet it: one box, the
// earlier save untouched.
TEST_F(ProfileSaveBoxTest, AFailedSaveIsToldOnceAndKeepsTheEarlierSave) {
    struct Case {
        const char* label;
        durabletest::Call call;
        const char* suffix;
        int err;
    } cases[] = {
        {"read-only folder", durabletest::Call::Open, ".new", EROFS},
        {"no right to write", durabletest::Call::Open, ".new", EACCES},
        {"disk full while writing", durabletest::Call::Write, ".new", ENOSPC},
        {"disk full while flushing", durabletest::Call::Fsync, ".new", ENOSPC},
        {"backup cannot be made", durabletest::Call::Link, ".pro", ENOSPC},
    };
    for (const Case& c : cases) {
        boxes.clear();
        ReleaseHeldProfile();  // a new run of the game: nothing told yet
        setBank(sampleState("A"));
        durabletest::FaultLayer layer;
        layer.failKind = c.call;
        layer.failSuffix = c.suffix;
        layer.nErrno = c.err;
        durable::setFileLayer(&layer);
        EXPECT_FALSE(SaveProfile()) << c.label;
        EXPECT_FALSE(SaveProfile()) << c.label;  // the next scene change: not told again
        durable::setFileLayer(nullptr);
        EXPECT_EQ(boxes, std::vector<std::string>{fullBox()}) << c.label;
        EXPECT_EQ(bytes(".pro"), profileBytes("Alice", sampleState("P0"))) << c.label;
        EXPECT_FALSE(exists(".new")) << c.label;
    }
}

// Once a save has gone through, the next failure is news again; a good save shows nothing.
TEST_F(ProfileSaveBoxTest, TheBoxComesBackAfterASaveThatWorked) {
    failASaveOnAFullDisk();
    EXPECT_TRUE(SaveProfile());
    EXPECT_EQ(boxes.size(), 1u);
    durable::setFileLayer(&fullDisk);
    EXPECT_FALSE(SaveProfile());
    durable::setFileLayer(nullptr);
    EXPECT_EQ(boxes, (std::vector<std::string>{fullBox(), fullBox()}));
    EXPECT_EQ(bytes(".pro"), profileBytes("Alice", sampleState("A")));
}

// A profile refused as damaged holds the player's files: the player is told once, as the
// player is loaded (before anything is played for what looks like a new player), that nothing
// more is saved and how to go on; the damaged files stay as they are.
TEST_F(ProfileSaveBoxTest, HeldFilesAreToldOnce) {
    const std::string damaged = "__player_name__ Alice\nkey value 0\n";  // cut short
    put(".pro", damaged);
    EXPECT_FALSE(RestoreProfile(".pro"));
    ASSERT_TRUE(IsProfileHeld());
    EXPECT_EQ(boxes.size(), 1u) << "not told as the player was loaded";
    setBank(sampleState("A"));
    EXPECT_FALSE(SaveProfile());
    EXPECT_FALSE(SaveProfile());
    EXPECT_EQ(boxes, std::vector<std::string>{"Brumewold: Damaged, kept in " + folder() + ": create a new player."});
    EXPECT_EQ(bytes(".pro"), damaged);

    // The player starts over under that name: saves work again, silently.
    ReleaseHeldProfile();
    EXPECT_TRUE(SaveProfile());
    EXPECT_EQ(boxes.size(), 1u);
}

// Links in the state folder, dangling or pointing at a file elsewhere: a save never writes
// through one. A temporary file's link is removed and the file made anew; a saved file's
// link is left as it is, with one box naming it, and nothing is saved.
TEST_F(ProfileSaveBoxTest, LinksInTheStateFolderAreNeverFollowed) {
    struct Case {
        const char* extension;
        bool bTargetExists;
        bool bSaved;
    } cases[] = {
        {".new", false, true}, {".new", true, true}, {".tmp", false, true}, {".tmp", true, true},
        {".pro", true, false}, {".bak", false, false}, {".bak", true, false},
    };
    for (const Case& c : cases) {
        const std::string label = std::string(c.extension) + (c.bTargetExists ? " to a file" : " dangling");
        testsupport::TempDir elsewhere;
        const std::string target = elsewhere.str() + "/file";
        if (c.bTargetExists) elsewhere.write("file", "theirs");
        for (const char* e : {".pro", ".new", ".tmp", ".bak", ".bad"}) remove(e);
        put(".pro", profileBytes("Alice", sampleState("P0")));
        remove(c.extension);
        std::filesystem::create_symlink(target, path(c.extension));
        boxes.clear();
        ReleaseHeldProfile();
        setBank(sampleState("A"));

        EXPECT_EQ(SaveProfile(), c.bSaved) << label;
        EXPECT_EQ(SaveProfile(), c.bSaved) << label;  // told once
        EXPECT_EQ(std::filesystem::exists(target), c.bTargetExists) << label;
        if (c.bTargetExists) {
            EXPECT_EQ(testsupport::readFile(target), (std::vector<uint8_t>{'t', 'h', 'e', 'i', 'r', 's'})) << label;
        }
        if (c.bSaved) {
            EXPECT_TRUE(boxes.empty()) << label;
            EXPECT_EQ(bytes(".pro"), profileBytes("Alice", sampleState("A"))) << label;
            for (const char* e : {".pro", ".bak"})
                EXPECT_FALSE(std::filesystem::is_symlink(path(e))) << label << " " << e;
        } else {
            EXPECT_EQ(boxes, std::vector<std::string>{"Brumewold: " + path(c.extension) + " is a link, left alone."})
                << label;
            EXPECT_TRUE(std::filesystem::is_symlink(path(c.extension))) << label;
            EXPECT_EQ(std::filesystem::read_symlink(path(c.extension)).string(), target) << label;
            if (std::string(c.extension) != ".pro") {
                EXPECT_EQ(bytes(".pro"), profileBytes("Alice", sampleState("P0"))) << label;
            }
        }
    }
}

// Something that is no file put in place of one of the player's files while the game runs:
// the box names it and says what it is (not a full or read-only folder), once; nothing is
// saved while it stays, and the save goes through again once it is gone. A link in place of
// a file the save makes anew is replaced, never followed (above).
TEST_F(ProfileSaveBoxTest, ANonFileInPlaceOfAPlayersFileIsNamedInTheBox) {
    for (const char* szExtension : {".pro", ".bak", ".new", ".tmp", ".bad"}) {
        for (const nonfiles::Kind kind : nonfiles::allKinds()) {
            const bool bLinkReplaced = nonfiles::isLink(kind) && szExtension != std::string(".pro") &&
                                       szExtension != std::string(".bak");
            if (bLinkReplaced) continue;
            const std::string label = std::string(szExtension) + " " + nonfiles::name(kind);
            for (const char* e : {".pro", ".new", ".tmp", ".bak", ".bad"}) remove(e);
            put(".bak", profileBytes("Alice", sampleState("B0")));
            if (szExtension != std::string(".pro")) put(".pro", profileBytes("Alice", sampleState("P0")));
            remove(szExtension);
            boxes.clear();
            ReleaseHeldProfile();
            // A save that works first: the entry comes while the game runs.
            setBank(sampleState("A"));
            ASSERT_TRUE(SaveProfile()) << label;
            remove(szExtension);
            {
                nonfiles::NonFile entry(kind, path(szExtension));
                ASSERT_TRUE(entry.made()) << label;
                // The saved files other than the entry (which no test reads: a FIFO would wait).
                const auto saved = [&] {
                    std::string text;
                    for (const char* e : {".pro", ".bak"})
                        if (e != std::string(szExtension)) text += bytes(e) + "|";
                    return text;
                };
                const std::string before = saved();
                setBank(sampleState("B"));
                EXPECT_FALSE(SaveProfile()) << label;
                EXPECT_FALSE(SaveProfile()) << label;  // the next scene change: not told again
                const char* szWhat = nonfiles::isLink(kind)              ? "a link"
                                     : kind == nonfiles::Kind::Folder    ? "a folder"
                                                                         : "no file";
                EXPECT_EQ(boxes, std::vector<std::string>{"Brumewold: " + path(szExtension) + " is " + szWhat +
                                                          ", left alone."})
                    << label;
                EXPECT_EQ(LastSaveFailure(), path(szExtension)) << label;
                EXPECT_EQ(saved(), before) << label;
                EXPECT_FALSE(exists(".new") && szExtension != std::string(".new")) << label;
            }
            // Gone: the next save puts the progress in place.
            ASSERT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(path(szExtension)))) << label;
            EXPECT_TRUE(SaveProfile()) << label;
            EXPECT_EQ(bytes(".pro"), profileBytes("Alice", sampleState("B"))) << label;
            EXPECT_EQ(boxes.size(), 1u) << label;
        }
    }
}

// A save told as failing for one reason, then failing for another: the second is told too.
TEST_F(ProfileSaveBoxTest, AnotherCauseIsToldAgain) {
    failASaveOnAFullDisk();
    std::filesystem::create_directory(path(".new"));
    EXPECT_FALSE(SaveProfile());
    EXPECT_FALSE(SaveProfile());
    EXPECT_EQ(boxes, (std::vector<std::string>{fullBox(), "Brumewold: " + path(".new") + " is a folder, left alone."}));
    std::filesystem::remove(path(".new"));
}

// A restore reads no file through a link: the player's files are held as they are.
TEST_F(ProfileSaveBoxTest, ARestoreReadsNoLink) {
    testsupport::TempDir elsewhere;
    const std::string target = elsewhere.write("file", profileBytes("Alice", sampleState("X")));
    remove(".pro");
    std::filesystem::create_symlink(target, path(".pro"));
    EXPECT_FALSE(RestoreProfile(".pro"));
    EXPECT_TRUE(IsProfileHeld());
    EXPECT_TRUE(std::filesystem::is_symlink(path(".pro")));
}

// A state folder of 4,000 characters: saved, read back and kept as .bak like any other.
TEST_F(ProfileSaveBoxTest, AStateFolderOf4000Characters) {
    std::string folder = dir_.str();
    while (folder.size() < 4000) folder += "/" + std::string(std::min<size_t>(200, 4000 - folder.size() - 1), 'f');
    folder.resize(4000, 'f');
    std::filesystem::create_directories(folder);
    useStateFolder(folder);
    setBank(sampleState("A"));
    ASSERT_TRUE(SaveProfile());
    setBank(sampleState("B"));
    ASSERT_TRUE(SaveProfile());
    EXPECT_EQ(bytes(".bak"), profileBytes("Alice", sampleState("A")));
    ASSERT_TRUE(RestoreProfile(".pro"));
    EXPECT_EQ(profiletest::bankVariables(), sampleState("B"));
    EXPECT_EQ(path(".pro").size(), 4000 + std::string("/Alice.pro").size());
    EXPECT_TRUE(boxes.empty());
}

// Progress larger than a profile may hold is not a disk's fault: the box says so in its own
// words instead of asking for free space.
TEST_F(ProfileSaveBoxTest, ProgressTooLargeHasItsOwnWords) {
    EGlobalBank::setValue("__diary__", std::string(profilefile::kMaxBytes, 'd').c_str());
    EXPECT_FALSE(SaveProfile());
    EXPECT_EQ(boxes, std::vector<std::string>{"Brumewold: Too large, nothing written to " + folder() + "."});
    EXPECT_EQ(bytes(".pro"), profileBytes("Alice", sampleState("P0")));
}

// A save's disk part held at the flush of its new file until the test lets it go; it marks
// any flush made on the calling thread.
struct HeldFlush {
    std::mutex mutex;
    std::condition_variable changed;
    bool bReached = false, bReleased = false;
    bool bFlushedOnCaller = false;
    const std::thread::id caller = std::this_thread::get_id();
    durabletest::FaultLayer layer;

    HeldFlush() {
        layer.beforeCall = [this](int, durabletest::Call call, const std::string& path) {
            if (call != durabletest::Call::Fsync) return;
            std::unique_lock<std::mutex> lock(mutex);
            if (std::this_thread::get_id() == caller) {
                bFlushedOnCaller = true;
                return;
            }
            if (path.size() < 4 || path.compare(path.size() - 4, 4, ".new") != 0) return;
            bReached = true;
            changed.notify_all();
            changed.wait(lock, [this] { return bReleased; });
        };
    }
    void waitUntilReached() {
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait(lock, [this] { return bReached || bFlushedOnCaller; });
    }
    void release() {
        std::lock_guard<std::mutex> lock(mutex);
        bReleased = true;
        changed.notify_all();
    }
};

// A save in the background returns before the disk has the file: the caller goes on while
// the flush is held, the saved file stays as it was until the write ends, and then it is
// in place with the previous one kept, and nothing was flushed on the caller's thread.
TEST_F(ProfileSaveBoxTest, ABackgroundSaveLeavesTheDiskToItsOwnThread) {
    HeldFlush held;
    durable::setFileLayer(&held.layer);
    setBank(sampleState("A"));
    SaveProfileInBackground();
    held.waitUntilReached();
    ASSERT_TRUE(held.bReached) << "flushed on the caller's thread";
    EXPECT_FALSE(FinishBackgroundSave(false));
    EXPECT_EQ(bytes(".pro"), profileBytes("Alice", sampleState("P0")));
    held.release();
    EXPECT_TRUE(FinishBackgroundSave(true));
    durable::setFileLayer(nullptr);
    EXPECT_FALSE(held.bFlushedOnCaller);
    EXPECT_EQ(bytes(".pro"), profileBytes("Alice", sampleState("A")));
    EXPECT_EQ(bytes(".bak"), profileBytes("Alice", sampleState("P0")));
    EXPECT_FALSE(exists(".new"));
    EXPECT_TRUE(boxes.empty());
}

// A background save that meets a full disk is told once its write has ended, as a save made
// at once would tell it, and the earlier save stays.
TEST_F(ProfileSaveBoxTest, ABackgroundSaveThatFailsIsToldWhenItEnds) {
    fullDisk.failKind = durabletest::Call::Write;
    fullDisk.failSuffix = ".new";
    fullDisk.nErrno = ENOSPC;
    durable::setFileLayer(&fullDisk);
    setBank(sampleState("A"));
    SaveProfileInBackground();
    EXPECT_TRUE(FinishBackgroundSave(true));
    SaveProfileInBackground();  // the next scene change: not told again
    EXPECT_TRUE(FinishBackgroundSave(true));
    durable::setFileLayer(nullptr);
    EXPECT_EQ(boxes, std::vector<std::string>{fullBox()});
    EXPECT_EQ(LastSaveFailure(), folder());
    EXPECT_EQ(bytes(".pro"), profileBytes("Alice", sampleState("P0")));
    EXPECT_FALSE(exists(".new"));
}

// Every other call on the files waits for a save still writing, so that they change in the
// order of the calls: a restore reads what the background save wrote, a save made at once
// lands after it, and a delete leaves nothing behind.
TEST_F(ProfileSaveBoxTest, CallsAfterABackgroundSaveFindItWritten) {
    setBank(sampleState("A"));
    SaveProfileInBackground();
    setBank(sampleState("other"));
    ASSERT_TRUE(RestoreProfile(".pro"));
    EXPECT_EQ(profiletest::bankVariables(), sampleState("A"));

    setBank(sampleState("B"));
    SaveProfileInBackground();
    setBank(sampleState("C"));
    EXPECT_TRUE(SaveProfile());
    EXPECT_EQ(bytes(".pro"), profileBytes("Alice", sampleState("C")));
    EXPECT_EQ(bytes(".bak"), profileBytes("Alice", sampleState("B")));

    SaveProfileInBackground();
    EXPECT_TRUE(DeleteProfileFiles());
    EXPECT_TRUE(entries().empty());
}

}  // namespace profile_save_box_test

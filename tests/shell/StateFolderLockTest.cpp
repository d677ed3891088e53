// One game at a time on a state folder: the lock, and the second game that says so and
// touches nothing of the first one's; and the game that finds in the folder what it cannot
// use (a lock file that cannot lock, links and folders in place of the players' files).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/render/KWindow.h"
#include "game/shell/MyGame.h"
#include "game/shell/StateFolderLock.h"
#include "platform/system/Dialogs.h"
#include "tests/support/GameDriver.h"
#include "tests/support/TestSupport.h"

namespace state_folder_lock_test {
namespace {

using statefolder::Lock;

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(StateFolderLock, OneHolderAtATimeAndNothingLeftByAKilledOne) {
    testsupport::TempDir folder;
    Lock first, second;
    ASSERT_EQ(first.acquire(folder.str()), Lock::Result::Held) << first.error();
    EXPECT_EQ(second.acquire(folder.str()), Lock::Result::HeldByOther);
    EXPECT_FALSE(second.held());
    first.release();
    ASSERT_EQ(second.acquire(folder.str()), Lock::Result::Held);
    second.release();

    // A game killed while it holds the lock: its file stays, its lock does not.
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t holder = fork();
    if (holder == 0) {
        Lock lock;
        const char cHeld = lock.acquire(folder.str()) == Lock::Result::Held ? 'y' : 'n';
        if (write(fds[1], &cHeld, 1) != 1) _exit(1);
        for (;;) pause();
    }
    close(fds[1]);
    char cHeld = 0;
    ASSERT_EQ(read(fds[0], &cHeld, 1), 1);
    close(fds[0]);
    EXPECT_EQ(cHeld, 'y');
    EXPECT_EQ(first.acquire(folder.str()), Lock::Result::HeldByOther);
    kill(holder, SIGKILL);
    waitpid(holder, nullptr, 0);
    EXPECT_TRUE(std::filesystem::exists(folder.path() / Lock::kFileName));
    EXPECT_EQ(first.acquire(folder.str()), Lock::Result::Held);
}

// A lock file that cannot hold the lock is never passed over: a second game would run unseen.
TEST(StateFolderLock, ALockFileThatCannotLockIsUnusableAndNotFollowed) {
    const struct {
        const char* szWhat;
        const char* szTold;
    } cases[] = {{"dangling link", "is a link"}, {"link", "is a link"}, {"folder", "is a folder"},
                 {"fifo", "not a plain file"}};
    for (const auto& c : cases) {
        testsupport::TempDir folder, elsewhere;
        const std::string what = c.szWhat, lockPath = folder.str() + "/" + Lock::kFileName;
        const std::string target = elsewhere.str() + "/file";
        if (what == "link") elsewhere.write("file", "kept");
        if (what == "dangling link" || what == "link") std::filesystem::create_symlink(target, lockPath);
        if (what == "folder") std::filesystem::create_directory(lockPath);
        if (what == "fifo") {
            ASSERT_EQ(mkfifo(lockPath.c_str(), 0600), 0);
        }
        Lock lock;
        EXPECT_EQ(lock.acquire(folder.str()), Lock::Result::Unusable) << what;
        EXPECT_FALSE(lock.held());
        EXPECT_NE(lock.error().find(lockPath), std::string::npos) << lock.error();
        EXPECT_NE(lock.error().find(c.szTold), std::string::npos) << lock.error();
        EXPECT_EQ(std::filesystem::exists(target), what == "link") << what;
        if (what == "link") {
            EXPECT_EQ(readFile(target), "kept");
        }
    }
}

// A second game opened on the running game's state folder.
class SecondGame : public MyGame {
public:
    explicit SecondGame(const std::string& statePath) { _szStatePath = statePath; }
};

TEST(StateFolderLock, ASecondGameSaysItAlreadyRunsAndWritesNothing) {
    gamedriver::Options options;
    options.settings = "[settings]\nwindowed=1\nlastplayer=Ada\n";
    options.players = {"Ada"};
    gamedriver::GameDriver game(options);
    game.start();
    const std::string state = game.statePath();
    const std::string settings = readFile(state + "/settings.ini");
    const std::string profile = readFile(state + "/Ada.pro");

    std::string boxText;
    platform::dialogs::setHandler([&boxText](const platform::dialogs::Request& request) {
        boxText = request.text;
        return request.defaultButton;
    });
    KGame* lpRunning = g_lpGame;  // a game object names itself the program's game
    {
        SecondGame second(state);
        EXPECT_EQ(second.createGameWindow(), nullptr);
        EXPECT_EQ(second.getExitStatus(), 1);
    }
    g_lpGame = lpRunning;
    platform::dialogs::setHandler(nullptr);
    EXPECT_NE(boxText.find("already running"), std::string::npos) << boxText;
    EXPECT_EQ(readFile(state + "/settings.ini"), settings);
    EXPECT_EQ(readFile(state + "/Ada.pro"), profile);

    // The first game still plays and saves; then the folder is free again.
    game.quit();
    testsupport::clearLog();
    Lock after;
    EXPECT_EQ(after.acquire(state), Lock::Result::Held);
}

// The whole state folder: each entry's kind and bytes (a link's target), so that a test sees
// that nothing was made, changed or removed.
std::string folderListing(const std::string& folder) {
    std::string listing;
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        const std::filesystem::path path = folder + "/" + name;
        listing += name + ": ";
        if (std::filesystem::is_symlink(path))
            listing += "link to " + std::filesystem::read_symlink(path).string();
        else if (std::filesystem::is_directory(path))
            listing += "folder";
        else
            listing += readFile(path.string());
        listing += "\n";
    }
    return listing;
}

// A game started on a state folder prepared by `prepare`: whether it refused to start (no
// window, exit status 1), and the texts of the boxes it showed.
struct StartResult {
    bool bRefused = false;
    std::vector<std::string> boxes;
};

StartResult startOn(const std::string& state) {
    StartResult result;
    platform::dialogs::setHandler([&result](const platform::dialogs::Request& request) {
        result.boxes.push_back(request.text);
        return request.defaultButton;
    });
    {
        SecondGame game(state);
        KWindow* lpWindow = game.createGameWindow();
        result.bRefused = lpWindow == nullptr && game.getExitStatus() == 1;
        EXPECT_EQ(lpWindow, nullptr);
        delete lpWindow;
    }
    platform::dialogs::setHandler(nullptr);
    return result;
}

// "running.lock" a dangling link or a folder: the game says what is wrong with which file and
// ends, as when another game holds the lock, reading and writing nothing.
TEST(StateFolderLock, AnUnusableLockFileStopsTheGameWithABoxThatNamesIt) {
    for (const bool bFolder : {false, true}) {
        testsupport::TempDir home;
        const std::string state = home.str() + "/Varnhollow/Brumewold";
        std::filesystem::create_directories(state);
        home.write("Varnhollow/Brumewold/settings.ini", "[settings]\nwindowed=1\nlastplayer=Ada\n");
        home.write("Varnhollow/Brumewold/Ada.pro", "__player_name__ Ada\n__end_save__");
        const std::string lockPath = state + "/" + Lock::kFileName;
        if (bFolder)
            std::filesystem::create_directory(lockPath);
        else
            std::filesystem::create_symlink(home.str() + "/nowhere", lockPath);
        const std::string before = folderListing(state);
        const StartResult result = startOn(state);
        EXPECT_TRUE(result.bRefused) << bFolder;
        ASSERT_EQ(result.boxes.size(), 1u);
        EXPECT_NE(result.boxes[0].find(lockPath), std::string::npos) << result.boxes[0];
        EXPECT_NE(result.boxes[0].find(bFolder ? "is a folder" : "is a link"), std::string::npos) << result.boxes[0];
        EXPECT_EQ(folderListing(state), before);
        EXPECT_FALSE(std::filesystem::exists(home.str() + "/nowhere"));
    }
}

// A link or a folder where a player's file or "settings.ini" should be, or a file where the
// state folder should be: one box names what was found and where, and the game ends before it
// reads or writes anything (no new player, no default player's profile, no settings written).
TEST(StateFolderCheck, UnusablePlayerFilesStopTheGameWithOneBoxAndNothingWritten) {
    const struct {
        const char* szWhat;
        const char* szEntry;  // what the box names, below the home folder
        const char* szTold;
    } cases[] = {{"profile link", "Varnhollow/Brumewold/Ada.pro", "is a link"},
                 {"profile folder", "Varnhollow/Brumewold/Ada.pro", "is a folder"},
                 {"backup link", "Varnhollow/Brumewold/Ada.bak", "is a link"},
                 {"settings link", "Varnhollow/Brumewold/settings.ini", "is a link"},
                 {"state folder a file", "Varnhollow/Brumewold", "is a file, not a folder"},
                 {"developer folder a file", "Varnhollow", "is a file, not a folder"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.szWhat);
        testsupport::TempDir home, elsewhere;
        const std::string what = c.szWhat, state = home.str() + "/Varnhollow/Brumewold";
        elsewhere.write("saved", "__player_name__ Ada\n__end_save__");
        const std::string outside = elsewhere.str() + "/saved";
        std::string top = state;  // what is compared before and after
        if (what == "state folder a file" || what == "developer folder a file") {
            top = home.str() + "/" + c.szEntry;
            std::filesystem::create_directories(std::filesystem::path(top).parent_path());
            home.write(c.szEntry, "my notes");
        } else {
            std::filesystem::create_directories(state);
            home.write("Varnhollow/Brumewold/Bob.pro", "__player_name__ Bob\n__end_save__");
            if (what != "settings link")
                home.write("Varnhollow/Brumewold/settings.ini", "[settings]\nwindowed=1\nlastplayer=Ada\n");
            const std::string entry = home.str() + "/" + c.szEntry;
            if (what == "profile folder")
                std::filesystem::create_directory(entry);
            else
                std::filesystem::create_symlink(outside, entry);
        }
        const std::string before = std::filesystem::is_directory(top) ? folderListing(top) : readFile(top);
        const StartResult result = startOn(state);
        EXPECT_TRUE(result.bRefused);
        ASSERT_EQ(result.boxes.size(), 1u);
        const std::string named = home.str() + "/" + c.szEntry + " " + c.szTold;
        EXPECT_NE(result.boxes[0].find(named), std::string::npos) << result.boxes[0];
        EXPECT_EQ(std::filesystem::is_directory(top) ? folderListing(top) : readFile(top), before);
        EXPECT_EQ(readFile(outside), "__player_name__ Ada\n__end_save__");
    }
}

}  // namespace
}  // namespace state_folder_lock_test

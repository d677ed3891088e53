// One game at a time on a state folder: the lock, and the second game that says so and
// touches nothing of the first one's.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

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

TEST(StateFolderLock, ALinkInPlaceOfTheLockFileIsNotFollowed) {
    testsupport::TempDir folder, elsewhere;
    const std::string target = elsewhere.str() + "/file";
    std::filesystem::create_symlink(target, folder.path() / Lock::kFileName);
    Lock lock;
    EXPECT_EQ(lock.acquire(folder.str()), Lock::Result::Unavailable);
    EXPECT_NE(lock.error().find(Lock::kFileName), std::string::npos) << lock.error();
    EXPECT_FALSE(std::filesystem::exists(target));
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

}  // namespace
}  // namespace state_folder_lock_test

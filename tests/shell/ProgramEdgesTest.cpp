// The program at its edges: its command line, no display, a termination signal, missing or
// damaged data. The program itself is run where its exit status is what is tested.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include <array>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include "engine/core/KPlatform.h"
#include "engine/core/KResourceFile.h"
#include "engine/core/KResourceRegistry.h"
#include "engine/render/DesktopSession.h"
#include "engine/render/KWindow.h"
#include "engine/render/d3d9/KGraphicD3D9.h"
#include "game/assets/EImageBank.h"
#include "game/assets/EResourceError.h"
#include "game/assets/ESoundBank.h"
#include "game/assets/ThreadLoader.h"
#include "game/assets/ThreadLoaderGlobals.h"
#include "game/player/DurableFileLayer.h"
#include "game/scene/EScene.h"
#include "game/director/ESceneDirector.h"
#include "game/shell/MyGame.h"
#include "game/shell/ProgramOptions.h"
#include "platform/d3d9/Device.h"
#include "platform/window/MessagePump.h"
#include "platform/window/Messages.h"
#include "platform/window/TestHooks.h"
#include "tests/support/GameDriver.h"
#include "tests/support/TestSupport.h"

#ifndef HH_GAME_PROGRAM
#error "the test build gives the path of the game program"
#endif

namespace program_edges_test {

struct ProgramRun {
    int status = -1;  // the exit status; -1 when the program did not exit by itself
    std::string output;  // stdout and stderr together
};

// Runs the game program with these arguments (trusted test text) and waits for its end.
ProgramRun runProgram(const std::string& arguments) {
    ProgramRun run;
    const std::string command = std::string("'") + HH_GAME_PROGRAM + "' " + arguments + " 2>&1";
    FILE* lpPipe = popen(command.c_str(), "r");
    if (!lpPipe) return run;
    char buffer[512];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, lpPipe)) > 0;) run.output.append(buffer, n);
    const int nWait = pclose(lpPipe);
    if (WIFEXITED(nWait)) run.status = WEXITSTATUS(nWait);
    return run;
}

TEST(ProgramOptions, HelpSaysHowToRunAndExitsZero) {
    for (const char* szAsk : {"--help", "-h"}) {
        const ProgramRun run = runProgram(szAsk);
        EXPECT_EQ(run.status, 0) << szAsk;
        for (const char* szPart : {"Usage: hauntedhouse", "files.pak", "settings.ini", "Varnhollow/Brumewold",
                                   "XDG_DATA_HOME", "windowed=", "systemcursor=", "music=", "sfx=", "lastplayer="})
            EXPECT_NE(run.output.find(szPart), std::string::npos) << szAsk << " does not tell " << szPart;
    }
}

TEST(ProgramOptions, AnUnknownOptionIsNamedAndExitsTwo) {
    for (const char* szArgs : {"--fullscreen", "--help extra", "save.pro"}) {
        const ProgramRun run = runProgram(szArgs);
        EXPECT_EQ(run.status, 2) << szArgs;
        EXPECT_NE(run.output.find("unknown option"), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("Usage:"), std::string::npos) << "help printed for " << szArgs;
    }
    const programoptions::Choice choice = programoptions::parse(3, std::array<const char*, 3>{"/x/game", "-h", "-x"}.data());
    EXPECT_EQ(choice.action, programoptions::Action::Refuse);
    EXPECT_EQ(choice.refused, "-x");
    EXPECT_EQ(choice.program, "game");
}

// The tests run on SDL's offscreen driver: to the program that is no display. It says so
// and ends at once with a failure, without opening anything.
TEST(ProgramDisplay, WithoutADisplayTheProgramSaysSoAndFails) {
    std::string reason;
    EXPECT_FALSE(desktopsession::hasDisplay(reason));
    EXPECT_FALSE(reason.empty());
    const ProgramRun run = runProgram("");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("no display"), std::string::npos) << run.output;
}

// Ada, windowed, in the test room "pirate".
gamedriver::Options adaWindowed() {
    gamedriver::Options options;
    options.settings = "[settings]\nwindowed=1\nlastplayer=Ada\n";
    options.players = {"Ada"};
    return options;
}
bool enterPirate(gamedriver::GameDriver& game) {
    game.start();
    game.director()->GoToScene("pirate", "arrival", false);
    return game.runUntilScene("pirate");
}

// A termination signal, and the window destroyed by another program or the display server
// gone, end the game as the window's close box does: the player's progress and the settings
// are saved on the way out.
void expectSavedAndQuitBy(const char* szHow, const std::function<void()>& request) {
    SCOPED_TRACE(szHow);
    gamedriver::GameDriver game(adaWindowed());
    ASSERT_TRUE(enterPirate(game));
    const std::string state = game.statePath();
    std::filesystem::remove(state + "/settings.ini");
    EXPECT_TRUE(game.quitBy(request)) << "the loop did not end";
    std::ifstream settings(state + "/settings.ini");
    EXPECT_TRUE(settings.good()) << "no settings written";
    std::ifstream profile(state + "/Ada.pro");
    const std::string text((std::istreambuf_iterator<char>(profile)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("__lastscene__ pirate 0"), std::string::npos) << text;
}

TEST(ProgramSignals, SigtermSavesAndQuitsAsTheMenusQuitDoes) {
    ASSERT_TRUE(desktopsession::closeOnQuitSignals());
    expectSavedAndQuitBy("SIGTERM", [] { std::raise(SIGTERM); });
    signal(SIGTERM, SIG_DFL);
}

TEST(ProgramSignals, ALostWindowOrDisplaySavesAndQuits) {
    expectSavedAndQuitBy("display lost", [] { platform::window::testing::simulateLostDisplay(); });
}

// Pictures and sounds the banks hold decoded.
int decodedEntries() {
    int nDecoded = 0;
    {
        KScopedLock lock(g_ImageBankLock);
        EImageBank* lpEntry = nullptr;
        for (bool bMore = g_ImageBankList.getFirst(lpEntry); bMore; bMore = g_ImageBankList.getNext(lpEntry))
            nDecoded += lpEntry->_bLoaded ? 1 : 0;
    }
    KScopedLock lock(g_SoundBankLock);
    ESoundBank* lpEntry = nullptr;
    for (bool bMore = g_SoundBankList.getFirst(lpEntry); bMore; bMore = g_SoundBankList.getNext(lpEntry))
        nDecoded += lpEntry->_bLoaded ? 1 : 0;
    return nDecoded;
}

size_t deviceCalls(const char* szName) { return KGraphicD3D9::getBoundDevice()->hooks().recorder().count(szName); }

// A quit signal that comes while a frame is being finished (the splash's first, the one after
// the director was made, one of a scene change in play): that frame is not presented, no step
// of the start and no frame follows, no texture is made, and the loader threads, told at once,
// decode at most the picture and the sound they were on (counted once they are joined); the
// settings are saved on the way out.
TEST(ProgramSignals, FromTheSignalOnNothingIsPresentedMadeOrLoaded) {
    struct sigaction previous {};
    sigaction(SIGTERM, nullptr, &previous);
    ASSERT_TRUE(desktopsession::closeOnQuitSignals());
    enum class When { FirstSplash, DirectorMade, SceneChange };
    for (When when : {When::FirstSplash, When::DirectorMade, When::SceneChange}) {
        SCOPED_TRACE(when == When::FirstSplash ? "the splash's first frame"
                     : when == When::DirectorMade ? "once the director is made"
                                                  : "during a scene change");
        gamedriver::Options options = adaWindowed();
        options.bFinishStart = false;
        options.bRecordDeviceCalls = true;
        bool bArmed = when != When::SceneChange, bRaised = false;
        size_t nPresents = 0, nTextures = 0;
        int nDecoded = 0;
        gamedriver::GameDriver* lpGame = nullptr;
        options.presentHook = [&] {
            if (!bArmed || bRaised || (when == When::DirectorMade && !SCENEDIRECTOR)) return;
            std::raise(SIGTERM);
            bRaised = true;
            // The game sees it here, as the end of this frame does: from then on it is counted.
            EXPECT_TRUE(lpGame->game().endRequested());
            nPresents = deviceCalls("present");
            nTextures = deviceCalls("createTexture");
            nDecoded = decodedEntries();
        };
        gamedriver::GameDriver game(options);
        lpGame = &game;
        game.start();
        if (when == When::SceneChange) {
            ASSERT_TRUE(game.runUntil([&] { return game.game().isStartFinished(); }, 120));
            game.director()->GoToScene("pirate", "arrival", false);
            game.frame();
            bArmed = true;
        }
        EXPECT_FALSE(game.game().Frame()) << "a frame went on after the signal";
        ASSERT_TRUE(bRaised);
        if (when == When::FirstSplash) {
            EXPECT_EQ(SCENEDIRECTOR, nullptr) << "the start went on";
        } else if (when == When::DirectorMade) {
            EXPECT_EQ(game.scene(), nullptr) << "the start went on";
        }
        Loader::CloseThread();
        EXPECT_LE(decodedEntries(), nDecoded + 2) << "decoded after the signal";
        EXPECT_EQ(deviceCalls("present"), nPresents) << "presented after the signal";
        EXPECT_EQ(deviceCalls("createTexture"), nTextures) << "textures made after the signal";
        std::filesystem::remove(game.statePath() + "/settings.ini");
        const std::string state = game.statePath();
        EXPECT_TRUE(game.quitBy([] {}));
        EXPECT_TRUE(std::filesystem::exists(state + "/settings.ini"));
    }
    sigaction(SIGTERM, &previous, nullptr);
}

// A box that nobody answers is up when the program is asked to end (a logout): the box ends,
// its text goes to the terminal, and the game saves and quits as without a box. The box's
// process asks for the end itself once it is up, so the request comes while the game waits.
// The window's close box, pressed while the box is up, is played by a thread that posts the
// close to the game's window once the box's process signals (SIGUSR2) that it is up.
extern "C" void loseDisplayOnSignal(int) { platform::window::testing::simulateLostDisplay(); }
int g_closeWake[2] = {-1, -1};
extern "C" void wakeCloser(int) {
    const char c = 1;
    if (write(g_closeWake[1], &c, 1) != 1) _exit(1);
}
void closeTheWindowOnWake() {
    char c = 0;
    if (read(g_closeWake[0], &c, 1) != 1) return;
    KWindow* lpWindow = KPlatform::getCurrentWindow();
    const auto window = static_cast<platform::window::Handle>(reinterpret_cast<uintptr_t>(lpWindow->getWindowHandle()));
    platform::window::postMessage(window, platform::window::kMsgClose, 0, 0);
}

TEST(ProgramSignals, ABoxUpDoesNotHoldTheEndOfTheGame) {
    const int kSignals[] = {SIGTERM, SIGHUP, SIGINT, SIGUSR1, SIGUSR2};
    struct sigaction previous[5] {};
    for (int i = 0; i < 5; ++i) sigaction(kSignals[i], nullptr, &previous[i]);
    ASSERT_TRUE(desktopsession::closeOnQuitSignals());
    signal(SIGUSR1, loseDisplayOnSignal);
    signal(SIGUSR2, wakeCloser);
    ASSERT_EQ(pipe(g_closeWake), 0);
    const struct {
        const char* szHow;
        int nSignal;
    } cases[] = {{"SIGTERM", SIGTERM}, {"SIGHUP", SIGHUP}, {"SIGINT", SIGINT}, {"display lost", SIGUSR1},
                 {"window closed", SIGUSR2}};
    for (const auto& c : cases) {
        const int nSignal = c.nSignal;
        std::thread closer;
        if (nSignal == SIGUSR2) closer = std::thread(closeTheWindowOnWake);
        platform::window::testing::showBoxesInProcess([nSignal](const platform::dialogs::Request&) {
            kill(getppid(), nSignal);
            alarm(20);  // were it never ended, the box would go by itself
            for (;;) pause();
            return -1;
        });
        testing::internal::CaptureStderr();
        expectSavedAndQuitBy(c.szHow, [] { ShowErrorBox("ERR_SAVE", "/somewhere"); });
        const std::string told = testing::internal::GetCapturedStderr();
        EXPECT_NE(told.find("/somewhere"), std::string::npos) << c.szHow << ": the box was not ended: " << told;
        platform::window::testing::showBoxesInProcess(nullptr);
        if (closer.joinable()) closer.join();
    }
    for (int i = 0; i < 5; ++i) sigaction(kSignals[i], &previous[i], nullptr);
    close(g_closeWake[0]);
    close(g_closeWake[1]);
}

// A box's process that does not end on SIGTERM (it had not set its signals back yet, or it
// hangs): the game still ends it, and never waits for it to go by itself. (Its descriptors
// are silenced: it tells the game by a signal, SIGUSR1, that its alarm came first.)
volatile std::sig_atomic_t g_boxWentByItself = 0;
extern "C" void noteBoxWentByItself(int) { g_boxWentByItself = 1; }
extern "C" void boxGoesByItself(int) {
    kill(getppid(), SIGUSR1);
    _exit(1);
}

TEST(ProgramSignals, TheEndNeverWaitsForABoxThatHolds) {
    struct sigaction previous[2] {};
    sigaction(SIGTERM, nullptr, &previous[0]);
    sigaction(SIGUSR1, nullptr, &previous[1]);
    ASSERT_TRUE(desktopsession::closeOnQuitSignals());
    signal(SIGUSR1, noteBoxWentByItself);
    g_boxWentByItself = 0;
    platform::window::testing::showBoxesInProcess([](const platform::dialogs::Request&) {
        signal(SIGTERM, SIG_IGN);
        signal(SIGALRM, boxGoesByItself);
        kill(getppid(), SIGTERM);
        alarm(60);  // the bound of a box that is waited for
        for (;;) pause();
        return -1;
    });
    testing::internal::CaptureStderr();
    expectSavedAndQuitBy("SIGTERM, box holding", [] { ShowErrorBox("ERR_SAVE", "/somewhere"); });
    const std::string told = testing::internal::GetCapturedStderr();
    platform::window::testing::showBoxesInProcess(nullptr);
    EXPECT_NE(told.find("/somewhere"), std::string::npos) << "the box was not ended: " << told;
    EXPECT_EQ(g_boxWentByItself, 0) << "the game waited for the box to go by itself";
    sigaction(SIGTERM, &previous[0], nullptr);
    sigaction(SIGUSR1, &previous[1], nullptr);
}

// A folder where no save can be written (as read-only: the tests run as root, whom the file
// modes do not stop).
class ReadOnlySaves : public durable::FileLayer {
public:
    int open(const char* szPath, int nFlags, mode_t nMode) override {
        const size_t n = strlen(szPath);
        if ((nFlags & O_CREAT) && n > 4 && strcmp(szPath + n - 4, ".new") == 0) {
            errno = EROFS;
            return -1;
        }
        return FileLayer::open(szPath, nFlags, nMode);
    }
};

// The box that says a save failed shows over the scene the game went to, on screen and
// settled, not over the black of the fade between the two scenes.
TEST(ProgramSaveFailure, TheBoxWaitsForTheSceneBehindIt) {
    gamedriver::GameDriver game(adaWindowed());
    ASSERT_TRUE(enterPirate(game));
    std::vector<std::string> shownOver;  // the scene behind each box, "" while not settled
    platform::dialogs::setHandler([&](const platform::dialogs::Request&) {
        EScene* lpScene = game.scene();
        const bool bSettled = !game.director()->isChangingScene() && lpScene && lpScene->_nFadeState == SCENEFADE_NONE;
        shownOver.push_back(bSettled ? game.sceneId() : "");
        return 0;
    });
    ReadOnlySaves readOnly;
    durable::setFileLayer(&readOnly);
    game.director()->GoToScene("room1", "", false);
    EXPECT_TRUE(game.runUntilScene("room1"));
    // The arrival's save writes on its own thread: its failure is told once the write ends.
    EXPECT_TRUE(game.runUntil([&] { return !shownOver.empty(); }));
    game.frame(3);
    durable::setFileLayer(nullptr);
    platform::dialogs::setHandler(nullptr);
    EXPECT_EQ(shownOver, std::vector<std::string>{"room1"});
    game.quit();
}

// The last save, at the end of the game, fails: the terminal says so and where, once, and the
// box does not promise a save at a next scene that never comes.
TEST(ProgramSaveFailure, AFailedLastSaveIsToldOnTheTerminal) {
    gamedriver::GameDriver game(adaWindowed());
    ASSERT_TRUE(enterPirate(game));
    const std::string state = game.statePath();
    std::vector<std::string> boxes;
    platform::dialogs::setHandler([&](const platform::dialogs::Request& request) {
        boxes.push_back(request.text);
        return 0;
    });
    ReadOnlySaves readOnly;
    durable::setFileLayer(&readOnly);
    testing::internal::CaptureStderr();
    game.quit();
    const std::string told = testing::internal::GetCapturedStderr();
    durable::setFileLayer(nullptr);
    platform::dialogs::setHandler(nullptr);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find(state), std::string::npos) << boxes[0];
    EXPECT_NE(boxes[0].find("as the game ended"), std::string::npos) << boxes[0];
    EXPECT_EQ(boxes[0].find("next scene"), std::string::npos) << boxes[0];
    const std::string line = "the progress of Ada could not be saved in " + state;
    const size_t at = told.find(line);
    EXPECT_NE(at, std::string::npos) << told;
    EXPECT_EQ(told.find(line, at + 1), std::string::npos) << told;
}

class ArchiveGame : public MyGame {
public:
    explicit ArchiveGame(const std::string& archive) { _szArchivePath = archive; }
};

TEST(ProgramData, TheMessageNamesFilesPakAndWhatIsWrong) {
    const struct {
        int nResult;
        const char* szExpected;
    } cases[] = {{K_RESOURCE_OPEN_FAILED, "files.pak is missing"},
                 {K_RESOURCE_NO_ARCHIVE, "files.pak is damaged"},
                 {K_RESOURCE_IO_ERROR, "files.pak is damaged"},
                 {K_RESOURCE_OK, "files.pak is damaged or incomplete: l10n/tradfile.txt"}};
    for (const auto& c : cases) {
        const std::string text = MyGame::ArchiveProblem(c.nResult, "/games/files.pak", "l10n/tradfile.txt");
        EXPECT_NE(text.find(c.szExpected), std::string::npos) << text;
        EXPECT_NE(text.find("/games/files.pak"), std::string::npos) << text;
    }
    // Before the archive was asked for, a missing file is the file's own error.
    EXPECT_EQ(MyGame::ArchiveProblem(-1, "/games/files.pak", "x.txt"), "");
}

// The start-up reads the strings table first: without the archive, the game ends with a
// failure that names files.pak and where it was looked for.
TEST(ProgramDataDeathTest, AMissingOrDamagedArchiveIsNamedAndEndsTheGame) {
    testsupport::TempDir dir;
    const std::string missing = dir.str() + "/files.pak";
    const std::string damaged = dir.str() + "/damaged.pak";
    std::ofstream(damaged) << "not an archive at all";
    const auto start = [](const std::string& archive) {
        KResourceRegistry::releaseArchives();
        ArchiveGame game(archive);
        game.OpenArchive();
        game.loadStringsTable("l10n/tradfile.txt");
    };
    EXPECT_EXIT(start(missing), testing::ExitedWithCode(1), "files.pak is missing .*" + missing);
    EXPECT_EXIT(start(damaged), testing::ExitedWithCode(1), "files.pak is damaged .*" + damaged);
}

}  // namespace program_edges_test

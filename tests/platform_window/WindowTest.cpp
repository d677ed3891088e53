/*
 * Exercises the window layer on WindowFixture's recording window: focus and activation, close and
 * destroy, the pump and blocking waits, classes, the cursor counter and clipping, the simulated
 * desktop mode and message boxes. Each fixture test starts with one window created and pumped and
 * with records_ cleared, so every expectation counts only messages the test itself caused. A last
 * test runs without the fixture and forks real processes to check how a child forked under
 * pw::BoxProcessScope ends, and that a child forked outside it keeps what it inherits.
 */
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <optional>
#include <thread>

#include "platform/system/Dialogs.h"
#include "platform/window/Display.h"
#include "platform/window/MessageBoxes.h"
#include "platform/window/VirtualKeys.h"
#include "tests/platform_window/WindowFixture.h"

namespace windowtest {
namespace {

using WindowTest = WindowFixture;

// Activation follows changes of focus only: a repeated loss is not a change, so after one pump
// exactly one deactivation is recorded.
TEST_F(WindowTest, FocusLossAndReturnComeAsActivation) {
    EXPECT_TRUE(pw::isForeground(window_));  // headless: never focused, still in front
    hooks::injectFocus(window_, false);
    EXPECT_FALSE(pw::isForeground(window_));
    hooks::injectFocus(window_, false);  // no second deactivation
    pump();
    ASSERT_EQ(records_.size(), 1u);
    EXPECT_EQ(records_[0].window, window_);
    EXPECT_EQ(records_[0].message, pw::kMsgActivate);
    EXPECT_EQ(records_[0].wParam, uintptr_t(pw::kActivateInactive));
    EXPECT_EQ(records_[0].lParam, 0);

    records_.clear();
    hooks::injectFocus(window_, true);
    pump();
    ASSERT_EQ(records_.size(), 1u);
    // Only the low word of wParam is compared for the active state.
    EXPECT_EQ(pw::lowWord(records_[0].wParam), pw::kActivateActive);
    EXPECT_TRUE(pw::isForeground(window_));
}

// The key state is cleared at the moment of the loss, before any pump, yet no key-up is queued:
// the record holds only the key-down and the activation.
TEST_F(WindowTest, FocusLossReleasesHeldKeysWithoutMessages) {
    hooks::injectKey(window_, hooks::usage::kA, true);
    hooks::injectFocus(window_, false);
    EXPECT_FALSE(pw::isKeyDown(pw::vk::kA));
    pump();
    EXPECT_EQ(messageIds(), (std::vector<uint32_t>{pw::kMsgKeyDown, pw::kMsgActivate}));
}

// Forcing changes only what isForeground answers; nullopt hands the answer back to the focus rule.
// The test expects the forcing calls to queue no activation of their own.
TEST_F(WindowTest, ForcedForegroundOverridesTheRuleSilently) {
    hooks::forceForeground(window_, false);
    EXPECT_FALSE(pw::isForeground(window_));
    hooks::injectFocus(window_, true);
    EXPECT_FALSE(pw::isForeground(window_));
    hooks::forceForeground(window_, std::nullopt);
    EXPECT_TRUE(pw::isForeground(window_));
    hooks::injectFocus(window_, false);
    hooks::forceForeground(window_, true);
    EXPECT_TRUE(pw::isForeground(window_));
    pump();
    EXPECT_EQ(messageIds(), (std::vector<uint32_t>{pw::kMsgActivate, pw::kMsgActivate}));
}

// closeResult_ is empty here, so the recorder passes the close to defaultProcedure, whose destroy
// shows up as kMsgDestroy.
TEST_F(WindowTest, CloseReachesTheProcedureAndDefaultProcessingDestroys) {
    hooks::injectClose(window_);
    pump();
    EXPECT_EQ(messageIds(), (std::vector<uint32_t>{pw::kMsgClose, pw::kMsgDestroy}));
    EXPECT_FALSE(pw::isWindow(window_));
}

TEST_F(WindowTest, ClosingIsRefusedWhenTheProcedureHandlesIt) {
    closeResult_ = 1;  // the engine sets its quit flag and keeps the window
    hooks::injectClose(window_);
    pump();
    // No kMsgDestroy follows: the procedure's answer replaced default processing.
    EXPECT_EQ(messageIds(), (std::vector<uint32_t>{pw::kMsgClose}));
    EXPECT_TRUE(pw::isWindow(window_));
}

// The window destroyed by another program or the display server gone: each window gets one
// close, however many failed requests reported it, and the engine decides what follows.
TEST_F(WindowTest, ALostDisplayClosesEachWindowOnce) {
    // Refusing the close keeps both windows alive, so later lost-display reports fall on windows
    // that already got their close.
    closeResult_ = 1;
    const pw::Handle second = makeWindow(false);
    ASSERT_NE(second, pw::kNoWindow);
    pump();
    records_.clear();
    // Two reports before one pump still queue a single close per window.
    hooks::simulateLostDisplay();
    hooks::simulateLostDisplay();
    pump();
    hooks::simulateLostDisplay();  // later failed swaps on the same windows
    pump();
    ASSERT_EQ(messageIds(), (std::vector<uint32_t>{pw::kMsgClose, pw::kMsgClose}));
    EXPECT_NE(records_[0].window, records_[1].window);
    EXPECT_TRUE(pw::isWindow(window_));
    EXPECT_TRUE(pw::isWindow(second));
}

TEST_F(WindowTest, DestroyDropsPendingMessagesAndLaterDispatchesDoNothing) {
    hooks::injectMouseMove(window_, {1, 1});
    pw::Message pending;
    ASSERT_TRUE(pw::peekMessage(pending));
    hooks::injectMouseMove(window_, {2, 2});
    ASSERT_TRUE(pw::destroyWindow(window_));
    // The destroy reaches the procedure during destroyWindow itself, without a pump.
    EXPECT_EQ(messageIds(), (std::vector<uint32_t>{pw::kMsgDestroy}));
    // A message peeked before the destroy is dispatched to nobody and returns 0; the queued second
    // move was dropped with the window.
    EXPECT_EQ(pw::dispatchMessage(pending), 0);
    pw::Message left;
    EXPECT_FALSE(pw::peekMessage(left));
    // A second destroy of the same handle fails and sends no second kMsgDestroy.
    EXPECT_FALSE(pw::destroyWindow(window_));
    EXPECT_EQ(records_.size(), 1u);
}

// The posted system command comes out first and reaches the procedure; the quit message carries no
// window and its code in wParam, and dispatching it calls no procedure.
TEST_F(WindowTest, QuitAndPostedMessagesComeThroughThePump) {
    pw::postMessage(window_, pw::kMsgSysCommand, pw::kSysCommandScreenSave, 0);
    pw::postQuitMessage(3);
    pw::Message message;
    ASSERT_TRUE(pw::peekMessage(message));
    pw::dispatchMessage(message);
    ASSERT_TRUE(pw::peekMessage(message));
    EXPECT_EQ(message.window, pw::kNoWindow);
    EXPECT_EQ(message.message, pw::kMsgQuit);
    EXPECT_EQ(message.wParam, 3u);
    EXPECT_EQ(pw::dispatchMessage(message), 0);
    ASSERT_EQ(records_.size(), 1u);
    EXPECT_EQ(records_[0].message, pw::kMsgSysCommand);
    EXPECT_EQ(records_[0].wParam, pw::kSysCommandScreenSave);
}

TEST_F(WindowTest, WaitReturnsAMessageAlreadyQueued) {
    pw::postMessage(window_, pw::kMsgClose, 0, 0);
    pw::Message message = pw::waitMessage();
    EXPECT_EQ(message.message, pw::kMsgClose);
}

// waitMessage blocks until the other thread's post arrives; join comes after, so the wait really
// has to be woken.
TEST_F(WindowTest, WaitWakesForAMessagePostedByAnotherThread) {
    std::thread poster([] { pw::postQuitMessage(7); });
    pw::Message message = pw::waitMessage();
    poster.join();
    EXPECT_EQ(message.message, pw::kMsgQuit);
    EXPECT_EQ(message.wParam, 7u);
}

TEST_F(WindowTest, SdlEventsReachTheProcedureThroughThePump) {
    if (pw::hasRealDisplay()) GTEST_SKIP() << "a display server reports a warp when it likes";
    // Headless SDL reports a warp into a shown window as a motion event of its own.
    ASSERT_TRUE(pw::show(window_));
    // Pumped and cleared so the messages from showing the window do not count against the warp.
    pump();
    records_.clear();
    ASSERT_TRUE(pw::setCursorPosition(window_, {12, 34}));
    pump();
    ASSERT_EQ(messageIds(), (std::vector<uint32_t>{pw::kMsgMouseMove}));
    EXPECT_EQ(records_[0].lParam, pw::packPoint(12, 34));
}

// A separate class whose procedure reads the stored pointer back from the handle when the injected
// close arrives.
TEST_F(WindowTest, ProcedureFindsTheObjectStoredWithTheWindow) {
    int engineObject = 0;
    void* seen = nullptr;
    ASSERT_TRUE(pw::registerClass({"with_data", [&seen](pw::Handle w, uint32_t, uintptr_t, intptr_t) -> intptr_t {
                                       seen = pw::userData(w);
                                       return 0;
                                   }}));
    pw::WindowParams params;
    params.className = "with_data";
    params.width = 32;
    params.height = 32;
    pw::Handle window = pw::createWindow(params);
    ASSERT_NE(window, pw::kNoWindow);
    pw::setUserData(window, &engineObject);
    hooks::injectClose(window);
    pump();
    EXPECT_EQ(seen, &engineObject);
    EXPECT_NE(pw::nativeHandle(window), nullptr);
    EXPECT_EQ(pw::nativeHandle(pw::kNoWindow), nullptr);
}

// Registration is refused for a duplicate name, an empty name and a null procedure; unregistering
// is refused, with lastError set, while a window uses the class, and allowed once it is destroyed,
// after which windows of that class cannot be made.
TEST_F(WindowTest, ClassesAreRegisteredOnceAndKeptWhileInUse) {
    EXPECT_TRUE(pw::isClassRegistered(kClassName));
    EXPECT_FALSE(pw::registerClass({kClassName, recorder()}));
    EXPECT_FALSE(pw::registerClass({"", recorder()}));
    EXPECT_FALSE(pw::registerClass({"no_procedure", nullptr}));
    EXPECT_FALSE(pw::unregisterClass(kClassName));
    EXPECT_FALSE(pw::lastError().empty());
    ASSERT_TRUE(pw::destroyWindow(window_));
    EXPECT_TRUE(pw::unregisterClass(kClassName));
    EXPECT_FALSE(pw::isClassRegistered(kClassName));

    pw::WindowParams params;
    params.className = kClassName;
    params.width = 10;
    params.height = 10;
    EXPECT_EQ(pw::createWindow(params), pw::kNoWindow);
}

TEST_F(WindowTest, MinimiseAndRestore) {
    EXPECT_TRUE(pw::show(window_));
    EXPECT_FALSE(pw::isMinimized(window_));
    EXPECT_TRUE(pw::minimize(window_));
    EXPECT_TRUE(pw::isMinimized(window_));
    EXPECT_TRUE(pw::restore(window_));
    EXPECT_FALSE(pw::isMinimized(window_));
    EXPECT_FALSE(pw::minimize(pw::kNoWindow));
}

// The second title ends in a lone high byte that is not valid UTF-8.
TEST_F(WindowTest, TitleTakesUtf8AndEightBitText) {
    EXPECT_TRUE(pw::setTitle(window_, "Haunted House"));
    EXPECT_TRUE(pw::setTitle(window_, "Caf\xE9"));
    EXPECT_FALSE(pw::setTitle(pw::kNoWindow, "x"));
}

// The engine's loops: repeat the call until the counter crosses zero.
void hideCursor() {
    while (pw::showCursor(false) >= 0) {
    }
}
void showCursor() {
    while (pw::showCursor(true) < 0) {
    }
}

// The counter starts at 0 and the cursor counts as shown while it is 0 or above. Traced through
// the loops: the first hideCursor takes 0 to -1, the second stops after one call at -2, and
// showCursor calls until the answer is no longer negative, -1 then 0, so one show loop undoes any
// number of hide loops.
TEST_F(WindowTest, CursorCounterCountsAndTheEngineLoopsDoNotNest) {
    EXPECT_TRUE(pw::isCursorShown());
    EXPECT_EQ(pw::showCursor(false), -1);
    EXPECT_EQ(pw::showCursor(false), -2);
    EXPECT_EQ(pw::showCursor(true), -1);
    EXPECT_FALSE(pw::isCursorShown());
    EXPECT_EQ(pw::showCursor(true), 0);
    EXPECT_TRUE(pw::isCursorShown());

    hideCursor();
    hideCursor();
    EXPECT_FALSE(pw::isCursorShown());
    showCursor();
    EXPECT_TRUE(pw::isCursorShown());
    EXPECT_EQ(pw::showCursor(true), 1);  // the loops left the counter at 0
}

// The clip's right and bottom edges are exclusive: the pointer at (300, 300) is moved in to (109,
// 69), and an injected (0, 500) is clamped on both axes.
TEST_F(WindowTest, ClipKeepsThePointerInsideUntilReleased) {
    hooks::injectMouseMove(window_, {300, 300});
    ASSERT_TRUE(pw::clipCursor(window_, {10, 20, 110, 70}));
    EXPECT_EQ(pw::cursorPosition(window_), (pw::Point{109, 69}));  // moved in at once
    EXPECT_EQ(pw::cursorClip(), (pw::Rect{10, 20, 110, 70}));
    hooks::injectMouseMove(window_, {0, 500});
    ASSERT_TRUE(pw::setCursorPosition(window_, {50, 0}));
    EXPECT_EQ(pw::cursorPosition(window_), (pw::Point{50, 20}));
    pw::releaseCursorClip();
    EXPECT_FALSE(pw::cursorClip());
    hooks::injectMouseMove(window_, {0, 500});
    EXPECT_EQ(pw::cursorPosition(window_), (pw::Point{0, 500}));
    pump();
    std::vector<pw::Message> moves;
    for (const auto& r : records_)
        if (r.message == pw::kMsgMouseMove) moves.push_back(r);
    ASSERT_GE(moves.size(), 3u);
    // The recorded move for the injected (0, 500) while clipped is already clamped to (10, 69).
    EXPECT_EQ(moves[1].lParam, pw::packPoint(10, 69));

    // A rectangle of zero width is refused, as is a clip on no window.
    EXPECT_FALSE(pw::clipCursor(window_, {5, 5, 5, 10}));
    EXPECT_FALSE(pw::clipCursor(pw::kNoWindow, {0, 0, 10, 10}));
}

TEST_F(WindowTest, DesktopModeCanBeSimulated) {
    pw::DisplayMode real = pw::desktopMode();
    EXPECT_GT(real.width, 0);
    EXPECT_GT(real.height, 0);
    EXPECT_GT(real.refreshRate, 0);
    hooks::setSimulatedDesktop(pw::DisplayMode{1920, 1080, 75});
    EXPECT_EQ(pw::desktopMode(), (pw::DisplayMode{1920, 1080, 75}));
    hooks::setSimulatedDesktop(std::nullopt);
    EXPECT_EQ(pw::desktopMode(), real);
}

// Window creation installs the dialog handler only with a real display, and installMessageBoxes
// answers the same way; the handler is cleared so later tests start without it.
TEST_F(WindowTest, MessageBoxesOnlyWithARealDisplay) {
    bool real = pw::hasRealDisplay();
    EXPECT_EQ(platform::dialogs::hasHandler(), real);  // window creation installed them
    EXPECT_EQ(pw::installMessageBoxes(), real);
    platform::dialogs::setHandler(nullptr);
}


// The process SDL forks to show a box, played by a child that waits for ever: it ends when the
// program that showed it is killed, and on SIGTERM although the program takes that signal.
volatile std::sig_atomic_t g_termSeen = 0;
// Stands for the program's own SIGTERM handler; a child that still has it installed kept its
// inheritance.
extern "C" void noteTerm(int) { g_termSeen = 1; }

// The box's ending signal, or 100 + its exit status, reaped; -1 when it still ran after a
// long wait (then killed).
int endingOf(pid_t box) {
    // Polls about once a millisecond, twenty thousand times. An exit status is shifted by 100 so
    // that status 0 reads 100 and is not confused with a small signal number.
    for (int i = 0; i < 20000; ++i) {
        int status = 0;
        if (waitpid(box, &status, WNOHANG) == box)
            return WIFSIGNALED(status) ? WTERMSIG(status) : 100 + WEXITSTATUS(status);
        usleep(1000);
    }
    kill(box, SIGKILL);
    waitpid(box, nullptr, 0);
    return -1;
}

// Forks the box: a child that waits for ever once it has told its pid (after the fork's own
// handling is done). Outside a box it tells instead whether it kept what it inherits.
pid_t forkBox(int fdReady, bool bInScope) {
    // The scope is made before the fork so the child is forked under it; in the parent it ends on
    // return.
    std::optional<pw::BoxProcessScope> scope;
    if (bInScope) scope.emplace();
    const pid_t box = fork();
    if (box != 0) return box;
    // The child forked outside a box exits 0 only with no parent-death signal set and noteTerm
    // still its SIGTERM handler.
    if (!bInScope) {
        int nDeathSignal = -1;
        struct sigaction term {};
        prctl(PR_GET_PDEATHSIG, &nDeathSignal);
        sigaction(SIGTERM, nullptr, &term);
        _exit(nDeathSignal == 0 && term.sa_handler == noteTerm ? 0 : 1);
    }
    const pid_t self = getpid();
    // The pid goes through the pipe only now, so a reader knows the box's own setup after the fork
    // has run.
    if (write(fdReady, &self, sizeof self) != sizeof self) _exit(1);
    // Waits for ever, so only a signal can end the box.
    for (;;) pause();
}

// Gives -1 on a short read so the caller's check on a positive pid fails.
pid_t readPid(int fd) {
    pid_t pid = -1;
    if (read(fd, &pid, sizeof pid) != sizeof pid) return -1;
    return pid;
}

// Installs noteTerm as the program's SIGTERM handler first, so the boxes are forked from a process
// that takes that signal.
TEST(BoxProcess, EndsWithTheProgramAndOnTermination) {
    struct sigaction game {}, previous {};
    game.sa_handler = noteTerm;
    sigemptyset(&game.sa_mask);
    ASSERT_EQ(sigaction(SIGTERM, &game, &previous), 0);
    // Orphaned boxes come back to this process, so that their end can be waited for.
    ASSERT_EQ(prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);

    // A program showing a box, killed.
    const pid_t program = fork();
    if (program == 0) {
        forkBox(fds[1], true);
        for (;;) pause();
    }
    const pid_t orphan = readPid(fds[0]);
    ASSERT_GT(orphan, 0);
    kill(program, SIGKILL);
    waitpid(program, nullptr, 0);
    // Reaped here only because the subreaper setting made the orphaned box this process's child;
    // the box must have died of SIGKILL once its parent was killed.
    EXPECT_EQ(endingOf(orphan), SIGKILL) << "the box outlived the killed program";

    // This process as the program: a box takes SIGTERM; another child keeps its inheritance.
    const pid_t box = forkBox(fds[1], true);
    ASSERT_EQ(readPid(fds[0]), box);
    kill(box, SIGTERM);
    // Ending by SIGTERM means the box did not run the inherited noteTerm.
    EXPECT_EQ(endingOf(box), SIGTERM) << "the box ignored SIGTERM";
    // 100 stands for exit status 0.
    EXPECT_EQ(endingOf(forkBox(fds[1], false)), 100) << "a child forked outside a box lost its inheritance";

    close(fds[0]);
    close(fds[1]);
    prctl(PR_SET_CHILD_SUBREAPER, 0);
    sigaction(SIGTERM, &previous, nullptr);
}

}  // namespace
}  // namespace windowtest

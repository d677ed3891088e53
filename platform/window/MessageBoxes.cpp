#include "platform/window/MessageBoxes.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <map>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/system/Dialogs.h"
#include "platform/window/BoxKeeper.h"
#include "platform/window/Display.h"
#include "platform/window/DisplayLoss.h"
#include "platform/window/Messages.h"
#include "platform/window/QuitSignals.h"
#include "platform/window/SdlVideo.h"
#include "platform/window/TestHooks.h"
#include "platform/window/Utf8.h"
#include "platform/window/WindowSystem.h"

namespace platform::window {
namespace {

std::atomic<int> g_boxScopes{0};
std::atomic<pid_t> g_boxOwner{0};
std::map<void*, BoxCover> g_covers;
// Set in a box's own process only: what watches the box from there never runs in the program.
bool g_inBoxProcess = false;

void forEachCover(std::function<void()> BoxCover::*step) {
    for (auto& [window, cover] : g_covers)
        if (cover.*step) (cover.*step)();
}

// The windows keep their picture for the time of a real box.
class CoveredWindows {
public:
    CoveredWindows() { forEachCover(&BoxCover::keep); }
    ~CoveredWindows() { forEachCover(&BoxCover::release); }
    CoveredWindows(const CoveredWindows&) = delete;
    CoveredWindows& operator=(const CoveredWindows&) = delete;
};

// Runs in every child forked while a box is shown (only calls a signal handler may make).
void onForkedChild() {
    if (g_boxScopes.load() == 0) return;
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    for (int nSignal : {SIGTERM, SIGINT, SIGHUP}) sigaction(nSignal, &action, nullptr);
    sigset_t none;
    sigemptyset(&none);
    pthread_sigmask(SIG_SETMASK, &none, nullptr);
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The program may have ended before the line above took effect.
    if (getppid() != g_boxOwner.load()) _exit(1);
    // The box's process forks one of its own (SDL's box does): that one ends with it.
    g_boxOwner.store(getpid());
}

void registerForkHandler() {
    static const bool bRegistered = pthread_atfork(nullptr, nullptr, onForkedChild) == 0;
    (void)bRegistered;
}

std::string utf8Text(const std::string& text) {
    return utf8::isValid(text) ? text : utf8::fromLatin1(text);
}

// In the box's process: every descriptor it inherited but `nKeep` now reads and writes
// /dev/null. The program's connection to the display is one of them: what SDL does around
// its box on it (the cursor, raising the window) must not reach the server as the program's
// own requests. The box itself opens a connection of its own.
void silenceInheritedDescriptors(int nKeep) {
    const int nNull = open("/dev/null", O_RDWR | O_CLOEXEC);
    if (nNull < 0) _exit(1);
    std::vector<int> open;
    if (DIR* dir = opendir("/proc/self/fd")) {
        const int nListing = dirfd(dir);
        while (dirent* entry = readdir(dir)) {
            const int fd = atoi(entry->d_name);
            if (fd > 2 && fd != nListing) open.push_back(fd);
        }
        closedir(dir);
    } else {
        for (int fd = 3; fd < 1024; ++fd)
            if (fcntl(fd, F_GETFD) >= 0) open.push_back(fd);
    }
    for (int fd : open)
        if (fd != nKeep && fd != nNull) dup2(nNull, fd);
    close(nNull);
}

constexpr int kNoProcess = -2;  // the box's process could not be made
constexpr int kEnded = -3;      // the box was ended: the program is asked to end

// While a box is up: whether the program was asked to end (a quit signal, the display lost,
// a window closed by its close box or destroyed by another program). The windows' other
// news is kept for after the box; what the player presses meanwhile is dropped.
bool askedToEnd() {
    if (quitSignalPending() || displayLossPending()) return true;
    if (sdl::videoRunning() && sdl::pumpEventsUnderBox() && !displayLossPending()) forEachCover(&BoxCover::repaint);
    return displayLossPending() || windowSystem().queue.holds(kMsgClose);
}

// Boxes' processes that were still on their way out when last looked at.
std::vector<pid_t> g_unreaped;

bool reaped(pid_t pid) {
    pid_t done;
    while ((done = waitpid(pid, nullptr, WNOHANG)) < 0 && errno == EINTR) {
    }
    return done != 0;  // gone, or not ours any more
}

// The box's process is gone, or going (killed): the program waits a moment at most, and
// looks again at the next box. On a busy machine a killed process may take a while to be
// scheduled out; the end of the program does not wait for that.
void reap(pid_t pid) {
    std::erase_if(g_unreaped, reaped);
    constexpr int kTries = 10;  // 5 ms apart
    for (int i = 0; i < kTries; ++i) {
        if (reaped(pid)) return;
        usleep(5000);
    }
    g_unreaped.push_back(pid);
}

// Shows a box from a process of its own (`box` runs there and gives the button pressed, or
// -1) and waits for it without blocking the program: a request to end the program ends the
// box, and the program then leaves by its usual way out.
int runBoxProcess(const std::function<int()>& box) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return kNoProcess;
    BoxProcessScope scope;
    const pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        return kNoProcess;
    }
    if (pid == 0) {
        close(fds[0]);
        silenceInheritedDescriptors(fds[1]);
        g_inBoxProcess = true;
        const int nAnswer = box();
        _exit(write(fds[1], &nAnswer, sizeof nAnswer) == sizeof nAnswer ? 0 : 1);
    }
    close(fds[1]);
    int nAnswer = -1;
    for (;;) {
        pollfd ready{fds[0], POLLIN, 0};
        const int nReady = poll(&ready, 1, 20);
        if (nReady > 0) {
            if (read(fds[0], &nAnswer, sizeof nAnswer) != sizeof nAnswer) nAnswer = -1;  // it failed
            break;
        }
        if (nReady < 0 && errno != EINTR) break;
        if (askedToEnd()) {
            // SIGKILL: the box's process keeps nothing, and it may not have set its signals
            // to their default yet (the program's handlers, inherited, would keep it up).
            kill(pid, SIGKILL);
            nAnswer = kEnded;
            break;
        }
    }
    close(fds[0]);
    reap(pid);
    return nAnswer;
}

// A box nobody read: its text goes to the terminal, so that it is not lost.
void tellOnTerminal(const dialogs::Request& request) {
    fprintf(stderr, "%s: %s\n", request.caption.c_str(), request.text.c_str());
    fflush(stderr);
}

// Once the program is on its way out (a quit signal, the display gone), no box may hold it.
bool programEnding() { return quitSignalReceived() || displayEverLost(); }

struct SdlBox {
    std::string caption, text;
    std::vector<std::string> labels;
    std::vector<SDL_MessageBoxButtonData> buttons;
    SDL_MessageBoxData data{};

    SdlBox(const dialogs::Request& request, SDL_Window* owner)
        : caption(utf8Text(request.caption)), text(dialogs::wrapBoxText(utf8Text(request.text))) {
        for (const std::string& label : request.buttons) labels.push_back(utf8Text(label));
        if (labels.empty()) labels.push_back("OK");
        for (size_t i = 0; i < labels.size(); ++i) {
            uint32_t flags = 0;
            if (static_cast<int>(i) == request.defaultButton) flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
            if (static_cast<int>(i) == request.closeButton) flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
            buttons.push_back({flags, static_cast<int>(i), labels[i].c_str()});
        }
        data.flags = (request.warning ? SDL_MESSAGEBOX_WARNING : SDL_MESSAGEBOX_INFORMATION) |
                     SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT;
        // SDL makes the box transient for its owner: a window manager keeps it above.
        data.window = owner;
        data.title = caption.c_str();
        data.message = text.c_str();
        data.numbuttons = static_cast<int>(buttons.size());
        data.buttons = buttons.data();
    }

    // The button pressed; the close box answers as closeButton; -1 when SDL failed.
    int show(const dialogs::Request& request) {
        int pressed = -1;
        if (SDL_ShowMessageBox(&data, &pressed) != 0) return -1;
        return pressed < 0 ? request.closeButton : pressed;
    }
};

int showBox(const dialogs::Request& request, const std::function<int()>& box) {
    if (programEnding()) {
        tellOnTerminal(request);
        return request.defaultButton;
    }
    int nAnswer = runBoxProcess(box);
    if (nAnswer == kNoProcess) {
        // No process to spare: SDL's own box, which holds the program until it is answered.
        BoxProcessScope scope;
        nAnswer = box();
    }
    if (nAnswer == kEnded) tellOnTerminal(request);
    return nAnswer < 0 ? request.defaultButton : nAnswer;
}

// The owner's X window, if it is on an X display.
unsigned long xWindowOf(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) return info.info.x11.window;
#else
    (void)window;
#endif
    return 0;
}

int showSdlBox(const dialogs::Request& request) {
    const WindowRecord* owner = windowSystem().registry.find(boxOwner());
    SDL_Window* ownerWindow = owner ? owner->sdl : nullptr;
    const unsigned long nOwnerX = xWindowOf(ownerWindow);
    SdlBox box(request, nOwnerX ? ownerWindow : nullptr);
    CoveredWindows covered;
    return showBox(request, [&] {
        // Not when no process could be made for the box: the watch would outlive it.
        if (g_inBoxProcess) keepBoxOverOwner(nOwnerX);
        return box.show(request);
    });
}

}  // namespace

Handle boxOwner() {
    if (!sdl::videoRunning()) return kNoWindow;
    for (Handle window : windowSystem().registry.handles()) {
        const WindowRecord* record = windowSystem().registry.find(window);
        if (!record || !record->sdl || record->lost || record->minimized) continue;
        if (SDL_GetWindowFlags(record->sdl) & SDL_WINDOW_SHOWN) return window;
    }
    return kNoWindow;
}

void setBoxCover(void* sdlWindow, BoxCover cover) {
    if (cover.keep || cover.repaint || cover.release)
        g_covers[sdlWindow] = std::move(cover);
    else
        g_covers.erase(sdlWindow);
}

BoxProcessScope::BoxProcessScope() {
    registerForkHandler();
    g_boxOwner.store(getpid());
    ++g_boxScopes;
}

BoxProcessScope::~BoxProcessScope() { --g_boxScopes; }

bool installMessageBoxes() {
    if (!hasRealDisplay()) return false;
    dialogs::setHandler(showSdlBox);
    return true;
}

namespace testing {

void showBoxesInProcess(std::function<int(const dialogs::Request&)> box) {
    if (!box) return dialogs::setHandler(nullptr);
    dialogs::setHandler([box](const dialogs::Request& request) {
        return showBox(request, [&] { return box(request); });
    });
}

}  // namespace testing

}  // namespace platform::window

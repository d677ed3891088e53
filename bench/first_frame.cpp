// The built game program started as a player starts it, under a virtual display (Xvfb), timed
// from the start of the process to the first frame it presents that shows a picture (the
// splash), against a minimal start in the same run: this program started again as its own
// child, which opens the same window through the engine, loads the splash picture from the
// same archive, draws and presents it. Both are watched from outside, through the display:
// the clock stops when the middle of a 1024 by 768 window on the screen is no longer black.
// Counters: "ms" (the game's time to its first frame), "minimal_ms" and "ratio".
// The virtual display, the game and the minimal start run on the benchmark's two processors;
// sound goes to SDL's dummy driver on both sides (the machine has no sound card).
#include <benchmark/benchmark.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "BuildSettings.h"
#include "bench/support/BenchGame.h"
#include "engine/core/KPlatform.h"
#include "engine/core/KResourceRegistry.h"
#include "engine/render/KGraphic.h"
#include "engine/render/KRendererFactory.h"
#include "engine/render/KWindow.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr const char* kMinimalFlag = "--minimal-start";
constexpr int kWidth = 1024, kHeight = 768;
constexpr double kGiveUpMs = 30000;

double msSince(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

// The virtual display for the length of the run, on a display number it picks itself.
class VirtualDisplay {
public:
    VirtualDisplay() {
        int fds[2];
        if (pipe(fds) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(fds[0]);
            const int devnull = open("/dev/null", O_WRONLY);
            if (devnull >= 0) dup2(devnull, 1), dup2(devnull, 2);
            const std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-br", "-nolisten", "tcp",
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        char buffer[32] = {};
        size_t n = 0;
        while (pid_ > 0 && n < sizeof buffer - 1) {
            const ssize_t r = read(fds[0], buffer + n, sizeof buffer - 1 - n);
            if (r <= 0) break;
            n += static_cast<size_t>(r);
            if (std::memchr(buffer, '\n', n)) break;
        }
        close(fds[0]);
        if (n > 0 && buffer[0] >= '0' && buffer[0] <= '9') name_ = ":" + std::to_string(std::atoi(buffer));
        // A window of an ended program can go between listing and reading it: its errors are
        // not fatal here (Xlib's own handler would end the benchmark).
        XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
        if (!name_.empty()) display_ = XOpenDisplay(name_.c_str());
    }
    ~VirtualDisplay() {
        if (display_) XCloseDisplay(display_);
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    bool ok() const { return display_ != nullptr; }
    const std::string& name() const { return name_; }

    // True when a viewable top-level window of the game's size shows anything but black in
    // its middle.
    bool gameFrameShown() {
        Window root = DefaultRootWindow(display_), parent = 0, *children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(display_, root, &root, &parent, &children, &count)) return false;
        bool shown = false;
        for (unsigned int i = 0; i < count && !shown; i++) shown = windowShows(children[i]);
        if (children) XFree(children);
        return shown;
    }

private:
    bool windowShows(Window window) {
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(display_, window, &attributes) || attributes.map_state != IsViewable ||
            attributes.width != kWidth || attributes.height != kHeight)
            return false;
        // A block in the middle, read from the screen (what is presented, not the window's
        // own buffer).
        constexpr int kBlock = 32;
        int x = 0, y = 0;
        Window child = 0;
        XTranslateCoordinates(display_, window, DefaultRootWindow(display_), (kWidth - kBlock) / 2,
                              (kHeight - kBlock) / 2, &x, &y, &child);
        XImage* image = XGetImage(display_, DefaultRootWindow(display_), x, y, kBlock, kBlock, AllPlanes, ZPixmap);
        if (!image) return false;
        bool lit = false;
        for (int j = 0; j < kBlock && !lit; j++)
            for (int i = 0; i < kBlock && !lit; i++) lit = (XGetPixel(image, i, j) & 0xFFFFFFu) != 0;
        XDestroyImage(image);
        return lit;
    }

    pid_t pid_ = -1;
    std::string name_;
    Display* display_ = nullptr;
};

// Starts the program with the display and the dummy sound driver, and gives the time until
// its first frame is on the screen; negative when it does not come (or the program ends first).
double timeToFirstFrame(VirtualDisplay& display, const std::string& program, const std::vector<std::string>& args) {
    const Clock::time_point t0 = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("DISPLAY", display.name().c_str(), 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        unsetenv("SDL_VIDEODRIVER");
        const int devnull = open("/dev/null", O_WRONLY);
        if (devnull >= 0) dup2(devnull, 1), dup2(devnull, 2);
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    if (pid < 0) return -1;
    double fMs = -1;
    while (msSince(t0) < kGiveUpMs) {
        if (display.gameFrameShown()) {
            fMs = msSince(t0);
            break;
        }
        if (waitpid(pid, nullptr, WNOHANG) == pid) return -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return fMs;
}

std::string selfPath() {
    std::error_code error;
    return std::filesystem::read_symlink("/proc/self/exe", error).string();
}

// The game program: "--game=PATH" on the command line, else the one at the top of the build
// folder beside files.pak.
std::string g_gameOption;
std::string gamePath() {
    if (!g_gameOption.empty()) return g_gameOption;
    return (std::filesystem::path(benchsupport::pakPath()).parent_path() / "hauntedhouse").string();
}

void FirstFrame(benchmark::State& state) {
    benchsupport::StateFolder folder;
    VirtualDisplay display;
    if (!display.ok()) {
        state.SkipWithError("the virtual display (Xvfb) could not be started");
        return;
    }
    const std::string game = gamePath(), self = selfPath();
    if (access(game.c_str(), X_OK) != 0) {
        state.SkipWithError("the game program was not found beside files.pak");
        return;
    }
    double fGame = 0, fMinimal = 0;
    for (auto _ : state) {
        const double fStart = timeToFirstFrame(display, game, {});
        const double fBare = timeToFirstFrame(display, self, {kMinimalFlag});
        if (fStart < 0 || fBare < 0) {
            state.SkipWithError(fStart < 0 ? "the game showed no frame" : "the minimal start showed no frame");
            return;
        }
        state.SetIterationTime(fStart / 1000);
        fGame += fStart;
        fMinimal += fBare;
    }
    benchsupport::reportStart(state, "first frame", fGame, fMinimal);
}
BENCHMARK(FirstFrame)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// The minimal start: the engine's window, the splash picture from the archive, one frame;
// then it waits to be ended.
int minimalStart() {
    KResourceRegistry::addArchive(benchsupport::pakPath().c_str(), 0, build::kArchivePassword);
    std::unique_ptr<KWindow> lpWindow(createRendererWindow(K_RENDERER_D3D9, false));
    lpWindow->setAspectCorrection(false);
    if (!lpWindow->createGameWindow(kWidth, kHeight, 32, true, "minimal", nullptr)) return 1;
    std::unique_ptr<KGraphic> lpSplash(createRendererGraphic());
    const std::string splash = KPlatform::makeDataPath("l10n/splash_normal.jpg");
    lpSplash->loadPicture(splash.c_str(), true, true, false, K_LOAD_FULL, nullptr);
    lpWindow->processMessages();
    lpSplash->drawRegionBlended(0, 0, kWidth, kHeight, 0, 0, false, false);
    lpWindow->flipBackBuffer(false);
    for (;;) pause();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], kMinimalFlag) == 0) return minimalStart();
    // Two processors, as the start's own benchmark: the display and the programs share them.
    benchsupport::keepToTwoProcessors();
    benchmark::Initialize(&argc, argv);
    for (int i = 1; i < argc; i++)
        if (std::strncmp(argv[i], "--game=", 7) == 0) g_gameOption = argv[i] + 7;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

#include "engine/core/KPlatform.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <mutex>
#include <sched.h>
#include <sys/stat.h>
#include <sys/utsname.h>
#include <unistd.h>

#include "engine/core/KLock.h"
#include "engine/core/KResourceRegistry.h"
#include "platform/system/Clock.h"
#include "platform/system/Dialogs.h"
#include "platform/system/UserDatabase.h"
#include "platform/system/VideoMemory.h"

namespace {

// Start-up runs before the program entry and shut-down after it returns.
struct KPlatformLifetime {
    KPlatformLifetime() { KPlatform::initialize(); }
    ~KPlatformLifetime() { KPlatform::shutdown(); }
};

// Only constant-initialised state here: start-up may run before any other static object.
std::once_flag g_initOnce;
std::once_flag g_timerOnce;
char g_szDataPath[KPlatform::kMaxPath + 1];
uint64_t g_timerStartMicros = 0;
KWindow* g_lpCurrentWindow = nullptr;

// The log: 8192 bytes in memory, appended under one lock.
std::mutex g_logMutex;
char g_szLogBuffer[KPlatform::kLogBufferSize];
size_t g_nLogUsed = 0;

// Never destroyed: a failed assertion holds it until the process is gone.
KLock& assertLock() {
    static KLock* lock = new KLock();
    return *lock;
}

// Per-thread result buffer of makeDataPath and getUserFolder: the loader threads use them too.
std::string& pathBuffer() {
    thread_local std::string buffer;
    return buffer;
}

void cutToMaxPath(std::string& s) {
    if (s.size() > KPlatform::kMaxPath) s.resize(KPlatform::kMaxPath);
}

bool pathExists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

std::string programFolder() {
    char buf[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof(buf) - 1);
    if (n <= 0) return ".";
    buf[n] = 0;
    std::string path(buf);
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string systemName() {
    struct utsname u;
    if (uname(&u) != 0) return "Linux";
    char buf[256];
    snprintf(buf, sizeof(buf), "%s %s (%s)", u.sysname, u.release, u.machine);
    return buf;
}

// A path that begins with "/" is an absolute Linux path when it lies under the data path or
// its first folder exists at the root; otherwise the slash is dropped, as for any data path.
bool isAbsoluteLinuxPath(const char* p) {
    if (p[0] != '/') return false;
    const char* data = KPlatform::getDataPath();
    size_t n = strlen(data);
    if (n > 0 && strncmp(p, data, n) == 0 && (p[n] == '/' || p[n] == 0)) return true;
    const char* end = strchr(p + 1, '/');
    std::string first = end ? std::string(p, end - p) : std::string(p);
    return first.size() > 1 && pathExists(first);
}

}  // namespace

// The first of the engine's static objects: built before the game's and gone after them.
static KPlatformLifetime g_platformLifetime __attribute__((init_priority(1000)));

void KPlatform::initialize() {
    std::call_once(g_initOnce, [] {
        writeLog("System: running on %s", systemName().c_str());
        initTimer();
        std::string folder = programFolder();
        cutToMaxPath(folder);
        memcpy(g_szDataPath, folder.c_str(), folder.size() + 1);
        writeLog("System: data path is %s", g_szDataPath);
        assertLock();
        KResourceRegistry::createFileSystemArchive();
    });
}

void KPlatform::shutdown() { KResourceRegistry::releaseArchives(); }

void KPlatform::initTimer() {
    std::call_once(g_timerOnce, [] {
        g_timerStartMicros = platform::clock::nowMicros();
        writeLog("System: using high-performance counter");
        // The monotonic clock agrees across processors, so the main thread is left unbound:
        // on Linux every thread it starts (the sound and graphics drivers' too) would inherit
        // a one-processor mask.
        cpu_set_t set;
        CPU_ZERO(&set);
        unsigned mask = 0;
        if (sched_getaffinity(0, sizeof(set), &set) == 0)
            for (int i = 0; i < 32; ++i)
                if (CPU_ISSET(i, &set)) mask |= 1u << i;
        writeLog("System: cpu mask is 0x%X", mask);
    });
}

uint32_t KPlatform::getTickMs() {
    initTimer();
    // Whole milliseconds on each side, so that the difference stays exact modulo 2^32 even
    // when an injected clock stands before the start.
    return static_cast<uint32_t>(platform::clock::nowMicros() / 1000u - g_timerStartMicros / 1000u);
}

// Set by start-up, which runs before every static object without a priority of its own.
const char* KPlatform::getDataPath() { return g_szDataPath; }

const char* KPlatform::makeDataPath(const char* lpszPath) {
    std::string& out = pathBuffer();
    if (!lpszPath) lpszPath = "";
    if (isAbsoluteLinuxPath(lpszPath)) {
        out = lpszPath;
    } else {
        if (*lpszPath == '/' || *lpszPath == ':' || *lpszPath == '\\') ++lpszPath;
        if (lpszPath[0] && lpszPath[1] == ':') {
            out = lpszPath;
        } else {
            out = getDataPath();
            out += '/';
            out += lpszPath;
        }
    }
    cutToMaxPath(out);
    toBackslashes(out);
    return out.c_str();
}

const char* KPlatform::getUserFolder() {
    std::string& out = pathBuffer();
    out.clear();
    // Only full paths count: a relative one would be taken from wherever the game was started.
    const char* xdg = getenv("XDG_DATA_HOME");
    const char* home = getenv("HOME");
    if (xdg && xdg[0] == '/') {
        out = xdg;
    } else {
        std::string homeFolder = home && home[0] == '/' ? std::string(home) : platform::userdb::homeFolder();
        if (homeFolder.empty() || homeFolder[0] != '/') {
            writeLog("System: no home folder: neither XDG_DATA_HOME nor HOME is a full path, and the user "
                     "database names none");
            return out.c_str();
        }
        out = homeFolder + "/.local/share";
    }
    // Create the folder and its parents when missing.
    for (size_t i = 1; i <= out.size(); ++i) {
        if (i == out.size() || out[i] == '/') {
            std::string part = out.substr(0, i);
            mkdir(part.c_str(), 0700);
        }
    }
    if (!pathExists(out)) {
        const int nError = errno;
        writeLog("System: the user folder %s cannot be made (%s)", out.c_str(), strerror(nError));
        out.clear();
    }
    return out.c_str();
}

void KPlatform::toBackslashes(char* lpszPath) {
    if (!lpszPath) return;
    for (char* p = lpszPath; *p; ++p)
        if (*p == '\\') *p = '/';
}

void KPlatform::toBackslashes(std::string& path) {
    for (char& c : path)
        if (c == '\\') c = '/';
}

bool KPlatform::createFolder(const char* lpszPath) {
    if (!lpszPath || !*lpszPath) return false;
    return mkdir(lpszPath, 0755) == 0;
}

void KPlatform::enumerateFolder(const char* lpszFolder, FolderCallback lpCallback, void* lpUserData) {
    if (!lpszFolder || !lpCallback) return;
    DIR* dir = opendir(lpszFolder);
    if (!dir) return;
    std::string base = lpszFolder;
    if (!base.empty() && base.back() != '/') base += '/';
    while (dirent* entry = readdir(dir)) {
        bool isFolder;
        if (entry->d_type != DT_UNKNOWN && entry->d_type != DT_LNK) {
            isFolder = entry->d_type == DT_DIR;
        } else {
            struct stat st;
            isFolder = ::stat((base + entry->d_name).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
        }
        if (!lpCallback(entry->d_name, isFolder, lpUserData)) break;
    }
    closedir(dir);
}

void KPlatform::showMessageBox(const char* lpszCaption, const char* lpszText) {
    platform::dialogs::Request req;
    req.caption = lpszCaption ? lpszCaption : "";
    req.text = lpszText ? lpszText : "";
    req.buttons = {"OK"};
    if (!platform::dialogs::hasHandler())
        writeLog("System: message box '%s': %s", req.caption.c_str(), req.text.c_str());
    platform::dialogs::show(req);
}

int KPlatform::showAlert(const char* lpszCaption, const char* lpszText, const char* lpszButton1,
                         const char* lpszButton2) {
    platform::dialogs::Request req;
    req.caption = lpszCaption ? lpszCaption : "";
    req.text = lpszText ? lpszText : "";
    req.buttons.push_back(lpszButton1 ? lpszButton1 : "OK");
    if (lpszButton2) req.buttons.push_back(lpszButton2);
    // The focus starts on the last button; the close box answers as the first.
    req.defaultButton = static_cast<int>(req.buttons.size()) - 1;
    req.closeButton = 0;
    if (!platform::dialogs::hasHandler())
        writeLog("System: alert '%s': %s", req.caption.c_str(), req.text.c_str());
    int pressed = platform::dialogs::show(req);
    return (lpszButton2 && pressed == 1) ? 1 : 0;
}

void KPlatform::beep() { platform::dialogs::beep(); }

void KPlatform::setCurrentWindow(KWindow* lpWindow) { g_lpCurrentWindow = lpWindow; }

KWindow* KPlatform::getCurrentWindow() { return g_lpCurrentWindow; }

uint16_t KPlatform::fromLittleEndian16(uint16_t nValue) {
    const uint8_t* b = reinterpret_cast<const uint8_t*>(&nValue);
    return static_cast<uint16_t>(b[0] | (b[1] << 8));
}

uint32_t KPlatform::fromLittleEndian32(uint32_t nValue) {
    const uint8_t* b = reinterpret_cast<const uint8_t*>(&nValue);
    return static_cast<uint32_t>(b[0]) | (static_cast<uint32_t>(b[1]) << 8) |
           (static_cast<uint32_t>(b[2]) << 16) | (static_cast<uint32_t>(b[3]) << 24);
}

void KPlatform::writeLog(const char* lpszFormat, ...) {
    va_list args;
    va_start(args, lpszFormat);
    writeLogV(lpszFormat, args);
    va_end(args);
}

namespace {
std::atomic<KPlatform::LogObserver> g_lpLogObserver{nullptr};
}  // namespace

void KPlatform::setLogObserver(LogObserver lpObserver) { g_lpLogObserver = lpObserver; }

void KPlatform::writeLogV(const char* lpszFormat, va_list args) {
    char message[kMaxLogMessage + 1];
    if (vsnprintf(message, sizeof(message), lpszFormat ? lpszFormat : "", args) < 0) message[0] = 0;

    time_t now = time(nullptr);
    struct tm local;
    localtime_r(&now, &local);
    char line[kMaxLogMessage + 16];
    int len = snprintf(line, sizeof(line), "%02d:%02d:%02d: %s\n", local.tm_hour, local.tm_min,
                       local.tm_sec, message);
    if (len < 0) return;
    size_t n = std::min(static_cast<size_t>(len), sizeof(line) - 1);

    {
        std::lock_guard<std::mutex> lock(g_logMutex);
        size_t room = kLogBufferSize - g_nLogUsed;
        if (n > room) n = room;
        memcpy(g_szLogBuffer + g_nLogUsed, line, n);
        g_nLogUsed += n;
    }
    if (LogObserver lpObserver = g_lpLogObserver.load()) lpObserver(message);
}

std::string KPlatform::getLog() {
    std::lock_guard<std::mutex> lock(g_logMutex);
    return std::string(g_szLogBuffer, g_nLogUsed);
}

void KPlatform::clearLog() {
    std::lock_guard<std::mutex> lock(g_logMutex);
    g_nLogUsed = 0;
}

void KPlatform::assertFailed(const char* lpszFile, int nLine) {
    assertLock().enter();  // never left: a second failing thread waits here
    fprintf(stderr, "Assertion failed at %s:%d\n", lpszFile ? lpszFile : "?", nLine);
    fflush(stderr);
    writeLog("System: assertion failed at %s:%d, ERROR", lpszFile ? lpszFile : "?", nLine);
    // A failure inside the exit's own clean-up must not start a second exit.
    static bool s_bExiting = false;
    if (s_bExiting) _exit(EXIT_FAILURE);
    s_bExiting = true;
    exit(EXIT_FAILURE);
}

uint32_t KPlatform::getVideoMemorySize() { return platform::video::totalMemoryBytes(); }

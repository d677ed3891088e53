#include "tests/support/TestSupport.h"

#include <atomic>
#include <cstring>
#include <functional>
#include <mutex>
#include <fstream>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/KPlatform.h"

namespace testsupport {

namespace {

// Every line the program logs, kept whole: the engine's own log keeps only its first 8 KB, and
// how much of that a run fills depends on things no test controls (the length of the folder the
// build lives in, which every logged path carries). Never destroyed: loader threads may still
// log while the program ends.
struct LogCollector {
    std::mutex lock;
    std::vector<std::string> lines;
    std::vector<std::function<void(const char*)>> watchers;
};

LogCollector& collector() {
    static LogCollector* c = new LogCollector();
    return *c;
}

void collect(const char* szMessage) {
    LogCollector& c = collector();
    std::lock_guard<std::mutex> guard(c.lock);
    // A message of several lines counts as its lines, as in the engine's buffer.
    for (const char* p = szMessage;; ++p) {
        const char* end = strchr(p, '\n');
        if (!end) {
            c.lines.emplace_back(p);
            break;
        }
        c.lines.emplace_back(p, end);
        p = end;
    }
    for (const auto& watcher : c.watchers)
        if (watcher) watcher(szMessage);
}

// The engine's buffer split into messages (time stamps and line ends removed).
std::vector<std::string> bufferMessages() {
    std::vector<std::string> out;
    std::string log = KPlatform::getLog();
    size_t pos = 0;
    while (pos < log.size()) {
        size_t end = log.find('\n', pos);
        std::string line = log.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
        // "hh:mm:ss: " prefix
        if (line.size() >= 10 && line[2] == ':' && line[5] == ':' && line[8] == ':') line = line.substr(10);
        out.push_back(line);
        if (end == std::string::npos) break;
        pos = end + 1;
    }
    return out;
}

// Installed before any test runs; what the engine logged before that (its start-up lines) is
// taken from its buffer.
[[maybe_unused]] const bool g_bCollecting = (collectLog(), true);

}  // namespace

void collectLog() {
    LogCollector& c = collector();
    {
        std::lock_guard<std::mutex> guard(c.lock);
        if (c.lines.empty()) c.lines = bufferMessages();
    }
    KPlatform::setLogObserver(collect);
}

std::vector<std::string> logMessages() {
    LogCollector& c = collector();
    std::lock_guard<std::mutex> guard(c.lock);
    return c.lines;
}

size_t countLogLines(const std::function<bool(const std::string&)>& match) {
    LogCollector& c = collector();
    std::lock_guard<std::mutex> guard(c.lock);
    size_t n = 0;
    for (const std::string& line : c.lines) n += match(line) ? 1 : 0;
    return n;
}

bool logHas(const std::string& message) {
    return countLogLines([&](const std::string& line) { return line == message; }) > 0;
}

bool logContains(const std::string& part) {
    if (part.find('\n') == std::string::npos)
        return countLogLines([&](const std::string& line) { return line.find(part) != std::string::npos; }) > 0;
    // Across messages: the log's lines one after another, each ended by its line end.
    std::string text;
    for (const std::string& line : logMessages()) text += line + '\n';
    return text.find(part) != std::string::npos;
}

void clearLog() {
    LogCollector& c = collector();
    std::lock_guard<std::mutex> guard(c.lock);
    KPlatform::clearLog();
    c.lines.clear();
}

LogWatch::LogWatch(std::function<void(const char*)> watcher) {
    LogCollector& c = collector();
    std::lock_guard<std::mutex> guard(c.lock);
    c.watchers.push_back(std::move(watcher));
    nIndex_ = c.watchers.size() - 1;
}

LogWatch::~LogWatch() {
    LogCollector& c = collector();
    std::lock_guard<std::mutex> guard(c.lock);
    c.watchers[nIndex_] = nullptr;
    while (!c.watchers.empty() && !c.watchers.back()) c.watchers.pop_back();
}

TempDir::TempDir() {
    static std::atomic<int> counter{0};
    std::random_device rd;
    path_ = std::filesystem::temp_directory_path() /
            ("hh-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++) + "-" +
             std::to_string(rd() % 100000));
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

std::string TempDir::write(const std::string& relative, const std::string& bytes) const {
    auto full = path_ / relative;
    std::filesystem::create_directories(full.parent_path());
    std::ofstream f(full, std::ios::binary);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return full.string();
}

std::string TempDir::write(const std::string& relative, const std::vector<uint8_t>& bytes) const {
    return write(relative, std::string(bytes.begin(), bytes.end()));
}

std::vector<uint8_t> readFile(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

std::filesystem::path toolPath(const std::string& name) {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "tools" / name;
}

int runTool(const std::string& name, const std::vector<std::string>& args) {
    std::string tool = toolPath(name).string();
    std::vector<std::string> copies(args);
    std::vector<char*> argv{tool.data()};
    for (std::string& a : copies) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace testsupport

#pragma once
// Helpers shared by the test suites.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace testsupport {

// The log as the tests read it: every message since the last clearLog(), whole, oldest first
// (time stamps and line ends removed). It is collected through the engine's log observer, not
// read from the engine's 8 KB buffer, so what a test finds does not depend on how much the run
// logged before it (every logged path carries the folder the build lives in).
std::vector<std::string> logMessages();
// The number of log messages `match` accepts.
size_t countLogLines(const std::function<bool(const std::string&)>& match);
// True when some log message equals `message` exactly.
bool logHas(const std::string& message);
// True when some log message contains `part`; a part with line ends is looked for across
// consecutive messages.
bool logContains(const std::string& part);
// Empties the log (the engine's buffer and the collected messages), so that a test sees only
// its own lines.
void clearLog();
// Installs the collector as the engine's log observer again, after a test that set its own.
void collectLog();

// Calls `watcher` with each message logged while the object lives (from the thread that logs,
// under the collector's lock: it must not log itself).
class LogWatch {
public:
    explicit LogWatch(std::function<void(const char*)> watcher);
    ~LogWatch();
    LogWatch(const LogWatch&) = delete;
    LogWatch& operator=(const LogWatch&) = delete;

private:
    size_t nIndex_ = 0;
};

// A fresh folder under the system's temporary folder, removed with the object.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::string str() const { return path_.string(); }
    // Writes a file below the folder (creating its folders) and gives its full path.
    std::string write(const std::string& relative, const std::string& bytes) const;
    std::string write(const std::string& relative, const std::vector<uint8_t>& bytes) const;

private:
    std::filesystem::path path_;
};

std::vector<uint8_t> readFile(const std::string& path);

// A build-time tool beside the test programs: <build>/tools/<name>.
std::filesystem::path toolPath(const std::string& name);
// Runs the tool with the arguments (no shell) and gives its exit status, -1 when it did not exit.
int runTool(const std::string& name, const std::vector<std::string>& args);

}  // namespace testsupport

#pragma once
// Helpers shared by the test suites.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace testsupport {

// The log's messages (time stamps and line ends removed), oldest first.
std::vector<std::string> logMessages();
// True when some log message equals `message` exactly.
bool logHas(const std::string& message);
// True when some log message contains `part`.
bool logContains(const std::string& part);
// Empties the log, so that a test sees only its own lines.
void clearLog();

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

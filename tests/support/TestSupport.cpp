#include "tests/support/TestSupport.h"

#include <atomic>
#include <fstream>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/KPlatform.h"

namespace testsupport {

std::vector<std::string> logMessages() {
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

bool logHas(const std::string& message) {
    for (const auto& m : logMessages())
        if (m == message) return true;
    return false;
}

bool logContains(const std::string& part) { return KPlatform::getLog().find(part) != std::string::npos; }

void clearLog() { KPlatform::clearLog(); }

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

/*
 * Runs a built tool in a forked child whose standard output and error both go to a mkstemp file,
 * optionally under RLIMIT_FSIZE. The parent waits for the child, reads the captured text into the
 * result and deletes the file. filesBelow lists regular files recursively as sorted relative
 * paths, so tests can compare them with vector literals.
 */
#include "tests/tools/ToolRun.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/support/TestSupport.h"

namespace tooltest {

ToolResult runTool(const std::string& name, const std::vector<std::string>& args, long fileSizeLimit) {
    std::string tool = testsupport::toolPath(name).string();
    // mkstemp rewrites the trailing XXXXXX in place, so capture keeps the real name for reading
    // back and unlinking.
    char capture[] = "/tmp/tooltest-out-XXXXXX";
    int out = mkstemp(capture);
    // execv takes non-const char pointers, so the arguments are passed from copies rather than
    // from the caller's strings.
    std::vector<std::string> copies(args);
    std::vector<char*> argv{tool.data()};
    for (std::string& a : copies) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
        // Both streams share one open file and its offset, so printed keeps their writes in order.
        dup2(out, 1);
        dup2(out, 2);
        if (fileSizeLimit > 0) {
            // Over the limit a write fails with EFBIG instead of stopping the tool.
            signal(SIGXFSZ, SIG_IGN);
            // Soft and hard limits are both set in the child only; the limit carries over exec to
            // the tool but never affects the test process.
            struct rlimit limit = {static_cast<rlim_t>(fileSizeLimit), static_cast<rlim_t>(fileSizeLimit)};
            setrlimit(RLIMIT_FSIZE, &limit);
        }
        execv(argv[0], argv.data());
        // Reached only if execv fails. _exit skips flushing the stdio buffers copied from the
        // parent.
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    close(out);
    ToolResult result;
    // A tool killed by a signal reports -1.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(capture);
    result.printed.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    unlink(capture);
    return result;
}

std::vector<std::string> filesBelow(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    // The error_code overloads make a missing or unreadable folder give a shorter list instead of
    // throwing; iteration stops at the first error.
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file()) names.push_back(std::filesystem::relative(it->path(), folder).generic_string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace tooltest

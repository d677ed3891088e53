#pragma once
// Runs a build-time tool for the tool tests, optionally under a file-size limit (the way a
// full disk looks to a writer), and keeps what it printed.
#include <string>
#include <vector>

namespace tooltest {

struct ToolResult {
    int status = -1;     // exit status, -1 when the tool did not exit normally
    std::string printed; // standard output and error together
};

// `fileSizeLimit` 0 means none; otherwise every write past that many bytes fails.
ToolResult runTool(const std::string& name, const std::vector<std::string>& args, long fileSizeLimit = 0);

// Every regular file below `folder` (relative names, sorted).
std::vector<std::string> filesBelow(const std::string& folder);

}  // namespace tooltest

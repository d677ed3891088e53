/*
 * Gives the running user's home folder. A test override is used when one is set. Otherwise the
 * home folder comes from the password database through the reentrant lookup, whose caller-supplied
 * buffer grows until the entry fits.
 */
#include "platform/system/UserDatabase.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>
#include <vector>

namespace platform::userdb {
namespace {

std::mutex g_overrideMutex;
std::optional<std::string> g_override;

}  // namespace

std::string homeFolder() {
    {
        // The lock covers only the override check, so the database lookup runs unlocked.
        std::lock_guard<std::mutex> lock(g_overrideMutex);
        if (g_override) return *g_override;
    }
    // sysconf gives -1 when it has no suggested size, so the buffer then starts at 4096 bytes.
    long nSuggested = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(nSuggested > 0 ? static_cast<size_t>(nSuggested) : 4096);
    for (;;) {
        passwd entry{};
        passwd* found = nullptr;
        const int nError = getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found);
        // On ERANGE the buffer doubles (4096, 8192, and so on). Once it has reached 1 MiB, a
        // further ERANGE falls through and gives an empty result.
        if (nError == ERANGE && buffer.size() < (1u << 20)) {
            buffer.resize(buffer.size() * 2);
            continue;
        }
        if (nError != 0 || !found || !found->pw_dir) return {};
        return found->pw_dir;
    }
}

void setHomeFolderOverride(std::optional<std::string> home) {
    std::lock_guard<std::mutex> lock(g_overrideMutex);
    g_override = std::move(home);
}

}  // namespace platform::userdb

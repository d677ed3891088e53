#include "game/shell/StateFolderCheck.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace statefolder {
namespace {

bool endsWith(const std::string& name, const char* szEnd) {
    const size_t n = strlen(szEnd);
    return name.size() > n && name.compare(name.size() - n, n, szEnd) == 0;
}

// The entries the game reads and replaces by name, with the temporary files it writes on the
// way ("settings.ini.tmp", a player's ".tmp") and the place it puts a damaged save aside.
bool isGameFile(const std::string& name) {
    return name == "settings.ini" || endsWith(name, ".pro") || endsWith(name, ".bak") || endsWith(name, ".new") ||
           endsWith(name, ".tmp") || endsWith(name, ".bad");
}

const char* whatItIs(const struct stat& info) {
    if (S_ISLNK(info.st_mode)) return "is a link";
    if (S_ISDIR(info.st_mode)) return "is a folder";
    return "is not a plain file";
}

std::string parentOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos || slash == 0 ? std::string() : path.substr(0, slash);
}

// The state folder, or a folder on its way, is a file: the first such part, or "".
std::string fileInTheWay(const std::string& folder) {
    struct stat info;
    if (stat(folder.c_str(), &info) == 0) return S_ISDIR(info.st_mode) ? std::string() : folder;
    if (errno != ENOTDIR) return {};  // missing (not made): nothing saved there to lose
    for (std::string part = parentOf(folder); !part.empty(); part = parentOf(part))
        if (stat(part.c_str(), &info) == 0) return S_ISDIR(info.st_mode) ? std::string() : part;
    return {};
}

}  // namespace

std::vector<std::string> unusableEntries(const std::string& folder) {
    const std::string file = fileInTheWay(folder);
    if (!file.empty()) return {file + " is a file, not a folder"};
    std::vector<std::string> found;
    DIR* dir = opendir(folder.c_str());
    if (!dir) return found;
    while (dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (!isGameFile(name)) continue;
        const std::string path = folder + "/" + name;
        struct stat info;
        if (lstat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) found.push_back(path + " " + whatItIs(info));
    }
    closedir(dir);
    std::sort(found.begin(), found.end());
    return found;
}

}  // namespace statefolder

#include "engine/core/KResourceArchiveDirect.h"

#include <cstdint>
#include <cstdio>
#include <dirent.h>
#include <memory>
#include <strings.h>
#include <sys/stat.h>

#include "engine/core/KResourceFileDirect.h"
#include "engine/core/RegularFile.h"

namespace {

bool exists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

// The name in the folder that equals `name` without regard to case; the smallest such name
// when there are several, so that the answer does not depend on the listing order.
std::string findInFolder(const std::string& folder, const std::string& name) {
    DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
    if (!dir) return "";
    std::string best;
    while (dirent* entry = readdir(dir))
        if (strcasecmp(entry->d_name, name.c_str()) == 0 && (best.empty() || best > entry->d_name))
            best = entry->d_name;
    closedir(dir);
    return best;
}

// Opens a regular file for reading as bytes; anything else in its place (a folder, a FIFO, a
// device) is no data file and is refused without waiting on it.
FILE* openForReading(const char* lpszPath) {
    if (!lpszPath || !*lpszPath) return nullptr;
    std::string path = KResourceArchiveDirect::resolvePath(lpszPath);
    if (path.empty()) return nullptr;
    return regularfile::openForReading(path.c_str());
}

}  // namespace

std::string KResourceArchiveDirect::resolvePath(const char* lpszPath) {
    std::string path = lpszPath ? lpszPath : "";
    if (path.empty() || exists(path)) return path;
    std::string resolved;
    size_t nPos = 0;
    if (path[0] == '/') {
        resolved = "/";
        nPos = 1;
    }
    while (nPos <= path.size()) {
        size_t nEnd = path.find('/', nPos);
        if (nEnd == std::string::npos) nEnd = path.size();
        std::string part = path.substr(nPos, nEnd - nPos);
        if (!part.empty()) {
            if (!exists(resolved + part)) part = findInFolder(resolved, part);
            if (part.empty()) return "";
            resolved += part;
        }
        if (nEnd < path.size() && !resolved.empty() && resolved.back() != '/') resolved += '/';
        nPos = nEnd + 1;
    }
    return resolved;
}

KResourceResult KResourceArchiveDirect::openArchive(const char*, uint32_t, const char*) {
    return K_RESOURCE_NOT_OPEN;  // the file system is no archive file
}

bool KResourceArchiveDirect::enumerateFolder(const char*, EnumerateCallback, void*) {
    return true;  // folders of the file system are listed by KPlatform::enumerateFolder
}

bool KResourceArchiveDirect::getFileInfo(const char* lpszPath, KResourceFileInfo& info) {
    std::string path = resolvePath(lpszPath);
    struct stat st;
    if (path.empty() || ::stat(path.c_str(), &st) != 0) return false;
    info.bIsFolder = S_ISDIR(st.st_mode);
    info.bInArchive = false;
    info.nModificationTime = st.st_mtime;
    info.nSize = st.st_size > static_cast<off_t>(UINT32_MAX) ? UINT32_MAX : static_cast<uint32_t>(st.st_size);
    return true;
}

KResourceFile* KResourceArchiveDirect::openFile(const char* lpszPath) {
    FILE* lpFile = openForReading(lpszPath);
    return lpFile ? new KResourceFileDirect(lpFile) : nullptr;
}

bool KResourceArchiveDirect::loadFile(const char* lpszPath, unsigned char*& lpBuffer, uint32_t& nSize) {
    FILE* lpFile = openForReading(lpszPath);
    if (!lpFile) return false;
    std::unique_ptr<FILE, int (*)(FILE*)> file(lpFile, fclose);
    if (fseek(lpFile, 0, SEEK_END) != 0) return false;
    long nLength = ftell(lpFile);
    if (nLength < 0 || nLength > static_cast<long>(UINT32_MAX) || fseek(lpFile, 0, SEEK_SET) != 0) return false;
    std::unique_ptr<unsigned char[]> data(new unsigned char[nLength]);
    if (fread(data.get(), 1, nLength, lpFile) != static_cast<size_t>(nLength)) return false;
    lpBuffer = data.release();
    nSize = static_cast<uint32_t>(nLength);
    return true;
}

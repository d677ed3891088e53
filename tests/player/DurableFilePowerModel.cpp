/*
 * Passes each call through to the real files and, after it succeeds, records an Event for what it
 * changed, keeping _entries as the current map from names to file numbers. The constructor numbers
 * the files already present, and each creating open adds a number. _openFiles maps descriptors to
 * these numbers, with -1 for a folder. statesAfter replays a prefix of the events to list the
 * folder states a power cut could leave. The live calls and the replay both change names through
 * apply, so the two treat names alike.
 */
#include "tests/player/DurableFilePowerModel.h"

#include <algorithm>
#include <fcntl.h>
#include <filesystem>

#include "tests/support/TestSupport.h"

namespace durabletest {

PowerModel::PowerModel(const std::string& folder) : _folder(folder) {
    std::vector<std::string> names;
    // Sorting makes file numbers repeatable, because directory_iterator gives no order: files b
    // and a become a=0 and b=1.
    for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    for (const std::string& n : names) {
        std::vector<uint8_t> b = testsupport::readFile(folder + "/" + n);
        // Files present at the start count as both written and flushed.
        _initialEntries[n] = _nFiles++;
        _initialBytes.emplace_back(b.begin(), b.end());
    }
    _entries = _initialEntries;
}

std::string PowerModel::name(const char* szPath) const {
    std::string path = szPath;
    size_t slash = path.rfind('/');
    // Only the last component is kept, because the model tracks one folder: "/d/a.tmp" gives
    // "a.tmp", and "a" stays "a".
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

int PowerModel::open(const char* szPath, int nFlags, mode_t nMode) {
    int fd = FileLayer::open(szPath, nFlags, nMode);
    if (fd < 0) return fd;
    // A folder is opened only to be flushed, so its fsync becomes a FolderSync.
    if (nFlags & O_DIRECTORY) {
        _openFiles[fd] = -1;
        return fd;
    }
    std::string n = name(szPath);
    // A new name opened with O_CREAT gets a fresh file number. An existing name opened with
    // O_TRUNC, even together with O_CREAT, records a Truncate of its present file.
    if (!_entries.count(n) && (nFlags & O_CREAT)) {
        Event e;
        e.kind = Kind::Create;
        e.nFile = _nFiles++;
        e.to = n;
        _entries[n] = e.nFile;
        record(e);
    } else if (nFlags & O_TRUNC) {
        Event e;
        e.kind = Kind::Truncate;
        e.nFile = _entries[n];
        record(e);
    }
    _openFiles[fd] = _entries[n];
    return fd;
}

ssize_t PowerModel::write(int nFd, const void* lpBuffer, size_t nSize) {
    ssize_t n = FileLayer::write(nFd, lpBuffer, nSize);
    // Only the bytes the real write took are recorded, so a short write records its prefix.
    if (n > 0) {
        Event e;
        e.kind = Kind::Write;
        e.nFile = _openFiles[nFd];
        e.data.assign(static_cast<const char*>(lpBuffer), static_cast<size_t>(n));
        record(e);
    }
    return n;
}

int PowerModel::fsync(int nFd) {
    int r = FileLayer::fsync(nFd);
    if (r == 0) {
        int file = _openFiles[nFd];
        Event e;
        e.kind = file < 0 ? Kind::FolderSync : Kind::Sync;
        e.nFile = file;
        record(e);
    }
    return r;
}

int PowerModel::close(int nFd) {
    _openFiles.erase(nFd);
    return FileLayer::close(nFd);
}

int PowerModel::rename(const char* szFrom, const char* szTo) {
    int r = FileLayer::rename(szFrom, szTo);
    if (r == 0) {
        Event e;
        e.kind = Kind::Rename;
        e.from = name(szFrom);
        e.to = name(szTo);
        // Updating the current entries lets later opens find a file under its new name.
        apply(_entries, e);
        record(e);
    }
    return r;
}

int PowerModel::link(const char* szFrom, const char* szTo) {
    int r = FileLayer::link(szFrom, szTo);
    if (r == 0) {
        Event e;
        e.kind = Kind::Link;
        e.from = name(szFrom);
        e.to = name(szTo);
        apply(_entries, e);
        record(e);
    }
    return r;
}

int PowerModel::unlink(const char* szPath) {
    int r = FileLayer::unlink(szPath);
    if (r == 0) {
        Event e;
        e.kind = Kind::Unlink;
        e.from = name(szPath);
        apply(_entries, e);
        record(e);
    }
    return r;
}

void PowerModel::apply(Entries& entries, const Event& e) {
    switch (e.kind) {
    case Kind::Create: entries[e.to] = e.nFile; break;
    case Kind::Rename: {
        // Rename moves the file number and replaces whatever file the target name held.
        int file = entries[e.from];
        entries.erase(e.from);
        entries[e.to] = file;
        break;
    }
    // A link shares the file number, so both names show the same bytes.
    case Kind::Link: entries[e.to] = entries[e.from]; break;
    case Kind::Unlink: entries.erase(e.from); break;
    default: break;
    }
}

std::vector<FolderState> PowerModel::statesAfter(size_t nEvents, bool bUnflushedDataLost) const {
    // The bytes of every file at the cut: written, and flushed.
    std::vector<std::string> written(_initialBytes), flushed(_initialBytes);
    // Files created after construction start empty in both views.
    written.resize(static_cast<size_t>(_nFiles));
    flushed.resize(static_cast<size_t>(_nFiles));
    // One folder flush makes every earlier name change durable, not only the ones since the last
    // flush.
    size_t nLastFolderSync = 0;  // events before this index: their entries are on disk
    for (size_t i = 0; i < nEvents; ++i) {
        const Event& e = _events[i];
        if (e.kind == Kind::Write) written[e.nFile] += e.data;
        // Emptying a file reaches the disk at once: the old bytes are never counted on.
        if (e.kind == Kind::Truncate) written[e.nFile] = flushed[e.nFile] = "";
        if (e.kind == Kind::Sync) flushed[e.nFile] = written[e.nFile];
        if (e.kind == Kind::FolderSync) nLastFolderSync = i + 1;
    }
    const std::vector<std::string>& bytes = bUnflushedDataLost ? flushed : written;

    Entries entries = _initialEntries;
    // Name changes up to the last folder flush are settled, so they are applied unconditionally.
    for (size_t i = 0; i < nLastFolderSync; ++i) apply(entries, _events[i]);
    std::vector<FolderState> states;
    auto add = [&](const Entries& es) {
        FolderState s;
        // Bytes are looked up by file number, so linked names show identical contents. Duplicate
        // states are kept once.
        for (const auto& [n, file] : es) s[n] = bytes[file];
        if (std::find(states.begin(), states.end(), s) == states.end()) states.push_back(s);
    };
    add(entries);
    // Later name changes survive only as a prefix, so each one adds a single state. Example: start
    // {settings.ini:0}, then Create tmp as file 1 and Rename tmp to settings.ini. The states are
    // {settings.ini:old}, then {settings.ini:old, tmp:bytes[1]}, then {settings.ini:bytes[1]},
    // where bytes[1] is "" if unflushed data is lost and nothing synced file 1.
    for (size_t i = nLastFolderSync; i < nEvents; ++i) {
        Kind k = _events[i].kind;
        if (k == Kind::Create || k == Kind::Rename || k == Kind::Link || k == Kind::Unlink) {
            apply(entries, _events[i]);
            add(entries);
        }
    }
    return states;
}

}  // namespace durabletest

#pragma once
#include <cstddef>
#include <string>

// Files that are never left half written: a new file is written completely, flushed to disk
// and closed before it is renamed over the old one, and the folder is flushed so that the
// rename itself survives a power cut. Every call goes through the file layer
// (DurableFileLayer.h) so that tests can fail or stop any of them.
//
// Every operation answers false on failure with errno telling why (clean-up calls made on
// the way out do not change it).
namespace durable {

enum class ReadStatus {
    Ok,
    Missing,  // no such file (ENOENT)
    Failed,   // any other open or read error; errno tells
    TooBig,   // longer than the caller's limit; nothing is given
};

// No call follows a link in the file's own place: a read of a link fails (ELOOP), a write
// replaces the link itself.

// True when `path` is a symbolic link (dangling or not).
bool isLink(const std::string& path);

// What a name holds, the entry itself (a link not followed). A read error other than "no such
// file" counts as Missing: the call that then uses the name says why it fails.
enum class Entry { Missing, File, Link, Folder, Other /* a named pipe, a socket, a device */ };
Entry entryAt(const std::string& path);

// Reads a whole file of at most nMaxSize bytes into `bytes`.
ReadStatus readFile(const std::string& path, size_t nMaxSize, std::string& bytes);

// Creates the file anew (an old file or link of that name is removed first, never
// followed; anything else there fails the open with EEXIST), writes all of `bytes` checking every write, flushes it to
// disk and closes it, checking both. On failure the file is removed and, when asked,
// lpszFailedStep names the call that failed ("open", "write", "flush" or "close").
bool writeAndFlush(const std::string& path, const std::string& bytes, const char** lpszFailedStep = nullptr);

// Makes `to` a copy of `from` without `to` ever being missing on the way: a hard link of
// `from` (or, on a file system without hard links, a flushed copy) is made under
// `temporary` and renamed over `to`. The caller flushes the folder.
bool keepCopy(const std::string& from, const std::string& temporary, const std::string& to);

// rename() and unlink() through the file layer. removeFile counts a missing file as removed.
bool moveFile(const std::string& from, const std::string& to);
bool removeFile(const std::string& path);

// Flushes the folder's entries (new names, renames, removals) to disk. A file system that
// cannot flush folders (fsync gives EINVAL) counts as flushed.
bool flushFolder(const std::string& folder);

// The folder part of a path ("." for a bare name).
std::string folderOf(const std::string& path);

// The whole procedure for one file (settings.ini): writes `path` + ".tmp" with
// writeAndFlush, renames it over `path` and flushes the folder. On failure the old file is
// untouched and the temporary file is gone; a failed folder flush leaves the new file in
// place and still answers false. A link at `path` is left as it is: false with ELOOP.
bool replaceFile(const std::string& path, const std::string& bytes);

}  // namespace durable

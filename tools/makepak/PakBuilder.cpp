/*
 * Builds the game's archive from a folder. Collector walks the folder into a name-sorted item
 * list, refusing links that lead out or loop back. Each item is then added to a zip opened under a
 * name reserved by OutputFiles. Each file is deflated and encrypted in memory, then written as a
 * raw entry with the encrypted flag, so minizip stores the bytes as given. Folders become empty
 * stored entries. The archive replaces archivePath only when every entry was written and the zip
 * closed, and PakResult carries the first error met.
 */
#include "tools/makepak/PakBuilder.h"

#include <minizip/zip.h>
#include <sys/stat.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <random>
#include <vector>

#include "tools/support/OutputFiles.h"
#include "tools/support/ZipEntryWriter.h"

namespace makepak {

namespace fs = std::filesystem;
using ziptool::Bytes;

namespace {

// Bit 0 of the zip general-purpose flags marks an encrypted entry.
constexpr uint32_t kFlagEncrypted = 1;
// Entries are read into 32-bit sizes and positions.
constexpr uintmax_t kMaxEntrySize = 0x7FFFFFFF;

// path is what is read: the link's canonical target for a link, otherwise the listed path.
struct Item {
    std::string name;  // inside the folder, "/" separators; folders end with "/"
    fs::path path;
    bool folder = false;
};

// Compares whole path components, so root /a/b contains /a/b/c but not /a/bc.
bool isInside(const fs::path& path, const fs::path& root) {
    auto [r, p] = std::mismatch(root.begin(), root.end(), path.begin(), path.end());
    return r == root.end();
}

// Walks the folder by hand, so that links are named by their own path and checked against
// the folder before they are followed.
class Collector {
public:
    // A failed canonical leaves ec_ set instead of throwing; run reports it.
    explicit Collector(const fs::path& root) : root_(fs::canonical(root, ec_)) {}

    bool run(std::vector<Item>& items, std::string& error) {
        if (ec_) return error = "cannot read the folder: " + ec_.message(), false;
        // The stack holds the folders from the root down to the one being walked, for loop
        // detection.
        std::vector<fs::path> stack{root_};
        if (!walk(root_, "", stack, items, error)) return false;
        // Byte order of names puts a folder's entry "a/" before its contents "a/x", since it is
        // their prefix.
        std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.name < b.name; });
        return true;
    }

private:
    bool walk(const fs::path& dir, const std::string& prefix, std::vector<fs::path>& stack, std::vector<Item>& items,
              std::string& error) {
        std::error_code ec;
        // A listing error ends the loop and is reported after it.
        for (auto it = fs::directory_iterator(dir, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
            const std::string name = prefix + it->path().filename().string();
            fs::path real = it->path();
            if (it->is_symlink(ec)) {
                real = fs::canonical(it->path(), ec);
                if (ec) return error = "'" + name + "' is a broken link", false;
                if (!isInside(real, root_)) return error = "'" + name + "' links outside the folder", false;
            }
            // status follows links, so a link is classed by its target.
            fs::file_status st = fs::status(real, ec);
            if (ec) return error = "cannot read '" + name + "': " + ec.message(), false;
            if (fs::is_directory(st)) {
                // A folder already on the stack means a link led back up, for example root/a/up
                // naming root/a, which would recurse without end.
                if (std::find(stack.begin(), stack.end(), real) != stack.end())
                    return error = "'" + name + "' links back to a folder above it", false;
                items.push_back({name + "/", real, true});
                stack.push_back(real);
                if (!walk(real, name + "/", stack, items, error)) return false;
                stack.pop_back();
            } else if (fs::is_regular_file(st)) {
                // Anything neither folder nor regular file is skipped without an error.
                items.push_back({name, real, false});
            }
        }
        if (ec) return error = "cannot list '" + (prefix.empty() ? std::string(".") : prefix) + "': " + ec.message(), false;
        return true;
    }

    std::error_code ec_;
    fs::path root_;
};

// Checks the size before reading, so that a huge (or sparse) file costs nothing.
bool readEntry(const Item& item, Bytes& out, std::string& error) {
    std::error_code ec;
    uintmax_t size = fs::file_size(item.path, ec);
    if (ec) return error = "cannot read '" + item.name + "': " + ec.message(), false;
    if (size > kMaxEntrySize) return error = "'" + item.name + "' is too large", false;
    std::ifstream in(item.path, std::ios::binary);
    out.resize(size);
    // A file that shrank after file_size fails the read, and one that grew fails the end-of-file
    // check.
    if (!in || !in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(size)) ||
        in.peek() != std::char_traits<char>::eof())
        return error = "cannot read '" + item.name + "' (did it change while it was packed?)", false;
    return true;
}

zip_fileinfo fileInfo(const fs::path& path) {
    zip_fileinfo info = {};
    struct stat st;
    // Falls back to the current time when stat fails. tm_mon stays 0-based and the year is made
    // full, as minizip's date fields take them.
    time_t when = ::stat(path.c_str(), &st) == 0 ? st.st_mtime : time(nullptr);
    struct tm local;
    localtime_r(&when, &local);
    info.tmz_date = {static_cast<uInt>(local.tm_sec), static_cast<uInt>(local.tm_min), static_cast<uInt>(local.tm_hour),
                     static_cast<uInt>(local.tm_mday), static_cast<uInt>(local.tm_mon),
                     static_cast<uInt>(local.tm_year + 1900)};
    return info;
}

// Writes one entry whose bytes are already compressed (and encrypted when flags say so).
bool writeRaw(zipFile zip, const Item& item, const Bytes& raw, int method, uint32_t flags, uLong size, uLong crc) {
    zip_fileinfo info = fileInfo(item.path);
    // 0x10 is the directory bit of the DOS attributes.
    if (item.folder) info.external_fa = 0x10;
    // raw = 1 with windowBits -MAX_WBITS keeps minizip from compressing or encrypting again. The
    // uncompressed size and the CRC are supplied at close, since minizip never sees the plain
    // bytes.
    return zipOpenNewFileInZip4_64(zip, item.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, method,
                                   Z_DEFAULT_COMPRESSION, 1, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY, nullptr, 0, 0, flags,
                                   0) == ZIP_OK &&
           (raw.empty() || zipWriteInFileInZip(zip, raw.data(), static_cast<unsigned>(raw.size())) == ZIP_OK) &&
           zipCloseFileInZipRaw64(zip, size, crc) == ZIP_OK;
}

bool addItem(zipFile zip, const Item& item, const std::string& password, std::mt19937& random, std::string& error) {
    // Folder entries carry no data, method 0 and no flags.
    if (item.folder) return writeRaw(zip, item, {}, 0, 0, 0, 0) || (error = "cannot write '" + item.name + "'", false);
    Bytes data;
    if (!readEntry(item, data, error)) return false;
    const uint32_t crc = ziptool::crcOf(data);
    ziptool::HeaderFill fill;
    // A fresh random header fill for every file.
    for (uint8_t& b : fill) b = static_cast<uint8_t>(random());
    // The CRC's top byte is passed as the check byte the traditional scheme places in its header.
    Bytes raw = ziptool::encryptStored(ziptool::deflateRaw(data), fill, static_cast<uint8_t>(crc >> 24), password);
    if (!writeRaw(zip, item, raw, Z_DEFLATED, kFlagEncrypted, data.size(), crc))
        return error = "cannot write '" + item.name + "'", false;
    return true;
}

}  // namespace

// Checks the password, the folder and the output path before anything is created.
PakResult buildPak(const std::string& folder, const std::string& archivePath, const std::string& password) {
    PakResult result;
    std::error_code ec;
    if (password.empty()) return result.error = "the password is empty", result;
    if (!fs::is_directory(folder, ec)) return result.error = "'" + folder + "' is no folder", result;
    if (!toolsupport::checkOutputPath(archivePath, result.error)) return result;
    std::vector<Item> items;
    if (!Collector(folder).run(items, result.error)) {
        result.error = "'" + folder + "': " + result.error;
        return result;
    }
    // A folder holding only sub-folders is refused.
    if (std::none_of(items.begin(), items.end(), [](const Item& i) { return !i.folder; }))
        return result.error = "'" + folder + "' holds no file: the game would not find its archive usable", result;

    toolsupport::OutputFiles output;
    // An empty reserved name means failure, with the message in output.error().
    std::string partial = output.reserve(archivePath);
    if (partial.empty()) return result.error = output.error(), result;
    zipFile zip = zipOpen64(partial.c_str(), APPEND_STATUS_CREATE);
    if (!zip) return result.error = "cannot create '" + archivePath + "'", result;
    std::mt19937 random{std::random_device{}()};
    bool ok = true;
    for (const Item& item : items) {
        // Stops at the first failing item; only regular files are counted.
        if (!(ok = addItem(zip, item, password, random, result.error))) break;
        if (!item.folder) ++result.files;
    }
    // zipClose reports a failed flush or close of the file.
    ok = zipClose(zip, nullptr) == ZIP_OK && ok;
    if (!ok || !output.commit()) {
        // The first message is kept; otherwise the output's message is used, or a generic one.
        if (result.error.empty()) result.error = output.error().empty() ? "cannot write '" + archivePath + "'" : output.error();
        return result;
    }
    result.ok = true;
    return result;
}

}  // namespace makepak

#include "tools/makepak/PakBuilder.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <minizip/zip.h>
#include <random>
#include <sys/stat.h>
#include <vector>
#include <zlib.h>

#include "engine/core/KZipCipher.h"

namespace makepak {

namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;

namespace {

constexpr uint32_t kFlagEncrypted = 1;
// Entries are read into 32-bit sizes and positions.
constexpr uintmax_t kMaxEntrySize = 0x7FFFFFFF;

struct Item {
    std::string name;  // relative, "/" separators; folders end with "/"
    fs::path path;
    bool folder = false;
};

std::vector<Item> collect(const fs::path& root, std::error_code& ec) {
    std::vector<Item> items;
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        bool folder = it->is_directory(ec);
        if (!folder && !it->is_regular_file(ec)) continue;
        std::string name = fs::relative(it->path(), root, ec).generic_string();
        items.push_back({folder ? name + "/" : name, it->path(), folder});
    }
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.name < b.name; });
    return items;
}

bool readAll(const fs::path& path, Bytes& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

Bytes deflateRaw(const Bytes& in) {
    z_stream zs = {};
    deflateInit2(&zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    Bytes out(deflateBound(&zs, in.size()));
    zs.next_in = const_cast<unsigned char*>(in.data());
    zs.avail_in = static_cast<uInt>(in.size());
    zs.next_out = out.data();
    zs.avail_out = static_cast<uInt>(out.size());
    deflate(&zs, Z_FINISH);
    out.resize(zs.total_out);
    deflateEnd(&zs);
    return out;
}

// The 12-byte header (random bytes, then the CRC's high byte for the reader's password check)
// followed by the data, all encrypted.
Bytes encrypt(const Bytes& data, uint32_t crc, const std::string& password, std::mt19937& random) {
    Bytes out(KZipCipher::kHeaderSize);
    for (size_t i = 0; i + 1 < out.size(); ++i) out[i] = static_cast<unsigned char>(random());
    out.back() = static_cast<unsigned char>(crc >> 24);
    out.insert(out.end(), data.begin(), data.end());
    KZipCipher(password.c_str()).encrypt(out.data(), out.size());
    return out;
}

zip_fileinfo fileInfo(const fs::path& path) {
    zip_fileinfo info = {};
    struct stat st;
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
    if (item.folder) info.external_fa = 0x10;
    return zipOpenNewFileInZip4_64(zip, item.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, method,
                                   Z_DEFAULT_COMPRESSION, 1, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY, nullptr, 0, 0, flags,
                                   0) == ZIP_OK &&
           (raw.empty() || zipWriteInFileInZip(zip, raw.data(), static_cast<unsigned>(raw.size())) == ZIP_OK) &&
           zipCloseFileInZipRaw64(zip, size, crc) == ZIP_OK;
}

bool addItem(zipFile zip, const Item& item, const std::string& password, std::mt19937& random, std::string& error) {
    if (item.folder) return writeRaw(zip, item, {}, 0, 0, 0, 0) || (error = "cannot write '" + item.name + "'", false);
    Bytes data;
    if (!readAll(item.path, data)) return error = "cannot read '" + item.path.string() + "'", false;
    if (data.size() > kMaxEntrySize) return error = "'" + item.name + "' is too large", false;
    uint32_t crc = static_cast<uint32_t>(crc32(0, data.data(), static_cast<uInt>(data.size())));
    Bytes raw = encrypt(deflateRaw(data), crc, password, random);
    if (!writeRaw(zip, item, raw, Z_DEFLATED, kFlagEncrypted, data.size(), crc))
        return error = "cannot write '" + item.name + "'", false;
    return true;
}

}  // namespace

PakResult buildPak(const std::string& folder, const std::string& archivePath, const std::string& password) {
    PakResult result;
    std::error_code ec;
    if (password.empty()) return result.error = "the password is empty", result;
    if (!fs::is_directory(folder, ec)) return result.error = "'" + folder + "' is no folder", result;
    std::vector<Item> items = collect(folder, ec);
    if (ec) return result.error = "cannot list '" + folder + "': " + ec.message(), result;

    std::string partial = archivePath + ".partial";
    zipFile zip = zipOpen64(partial.c_str(), APPEND_STATUS_CREATE);
    if (!zip) return result.error = "cannot create '" + partial + "'", result;
    std::mt19937 random{std::random_device{}()};
    bool ok = true;
    for (const Item& item : items) {
        if (!(ok = addItem(zip, item, password, random, result.error))) break;
        if (!item.folder) ++result.files;
    }
    ok = zipClose(zip, nullptr) == ZIP_OK && ok;
    if (ok) fs::rename(partial, archivePath, ec);
    if (!ok || ec) {
        if (result.error.empty()) result.error = "cannot write '" + archivePath + "'";
        fs::remove(partial, ec);
        return result;
    }
    result.ok = true;
    return result;
}

}  // namespace makepak

#include "engine/core/KResourceArchiveZip.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <minizip/unzip.h>
#include <sys/stat.h>
#include <zlib.h>

#include "engine/core/KPlatform.h"
#include "engine/core/KResourceFileZip.h"
#include "engine/core/KZipCipher.h"
#include "engine/core/RegularFile.h"

namespace {

constexpr uint32_t kChunkSize = 64 * 1024;
constexpr uint32_t kFlagEncrypted = 1u << 0;
constexpr uint32_t kFlagDataDescriptor = 1u << 3;
constexpr uint32_t kFlagStrongEncryption = 1u << 6;
constexpr uint32_t kMethodStored = 0;
constexpr uint32_t kMethodDeflated = 8;
// Deflate cannot expand data by more than about 1032 to 1.
constexpr uint64_t kMaxDeflateRatio = 1032;

int64_t dosTimeToSeconds(uint32_t nDosDateTime) {
    uint32_t nTime = nDosDateTime & 0xFFFFu, nDate = nDosDateTime >> 16;
    struct tm t = {};
    t.tm_sec = static_cast<int>((nTime & 31) * 2);
    t.tm_min = static_cast<int>((nTime >> 5) & 63);
    t.tm_hour = static_cast<int>(nTime >> 11);
    t.tm_mday = static_cast<int>(nDate & 31);
    t.tm_mon = static_cast<int>((nDate >> 5) & 15) - 1;
    t.tm_year = static_cast<int>(nDate >> 9) + 80;
    t.tm_isdst = -1;
    return static_cast<int64_t>(mktime(&t));
}

// The zip reader's own open, through the one that never waits on what is not a regular file;
// its other calls are the C library's, on the stream this gives.
voidpf ZCALLBACK openForReader(voidpf, const void* lpszName, int nMode) {
    if (!lpszName || (nMode & ZLIB_FILEFUNC_MODE_READWRITEFILTER) != ZLIB_FILEFUNC_MODE_READ) return nullptr;
    return regularfile::openForReading(static_cast<const char*>(lpszName));
}

}  // namespace

// One entry of the central directory, as the walk at open found it.
struct KResourceArchiveZip::Entry : KResourceArchiveEntry {
    uint32_t nFlags = 0;
    uint32_t nMethod = 0;
    uint32_t nCrc = 0;
    uint32_t nDosDate = 0;
    uint64_t nCompressedSize = 0;
    uint64_t nUncompressedSize = 0;
    unz64_file_pos position = {};
};

// Delivers the raw bytes of an entry straight from the archive file, decrypted when the entry
// is encrypted. Reading them ourselves spares the reader's copy and checksum of raw data.
class KResourceArchiveZip::EntryReader {
public:
    EntryReader(FILE* lpFile, uint64_t nRawSize) : _lpFile(lpFile), _nLeft(nRawSize) {}

    // Reads and checks the 12-byte header of an encrypted entry.
    bool startDecryption(const char* lpszPassword, uint8_t nCheckByte) {
        unsigned char header[KZipCipher::kHeaderSize];
        if (!read(header, sizeof(header))) return false;
        _cipher = std::make_unique<KZipCipher>(lpszPassword);
        _cipher->decrypt(header, sizeof(header));
        return header[KZipCipher::kHeaderSize - 1] == nCheckByte;
    }

    // Reads exactly n bytes.
    bool read(unsigned char* lpOut, uint32_t n) {
        if (n > _nLeft || fread(lpOut, 1, n, _lpFile) != n) return false;
        _nLeft -= n;
        if (_cipher) _cipher->decrypt(lpOut, n);
        return true;
    }

    uint64_t left() const { return _nLeft; }

private:
    FILE* _lpFile;
    uint64_t _nLeft;
    std::unique_ptr<KZipCipher> _cipher;
};

KResourceArchiveZip::~KResourceArchiveZip() { closeArchive(); }

void KResourceArchiveZip::closeArchive() {
    if (_lpZip) unzClose(_lpZip);
    _lpZip = nullptr;
    if (_lpFile) fclose(_lpFile);
    _lpFile = nullptr;
    explicit_bzero(_szPassword, sizeof(_szPassword));
    _entries.clear();
    _archiveName.clear();
}

KResourceResult KResourceArchiveZip::openArchive(const char* lpszArchiveName, uint32_t, const char* lpszPassword) {
    KScopedLock lock(_lock);
    closeArchive();
    if (!lpszArchiveName) return K_RESOURCE_NO_ARCHIVE;
    // What is no regular file is refused before the zip reader looks at it.
    if (!(_lpFile = regularfile::openForReading(lpszArchiveName))) return K_RESOURCE_OPEN_FAILED;
    zlib_filefunc64_def files;
    fill_fopen64_filefunc(&files);
    files.zopen64_file = openForReader;
    _lpZip = unzOpen2_64(lpszArchiveName, &files);
    struct stat st;
    if (!_lpZip || fstat(fileno(_lpFile), &st) != 0) {
        closeArchive();
        return K_RESOURCE_NO_ARCHIVE;
    }
    _nArchiveSize = static_cast<uint64_t>(st.st_size);
    _archiveName = lpszArchiveName;
    if (lpszPassword) strncpy(_szPassword, lpszPassword, kMaxPassword);
    _szPassword[kMaxPassword] = 0;
    _lpChunk.reset(new unsigned char[kChunkSize]);

    unz_global_info64 global;
    if (unzGetGlobalInfo64(_lpZip, &global) == UNZ_OK)
        KPlatform::writeLog("Resource: added archive '%s' with %d %s", lpszArchiveName,
                            static_cast<int>(global.number_entry), entryWord(global.number_entry));
    else
        KPlatform::writeLog("Resource: added archive '%s'", lpszArchiveName);
    addEntries();
    return K_RESOURCE_OK;
}

void KResourceArchiveZip::addEntries() {
    for (int nErr = unzGoToFirstFile(_lpZip); nErr == UNZ_OK; nErr = unzGoToNextFile(_lpZip)) {
        unz_file_info64 info;
        char szName[kMaxName + 1] = {};
        if (unzGetCurrentFileInfo64(_lpZip, &info, szName, kMaxName, nullptr, 0, nullptr, 0) != UNZ_OK) return;
        auto lpEntry = std::make_unique<Entry>();
        if (unzGetFilePos64(_lpZip, &lpEntry->position) != UNZ_OK) return;
        // A longer name would have been cut into another entry's name: leave it out.
        if (info.size_filename > kMaxName) continue;
        lpEntry->name = szName;
        lpEntry->bIsFolder = !lpEntry->name.empty() && lpEntry->name.back() == '/';
        lpEntry->nFlags = static_cast<uint32_t>(info.flag);
        lpEntry->nMethod = static_cast<uint32_t>(info.compression_method);
        lpEntry->nCrc = static_cast<uint32_t>(info.crc);
        lpEntry->nDosDate = static_cast<uint32_t>(info.dosDate);
        lpEntry->nCompressedSize = info.compressed_size;
        lpEntry->nUncompressedSize = info.uncompressed_size;
        _entries.append(lpEntry.release());
    }
}

const KResourceArchiveZip::Entry* KResourceArchiveZip::findEntry(const char* lpszPath, bool bFilesOnly) const {
    return _lpZip ? static_cast<const Entry*>(_entries.find(lpszPath, bFilesOnly)) : nullptr;
}

bool KResourceArchiveZip::enumerateFolder(const char* lpszFolder, EnumerateCallback lpCallback, void* lpUserData) {
    KScopedLock lock(_lock);
    return _entries.enumerateFolder(lpszFolder, lpCallback, lpUserData);
}

bool KResourceArchiveZip::getFileInfo(const char* lpszPath, KResourceFileInfo& info) {
    KScopedLock lock(_lock);
    const Entry* lpEntry = findEntry(lpszPath, false);
    if (!lpEntry) return false;
    info.bIsFolder = lpEntry->bIsFolder;
    info.bInArchive = true;
    info.nSize = static_cast<uint32_t>(std::min<uint64_t>(lpEntry->nUncompressedSize, UINT32_MAX));
    info.nModificationTime = dosTimeToSeconds(lpEntry->nDosDate);
    return true;
}

KResourceFile* KResourceArchiveZip::openFile(const char* lpszPath) {
    unsigned char* lpData = nullptr;
    uint32_t nSize = 0;
    if (!loadFile(lpszPath, lpData, nSize)) return nullptr;
    return new KResourceFileZip(lpData, nSize);
}

bool KResourceArchiveZip::loadFile(const char* lpszPath, unsigned char*& lpBuffer, uint32_t& nSize) {
    KScopedLock lock(_lock);
    const Entry* lpEntry = findEntry(lpszPath, true);
    return lpEntry && extract(*lpEntry, lpBuffer, nSize);
}

void KResourceArchiveZip::logEntryError(const Entry& entry, const char* lpszReason) const {
    KPlatform::writeLog("Resource: cannot read '%s' from archive '%s': %s, ERROR", entry.name.c_str(),
                        _archiveName.c_str(), lpszReason);
}

// Refuses, before anything is allocated, what the entry's header cannot honestly describe.
bool KResourceArchiveZip::checkEntry(const Entry& entry) const {
    bool bEncrypted = entry.nFlags & kFlagEncrypted;
    if (entry.nMethod != kMethodStored && entry.nMethod != kMethodDeflated) {
        logEntryError(entry, "unsupported compression method");
        return false;
    }
    if (bEncrypted && (entry.nFlags & kFlagStrongEncryption)) {
        logEntryError(entry, "unsupported encryption");
        return false;
    }
    if (bEncrypted && !_szPassword[0]) {
        logEntryError(entry, "the entry is encrypted and no password was given");
        return false;
    }
    uint64_t nHeader = bEncrypted ? KZipCipher::kHeaderSize : 0;
    uint64_t nRaw = entry.nCompressedSize;
    bool bSane = nRaw >= nHeader && nRaw <= _nArchiveSize &&
                 entry.nUncompressedSize <= static_cast<uint64_t>(INT32_MAX);
    if (bSane && entry.nMethod == kMethodStored) bSane = nRaw - nHeader == entry.nUncompressedSize;
    if (bSane && entry.nMethod == kMethodDeflated)
        bSane = entry.nUncompressedSize <= (nRaw - nHeader) * kMaxDeflateRatio + 1024;
    if (!bSane) logEntryError(entry, "invalid sizes");
    return bSane;
}

// Lets the reader check the entry's local header against the directory, then places our own
// file at the entry's data.
bool KResourceArchiveZip::seekToData(const Entry& entry) {
    unz64_file_pos position = entry.position;
    int nMethod = 0, nLevel = 0;
    if (unzGoToFilePos64(_lpZip, &position) != UNZ_OK || unzOpenCurrentFile2(_lpZip, &nMethod, &nLevel, 1) != UNZ_OK)
        return false;
    uint64_t nDataAt = unzGetCurrentFileZStreamPos64(_lpZip);
    unzCloseCurrentFile(_lpZip);
    return nDataAt > 0 && nDataAt <= _nArchiveSize && entry.nCompressedSize <= _nArchiveSize - nDataAt &&
           fseeko(_lpFile, static_cast<off_t>(nDataAt), SEEK_SET) == 0;
}

bool KResourceArchiveZip::extract(const Entry& entry, unsigned char*& lpBuffer, uint32_t& nSize) {
    if (!checkEntry(entry)) return false;
    if (!seekToData(entry)) {
        logEntryError(entry, "damaged entry");
        return false;
    }
    uint32_t nOutSize = static_cast<uint32_t>(entry.nUncompressedSize);
    std::unique_ptr<unsigned char[]> data;
    EntryReader reader(_lpFile, entry.nCompressedSize);
    bool bOk = true;
    if (entry.nFlags & kFlagEncrypted) {
        // The header's last byte repeats the CRC's high byte, or the time's when the sizes
        // and CRC follow the data.
        uint8_t nCheck = (entry.nFlags & kFlagDataDescriptor) ? static_cast<uint8_t>(entry.nDosDate >> 8)
                                                              : static_cast<uint8_t>(entry.nCrc >> 24);
        bOk = reader.startDecryption(_szPassword, nCheck);
    }
    if (bOk && entry.nMethod == kMethodStored) {
        data.reset(new unsigned char[nOutSize]);  // the checks made it the size of data in the file
        bOk = reader.read(data.get(), nOutSize);
    } else if (bOk) {
        bOk = inflateEntry(reader, nOutSize, data);
    }
    if (bOk) bOk = crc32(0L, data.get(), nOutSize) == entry.nCrc;
    if (!bOk) {
        logEntryError(entry, (entry.nFlags & kFlagEncrypted) ? "wrong password or damaged entry" : "damaged entry");
        return false;
    }
    lpBuffer = data.release();
    nSize = nOutSize;
    return true;
}

// Inflates into one array of the size the directory gives: checkEntry has bounded it by the
// raw size and deflate's ratio, so an honest entry needs nothing more and a damaged one never
// gets more than its bound.
bool KResourceArchiveZip::inflateEntry(EntryReader& reader, uint32_t nOutSize, std::unique_ptr<unsigned char[]>& data) {
    data.reset(new unsigned char[nOutSize]);
    z_stream zs = {};
    if (inflateInit2(&zs, -MAX_WBITS) != Z_OK) return false;
    zs.next_out = data.get();
    zs.avail_out = nOutSize;
    int nResult = Z_OK;
    bool bOk = true;
    while (bOk && nResult != Z_STREAM_END) {
        if (zs.avail_in == 0 && reader.left() > 0) {
            uint32_t nChunk = static_cast<uint32_t>(std::min<uint64_t>(reader.left(), kChunkSize));
            bOk = reader.read(_lpChunk.get(), nChunk);
            zs.next_in = _lpChunk.get();
            zs.avail_in = nChunk;
        }
        nResult = bOk ? inflate(&zs, Z_NO_FLUSH) : Z_DATA_ERROR;
        // No progress possible: the data ran out, or it holds more than the directory said.
        bOk = nResult == Z_OK || nResult == Z_STREAM_END;
    }
    bOk = bOk && zs.total_out == nOutSize;
    inflateEnd(&zs);
    return bOk;
}

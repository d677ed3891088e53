/*
 * Reads an uncompressed tar archive by walking its 512-byte headers once in openArchive, through
 * readEntries and addEntry, into a list of regular files and folders. Each entry records where its
 * data starts in the archive file and how long it is. Lookups, listings and reads all go through
 * that list while holding _lock. Reads seek the one shared FILE to the entry's data, and openFile
 * hands that same FILE and lock to KResourceFileTar. closeArchive empties the state on reopen, on
 * failure and on destruction.
 */
#include "engine/core/KResourceArchiveTar.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "engine/core/KPlatform.h"
#include "engine/core/KResourceFileTar.h"
#include "engine/core/RegularFile.h"

namespace {

// Header fields: offset and length.
constexpr size_t kNameAt = 0, kNameLen = 100;
constexpr size_t kSizeAt = 124, kNumberLen = 12;
constexpr size_t kTimeAt = 136;
constexpr size_t kChecksumAt = 148, kChecksumLen = 8;
constexpr size_t kTypeAt = 156;
constexpr size_t kMagicAt = 257;
constexpr size_t kPrefixAt = 345, kPrefixLen = 155;
// The name GNU tar gives a header whose data is the full name of the next entry.
constexpr char kLongLinkName[] = "././@LongLink";

// A numeric field: octal text (leading blanks, an optional sign, digits up to the first other
// character), or GNU's base-256 form when the high bit of the first byte is set. Gives -1
// for a negative or an absurdly large value.
int64_t parseNumber(const unsigned char* lpField, size_t nLen) {
    int64_t nValue = 0;
    if (lpField[0] & 0x80) {
        // Only 0x80 marks a positive base-256 value; its big-endian bytes follow the first byte.
        if (lpField[0] != 0x80) return -1;  // negative (0xFF) or unknown form
        for (size_t i = 1; i < nLen; ++i) {
            // Checked before the shift, since a larger value would overflow when moved up eight
            // bits.
            if (nValue > (INT64_MAX >> 8)) return -1;
            nValue = (nValue << 8) | lpField[i];
        }
        return nValue;
    }
    size_t i = 0;
    while (i < nLen && lpField[i] == ' ') ++i;
    if (i < nLen && lpField[i] == '-') return -1;
    if (i < nLen && lpField[i] == '+') ++i;
    // Stops at the first non-octal byte, such as a NUL or a blank: "00000001750" gives 1*512 +
    // 7*64 + 5*8 = 1000.
    for (; i < nLen && lpField[i] >= '0' && lpField[i] <= '7'; ++i) nValue = nValue * 8 + (lpField[i] - '0');
    return nValue;
}

bool isZeroBlock(const unsigned char* lpBlock) {
    return std::all_of(lpBlock, lpBlock + KResourceArchiveTar::kBlockSize, [](unsigned char c) { return c == 0; });
}

// The stored checksum against the sum of the header's bytes with the checksum field read as
// blanks; old tools summed signed bytes, so both sums are accepted.
bool checksumMatches(const unsigned char* lpHeader) {
    int64_t nStored = parseNumber(lpHeader + kChecksumAt, kChecksumLen);
    int64_t nUnsigned = 0, nSigned = 0;
    for (size_t i = 0; i < KResourceArchiveTar::kBlockSize; ++i) {
        // The checksum field's 8 bytes count as blanks, adding 8 * 32 = 256 whatever they hold.
        bool bInField = i >= kChecksumAt && i < kChecksumAt + kChecksumLen;
        nUnsigned += bInField ? ' ' : lpHeader[i];
        nSigned += bInField ? ' ' : static_cast<signed char>(lpHeader[i]);
    }
    return nStored == nUnsigned || nStored == nSigned;
}

std::string field(const unsigned char* lpHeader, size_t nAt, size_t nMaxLen) {
    const char* p = reinterpret_cast<const char*>(lpHeader + nAt);
    // strnlen stops at nMaxLen, because a full field has no terminating NUL.
    return std::string(p, strnlen(p, nMaxLen));
}

}  // namespace

struct KResourceArchiveTar::Entry : KResourceArchiveEntry {
    int64_t nDataOffset = 0;  // 0 for folders
    int32_t nSize = 0;        // 0 for folders
    int64_t nModificationTime = 0;
};

KResourceArchiveTar::~KResourceArchiveTar() { closeArchive(); }

void KResourceArchiveTar::closeArchive() {
    if (_lpFile) fclose(_lpFile);
    _lpFile = nullptr;
    _entries.clear();
}

KResourceResult KResourceArchiveTar::openArchive(const char* lpszArchiveName, uint32_t, const char*) {
    KScopedLock lock(_lock);
    // Reopening first drops the previous file and entries.
    closeArchive();
    if (!lpszArchiveName || !(_lpFile = regularfile::openForReading(lpszArchiveName))) return K_RESOURCE_OPEN_FAILED;
    if (!readEntries(lpszArchiveName)) {
        // Leaving _lpFile null makes findEntry refuse every later lookup.
        closeArchive();
        return K_RESOURCE_NO_ARCHIVE;
    }
    int32_t nCount = _entries.getCount();
    KPlatform::writeLog("Resource: added archive '%s' with %d %s", lpszArchiveName, nCount, entryWord(nCount));
    return K_RESOURCE_OK;
}

bool KResourceArchiveTar::readEntries(const char* lpszArchiveName) {
    if (fseeko(_lpFile, 0, SEEK_END) != 0 || (_nFileSize = ftello(_lpFile)) < 0) return false;
    int64_t nOffset = 0;
    int nZeroBlocks = 0;
    bool bIsTar = false;  // a first block that is a valid header or a zero block
    std::string longName;
    unsigned char header[kBlockSize];
    do {
        // A short read ends the walk; the entries found so far are kept.
        if (fseeko(_lpFile, nOffset, SEEK_SET) != 0 || fread(header, 1, kBlockSize, _lpFile) != kBlockSize) break;
        if (isZeroBlock(header)) {
            bIsTar = true;
            // Two zero blocks in a row end the archive, and a single one is skipped. The pending
            // long name is dropped so it cannot pass over the zero block.
            if (++nZeroBlocks == 2) break;
            nOffset += kBlockSize;
            longName.clear();
            continue;
        }
        nZeroBlocks = 0;
        int64_t nSize = parseNumber(header + kSizeAt, kNumberLen);
        // Trust no header: a damaged one must not describe data beyond the file.
        if (!checksumMatches(header) || nSize < 0 || nSize > INT32_MAX ||
            nOffset + static_cast<int64_t>(kBlockSize) + nSize > _nFileSize) {
            // The walk stops at this header. If earlier headers were valid, bIsTar is already true
            // and those entries stay; if the first header is bad, the open fails.
            KPlatform::writeLog("Resource: archive '%s' seems to be invalid, WARNING", lpszArchiveName);
            break;
        }
        bIsTar = true;
        bool bLongName = field(header, kNameAt, kNameLen - 1) == kLongLinkName;
        if (bLongName) {
            // The extra zeroed byte keeps the name terminated even when all kMaxLongName bytes are
            // read. A longer name is cut there.
            char szName[kMaxLongName + 1] = {};
            size_t nRead = static_cast<size_t>(std::min<int64_t>(nSize, kMaxLongName));
            // The file position is right after the header, so no seek is needed.
            bool bRead = fread(szName, 1, nRead, _lpFile) == nRead;  // the data follows the header
            // On a failed read the next entry falls back to the name in its own header.
            longName = bRead ? szName : "";
        } else {
            addEntry(header, nOffset, nSize, longName);
            longName.clear();
        }
        // For example, nSize 1000 pads to 1024, so the next header is at nOffset + 512 + 1024. A
        // long-name record's data is skipped the same way.
        int64_t nPadded = (nSize + kBlockSize - 1) / kBlockSize * kBlockSize;
        nOffset += kBlockSize + nPadded;
    } while (nOffset < _nFileSize);
    return bIsTar;
}

void KResourceArchiveTar::addEntry(const unsigned char* lpHeader, int64_t nOffset, int64_t nSize,
                                   const std::string& longName) {
    char cType = static_cast<char>(lpHeader[kTypeAt]);
    // Only regular files ('0', or NUL in old archives) and folders ('5') are kept. The caller
    // clears a pending long name even when the header is dropped here.
    if (cType != '0' && cType != 0 && cType != '5') return;
    auto lpEntry = std::make_unique<Entry>();
    lpEntry->bIsFolder = cType == '5';
    if (!lpEntry->bIsFolder) {
        // The data starts in the block right after the header.
        lpEntry->nDataOffset = nOffset + kBlockSize;
        // readEntries has already bounded nSize to 0..INT32_MAX.
        lpEntry->nSize = static_cast<int32_t>(nSize);
    }
    // A negative or unknown time becomes 0.
    lpEntry->nModificationTime = std::max<int64_t>(parseNumber(lpHeader + kTimeAt, kNumberLen), 0);
    std::string name = field(lpHeader, kNameAt, kNameLen - 1);
    // The prefix counts only in POSIX headers ("ustar" and NUL); GNU's ("ustar  ") ignore it.
    bool bPosix = memcmp(lpHeader + kMagicAt, "ustar", 6) == 0;
    std::string prefix = field(lpHeader, kPrefixAt, kPrefixLen);
    // A GNU long name replaces both the name and the prefix.
    if (!longName.empty())
        name = longName;
    else if (bPosix && !prefix.empty())
        name = prefix + "/" + name;
    // Names are cut to kMaxName characters.
    lpEntry->name = name.substr(0, kMaxName);
    _entries.append(lpEntry.release());
}

const KResourceArchiveTar::Entry* KResourceArchiveTar::findEntry(const char* lpszPath, bool bFilesOnly) const {
    return _lpFile ? static_cast<const Entry*>(_entries.find(lpszPath, bFilesOnly)) : nullptr;
}

bool KResourceArchiveTar::enumerateFolder(const char* lpszFolder, EnumerateCallback lpCallback, void* lpUserData) {
    KScopedLock lock(_lock);
    return _entries.enumerateFolder(lpszFolder, lpCallback, lpUserData);
}

bool KResourceArchiveTar::getFileInfo(const char* lpszPath, KResourceFileInfo& info) {
    KScopedLock lock(_lock);
    const Entry* lpEntry = findEntry(lpszPath, false);
    if (!lpEntry) return false;
    info.bIsFolder = lpEntry->bIsFolder;
    info.bInArchive = true;
    info.nSize = static_cast<uint32_t>(lpEntry->nSize);
    info.nModificationTime = lpEntry->nModificationTime;
    return true;
}

KResourceFile* KResourceArchiveTar::openFile(const char* lpszPath) {
    KScopedLock lock(_lock);
    const Entry* lpEntry = findEntry(lpszPath, true);
    // The returned file receives the archive's FILE and lock along with the entry's data offset
    // and size.
    return lpEntry ? new KResourceFileTar(_lpFile, _lock, lpEntry->nDataOffset, lpEntry->nSize) : nullptr;
}

bool KResourceArchiveTar::loadFile(const char* lpszPath, unsigned char*& lpBuffer, uint32_t& nSize) {
    KScopedLock lock(_lock);
    const Entry* lpEntry = findEntry(lpszPath, true);
    if (!lpEntry) return false;
    size_t nCount = static_cast<size_t>(lpEntry->nSize);
    std::unique_ptr<unsigned char[]> data(new unsigned char[nCount]);
    // The seek is needed on every call because the shared FILE's position moves with each read. On
    // failure the unique_ptr frees the buffer and the output arguments are left untouched.
    if (fseeko(_lpFile, lpEntry->nDataOffset, SEEK_SET) != 0 || fread(data.get(), 1, nCount, _lpFile) != nCount)
        return false;
    lpBuffer = data.release();
    nSize = static_cast<uint32_t>(nCount);
    return true;
}

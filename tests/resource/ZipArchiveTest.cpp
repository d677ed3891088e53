/*
 * Tests the zip reader through the registry and, for folder listing, directly. The main archive
 * combines stored and deflated, encrypted and plain, empty, folder, data-descriptor and highly
 * compressible entries. It is built by makeZip and registered with a password, and its entries are
 * then loaded, opened, seeked, read in blocks and listed. Further cases cover name case, log lines
 * for counts and missing archives, password handling, the traditional cipher against a fixed
 * archive from another tool, damaged and unsupported entries, handles that outlive their archive,
 * and concurrent loads of one archive.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <ctime>
#include <thread>

#include "engine/core/KResourceArchiveZip.h"
#include "engine/core/KResourceHandle.h"
#include "tests/resource/ResourceFixture.h"

using namespace restest;

namespace {

// Encrypts the entries in gameEntries and is the registry's default password.
// PasswordIsNeverLogged searches the whole log for this string, so it needs to be distinctive.
constexpr char kPassword[] = "Hh2t9Td4Zs8Wm1Bs6Yp5Vv9Gi2Bv9Ri8";

// A zip written by Info-ZIP 3.0 ("zip -P kapow"): fox.txt deflated and abc.txt stored, both
// encrypted, with data descriptors. Pins the cipher to another implementation's output.
const char kInfoZipArchive[] =
    "\x50\x4b\x03\x04\x14\x00\x09\x00\x08\x00\xd7\x44\x8e\x5d\xc7\x78\x08\x34\x3d\x00\x00\x00\x5a\x00"
    "\x00\x00\x07\x00\x00\x00\x66\x6f\x78\x2e\x74\x78\x74\x14\x87\x5c\xd1\x87\xb5\x47\x45\x8e\xcb\xc4"
    "\x78\xa4\x96\xfd\xbb\xa7\x3f\x95\x96\xc6\x69\x97\x87\x8a\xca\x94\x5f\x2b\xda\xc2\x6f\xa7\x58\x69"
    "\x1c\x22\xaf\xb6\x39\x08\x25\x51\xcc\x49\x80\x5d\xa6\xad\xb5\x8d\xb3\xd6\xd6\x0c\x6b\x5d\x68\xd5"
    "\x0c\x6e\x50\x4b\x07\x08\xc7\x78\x08\x34\x3d\x00\x00\x00\x5a\x00\x00\x00\x50\x4b\x03\x04\x0a\x00"
    "\x09\x00\x00\x00\xd7\x44\x8e\x5d\xc2\x41\x24\x35\x0f\x00\x00\x00\x03\x00\x00\x00\x07\x00\x00\x00"
    "\x61\x62\x63\x2e\x74\x78\x74\x31\x8f\xc8\x5f\x07\x5c\xc8\x8e\x1b\xbe\x4f\xdf\xea\x6c\xad\x50\x4b"
    "\x07\x08\xc2\x41\x24\x35\x0f\x00\x00\x00\x03\x00\x00\x00\x50\x4b\x01\x02\x1e\x03\x14\x00\x09\x00"
    "\x08\x00\xd7\x44\x8e\x5d\xc7\x78\x08\x34\x3d\x00\x00\x00\x5a\x00\x00\x00\x07\x00\x00\x00\x00\x00"
    "\x00\x00\x01\x00\x00\x00\xa4\x81\x00\x00\x00\x00\x66\x6f\x78\x2e\x74\x78\x74\x50\x4b\x01\x02\x1e"
    "\x03\x0a\x00\x09\x00\x00\x00\xd7\x44\x8e\x5d\xc2\x41\x24\x35\x0f\x00\x00\x00\x03\x00\x00\x00\x07"
    "\x00\x00\x00\x00\x00\x00\x00\x01\x00\x00\x00\xa4\x81\x72\x00\x00\x00\x61\x62\x63\x2e\x74\x78\x74"
    "\x50\x4b\x05\x06\x00\x00\x00\x00\x02\x00\x02\x00\x6a\x00\x00\x00\xb6\x00\x00\x00\x00\x00";

// The game's kind of archive: every way an entry can be stored, in one file.
std::vector<ZipEntry> gameEntries() {
    // A fresh vector on each call. Tests compare loaded data against a second call, so
    // patternBytes must be deterministic for a given size and seed. Order matters: index 0 and 2
    // are used by name elsewhere, and ThreadsShareOneArchive uses the first four entries.
    std::vector<ZipEntry> v;
    v.push_back({"pictures/Hall_Door.png", patternBytes(30000, 1), true, kPassword});
    v.push_back({"sounds/click.ogg", patternBytes(777, 2), false, kPassword});
    v.push_back({"scenes/house.scn", bytesOf("object:scene|name:house|\n"), true, ""});
    v.push_back({"data/ten.bin", patternBytes(10000, 3), false, ""});
    // Zero-length entries appear both stored and plain, and deflated and encrypted.
    v.push_back({"data/empty.bin", {}, false, ""});
    v.push_back({"data/empty-deflated.bin", {}, true, kPassword});
    // The trailing slash makes this a folder entry. Tests that load data skip it.
    v.push_back({"pictures/", {}, false, ""});
    ZipEntry described{"fonts/Info.txt", patternBytes(5000, 4), true, kPassword};
    // The sizes and checksum follow the data in a trailing descriptor instead of the local header.
    described.dataDescriptor = true;
    v.push_back(described);
    // About a thousand times its raw size: inflated into the one array the directory's size gives.
    v.push_back({"data/zeros.bin", Bytes(3 << 20, 0), true, kPassword});
    return v;
}

class ZipArchiveTest : public ResourceTest {
protected:
    // Registration succeeds even with a wrong or null password, because the password only matters
    // when an encrypted entry is read.
    std::string addGameArchive(const char* lpszPassword = kPassword) {
        std::string path = writeArchive("files.pak", makeZip(gameEntries()));
        EXPECT_EQ(KResourceRegistry::addArchive(path.c_str(), 0, lpszPassword), K_RESOURCE_OK);
        return path;
    }
};

TEST_F(ZipArchiveTest, EveryKindOfEntryLoadsByteIdentical) {
    addGameArchive();
    for (const ZipEntry& e : gameEntries()) {
        // Folder entries have no data to load.
        if (e.name.back() == '/') continue;
        Bytes got;
        ASSERT_TRUE(load(e.name, got)) << e.name;
        EXPECT_EQ(got, e.data) << e.name;
    }
}

TEST_F(ZipArchiveTest, NamesMatchWithoutRegardToCase) {
    addGameArchive();
    Bytes got;
    ASSERT_TRUE(load("PICTURES/hall_door.PNG", got));
    EXPECT_EQ(got, gameEntries()[0].data);
    KResourceHandle handle;
    // The mixed-case name also opens through a handle, not only through load.
    EXPECT_EQ(handle.open(KPlatform::makeDataPath("Sounds/Click.OGG")), K_RESOURCE_OK);
}

TEST_F(ZipArchiveTest, LogsTheEntryCount) {
    std::string three = writeArchive("three.zip", makeZip({{"a", bytesOf("1")}, {"b", bytesOf("2")}, {"c", bytesOf("3")}}));
    std::string one = writeArchive("one.zip", makeZip({{"a", bytesOf("1")}}));
    ASSERT_EQ(KResourceRegistry::addArchive(three.c_str(), 0, nullptr), K_RESOURCE_OK);
    ASSERT_EQ(KResourceRegistry::addArchive(one.c_str(), 0, nullptr), K_RESOURCE_OK);
    EXPECT_TRUE(testsupport::logHas("Resource: added archive '" + three + "' with 3 entries"));
    // The count word follows the number: "entries" for 3, "entry" for 1.
    EXPECT_TRUE(testsupport::logHas("Resource: added archive '" + one + "' with 1 entry"));
}

TEST_F(ZipArchiveTest, MissingArchiveIsLoggedUnlessQuiet) {
    std::string missing = temp.str() + "/nothing.pak";
    EXPECT_EQ(KResourceRegistry::addArchive(missing.c_str(), 0, kPassword), K_RESOURCE_NO_ARCHIVE);
    EXPECT_TRUE(testsupport::logHas("Resource: missing archive '" + missing + "'"));
    testsupport::clearLog();
    // K_RESOURCE_ARCHIVE_QUIET changes only the logging. The result is still
    // K_RESOURCE_NO_ARCHIVE.
    EXPECT_EQ(KResourceRegistry::addArchive(missing.c_str(), K_RESOURCE_ARCHIVE_QUIET, kPassword), K_RESOURCE_NO_ARCHIVE);
    EXPECT_TRUE(testsupport::logMessages().empty());
}

TEST_F(ZipArchiveTest, PasswordIsNeverLogged) {
    addGameArchive();
    Bytes got;
    // The load decrypts an entry first, so the password has passed through the reading path before
    // the log is searched.
    load("pictures/hall_door.png", got);
    EXPECT_FALSE(testsupport::logContains(kPassword));
}

TEST_F(ZipArchiveTest, BlockReadsPadTheLastBlockThenFail) {
    addGameArchive();
    Bytes expected = patternBytes(10000, 3);
    KResourceHandle handle;
    ASSERT_EQ(handle.open(KPlatform::makeDataPath("data/ten.bin")), K_RESOURCE_OK);
    Bytes block(4096);
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(handle.read(block.data(), 4096), K_RESOURCE_OK) << "block " << i;
        // 10000 bytes = 4096 + 4096 + 1808. The third block holds 1808 data bytes followed by 2288
        // zeros and still returns K_RESOURCE_OK.
        size_t nData = std::min<size_t>(4096, 10000 - i * 4096);
        EXPECT_TRUE(std::equal(block.begin(), block.begin() + nData, expected.begin() + i * 4096));
        EXPECT_TRUE(std::all_of(block.begin() + nData, block.end(), [](uint8_t c) { return c == 0; }));
    }
    // The fourth read starts at 12288, past the end. It fails and zero-fills the whole block.
    EXPECT_EQ(handle.read(block.data(), 4096), K_RESOURCE_IO_ERROR);
    EXPECT_TRUE(std::all_of(block.begin(), block.end(), [](uint8_t c) { return c == 0; }));
}

TEST_F(ZipArchiveTest, SeeksBeforeTheStartAndPastTheEnd) {
    addGameArchive();
    Bytes expected = patternBytes(10000, 3);
    KResourceHandle handle;
    ASSERT_EQ(handle.open(KPlatform::makeDataPath("data/ten.bin")), K_RESOURCE_OK);
    Bytes buf(10, 0xEE);
    ASSERT_EQ(handle.seek(K_RESOURCE_SEEK_SET, -5), K_RESOURCE_OK);
    // In a zip entry, a read that starts 5 bytes before the start gives 5 zeros, then the first 5
    // bytes, and reports K_RESOURCE_OK. Afterwards the position is 5.
    EXPECT_EQ(handle.read(buf.data(), 10), K_RESOURCE_OK);
    EXPECT_EQ(buf, concat({Bytes(5, 0), Bytes(expected.begin(), expected.begin() + 5)}));
    uint32_t nPos = 0;
    EXPECT_EQ(handle.tell(nPos), K_RESOURCE_OK);
    EXPECT_EQ(nPos, 5u);
    ASSERT_EQ(handle.seek(K_RESOURCE_SEEK_END, 0), K_RESOURCE_OK);
    EXPECT_EQ(handle.tell(nPos), K_RESOURCE_OK);
    EXPECT_EQ(nPos, 10000u);
    // From the end, 10000, back 3 gives 9997. A 10-byte read there yields the last 3 bytes and 7
    // zeros.
    ASSERT_EQ(handle.seek(K_RESOURCE_SEEK_CUR, -3), K_RESOURCE_OK);
    buf.assign(10, 0xEE);
    EXPECT_EQ(handle.read(buf.data(), 10), K_RESOURCE_OK);
    EXPECT_EQ(buf, concat({Bytes(expected.end() - 3, expected.end()), Bytes(7, 0)}));
    EXPECT_EQ(handle.read(buf.data(), 0), K_RESOURCE_OK);
}

TEST_F(ZipArchiveTest, EmptyEntryReadsZerosAndFails) {
    addGameArchive();
    // got starts with one byte, so the check shows that load resizes the result down to empty.
    Bytes got{1};
    ASSERT_TRUE(load("data/empty.bin", got));
    EXPECT_TRUE(got.empty());
    KResourceHandle handle;
    ASSERT_EQ(handle.open(KPlatform::makeDataPath("data/empty-deflated.bin")), K_RESOURCE_OK);
    Bytes buf(10, 0xEE);
    // Reading an empty deflated and encrypted entry fails and zeroes the whole buffer.
    EXPECT_EQ(handle.read(buf.data(), 10), K_RESOURCE_IO_ERROR);
    EXPECT_EQ(buf, Bytes(10, 0));
}

TEST_F(ZipArchiveTest, FolderEntryHasInformationButNoData) {
    addGameArchive();
    KResourceFileInfo info;
    // A folder lookup ignores case too, as long as the trailing slash is there.
    ASSERT_TRUE(KResourceRegistry::getFileInfo(KPlatform::makeDataPath("Pictures/"), info));
    EXPECT_TRUE(info.bIsFolder);
    EXPECT_TRUE(info.bInArchive);
    Bytes got;
    EXPECT_FALSE(load("pictures/", got));
    KResourceHandle handle;
    EXPECT_EQ(handle.open(KPlatform::makeDataPath("pictures/")), K_RESOURCE_OPEN_FAILED);
}

TEST_F(ZipArchiveTest, FileInformationGivesSizeAndDosTime) {
    addGameArchive();
    KResourceFileInfo info;
    ASSERT_TRUE(KResourceRegistry::getFileInfo(KPlatform::makeDataPath("pictures/hall_door.png"), info));
    EXPECT_FALSE(info.bIsFolder);
    EXPECT_TRUE(info.bInArchive);
    EXPECT_EQ(info.nSize, 30000u);
    struct tm t = {};
    t.tm_year = 125, t.tm_mon = 0, t.tm_mday = 1, t.tm_hour = 12, t.tm_isdst = -1;  // 2025-01-01 12:00:00
    // mktime takes the fields as local time, so the expected value follows the machine's time
    // zone. The DOS time stored in the archive carries no zone.
    EXPECT_EQ(info.nModificationTime, static_cast<int64_t>(mktime(&t)));
}

TEST_F(ZipArchiveTest, WrongPasswordFailsWithALogLineAndPlainEntriesStillRead) {
    std::string path = addGameArchive("NotThePassword");
    Bytes got;
    EXPECT_FALSE(load("pictures/hall_door.png", got));
    // The log gives the entry's name as stored in the archive, not as requested.
    EXPECT_TRUE(testsupport::logHas("Resource: cannot read 'pictures/Hall_Door.png' from archive '" + path +
                                    "': wrong password or damaged entry, ERROR"));
    // Every encrypted entry fails, whether stored, deflated or with a data descriptor. Plain
    // entries in the same archive still load.
    EXPECT_FALSE(load("sounds/click.ogg", got));
    EXPECT_FALSE(load("fonts/info.txt", got));
    ASSERT_TRUE(load("scenes/house.scn", got));
    EXPECT_EQ(got, gameEntries()[2].data);
}

TEST_F(ZipArchiveTest, EncryptedEntryWithoutPasswordFails) {
    addGameArchive(nullptr);
    Bytes got;
    EXPECT_FALSE(load("pictures/hall_door.png", got));
    // A null password leaves encrypted entries unreadable with their own reason. Plain entries
    // still load.
    EXPECT_TRUE(testsupport::logContains("no password was given, ERROR"));
    EXPECT_TRUE(load("data/ten.bin", got));
}

TEST_F(ZipArchiveTest, ReadsTheTraditionalEncryptionOfAnotherTool) {
    // The string literal ends with an implicit NUL, which sizeof - 1 leaves out of the archive's
    // bytes.
    std::string path = writeArchive("infozip.zip", Bytes(kInfoZipArchive, kInfoZipArchive + sizeof(kInfoZipArchive) - 1));
    ASSERT_EQ(KResourceRegistry::addArchive(path.c_str(), 0, "kapow"), K_RESOURCE_OK);
    Bytes got;
    ASSERT_TRUE(load("fox.txt", got));
    EXPECT_EQ(got, bytesOf("The quick brown fox jumps over the lazy dog.\nThe quick brown fox jumps over the lazy dog.\n"));
    ASSERT_TRUE(load("abc.txt", got));
    EXPECT_EQ(got, bytesOf("abc"));
}

TEST_F(ZipArchiveTest, PasswordIsCutAt255Characters) {
    std::string longPassword(300, 'k');
    // The entry is encrypted with only the first 255 characters. Decryption succeeds only if the
    // reader also ignores characters 256 to 300 of the password it is given.
    std::string path = writeArchive("long.zip", makeZip({{"a.bin", patternBytes(100, 9), true, longPassword.substr(0, 255)}}));
    ASSERT_EQ(KResourceRegistry::addArchive(path.c_str(), 0, longPassword.c_str()), K_RESOURCE_OK);
    Bytes got;
    ASSERT_TRUE(load("a.bin", got));
    EXPECT_EQ(got, patternBytes(100, 9));
}

TEST_F(ZipArchiveTest, DamagedEntriesFailInsteadOfGivingGarbage) {
    struct Case {
        const char* what;
        ZipEntry entry;
        ZipOptions options;
        const char* reason;
    };
    // Nothing in stored data can be malformed. Failure on a changed last byte therefore shows that
    // the loaded bytes are checked, not just copied.
    auto flipLast = [](Bytes& raw) { raw.back() ^= 0x40; };
    auto flipMiddle = [](Bytes& raw) { raw[raw.size() / 2] ^= 0x01; };
    auto cutHalf = [](Bytes& raw) { raw.resize(raw.size() / 2); };
    const Case cases[] = {
        {"stored, one byte changed", {"e", patternBytes(1000, 5)}, {flipLast}, "damaged entry"},
        {"deflated, one byte changed", {"e", patternBytes(1000, 5), true}, {flipMiddle}, "damaged entry"},
        {"deflated and cut short", {"e", patternBytes(5000, 5), true}, {cutHalf}, "damaged entry"},
        {"encrypted, one byte changed", {"e", patternBytes(1000, 5), true, kPassword}, {flipMiddle},
         "wrong password or damaged entry"},
        {"size claimed larger than the data", {"e", patternBytes(1000, 5), true}, {nullptr, 1200}, "damaged entry"},
        {"size claimed smaller than the data", {"e", patternBytes(1000, 5), true}, {nullptr, 800}, "damaged entry"},
        {"size beyond any deflate ratio", {"e", patternBytes(100, 5), true}, {nullptr, 0x7FFFFFF0u}, "invalid sizes"},
        {"stored size unlike the data", {"e", patternBytes(100, 5)}, {nullptr, 101}, "invalid sizes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::clearLog();
        // Each case writes to the same damaged.zip. Releasing archives keeps an earlier case's "e"
        // from answering the lookup.
        KResourceRegistry::releaseArchives();
        std::string path = writeArchive("damaged.zip", makeZip({c.entry}, c.options));
        ASSERT_EQ(KResourceRegistry::addArchive(path.c_str(), 0, kPassword), K_RESOURCE_OK);
        Bytes got;
        EXPECT_FALSE(load("e", got));
        EXPECT_TRUE(testsupport::logHas("Resource: cannot read 'e' from archive '" + path + "': " + c.reason + ", ERROR"));
    }
}

TEST_F(ZipArchiveTest, UnsupportedMethodFails) {
    Bytes zip = makeZip({{"e", patternBytes(100, 5)}});
    // 30 + 1 + 100 = 131 is where the central header starts. This holds only while makeZip writes
    // this stored entry with no extra field and no descriptor.
    const size_t nCentralAt = 30 + 1 + 100;  // local header, name, data
    // Offset 8 of a local header holds the compression method. Offset 10 of a central header holds
    // the method there too. Both are patched so the two headers agree.
    zip[8] = 12;                             // method of the local header: bzip2
    zip[nCentralAt + 10] = 12;               // and of the central directory's
    std::string path = writeArchive("bzip.zip", zip);
    ASSERT_EQ(KResourceRegistry::addArchive(path.c_str(), 0, nullptr), K_RESOURCE_OK);
    Bytes got;
    EXPECT_FALSE(load("e", got));
    EXPECT_TRUE(testsupport::logContains("unsupported compression method, ERROR"));
}

TEST_F(ZipArchiveTest, AnOpenedFileOutlivesItsArchive) {
    addGameArchive();
    KResourceHandle handle;
    ASSERT_EQ(handle.open(KPlatform::makeDataPath("data/ten.bin")), K_RESOURCE_OK);
    // The archives are released after the open. The read below shows that the handle keeps what it
    // needs to go on reading.
    KResourceRegistry::releaseArchives();
    Bytes buf(16), expected = patternBytes(10000, 3);
    EXPECT_EQ(handle.read(buf.data(), 16), K_RESOURCE_OK);
    EXPECT_EQ(buf, Bytes(expected.begin(), expected.begin() + 16));
}

TEST_F(ZipArchiveTest, FolderListingReportsWhatLiesDirectlyInTheFolder) {
    std::string path = writeArchive("list.zip", makeZip({{"pics/a.png", bytesOf("a")},
                                                         {"pics/sub/", {}},
                                                         {"pics/sub/b.png", bytesOf("b")},
                                                         {"PICS/C.png", bytesOf("c")},
                                                         {"other/d.png", bytesOf("d")}}));
    KResourceArchiveZip archive;
    ASSERT_EQ(archive.openArchive(path.c_str(), 0, nullptr), K_RESOURCE_OK);
    using Listing = std::vector<std::pair<std::string, bool>>;
    auto collect = [](const char* lpszName, bool bIsFolder, void* lpUser) {
        static_cast<Listing*>(lpUser)->emplace_back(lpszName, bIsFolder);
        return true;
    };
    Listing withSlash, withoutSlash;
    // With the slash, the direct children are listed. "PICS/C.png" matches "pics/" regardless of
    // case but keeps its own case. sub/ is reported as a folder, and sub/b.png and other/d.png are
    // left out.
    EXPECT_TRUE(archive.enumerateFolder("pics/", collect, &withSlash));
    EXPECT_TRUE(archive.enumerateFolder("pics", collect, &withoutSlash));
    EXPECT_EQ(withSlash, (Listing{{"a.png", false}, {"sub/", true}, {"C.png", false}}));
    // Without the slash, the files are still found but the sub/ folder entry is not.
    EXPECT_EQ(withoutSlash, (Listing{{"a.png", false}, {"C.png", false}}));
    int nCalls = 0;
    // The callback returns false on its first call, which stops the enumeration and makes
    // enumerateFolder return false.
    auto stop = [](const char*, bool, void* lpUser) { return ++*static_cast<int*>(lpUser) > 1; };
    EXPECT_FALSE(archive.enumerateFolder("pics/", stop, &nCalls));
    EXPECT_EQ(nCalls, 1);
}

TEST_F(ZipArchiveTest, ThreadsShareOneArchive) {
    addGameArchive();
    const std::vector<ZipEntry> entries = gameEntries();
    std::atomic<int> nFailures{0};
    std::vector<std::thread> threads;
    // Four threads load 40 times each. Each thread starts at a different offset among the first
    // four entries, so encrypted and plain, stored and deflated entries are read at the same
    // moment.
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 40; ++i) {
                const ZipEntry& e = entries[(i + t) % 4];
                unsigned char* lpBuffer = nullptr;
                uint32_t nSize = 0;
                std::string path = KPlatform::makeDataPath(e.name.c_str());
                // Failures are counted atomically and checked once after every thread has joined.
                if (!KResourceRegistry::loadFile(path.c_str(), lpBuffer, nSize) || Bytes(lpBuffer, lpBuffer + nSize) != e.data)
                    ++nFailures;
                delete[] lpBuffer;
            }
        });
    }
    for (auto& th : threads) th.join();
    EXPECT_EQ(nFailures.load(), 0);
}

}  // namespace

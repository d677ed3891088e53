/*
 * Checks the platform layer: the time-stamped log buffer with its size limit, its observer and its
 * behaviour under several threads, startup and the data path, an injected clock, and
 * makeDataPath's path rules and per-thread result buffer. It also checks how the user folder is
 * found from XDG_DATA_HOME, HOME and the user database, folder creation and listing, dialog boxes
 * with and without a handler, a few small services, and fatal assertions run as death tests. Most
 * log tests call testsupport::clearLog() first, so the buffer holds only their own lines.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/KPlatform.h"
#include "platform/system/UserDatabase.h"
#include "platform/system/Clock.h"
#include "platform/system/Dialogs.h"
#include "platform/system/VideoMemory.h"
#include "tests/support/TestSupport.h"

namespace {

// "hh:mm:ss: " with a real time of day.
bool isTimeStamp(const std::string& s) {
    // Positions 2, 5 and 8 must be colons and 9 a space, as in "13:05:59: ".
    if (s.size() != 10 || s[2] != ':' || s[5] != ':' || s[8] != ':' || s[9] != ' ') return false;
    for (int i : {0, 1, 3, 4, 6, 7})
        if (!isdigit(static_cast<unsigned char>(s[i]))) return false;
    // Seconds may reach 60, which allows a leap second.
    return std::stoi(s.substr(0, 2)) < 24 && std::stoi(s.substr(3, 2)) < 60 &&
           std::stoi(s.substr(6, 2)) < 61;
}

// Sets an environment variable for the life of the object.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // A separate flag records whether the variable was set, because old_ alone cannot tell an
        // unset variable from one set to an empty string.
        if (const char* old = getenv(name)) old_ = old;
        hadOld_ = getenv(name) != nullptr;
        // A null value unsets the variable for the object's life.
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    // Puts back the old value, or unsets the variable if it had none.
    ~ScopedEnv() {
        if (hadOld_)
            setenv(name_.c_str(), old_.c_str(), 1);
        else
            unsetenv(name_.c_str());
    }

private:
    std::string name_, old_;
    bool hadOld_ = false;
};

std::string dataPath() { return KPlatform::getDataPath(); }

}  // namespace

// ---- log ----

TEST(KPlatformLog, LineFormatIsTimeThenMessage) {
    testsupport::clearLog();
    KPlatform::writeLog("Game: hello %d", 42);
    std::string log = KPlatform::getLog();
    // 10 bytes of time stamp, the 14 characters of "Game: hello 42" and a newline.
    ASSERT_EQ(log.size(), 10u + 14u + 1u);
    EXPECT_TRUE(isTimeStamp(log.substr(0, 10))) << log;
    // Starting at offset 8 takes the stamp's last colon and space, so the separator is checked
    // along with the message.
    EXPECT_EQ(log.substr(8), ": Game: hello 42\n");
}

TEST(KPlatformLog, LongMessageIsCutAt2047Characters) {
    testsupport::clearLog();
    std::string message(3000, 'x');
    // Index 2046 is the 2047th character, the last one the cut keeps.
    message[2046] = 'L';  // last kept character
    KPlatform::writeLog("%s", message.c_str());
    auto lines = testsupport::logMessages();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].size(), 2047u);
    EXPECT_EQ(lines[0].back(), 'L');
    // The stored line is the 10-byte stamp, the 2047 kept characters and a newline: 2058 bytes.
    EXPECT_EQ(KPlatform::getLog().size(), 10u + 2047u + 1u);
}

namespace {
std::vector<std::string> g_observed;
void observe(const char* szMessage) { g_observed.push_back(szMessage); }
}  // namespace

TEST(KPlatformLog, TheObserverSeesEveryLineAlsoThoseTheFullBufferDrops) {
    testsupport::clearLog();
    g_observed.clear();
    KPlatform::setLogObserver(observe);
    // Each message is a digit and 2047 'a's, cut to 2047 characters and 2058 bytes in the buffer.
    // Five of them exceed the 8192-byte buffer: three fit whole, the fourth is cut and the rest
    // are dropped.
    for (int i = 0; i < 5; ++i) KPlatform::writeLog("%d%s", i, std::string(2047, 'a').c_str());
    KPlatform::writeLog("System: kept by the observer only");
    KPlatform::setLogObserver(nullptr);
    KPlatform::writeLog("System: after the observer");
    ASSERT_EQ(g_observed.size(), 6u);
    // The observer gets the message text without the time stamp.
    EXPECT_EQ(g_observed[4].substr(0, 2), "4a");
    EXPECT_EQ(g_observed[5], "System: kept by the observer only");
    // The line reached the observer but not the full buffer.
    EXPECT_EQ(KPlatform::getLog().find("System: kept by the observer only"), std::string::npos);
    testsupport::collectLog();
    testsupport::clearLog();
}

TEST(KPlatformLog, LineThatDoesNotFitIsCutAndLaterLinesDropped) {
    testsupport::clearLog();
    // Three 2058-byte lines and one of 2006 bytes: 8180 bytes used.
    for (int i = 0; i < 3; ++i) KPlatform::writeLog("%s", std::string(2047, 'a').c_str());
    KPlatform::writeLog("%s", std::string(1995, 'b').c_str());
    ASSERT_EQ(KPlatform::getLog().size(), 8180u);

    // A 30-byte line keeps its first 12 bytes: the time stamp and "CD".
    KPlatform::writeLog("%s", "CDEFGHIJKLMNOPQRSTU");
    std::string log = KPlatform::getLog();
    // The cut line fills the buffer exactly: 8180 + 12 = kLogBufferSize, with no newline at the
    // end.
    ASSERT_EQ(log.size(), KPlatform::kLogBufferSize);
    EXPECT_TRUE(isTimeStamp(log.substr(8180, 10)));
    EXPECT_EQ(log.substr(8190), "CD");

    KPlatform::writeLog("System: dropped");
    // Once the buffer is full, later lines leave it unchanged.
    EXPECT_EQ(KPlatform::getLog(), log);

    // Clearing makes room again.
    testsupport::clearLog();
    KPlatform::writeLog("System: after");
    EXPECT_NE(KPlatform::getLog().find(": System: after\n"), std::string::npos);
}

TEST(KPlatformLog, ConcurrentWritersEachGetWholeLines) {
    testsupport::clearLog();
    constexpr int kThreads = 4, kLines = 40;  // about 4 KB: all of it fits
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < kLines; ++i) KPlatform::writeLog("Test: writer %d line %02d", t, i);
        });
    for (auto& th : threads) th.join();

    std::string log = KPlatform::getLog();
    ASSERT_EQ(log.back(), '\n');
    std::set<std::string> seen;
    size_t pos = 0;
    while (pos < log.size()) {
        size_t end = log.find('\n', pos);
        std::string line = log.substr(pos, end - pos);
        EXPECT_TRUE(isTimeStamp(line.substr(0, 10))) << line;
        int writer = -1, index = -1;
        // Each line must parse as one writer's message and have exactly its length after the
        // stamp. Lines interleaved between threads would fail one of these checks.
        EXPECT_EQ(sscanf(line.c_str() + 10, "Test: writer %d line %d", &writer, &index), 2) << line;
        EXPECT_EQ(line.size(), 10 + strlen("Test: writer 0 line 00")) << line;
        seen.insert(line.substr(10));
        pos = end + 1;
    }
    // 160 distinct messages means no line was lost or written twice.
    EXPECT_EQ(seen.size(), static_cast<size_t>(kThreads * kLines));
}

TEST(KPlatformStartup, SecondInitializeChangesAndLogsNothing) {
    std::string before = dataPath();
    testsupport::clearLog();
    // Calling these a second time logs nothing and leaves the data path as it was.
    KPlatform::initialize();
    KPlatform::initTimer();
    EXPECT_EQ(KPlatform::getLog(), "");
    EXPECT_EQ(dataPath(), before);
}

TEST(KPlatformStartup, DataPathIsTheProgramsFolder) {
    std::string path = dataPath();
    ASSERT_FALSE(path.empty());
    EXPECT_NE(path.back(), '/');
    // On Linux /proc/self/exe links to the running program, and the data path is its folder with
    // no trailing slash.
    auto exe = std::filesystem::read_symlink("/proc/self/exe");
    EXPECT_EQ(path, exe.parent_path().string());
}

TEST(KPlatformClock, TickFollowsTheInjectedClock) {
    platform::clock::ManualClock clock;
    // Once installed, the manual clock drives getTickMs(), and time moves only when the test
    // advances it.
    clock.install();
    uint32_t t0 = KPlatform::getTickMs();
    clock.advanceMs(1500);
    EXPECT_EQ(KPlatform::getTickMs() - t0, 1500u);
    clock.advanceMicros(999);
    // Less than a millisecond more leaves the difference at 1500.
    EXPECT_EQ(KPlatform::getTickMs() - t0, 1500u);
}

// ---- paths ----

TEST(KPlatformPaths, MakeDataPathRules) {
    const std::string d = dataPath();
    struct Case {
        const char* in;
        std::string out;
    };
    // A relative path is joined to the data path with one slash. One leading slash, backslash or
    // colon is dropped, and backslashes become slashes. Drive-letter paths keep their text, and
    // empty or null input gives the data path followed by a slash. A rooted path whose first
    // folder does not exist is treated as relative.
    const Case cases[] = {
        {"l10n/tradfile.txt", d + "/l10n/tradfile.txt"},
        {"/l10n/tradfile.txt", d + "/l10n/tradfile.txt"},  // leading slash dropped
        {"\\l10n\\tradfile.txt", d + "/l10n/tradfile.txt"},
        {":l10n/tradfile.txt", d + "/l10n/tradfile.txt"},
        {"//l10n/tradfile.txt", d + "//l10n/tradfile.txt"},  // only one is dropped
        {"C:/games/x.txt", "C:/games/x.txt"},                // drive paths keep their text
        {"C:\\games\\x.txt", "C:/games/x.txt"},
        {"/C:\\games\\x.txt", "C:/games/x.txt"},
        {"", d + "/"},
        {nullptr, d + "/"},
        {"/hh-no-such-root-folder/a.png", d + "/hh-no-such-root-folder/a.png"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KPlatform::makeDataPath(c.in), c.out) << (c.in ? c.in : "(null)");
}

TEST(KPlatformPaths, AbsoluteLinuxPathsStayAbsolute) {
    testsupport::TempDir tmp;  // under /tmp, whose first folder exists at the root
    std::string file = tmp.str() + "/a.txt";
    // An existing absolute path, and a path already under the data path, come back unchanged, with
    // no second prefix.
    EXPECT_EQ(KPlatform::makeDataPath(file.c_str()), file);
    std::string underData = dataPath() + "/pictures/a.png";
    EXPECT_EQ(KPlatform::makeDataPath(underData.c_str()), underData);
}

// Paths are as long as the system takes them; one longer than that is cut at its limit.
TEST(KPlatformPaths, MakeDataPathKeepsLongPaths) {
    // Its length makes data path + "/" + kept exactly kMaxPath characters long, so nothing is cut.
    std::string kept(KPlatform::kMaxPath - dataPath().size() - 1, 'k');
    EXPECT_EQ(KPlatform::makeDataPath(kept.c_str()), dataPath() + "/" + kept);
    std::string rel(KPlatform::kMaxPath + 400, 'n');
    // The longer input gives the first kMaxPath characters of the joined path.
    std::string out = KPlatform::makeDataPath(rel.c_str());
    EXPECT_EQ(out.size(), KPlatform::kMaxPath);
    EXPECT_EQ(out, (dataPath() + "/" + rel).substr(0, KPlatform::kMaxPath));
}

TEST(KPlatformPaths, ResultBufferBelongsToTheCallingThread) {
    const char* mine = KPlatform::makeDataPath("mine.txt");
    // The other thread writes its own buffer, so the text behind mine is still intact after the
    // join.
    std::thread([] { KPlatform::makeDataPath("theirs/other-thread-file.txt"); }).join();
    EXPECT_EQ(std::string(mine), dataPath() + "/mine.txt");
}

TEST(KPlatformPaths, ToBackslashesGivesForwardSlashes) {
    char path[] = "a\\b/c\\";
    // Both the char-array form and the std::string form change each backslash to a forward slash
    // in place.
    KPlatform::toBackslashes(path);
    EXPECT_STREQ(path, "a/b/c/");
    std::string s = "\\x\\y";
    KPlatform::toBackslashes(s);
    EXPECT_EQ(s, "/x/y");
}

TEST(KPlatformPaths, UserFolderFollowsXdgAndIsCreated) {
    testsupport::TempDir tmp;
    std::string xdg = tmp.str() + "/share/deep";
    ScopedEnv env("XDG_DATA_HOME", xdg.c_str());
    // An absolute XDG_DATA_HOME is returned as it is, and its missing folders, two levels here,
    // are created.
    EXPECT_EQ(KPlatform::getUserFolder(), xdg);
    EXPECT_TRUE(std::filesystem::is_directory(xdg));
}

// Only full paths count; without HOME the user database gives the home. Nothing found, or a
// folder that cannot be made, gives an empty answer: the program's folder never stands in.
TEST(KPlatformPaths, UserFolderFallsBackToHomeThenTheUserDatabase) {
    testsupport::TempDir home, databaseHome;
    using Text = std::optional<std::string>;  // nullopt: unset, or the real user database
    struct Case {
        Text xdg;
        Text home;
        Text databaseHome;
        std::string expected;
    } cases[] = {
        {"relative/paths/are/ignored", home.str(), std::nullopt, home.str() + "/.local/share"},
        {std::nullopt, std::nullopt, databaseHome.str(), databaseHome.str() + "/.local/share"},
        {"", "", databaseHome.str(), databaseHome.str() + "/.local/share"},
        {"share", "relative-home", databaseHome.str(), databaseHome.str() + "/.local/share"},
        {std::nullopt, std::nullopt, "", ""},
        {std::nullopt, std::nullopt, "relative-home", ""},
        {"/proc/hh-no-folder-can-be-made-here", std::nullopt, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("XDG_DATA_HOME=" + c.xdg.value_or("(unset)") + " HOME=" + c.home.value_or("(unset)") +
                     " database=" + c.databaseHome.value_or("(real)"));
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg ? c.xdg->c_str() : nullptr);
        ScopedEnv homeVariable("HOME", c.home ? c.home->c_str() : nullptr);
        // std::nullopt puts the real user database back.
        platform::userdb::setHomeFolderOverride(c.databaseHome);
        EXPECT_EQ(KPlatform::getUserFolder(), c.expected);
        // Only a non-empty answer must exist as a folder.
        if (!c.expected.empty()) {
            EXPECT_TRUE(std::filesystem::is_directory(c.expected));
        }
        platform::userdb::setHomeFolderOverride(std::nullopt);
    }
    // Relative values never created anything under the current folder.
    EXPECT_FALSE(std::filesystem::exists("relative-home"));
    EXPECT_FALSE(std::filesystem::exists("share"));
}

// ---- folders ----

TEST(KPlatformFolders, CreateFolderIsTrueOnlyWhenItCreates) {
    testsupport::TempDir tmp;
    std::string folder = tmp.str() + "/saves";
    // The result is true only when the call made the folder. An existing folder, a missing parent,
    // an empty name and null all give false.
    EXPECT_TRUE(KPlatform::createFolder(folder.c_str()));
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    tmp.write("saves/keep.txt", "x");
    EXPECT_FALSE(KPlatform::createFolder(folder.c_str()));
    EXPECT_TRUE(std::filesystem::exists(folder + "/keep.txt"));  // nothing changed

    EXPECT_FALSE(KPlatform::createFolder((tmp.str() + "/missing/child").c_str()));  // one level only
    EXPECT_FALSE(KPlatform::createFolder(""));
    EXPECT_FALSE(KPlatform::createFolder(nullptr));
}

namespace {
// Records each name with its folder flag, and returns true so the listing goes on.
bool collect(const char* name, bool isFolder, void* user) {
    (*static_cast<std::map<std::string, bool>*>(user))[name] = isFolder;
    return true;
}
// Returns false at the first entry, which stops the listing.
bool countAndStop(const char*, bool, void* user) {
    ++*static_cast<int*>(user);
    return false;
}
}  // namespace

TEST(KPlatformFolders, EnumerateListsEveryEntryWithDotAndDotDot) {
    testsupport::TempDir tmp;
    tmp.write("a.txt", "1");
    tmp.write("sub/b.txt", "2");
    std::filesystem::create_symlink(tmp.path() / "sub", tmp.path() / "link");

    std::map<std::string, bool> entries;
    KPlatform::enumerateFolder(tmp.str().c_str(), collect, &entries);
    std::map<std::string, bool> expected = {
        {".", true}, {"..", true}, {"a.txt", false}, {"sub", true}, {"link", true}};
    EXPECT_EQ(entries, expected);
}

TEST(KPlatformFolders, EnumerateStopsWhenTheCallbackSaysSo) {
    testsupport::TempDir tmp;
    tmp.write("a.txt", "1");
    int calls = 0;
    KPlatform::enumerateFolder(tmp.str().c_str(), countAndStop, &calls);
    // One call, although the folder has at least three entries.
    EXPECT_EQ(calls, 1);
}

TEST(KPlatformFolders, EnumerateOfMissingFolderOrCallbackDoesNothing) {
    testsupport::TempDir tmp;
    std::map<std::string, bool> entries;
    KPlatform::enumerateFolder((tmp.str() + "/missing").c_str(), collect, &entries);
    KPlatform::enumerateFolder(nullptr, collect, &entries);
    EXPECT_TRUE(entries.empty());
    // A null callback is accepted and nothing is listed.
    KPlatform::enumerateFolder(tmp.str().c_str(), nullptr, &entries);  // must not crash
}

// ---- dialogs ----

TEST(KPlatformDialogs, HeadlessBoxesLogAndAnswerTheDefault) {
    testsupport::clearLog();
    // With no handler set, each box writes a log line and answers with its default button.
    KPlatform::showMessageBox("Caption", "Text");
    EXPECT_TRUE(testsupport::logHas("System: message box 'Caption': Text"));
    EXPECT_EQ(KPlatform::showAlert("Quit", "Really?", "Yes", "No"), 1);  // focus on the second
    EXPECT_EQ(KPlatform::showAlert("Note", "Done", "OK", nullptr), 0);
    EXPECT_TRUE(testsupport::logHas("System: alert 'Quit': Really?"));
}

TEST(KPlatformDialogs, AlertMapsTheButtonPressed) {
    std::vector<platform::dialogs::Request> seen;
    int answer = 0;
    // The handler records each request and returns the test's current answer as the index of the
    // button pressed.
    platform::dialogs::setHandler([&](const platform::dialogs::Request& r) {
        seen.push_back(r);
        return answer;
    });
    answer = 0;
    EXPECT_EQ(KPlatform::showAlert("C", "T", "Yes", "No"), 0);
    answer = 1;
    EXPECT_EQ(KPlatform::showAlert("C", "T", "Yes", "No"), 1);
    // One button: the button and the close box both end with 0.
    EXPECT_EQ(KPlatform::showAlert("C", "T", "OK", nullptr), 0);
    platform::dialogs::setHandler(nullptr);

    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].buttons, (std::vector<std::string>{"Yes", "No"}));
    // Two buttons give default 1 and close 0, so the close box answers like the first button.
    EXPECT_EQ(seen[0].defaultButton, 1);
    EXPECT_EQ(seen[0].closeButton, 0);
    EXPECT_EQ(seen[2].buttons.size(), 1u);
    EXPECT_EQ(seen[2].defaultButton, 0);
}

// ---- small services ----

TEST(KPlatformMisc, VideoMemoryFallsBackToAFixedFigure) {
    // With no measured size the fixed default is reported. 512 MiB passes straight through, and a
    // measured 0 goes back to the default.
    EXPECT_EQ(KPlatform::getVideoMemorySize(), platform::video::kDefaultVideoMemoryBytes);
    platform::video::setMeasuredMemoryBytes(512u << 20);
    EXPECT_EQ(KPlatform::getVideoMemorySize(), 512u << 20);
    platform::video::setMeasuredMemoryBytes(0);
    EXPECT_EQ(KPlatform::getVideoMemorySize(), platform::video::kDefaultVideoMemoryBytes);
}

TEST(KPlatformMisc, LittleEndianIsTheIdentityHere) {
    // The test host is little-endian, so both conversions return their input.
    EXPECT_EQ(KPlatform::fromLittleEndian16(0x1234), 0x1234);
    EXPECT_EQ(KPlatform::fromLittleEndian32(0x12345678u), 0x12345678u);
}

TEST(KPlatformMisc, CurrentWindowIsRecorded) {
    // The pointer is only stored and read back, never dereferenced.
    auto* fake = reinterpret_cast<KWindow*>(0x1000);
    KPlatform::setCurrentWindow(fake);
    EXPECT_EQ(KPlatform::getCurrentWindow(), fake);
    KPlatform::setCurrentWindow(nullptr);
    EXPECT_EQ(KPlatform::getCurrentWindow(), nullptr);
}

// ---- fatal assertion ----

TEST(KPlatformAssertDeathTest, FailedAssertionExitsWithFailureAndNamesTheLine) {
    // The threadsafe style starts the death test in a fresh copy of the program, so threads from
    // earlier tests do no harm.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(K_ASSERT(1 + 1 == 3), ::testing::ExitedWithCode(EXIT_FAILURE),
                "Assertion failed at .*KPlatformTest\\.cpp:[0-9]+");
}

TEST(KPlatformAssertDeathTest, FailedAssertionIsLoggedAndExitsNormally) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Exit handlers run (a normal exit), and by then the log holds the line.
    auto failWithLogEcho = [] {
        testsupport::clearLog();
        // The handler runs in the child process as it exits, and prints the log to stderr, where
        // EXPECT_EXIT matches it.
        std::atexit([] { fprintf(stderr, "log<%s>", KPlatform::getLog().c_str()); });
        KPlatform::assertFailed("scene.cpp", 660);
    };
    EXPECT_EXIT(failWithLogEcho(), ::testing::ExitedWithCode(EXIT_FAILURE),
                "log<[0-9:]+ System: assertion failed at scene\\.cpp:660, ERROR\n>");
}

TEST(KPlatformAssertDeathTest, PassingAssertionDoesNothing) {
    // A true condition returns with no log and no exit.
    K_ASSERT(1 + 1 == 2);
    SUCCEED();
}

TEST(KPlatformAssertDeathTest, FailureDuringExitEndsAtOnce) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto failTwice = [] {
        // This exit handler fails a second time while the program is already ending. Both messages
        // appear in order, and the exit code is still EXIT_FAILURE.
        std::atexit([] { KPlatform::assertFailed("cleanup.cpp", 2); });
        KPlatform::assertFailed("first.cpp", 1);
    };
    EXPECT_EXIT(failTwice(), ::testing::ExitedWithCode(EXIT_FAILURE),
                "at first\\.cpp:1\nAssertion failed at cleanup\\.cpp:2");
}

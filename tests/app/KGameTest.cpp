/*
 * Tests KGame's startup order, its state-folder handling, strings-table parsing, built-in strings,
 * fatal file errors and the frame clock. TestGame records which overridable hooks run, and
 * FakeWindow records the window calls. The KGameClock fixture gives the game a fresh FakeWindow
 * and restarts its clock before each clock test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/app/KGame.h"
#include "engine/core/KPlatform.h"
#include "engine/core/KResourceRegistry.h"
#include "engine/render/KText.h"
#include "platform/system/Dialogs.h"
#include "platform/window/MessagePump.h"
#include "platform/window/Messages.h"
#include "platform/window/TestHooks.h"
#include "tests/app/FakeWindow.h"
#include "tests/support/TestSupport.h"

using gametest::FakeWindow;

namespace kgame_test {

// makeWindow set to false makes createGameWindow fail. onRun and onFrameEndHook inject test code
// into Run and the end of a frame.
class TestGame : public KGame {
public:
    std::vector<std::string> calls;
    bool makeWindow = true;
    std::function<void(TestGame&)> onRun;
    std::function<void()> onFrameEndHook;
    const char* builtinOverride = nullptr;

    const char* getGameName() override { return "Test Game"; }
    const char* getGameShortName() override {
        calls.push_back("short");
        return "Short";
    }
    const char* getDeveloperName() override {
        calls.push_back("developer");
        return "Dev Name";
    }
    const char* getGameVersion() override { return "1.0"; }
    KWindow* createGameWindow() override {
        calls.push_back("create");
        return makeWindow ? new FakeWindow : nullptr;
    }
    void Run() override {
        calls.push_back("run");
        if (onRun) onRun(*this);
    }
    void destroyGameWindow(KWindow* lpWindow) override {
        // The string count is logged at destruction time, so the expected call list proves the
        // table was freed before the window.
        calls.push_back("destroy, " + std::to_string(getStringCount()) + " strings");
        delete lpWindow;
    }
    const char* getBuiltinString(const char* lpszId) override {
        return builtinOverride ? builtinOverride : KGame::getBuiltinString(lpszId);
    }
    void onFrameEnd() override {
        // Every window set in these tests is a FakeWindow, which makes the cast hold.
        if (lpWindow()) static_cast<FakeWindow*>(lpWindow())->calls.push_back("onFrameEnd");
        if (onFrameEndHook) onFrameEndHook();
    }

    KWindow* lpWindow() const { return _lpGameWindow; }
    void setWindow(KWindow* lpWindow) { _lpGameWindow = lpWindow; }
    int ticks() const { return _nLogicTicks; }
    double debt() const { return _fTickDebt; }
};

class KGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        KResourceRegistry::createFileSystemArchive();
        testsupport::clearLog();
        // Table reads change the global default encoding, so it is saved here and restored in
        // TearDown.
        savedEncoding_ = g_nDefaultTextEncoding;
    }
    void TearDown() override { g_nDefaultTextEncoding = savedEncoding_; }

    void read(const std::string& bytes) {
        game.readStringsTable(reinterpret_cast<const unsigned char*>(bytes.data()), uint32_t(bytes.size()));
    }
    std::string text(const char* id) {
        const char* s = game.getString(id);
        return s ? s : "(null)";
    }
    std::u16string text16(const char* id) {
        const char* s = game.getString(id);
        std::u16string out;
        // Reads the stored text as little-endian 16-bit units until a unit of two zero bytes. For
        // example, the bytes 'A',0,0,0 give u"A".
        for (size_t i = 0; s && (s[i] || s[i + 1]); i += 2)
            out += char16_t(uint8_t(s[i]) | (uint8_t(s[i + 1]) << 8));
        return out;
    }

    testsupport::TempDir dir;
    TestGame game;

private:
    int savedEncoding_ = 0;
};

// UTF-16 bytes of a text, little- or big-endian, with a byte-order mark.
std::string utf16(const std::u16string& s, bool bigEndian) {
    // Each 16-bit unit is written as two bytes in the chosen order; a character outside the BMP
    // arrives already split into two surrogate units.
    std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (char16_t u : s) {
        char lo = char(u & 0xFF), hi = char(u >> 8);
        out += bigEndian ? std::string{hi, lo} : std::string{lo, hi};
    }
    return out;
}

TEST_F(KGameTest, ExecuteBuildsTheStatePathThenRunsAndDestroys) {
    const char* saved = getenv("XDG_DATA_HOME");
    std::string savedValue = saved ? saved : "";
    // Points the data home at the temporary folder; the state path is built beneath it as
    // developer name, then short name.
    setenv("XDG_DATA_HOME", dir.str().c_str(), 1);
    game.onRun = [this](TestGame& g) {
        read("A\tx\n");
        EXPECT_NE(g.lpWindow(), nullptr);
    };
    game.execute();
    if (saved) setenv("XDG_DATA_HOME", savedValue.c_str(), 1); else unsetenv("XDG_DATA_HOME");

    std::string state = dir.str() + "/Dev Name/Short";
    EXPECT_TRUE(std::filesystem::is_directory(state));
    EXPECT_STREQ(game.getStatePath(), state.c_str());
    EXPECT_TRUE(testsupport::logHas("Game: state path is " + state));
    // The strings table is freed before the window is destroyed.
    EXPECT_EQ(game.calls, (std::vector<std::string>{"developer", "short", "create", "run", "destroy, 0 strings"}));
    EXPECT_EQ(game.lpWindow(), nullptr);
}

// A folder of that many characters below `base`, in names of at most 200 characters.
std::string folderOfLength(const std::string& base, size_t nLength) {
    std::string path = base;
    while (path.size() < nLength) {
        size_t nPart = std::min<size_t>(200, nLength - path.size() - 1);
        if (nLength - path.size() - 1 - nPart == 1) --nPart;  // no name of 0 characters last
        path += "/" + std::string(nPart, 'd');
    }
    return path;
}

// A state folder with room for the game's files (a separator, a 15-character name and a
// 4-character extension) is made and used whole, up to the last character the system takes;
// one longer is told once, in a box and on stderr, and nothing is made, run or written.
TEST_F(KGameTest, LongStatePathsAreKeptWholeOrRefused) {
    const char* saved = getenv("XDG_DATA_HOME");
    const std::string savedValue = saved ? saved : "";
    const std::string suffix = "/Dev Name/Short";
    std::vector<std::string> boxes;
    platform::dialogs::setHandler([&](const platform::dialogs::Request& r) {
        boxes.push_back(r.text);
        return 0;
    });
    struct Case {
        size_t nStateLength;
        bool bRefused;
    } cases[] = {{4000, false}, {KPlatform::kMaxPath - 20, false}, {KPlatform::kMaxPath - 19, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nStateLength);
        boxes.clear();
        game.calls.clear();
        // Each case gets its own base folder, sized so the state path is exactly nStateLength
        // characters long.
        const std::string xdg = folderOfLength(dir.str() + "/x" + std::to_string(c.nStateLength),
                                               c.nStateLength - suffix.size());
        const std::string state = xdg + suffix;
        ASSERT_EQ(state.size(), c.nStateLength);
        // Only the data home is made by the test; the game must make the developer and short-name
        // folders itself.
        std::filesystem::create_directories(xdg);
        setenv("XDG_DATA_HOME", xdg.c_str(), 1);
        game.execute();
        EXPECT_EQ(game.stateFolderRefused(), c.bRefused);
        if (c.bRefused) {
            EXPECT_STREQ(game.getStatePath(), "");
            EXPECT_FALSE(std::filesystem::exists(xdg + "/Dev Name"));
            // A refusal stops right after the names are read: no window is created, nothing is run
            // or destroyed.
            EXPECT_EQ(game.calls, (std::vector<std::string>{"developer", "short"}));
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_NE(boxes[0].find("a path of " + std::to_string(c.nStateLength) + " characters"), std::string::npos)
                << boxes[0];
            EXPECT_NE(boxes[0].find("does not start"), std::string::npos) << boxes[0];
        } else {
            EXPECT_EQ(game.getStatePath(), state);
            EXPECT_TRUE(std::filesystem::is_directory(state));
            // An accepted path runs through to the window's destruction as usual.
            EXPECT_EQ(game.calls.back(), "destroy, 0 strings");
            EXPECT_TRUE(boxes.empty());
        }
    }
    platform::dialogs::setHandler(nullptr);
    if (saved) setenv("XDG_DATA_HOME", savedValue.c_str(), 1); else unsetenv("XDG_DATA_HOME");
}

TEST_F(KGameTest, ExecuteWithoutAWindowRunsNothing) {
    bool bDeleted = false;
    auto* leftover = new FakeWindow;
    leftover->lpDeleted = &bDeleted;
    game.setWindow(leftover);
    game.makeWindow = false;
    game.execute();
    // The game deletes the leftover before it asks for a new window; with no new window, Run and
    // destroyGameWindow never happen.
    EXPECT_TRUE(bDeleted);  // a window still present is deleted first
    EXPECT_EQ(game.calls, (std::vector<std::string>{"developer", "short", "create"}));
}

TEST_F(KGameTest, TheGameGlobalAndAWindowLeftAtDestruction) {
    bool bDeleted = false;
    {
        TestGame other;
        // Constructing a game sets the global to it, and destroying the game clears it and deletes
        // any window still held.
        EXPECT_EQ(g_lpGame, &other);
        auto* w = new FakeWindow;
        w->lpDeleted = &bDeleted;
        other.setWindow(w);
    }
    EXPECT_TRUE(bDeleted);
    EXPECT_EQ(g_lpGame, nullptr);
}

// ---- Strings table ----------------------------------------------------------------

TEST_F(KGameTest, Reads8BitTableFromAFile) {
    // T2 has spaces around its tab and a doubled quote inside quotes; T3 is quoted across a CRLF,
    // which is stored as a single newline.
    std::string path = dir.write("l10n/tradfile.txt", "T1\tHello\r\n"
                                                       "T2 \t \"a\"\"b\"\r\n"
                                                       "T3 \"line1\r\nline2\"\r\n");
    game.loadStringsTable(path.c_str());
    EXPECT_TRUE(testsupport::logHas("Game: strings table read, 3 entries, ansi encoding"));
    EXPECT_EQ(text("T1"), "Hello");
    EXPECT_EQ(text("T2"), "a\"b");
    EXPECT_EQ(text("T3"), "line1\nline2");
    // Ids are case-sensitive, and a miss is logged.
    EXPECT_EQ(text("t1"), "(null)");
    EXPECT_TRUE(testsupport::logHas("Game: unknown string ID 't1'"));
    EXPECT_EQ(game.getTextEncoding(), K_ENCODING_ANSI);
    EXPECT_EQ(g_nDefaultTextEncoding, K_ENCODING_ANSI);
    EXPECT_TRUE(g_bGlyphPagesEnabled);
}

TEST_F(KGameTest, EntryRules) {
    struct Case { const char* file; int entries; const char* id; const char* text; };
    const Case cases[] = {
        {"id\tHello", 1, "id", "Hello"},
        {"id \t  \tHello", 1, "id", "Hello"},
        {"a \"never closed\r\nstill", 1, "a", "never closed\nstill"},
        {"a\t1\r\n\r\n\n\rb\t2", 2, "b", "2"},
        {"a \"x\"  \r\nb 2", 3, "", ""},          // the spaces begin an entry of their own
        {"a \"x\"b y", 2, "b", "y"},               // nothing but line ends is skipped
        {"abc\r\nd e", 1, "abc\r\nd", "e"},        // a line break does not end an id
        {"a \"\"\"q\"\"\"", 1, "a", "\"q\""},
        {"a \"x\"", 1, "a", "x"},
        {"a", 1, "a", ""},
        {"", 0, "", "(null)"},
    };
    for (const Case& c : cases) {
        // Each read replaces the previous table, so the counts are per case.
        read(c.file);
        EXPECT_EQ(game.getStringCount(), c.entries) << c.file;
        EXPECT_EQ(text(c.id), c.text) << c.file;
    }
}

TEST_F(KGameTest, ReadsUtf8Tables) {
    read("\xEF\xBB\xBF" "K \xC3\xA9t\xC3\xA9 \xF0\x9F\x98\x80\r\n\xC3\xA9\xE4\xB8\x80 x");
    EXPECT_TRUE(testsupport::logHas("Game: strings table read, 2 entries, utf8 encoding"));
    EXPECT_EQ(text("K"), "\xC3\xA9t\xC3\xA9 \xF0\x9F\x98\x80");
    EXPECT_EQ(text("\xE9?"), "x");  // ids are 8-bit; code points above 255 become "?"
    // Reading a UTF-8 table also switches the global default encoding, which TearDown restores.
    EXPECT_EQ(g_nDefaultTextEncoding, K_ENCODING_UTF8);
}

TEST_F(KGameTest, ReadsUtf16TablesOfEitherByteOrder) {
    const std::u16string table = u"A\tH\u00e9llo\r\nB \"x\"\"\U0001F600\"\r\n";
    for (bool bigEndian : {false, true}) {
        testsupport::clearLog();
        read(utf16(table, bigEndian));
        EXPECT_TRUE(testsupport::logHas("Game: strings table read, 2 entries, utf16 encoding"));
        // Both byte orders are stored as little-endian UTF-16, which text16 decodes.
        EXPECT_EQ(game.getTextEncoding(), K_ENCODING_UTF16_LE);
        EXPECT_EQ(text16("A"), u"H\u00e9llo");
        EXPECT_EQ(text16("B"), u"x\"\U0001F600");
    }
}

TEST_F(KGameTest, NeverReadsPastTheEndOfTheFile) {
    // Each file ends inside a character: a UTF-8 lead byte, a high surrogate, half a unit.
    read("\xEF\xBB\xBF" "a\tb\xE4");
    EXPECT_EQ(text("a"), "b");  // the cut character decodes as 0
    EXPECT_EQ(game.getStringCount(), 1);
    // The explicit lengths keep the embedded zero bytes. A cut-off high surrogate is kept as it
    // is, while a trailing half unit is dropped, as the next case shows.
    read(std::string("\xFF\xFE" "a\0\t\0b\0\x3D\xD8", 10));
    EXPECT_EQ(text16("a"), u"b\xD83D");
    read(std::string("\xFE\xFF\0a\0\t\0b\0", 9));
    EXPECT_EQ(text16("a"), u"b");
    read("\xEF\xBB\xBF" "\xF0");
    // A table holding only a cut character still yields one entry.
    EXPECT_EQ(game.getStringCount(), 1);
}

TEST_F(KGameTest, BuiltinStrings) {
    const char* ids[] = {"BUILTIN_ERR_FILE", "BUILTIN_REPORT_CAPTION", "BUILTIN_ASSERTION", "BUILTIN_CRASH",
                         "BUILTIN_CRASH_PARAM", "BUILTIN_REPORT_BODY", "BUILTIN_REPORT_SEND",
                         "BUILTIN_REPORT_QUIT", "BUILTIN_REPORT_EMAIL_SUBJECT"};
    for (const char* id : ids) EXPECT_NE(game.getBuiltinString(id), nullptr) << id;
    EXPECT_STREQ(game.getBuiltinString("BUILTIN_ERR_FILE"), "Error opening file: %s");
    EXPECT_STREQ(game.getBuiltinString("BUILTIN_REPORT_QUIT"), "Quit");
    // Built-in ids are case-sensitive too; an unknown one returns null and is logged.
    EXPECT_EQ(game.getBuiltinString("builtin_err_file"), nullptr);
    EXPECT_TRUE(testsupport::logHas("Game: unknown built-in string ID 'builtin_err_file'"));
}

namespace {
// In the dying child: every alert is written to stderr and answered at once.
void printAlerts() {
    // Answers 0 at once; the output format is what the death tests' expected-stderr patterns
    // match.
    platform::dialogs::setHandler([](const platform::dialogs::Request& r) {
        std::string buttons;
        for (const auto& b : r.buttons) buttons += "[" + b + "]";
        fprintf(stderr, "ALERT %s: %s %s\n", r.caption.c_str(), r.text.c_str(), buttons.c_str());
        return 0;
    });
}
}  // namespace

TEST_F(KGameTest, AMissingTableIsAFatalErrorWithAnAlert) {
    // The threadsafe style runs the child by re-executing the test binary, so it does not depend
    // on the state of the parent's threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            printAlerts();
            game.loadStringsTable("/nonexistent-folder/l10n/tradfile.txt");
        },
        ::testing::ExitedWithCode(EXIT_FAILURE),
        "Game: error opening file: /nonexistent-folder/l10n/tradfile\\.txt\n"
        "ALERT Test Game: Error opening file: /nonexistent-folder/l10n/tradfile\\.txt \\[Quit\\]\n");
}

TEST_F(KGameTest, TheFileErrorTextIsNeverAFormatString) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The override applies to every built-in id, the button label included.
    game.builtinOverride = "%s %d %n 100%% %s";
    EXPECT_EXIT(
        {
            printAlerts();
            game.reportFileError("x%n.txt");
        },
        ::testing::ExitedWithCode(EXIT_FAILURE), "ALERT Test Game: x%n\\.txt %d %n 100% %s \\[%s %d %n 100%% %s\\]");
}

// ---- Frame clock ---------------------------------------------------------------------

class KGameClock : public KGameTest {
protected:
    void SetUp() override {
        KGameTest::SetUp();
        window = new FakeWindow;
        // The game owns this window from now on, and restarting the clock clears the tick debt.
        game.setWindow(window);  // deleted by the game
        game.restartFrameClock();
    }
    // Returns the number of ticks granted to this frame.
    int frame(double ms) {
        window->frameTime = ms;
        game.beginFrame();
        return game.ticks();
    }
    FakeWindow* window = nullptr;
};

TEST_F(KGameClock, FifteenMillisecondFramesAlternateOneAndTwoTicks) {
    std::vector<int> ticks;
    for (int i = 0; i < 6; i++) ticks.push_back(frame(15));
    // The first 15 ms frame gives one tick and leaves a debt of -5. The next one has 20 ms to
    // spend and gives two, clearing the debt.
    EXPECT_EQ(ticks, (std::vector<int>{1, 2, 1, 2, 1, 2}));
    // restartFrameClock resets the window's timing, and beginFrame ends by pumping messages.
    EXPECT_EQ(window->calls.front(), "resetFrameTiming");
    EXPECT_EQ(window->calls.back(), "processMessages");
}

TEST_F(KGameClock, LongFramesAreCutAtTwentyTicks) {
    EXPECT_EQ(frame(300), 20);
    // Time beyond the 20-tick cap is dropped, not carried over.
    EXPECT_EQ(game.debt(), 0);
    EXPECT_EQ(frame(195), 19);
    // 195 ms gives 19 ticks and carries the 5 ms remainder as -5; the numbers fit ticks of 10 ms.
    EXPECT_EQ(game.debt(), -5);
}

TEST_F(KGameClock, AZeroFrameGivesNoTickAndKeepsTheDebt) {
    frame(15);
    EXPECT_EQ(game.debt(), -5);
    EXPECT_EQ(frame(0), 0);
    // A zero-length frame leaves the debt untouched; only restartFrameClock clears it.
    EXPECT_EQ(game.debt(), -5);
    game.restartFrameClock();
    EXPECT_EQ(game.debt(), 0);
}

TEST_F(KGameClock, WithoutAWindowTheTicksStay) {
    frame(25);
    game.setWindow(nullptr);
    game.beginFrame();
    // Without a window the tick count stays at the 2 from the 25 ms frame.
    EXPECT_EQ(game.ticks(), 2);
    game.endFrame();  // nothing to present
    // The game no longer holds the window, so the test deletes it.
    delete window;
}

TEST_F(KGameClock, EndFrameResetsTheViewCallsTheHookAndPresents) {
    window->calls.clear();
    game.endFrame();
    // Order: the view is reset (origin, no rotation, zoom 1, no clear), then the hook runs, then
    // the frame is flipped with a wait.
    EXPECT_EQ(window->calls, (std::vector<std::string>{"setViewTransform 0 0 0 1", "onFrameEnd", "flip wait"}));
}

// Once the end is asked for, no frame is presented, whether the window has taken the request
// (its quit flag) or not yet: a window's close still waiting in the messages, the display lost.
// Asked while the frame is being finished (its hook), that frame is not presented either. The
// window's quit flag is set as soon as the game sees the request.
TEST_F(KGameClock, NoFrameIsPresentedOnceTheEndIsAsked) {
    namespace pw = platform::window;
    const struct {
        const char* szHow;
        std::function<void()> ask;
        bool bDuringTheFrame;
    } cases[] = {
        {"the window's quit flag", [this] { window->quit = true; }, false},
        {"a close waiting in the messages", [] { pw::postMessage(pw::kNoWindow, pw::kMsgClose, 0, 0); }, false},
        {"the display lost", [] { pw::testing::simulateLostDisplay(); }, false},
        {"a close during the frame's hook", [] { pw::postMessage(pw::kNoWindow, pw::kMsgClose, 0, 0); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.szHow);
        pw::testing::reset();
        window->quit = false;
        window->calls.clear();
        EXPECT_FALSE(game.endRequested());
        game.endFrame();
        // One presented frame first shows that the window still presents before the end is asked
        // for.
        EXPECT_EQ(std::count(window->calls.begin(), window->calls.end(), "flip wait"), 1);
        if (c.bDuringTheFrame)
            game.onFrameEndHook = c.ask;
        else
            c.ask();
        window->calls.clear();
        game.endFrame();
        // Cleared so the hook does not run in later cases.
        game.onFrameEndHook = nullptr;
        EXPECT_EQ(std::count(window->calls.begin(), window->calls.end(), "flip wait"), 0) << "a frame was presented";
        EXPECT_TRUE(game.endRequested());
        // Every route to the end must also set the window's quit flag.
        EXPECT_TRUE(window->quit);
    }
    pw::testing::reset();
}

}  // namespace kgame_test

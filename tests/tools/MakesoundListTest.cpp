// makesound's list mode: every kind of the sound lists, read back with vorbisfile.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "tests/support/TestSupport.h"
#include "tests/tools/ToolRun.h"
#include "tools/support/OggVorbisReader.h"

namespace {

namespace fs = std::filesystem;

using Decoded = makesound::DecodedSound;

// Reads the whole output file and decodes it; each test asserts a zero exit status first, so
// decoding only runs after the tool reported success.
Decoded decode(const std::string& path) { return makesound::decodeOggVorbis(testsupport::readFile(path)); }

class MakesoundList : public ::testing::Test {
protected:
    void SetUp() override {
        // Skips rather than fails when the makesound binary is not present, so the rest of the
        // suite still runs on builds without the tools.
        if (!fs::exists(testsupport::toolPath("makesound"))) GTEST_SKIP() << "makesound was not built";
    }
    tooltest::ToolResult run(const std::string& list, bool withStrings = true) {
        // Arguments are the list path, then the output folder, then optionally the strings table.
        // The list is written as sounds.txt, and error messages are expected to name that file.
        std::vector<std::string> args{"--list", dir.write("sounds.txt", list), out()};
        if (withStrings) {
            args.push_back("--strings");
            // The strings table gives HELLO a quoted line and gives EMPTY no text, so voice lines
            // can look up a known key.
            args.push_back(dir.write("strings.txt", std::string("HELLO \"Hello, and welcome.\"\nEMPTY \n")));
        }
        return tooltest::runTool("makesound", args);
    }
    // The output folder is never created here; the tool receives the path and must create what it
    // writes below it.
    std::string out() const { return dir.str() + "/out"; }
    testsupport::TempDir dir;
};

TEST_F(MakesoundList, MakesEveryKind) {
    // One line per kind. The voice line names a key absent from the strings table, which the tool
    // reports but does not treat as an error.
    auto result = run(
        "sounds/click.ogg tone 0.1 freq=1200\n"
        "sounds/music.ogg chord 8 chords=Am,F,C,G amp=0.5\n"
        "sounds/wind.ogg noise 0.5 seed=3\n"
        "sounds/none.ogg silence 0.2\n"
        "sounds/unknown.ogg voice - text=NOT_IN_TABLE\n");
    ASSERT_EQ(result.status, 0) << result.printed;
    EXPECT_NE(result.printed.find("no text 'NOT_IN_TABLE'"), std::string::npos) << result.printed;
    Decoded music = decode(out() + "/sounds/music.ogg");
    EXPECT_EQ(music.channels, 1);
    EXPECT_EQ(music.rate, 22050);
    EXPECT_NEAR(music.seconds(), 8.0, 0.05);
    EXPECT_GT(music.peak(), 0.2);
    // The loop point is quiet on both sides, so the music loops without a click.
    double edge = 0;
    // Checks the first and last 200 samples, about 9 ms at 22050 Hz. Samples are 16-bit, so
    // dividing by 32768 gives a range of -1 to 1.
    for (size_t i = 0; i < 200; ++i)
        edge = std::max({edge, std::abs(music.samples[i] / 32768.0), std::abs(music.samples[music.samples.size() - 1 - i] / 32768.0)});
    EXPECT_LT(edge, 0.15);
    EXPECT_NEAR(decode(out() + "/sounds/click.ogg").seconds(), 0.1, 0.02);
    EXPECT_LT(decode(out() + "/sounds/none.ogg").peak(), 0.01);
    // An unknown text still yields an audible sound of more than 0.3 s, which the espeak test
    // below compares against.
    Decoded neutral = decode(out() + "/sounds/unknown.ogg");
    EXPECT_GT(neutral.seconds(), 0.3);
    EXPECT_GT(neutral.peak(), 0.05);
}

TEST_F(MakesoundList, SpeaksALineWithEspeak) {
    // system() returns non-zero when the shell's command -v cannot find espeak-ng.
    if (system("command -v espeak-ng >/dev/null 2>&1") != 0) GTEST_SKIP() << "espeak-ng is not installed";
    auto result = run("sounds/hello.ogg voice - text=HELLO\n");
    ASSERT_EQ(result.status, 0) << result.printed;
    Decoded voice = decode(out() + "/sounds/hello.ogg");
    EXPECT_GT(voice.seconds(), 0.8);  // longer than the neutral murmur
    EXPECT_GT(voice.peak(), 0.1);
}

TEST_F(MakesoundList, RefusesBadLinesAndWritesNothing) {
    // Each line departs from a valid one in a single field: the path, the extension, the kind, the
    // length, a parameter's value or name, the chord list, or the voice text.
    const char* bad[] = {"../x.ogg tone 1",          "sounds/x.wav tone 1",          "sounds/x.ogg hum 1",
                         "sounds/x.ogg tone -1",     "sounds/x.ogg tone 1 freq=abc", "sounds/x.ogg tone 1 loud=1",
                         "sounds/x.ogg chord 4",     "sounds/x.ogg chord 4 chords=H", "sounds/x.ogg voice 2 text=A",
                         "sounds/x.ogg voice -",     "sounds/x.ogg tone 1 rate=100"};
    for (const char* line : bad) {
        auto result = run(std::string("sounds/fine.ogg tone 0.1\n") + line + "\n");
        EXPECT_NE(result.status, 0) << line;
        EXPECT_NE(result.printed.find("sounds.txt:2:"), std::string::npos) << line << ": " << result.printed;
        // The output folder stays empty, not even fine.ogg, so a list is written whole or not at
        // all.
        EXPECT_EQ(tooltest::filesBelow(out()), std::vector<std::string>{}) << line;
    }
}

}  // namespace

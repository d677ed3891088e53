// Every tool writes its results whole or not at all: a write that fails (a full disk, shown
// here by a file-size limit) leaves no file behind and an exit status that is not 0, an
// existing output survives a failed run, and an output path that is not a regular file is
// never replaced.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "tests/support/TestSupport.h"
#include "tests/tools/ToolRun.h"

namespace {

namespace fs = std::filesystem;
using tooltest::filesBelow;
using tooltest::runTool;

// The font path is used both by the makefont case and by the SetUp skip, so every case is skipped
// where the font is missing.
const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

struct Case {
    const char* tool;
    std::vector<std::string> args;  // "@in" is the input folder, "@out" the output folder
    long limit;                     // bytes a file may grow to
};

// Gives gtest a readable description of each parameter in failure output, instead of a byte dump
// of the struct.
void PrintTo(const Case& c, std::ostream* os) { *os << c.tool << " with a limit of " << c.limit; }

// Replaces a leading "@in" or "@out" with the matching folder. For example, "@out/a.ogg" with out
// "/tmp/x" becomes "/tmp/x/a.ogg". Because rfind starts at position 0, only prefixes match, and
// other arguments pass through unchanged.
std::vector<std::string> expand(const std::vector<std::string>& args, const std::string& in, const std::string& out) {
    std::vector<std::string> result;
    for (std::string a : args) {
        for (auto [key, value] : {std::pair<std::string, std::string>{"@in", in}, {"@out", out}})
            if (a.rfind(key, 0) == 0) a = value + a.substr(key.size());
        result.push_back(a);
    }
    return result;
}

class ToolFailure : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        if (!fs::exists(testsupport::toolPath(GetParam().tool))) GTEST_SKIP() << "the tool was not built";
        if (!fs::exists(kDejaVu)) GTEST_SKIP() << "DejaVu fonts are not installed";
        // Inputs: a folder to pack, lists for the list tools.
        std::string noise;
        uint32_t x = 12345;
        // A linear congruential generator keeps the top byte of each state, giving 300000
        // pseudo-random bytes that compress poorly, so the pak output stays well above its
        // 20000-byte limit.
        for (int i = 0; i < 300000; ++i) noise += char((x = x * 1664525u + 1013904223u) >> 24);
        in.write("pak/pictures/a.bin", noise);
        in.write("pictures.txt", "pictures/bg.png 512x384 background #406080\npictures/b.png 64x64 button #804020\n");
        // A 3-second tone and an 8-second chord, both larger than the 6000-byte limit given to the
        // sound list case.
        in.write("sounds.txt", "sounds/a.ogg tone 3\nsounds/music.ogg chord 8 chords=C,G\n");
        in.write("videos.txt", "videos/v.ogv --frames 30 --mask videos/v_mask.ogv\n");
        // The output folder exists before the run, so an empty filesBelow means the tool left
        // nothing, not that the folder was never made.
        fs::create_directories(out.path());
    }
    testsupport::TempDir in, out;
};

TEST_P(ToolFailure, AFailedWriteLeavesNoFileAndFails) {
    const Case& c = GetParam();
    auto result = runTool(c.tool, expand(c.args, in.str(), out.str()), c.limit);
    EXPECT_NE(result.status, 0) << result.printed;
    // A failing tool must also say why, on standard output or error.
    EXPECT_FALSE(result.printed.empty());
    // No partial or temporary file may remain anywhere below the output folder.
    EXPECT_EQ(filesBelow(out.str()), std::vector<std::string>{}) << result.printed;
}

// Without the limit the same arguments succeed, which shows that the failure above comes from the
// size limit rather than from bad arguments or inputs.
TEST_P(ToolFailure, WithoutTheLimitTheSameRunSucceeds) {
    const Case& c = GetParam();
    auto result = runTool(c.tool, expand(c.args, in.str(), out.str()));
    EXPECT_EQ(result.status, 0) << result.printed;
    EXPECT_FALSE(filesBelow(out.str()).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Tools, ToolFailure,
    ::testing::Values(Case{"makepak", {"@in/pak", "@out/files.pak"}, 20000},
                      Case{"makefont", {kDejaVu, "24", "@out/sans24-0"}, 8000},
                      Case{"makesound", {"@out/a.ogg", "tone", "3"}, 4000},
                      Case{"makesound", {"--list", "@in/sounds.txt", "@out"}, 6000},
                      Case{"makevideo", {"@out/v.ogv", "--frames", "30", "--mask", "@out/v_mask.ogv"}, 1500},
                      Case{"makevideo", {"--list", "@in/videos.txt", "@out"}, 1500},
                      Case{"makepicture", {"--list", "@in/pictures.txt", "@out"}, 3000}),
    [](const ::testing::TestParamInfo<Case>& info) {
        // Two cases share each of makesound and makevideo, and parameter names must be unique, so
        // a run whose first argument is --list gets a "List" suffix, giving makesound and
        // makesoundList.
        return std::string(info.param.tool) + (info.param.args[0] == "--list" ? "List" : "");
    });

TEST(ToolOutput, AFailedRunKeepsThePreviousFile) {
    testsupport::TempDir dir;
    // An 8-byte existing file that a failed run must leave as it was.
    const std::string path = dir.write("a.ogg", std::string("previous"));
    // 2000 bytes is below the 4000-byte limit that already makes this same tone fail in the suite
    // above.
    auto result = runTool("makesound", {path, "tone", "3"}, 2000);
    EXPECT_NE(result.status, 0);
    // Unchanged bytes show the destination is not truncated or replaced before the new result is
    // complete.
    EXPECT_EQ(testsupport::readFile(path), (std::vector<uint8_t>{'p', 'r', 'e', 'v', 'i', 'o', 'u', 's'}));
    EXPECT_EQ(filesBelow(dir.str()), std::vector<std::string>{"a.ogg"});
}

TEST(ToolOutput, AnOutputThatIsNoRegularFileIsRefused) {
    testsupport::TempDir dir;
    const std::string pipe = dir.str() + "/pipe";
    // A write-only open of a FIFO blocks until a reader appears, so a tool that opened this target
    // would hang the test.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0644), 0);
    fs::create_directories(dir.path() / "folder");
    dir.write("pak/a.txt", std::string("a"));
    for (const std::string& target : {pipe, dir.str() + "/folder"}) {
        auto pak = runTool("makepak", {dir.str() + "/pak", target});
        EXPECT_NE(pak.status, 0) << target;
        EXPECT_NE(pak.printed.find("not a regular file"), std::string::npos) << pak.printed;
        auto sound = runTool("makesound", {target, "tone", "0.1"});
        EXPECT_NE(sound.status, 0) << target;
    }
    // Both targets survive as they were, and the only regular file is the pak input, so neither
    // tool wrote anything.
    EXPECT_TRUE(fs::is_fifo(pipe));
    EXPECT_TRUE(fs::is_directory(dir.path() / "folder"));
    EXPECT_EQ(filesBelow(dir.str()), std::vector<std::string>{"pak/a.txt"});
}

}  // namespace

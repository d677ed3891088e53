/*
 * Checks how ESceneParser reads a scene file and splits its lines into key-value records. The
 * linesOf and tokensOf helpers write the bytes to a temporary file and drain one parser built on
 * it, so each case exercises the same reading path as a real file. ParseLine is tested on its own,
 * then Parse on whole files, where it returns the records in file order and logs when parsing
 * starts and ends. Missing or empty files must still leave the record list empty and the parser
 * usable.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/assets/ESceneParser.h"
#include "tests/support/LoaderTestSupport.h"
#include "tests/support/TestSupport.h"

namespace {

// The temporary directory lives until the return, so the file stays there while GetLine reads it
// until it reports that no line is left.
std::vector<std::string> linesOf(const std::string& bytes) {
    testsupport::TempDir dir;
    ESceneParser parser(dir.write("f.txt", bytes).c_str());
    std::vector<std::string> out;
    std::string line;
    while (parser.GetLine(line)) out.push_back(line);
    return out;
}

// GetToken returns an empty string once the input runs out, so the loop ends when its first
// character is the terminating NUL.
std::vector<std::string> tokensOf(const std::string& bytes) {
    testsupport::TempDir dir;
    ESceneParser parser(dir.write("f.txt", bytes).c_str());
    std::vector<std::string> out;
    std::string token;
    while (*parser.GetToken(token)) out.push_back(token);
    return out;
}

using Lines = std::vector<std::string>;

// CR, LF and NUL each end a line, so a CRLF pair gives one break rather than an empty line; a line
// keeps its inner and edge blanks and any leading '#'.
TEST(ESceneParser, LinesEndAtCrLfOrNulAndEmptyLinesGiveNothing) {
    const std::string nul(1, '\0');
    struct Case {
        std::string bytes;
        Lines lines;
    } cases[] = {
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb\n", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},
        {"a\nb", {"a", "b"}},                              // last line without a break
        {"\n\r\n\na\n\n\r\r\nb\n\n", {"a", "b"}},          // empty lines between and around
        {"a" + nul + "b" + nul + nul + "c", {"a", "b", "c"}},  // NUL ends a line
        {"# comment\nobject:scene", {"# comment", "object:scene"}},
        {"  spaced  \n\tx", {"  spaced  ", "\tx"}},
        {"", {}},
        {"\r\n\r\n", {}},
    };
    // PrintToString makes NUL and line-break bytes visible in the failure message.
    for (const Case& c : cases) EXPECT_EQ(linesOf(c.bytes), c.lines) << testing::PrintToString(c.bytes);
}

// Spaces, tabs, CR, LF and NUL all separate tokens, and runs of them count as one gap, so leading
// and trailing blanks give no empty token.
TEST(ESceneParser, TokensAreSeparatedByBlanksAndNul) {
    const std::string nul(1, '\0');
    EXPECT_EQ(tokensOf("alpha beta\tgamma\r\ndelta\n"), (Lines{"alpha", "beta", "gamma", "delta"}));
    EXPECT_EQ(tokensOf("  \t\r\n lead trail  \n"), (Lines{"lead", "trail"}));
    EXPECT_EQ(tokensOf("x" + nul + "y"), (Lines{"x", "y"}));
    EXPECT_EQ(tokensOf("last"), (Lines{"last"}));
    EXPECT_EQ(tokensOf(" \n\t "), (Lines{}));
}

// Only the first colon splits a pair, spaces around key and value are trimmed but tabs are not, a
// later duplicate key overwrites, and a line starting with '#' gives nothing.
TEST(ESceneParser, ParseLineSplitsPairs) {
    struct Case {
        const char* line;
        ESceneRecord record;
    } cases[] = {
        {"object:image|name:door|x:12", {{"object", "image"}, {"name", "door"}, {"x", "12"}}},
        {" object : scene | name : hall ", {{"object", "scene"}, {"name", "hall"}}},  // spaces trimmed
        {"name:\tdoor\t|x:1", {{"name", "\tdoor\t"}, {"x", "1"}}},                   // tabs stay
        {"file:door.png:pictures/house/|x:3", {{"file", "door.png:pictures/house/"}, {"x", "3"}}},
        {"name:a|name:b", {{"name", "b"}}},  // the last value of a key given twice
        {"x:1|", {{"x", "1"}}},
        {"x:1|y:", {{"x", "1"}, {"y", ""}}},
        {"x:1|no colon here", {{"x", "1"}}},
        {":value", {{"", "value"}}},
        {"#object:image|name:door", {}},  // a comment
        {"no pair at all", {}},
        {"", {}},
    };
    for (const Case& c : cases) {
        // Each record starts with a stale pair, so every expected result also shows that ParseLine
        // clears the record before filling it.
        ESceneRecord record{{"stale", "entry"}};
        ESceneParser::ParseLine(c.line, record);
        EXPECT_EQ(record, c.record) << c.line;
    }
}

// Of the six lines, the blank, the '#' and the colon-less ones give no record, leaving three; the
// CR-only break and the unterminated last line still count.
TEST(ESceneParser, ParseGivesRecordsInFileOrderAndLogsBothEnds) {
    testsupport::TempDir dir;
    const std::string path = dir.write("hall.scn",
                                       "object:scene|name:hall\r\n"
                                       "\r\n"
                                       "# object:image|name:hidden\r\n"
                                       "just words\r\n"
                                       "object:image|name:door|file:door.png:pictures/house/\r"
                                       "object:zone|destination:kitchen");
    testsupport::clearLog();
    ESceneRecordList records;
    ESceneParser::Parse(path.c_str(), records);
    ASSERT_EQ(records.size(), 3u);
    EXPECT_STREQ(ESceneParser::GetValueText(records, 0, "name"), "hall");
    EXPECT_STREQ(ESceneParser::GetValueText(records[1], "file"), "door.png:pictures/house/");
    EXPECT_EQ(*ESceneParser::GetValue(records, 2, "destination"), "kitchen");
    // A key absent from the record gives nullptr from both GetValue and GetValueText.
    EXPECT_EQ(ESceneParser::GetValue(records[2], "name"), nullptr);
    EXPECT_EQ(ESceneParser::GetValueText(records, 2, "name"), nullptr);
    EXPECT_EQ(testsupport::logMessages(),
              (Lines{"ESceneParser -- Start parsing: " + path, "ESceneParser -- End parsing: " + path}));
}

TEST(ESceneParser, UnreadableOrEmptyFilesGiveNoRecords) {
    testsupport::TempDir dir;
    const std::string missing = dir.str() + "/missing.scn";
    testsupport::clearLog();
    ESceneRecordList records{{{"stale", "x"}}};
    // A missing file empties the records and logs the failure before the usual start and end
    // lines.
    ESceneParser::Parse(missing.c_str(), records);
    EXPECT_TRUE(records.empty());
    EXPECT_EQ(testsupport::logMessages(),
              (Lines{"ESceneParser -- Unable to parse scene: " + missing, "ESceneParser -- Start parsing: " + missing,
                     "ESceneParser -- End parsing: " + missing}));

    ESceneParser parser(missing.c_str());
    std::string text = "old";
    // A parser on a missing file yields no line and an empty token, without error.
    EXPECT_FALSE(parser.GetLine(text));
    EXPECT_STREQ(parser.GetToken(text), "");

    ESceneParser::Parse(dir.write("empty.scn", "").c_str(), records);
    EXPECT_TRUE(records.empty());
}

}  // namespace

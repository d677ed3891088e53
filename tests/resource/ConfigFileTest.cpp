/*
 * Writes INI text to a temporary file, loads it through KConfigFile and reads values back, with
 * the get helper turning a failed lookup into "<missing>". The cases fix the parser's rules.
 * Section and key names match exactly, with case and surrounding spaces. Values keep trailing
 * spaces but end at a carriage return. A repeated section replaces the earlier one, and a new load
 * forgets the previous file. Further cases pin the destination sizes, integer and float parsing,
 * the key length limit, loads that fail, and reading through an encrypted archive.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/KConfigFile.h"
#include "tests/resource/ResourceFixture.h"

using namespace restest;

namespace {

class ConfigFileTest : public ResourceTest {
protected:
    // EXPECT rather than ASSERT, so a failed load lets the test go on and its lookups show
    // "<missing>".
    KConfigFile& loaded(const std::string& text) {
        std::string path = temp.write("settings.ini", text);
        EXPECT_TRUE(config.load(path.c_str()));
        return config;
    }
    std::string get(const char* section, const char* key) {
        char buf[256];
        // A 256-byte buffer is ample for every value these tests read.
        return config.getString(section, key, buf, sizeof(buf)) ? buf : "<missing>";
    }
    KConfigFile config;
};

TEST_F(ConfigFileTest, LooksUpKeysAsWritten) {
    // "lost" comes before any header, so it belongs to no section and no lookup below finds it.
    loaded("lost=1\n"
           "[settings]\n"
           "windowed=0\n"
           "music = 0.5\n"
           "sfx=0.25\n"
           "lastplayer=Ann  \n"
           " spaced=1\n"
           "[Settings]\n"
           "windowed=7\n");
    struct Case {
        const char* section;
        const char* key;
        const char* value;
    };
    const Case cases[] = {
        {"settings", "windowed", "0"},
        {"settings", "music", "<missing>"},       // spaces around "=" are part of the key
        {"settings", "music ", " 0.5"},
        {"settings", "lastplayer", "Ann  "},      // trailing spaces are kept
        {"settings", " spaced", "1"},
        {"settings", "spaced", "<missing>"},
        {"Settings", "windowed", "7"},            // names compare with case
        {"settings", "lost", "<missing>"},        // before the first header: no section
        {"", "lost", "<missing>"},
        {"other", "windowed", "<missing>"},
    };
    for (const Case& c : cases) EXPECT_EQ(get(c.section, c.key), c.value) << c.section << "/" << c.key;
}

TEST_F(ConfigFileTest, LastSectionOfANameWins) {
    // The second [settings] replaces the first as a whole, so sfx from the first is gone as well.
    loaded("[settings]\nmusic=0.1\nsfx=0.3\n[settings]\nmusic=0.9\n");
    EXPECT_EQ(get("settings", "music"), "0.9");
    EXPECT_EQ(get("settings", "sfx"), "<missing>");
}

TEST_F(ConfigFileTest, CarriageReturnsEndValuesAndBlankLinesAreSkipped) {
    // The last line has no line end and is still read as "v".
    loaded("[settings]\r\n\r\n\r\nwindowed=1\r\nlastplayer=Bob\r\n[next]\r\nkey=v");
    EXPECT_EQ(get("settings", "windowed"), "1");
    EXPECT_EQ(get("settings", "lastplayer"), "Bob");
    EXPECT_EQ(get("next", "key"), "v");
}

TEST_F(ConfigFileTest, HeaderDirectlyAfterHeaderLeavesTheFirstEmpty) {
    loaded("[first]\n[second]\nkey=2\n");
    EXPECT_EQ(get("first", "key"), "<missing>");
    EXPECT_EQ(get("second", "key"), "2");
}

TEST_F(ConfigFileTest, HeaderWhoseBracketIsOnALaterLine) {
    // A header may run across a line break; the section name then contains the newline.
    loaded("[odd\nname]\nkey=1\n[open\nkey=2\n");
    EXPECT_EQ(get("odd\nname", "key"), "1");  // the unclosed "[open" line ends the section
}

TEST_F(ConfigFileTest, DestinationSizesAreHonoured) {
    loaded("[s]\nname=Clqokz\n");
    // Four bytes hold three characters and the terminator, so "Clqokz" arrives as "Clq" and the
    // call still succeeds.
    char small[4] = {'x', 'x', 'x', 'x'};
    ASSERT_TRUE(config.getString("s", "name", small, sizeof(small)));
    EXPECT_STREQ(small, "Clq");
    char untouched = 'u';
    // With size zero the call fails and writes nothing, not even a terminator.
    EXPECT_FALSE(config.getString("s", "name", &untouched, 0));
    EXPECT_EQ(untouched, 'u');
    char cleared[8] = "old";
    // A missing key still clears the destination to an empty string.
    EXPECT_FALSE(config.getString("s", "missing", cleared, sizeof(cleared)));
    EXPECT_STREQ(cleared, "");
}

TEST_F(ConfigFileTest, NumbersAndDefaults) {
    // Leading blanks and tabs are skipped, parsing stops at the first character that is not part
    // of a number, and a too-large integer is clamped to INT32_MAX.
    loaded("[n]\ni= \t-42xyz\nbig=99999999999\nf=0.8\nexp=-1.5e2\nword=abc\nplus=+3\nhalf=.5\n");
    EXPECT_EQ(config.getInt("n", "i", 7), -42);
    EXPECT_EQ(config.getInt("n", "big", 7), INT32_MAX);
    // A value that is not a number gives 0; the default is used only when the key is missing.
    EXPECT_EQ(config.getInt("n", "word", 7), 0);
    EXPECT_EQ(config.getInt("n", "plus", 7), 3);
    EXPECT_EQ(config.getInt("n", "missing", 7), 7);
    EXPECT_FLOAT_EQ(config.getFloat("n", "f", 1.0f), 0.8f);
    EXPECT_FLOAT_EQ(config.getFloat("n", "exp", 1.0f), -150.0f);
    EXPECT_FLOAT_EQ(config.getFloat("n", "i", 1.0f), -42.0f);
    EXPECT_FLOAT_EQ(config.getFloat("n", "half", 1.0f), 0.5f);
    EXPECT_FLOAT_EQ(config.getFloat("n", "word", 1.0f), 0.0f);
    EXPECT_FLOAT_EQ(config.getFloat("n", "missing", 0.8f), 0.8f);
}

TEST_F(ConfigFileTest, KeyTooLongForThePatternIsNotFound) {
    // A 254-character key is still found, while a 300-character one never matches, though the file
    // contains it.
    std::string key(254, 'k');
    std::string longer(300, 'k');
    loaded("[s]\n" + longer + "=long\n" + key + "=fits\n");
    EXPECT_EQ(get("s", key.c_str()), "fits");
    EXPECT_EQ(get("s", longer.c_str()), "<missing>");
}

TEST_F(ConfigFileTest, MissingOrEmptyFilesDoNotLoad) {
    std::string empty = temp.write("empty.ini", "");
    EXPECT_FALSE(config.load(empty.c_str()));
    // A path in the temporary folder that was never written.
    EXPECT_FALSE(config.load((temp.str() + "/none.ini").c_str()));
    char buf[8];
    // After both failed loads no key answers and getInt returns its default.
    EXPECT_FALSE(config.getString("s", "k", buf, sizeof(buf)));
    EXPECT_EQ(config.getInt("s", "k", 5), 5);
}

TEST_F(ConfigFileTest, ReloadingForgetsTheEarlierFile) {
    loaded("[a]\nk=1\n");
    loaded("[b]\nk=2\n");
    EXPECT_EQ(get("a", "k"), "<missing>");
    EXPECT_EQ(get("b", "k"), "2");
}

TEST_F(ConfigFileTest, ReadsThroughAnArchive) {
    // The entry is deflated and encrypted with "pw"; the archive holds only this file.
    std::string path = writeArchive("files.pak", makeZip({{"settings.ini", bytesOf("[settings]\nmusic=0.3\n"), true, "pw"}}));
    ASSERT_EQ(KResourceRegistry::addArchive(path.c_str(), 0, "pw"), K_RESOURCE_OK);
    // makeDataPath gives a full path under the data folder, and the registry looks that up in the
    // archive as "settings.ini".
    ASSERT_TRUE(config.load(KPlatform::makeDataPath("settings.ini")));
    EXPECT_FLOAT_EQ(config.getFloat("settings", "music", 0.8f), 0.3f);
}

}  // namespace

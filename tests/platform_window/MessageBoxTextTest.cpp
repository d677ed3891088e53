// The text of a message box is broken into lines before SDL sizes the box to its longest
// line, so that no box grows past the screen.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/system/Dialogs.h"

namespace message_box_text_test {

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

using platform::dialogs::wrapBoxText;

TEST(MessageBoxText, BreaksAtSpacesAndKeepsEveryWord) {
    struct Case {
        const char* text;
        size_t columns;
        const char* wrapped;
    } cases[] = {
        {"short", 20, "short"},
        {"one two three four", 9, "one two\nthree\nfour"},
        {"exactly nine", 12, "exactly nine"},
        {"kept\nbreaks here", 40, "kept\nbreaks here"},
        {"double  space", 40, "double space"},
        // A path longer than a line breaks after a '/', its pieces joined without spaces.
        {"saved in /home/someone/.local/share/Brumewold/hauntedhouse now", 16,
         "saved in\n/home/someone/\n.local/share/\nBrumewold/\nhauntedhouse now"},
        // A word with no '/' breaks where the line ends.
        {"abcdefghijkl", 5, "abcde\nfghij\nkl"},
        // UTF-8: a character counts once.
        {"\xc3\xa9\xc3\xa9\xc3\xa9 \xc3\xa9\xc3\xa9", 5, "\xc3\xa9\xc3\xa9\xc3\xa9\n\xc3\xa9\xc3\xa9"},
    };
    for (const Case& c : cases) EXPECT_EQ(wrapBoxText(c.text, c.columns), c.wrapped) << c.text;
}

TEST(MessageBoxText, NoLineOfALongBoxIsWiderThanTheLimit) {
    const std::string path = "/" + std::string(120, 'p') + "/Brumewold/hauntedhouse";
    const std::string text = "Your progress could not be saved in " + path + ". Your last save is kept.";
    const std::string wrapped = wrapBoxText(text);
    for (const std::string& line : lines(wrapped)) EXPECT_LE(line.size(), platform::dialogs::kBoxColumns) << line;
    // Nothing lost: only spaces became line breaks, and broken words lost nothing.
    std::string joined;
    for (char c : wrapped)
        if (c != '\n' && c != ' ') joined += c;
    std::string expected;
    for (char c : text)
        if (c != ' ') expected += c;
    EXPECT_EQ(joined, expected);
}

}  // namespace message_box_text_test

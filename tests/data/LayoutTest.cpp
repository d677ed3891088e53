// Every text the game shows in a box of fixed size fits that box once wrapped, measured in
// the demo data's own fonts, and every such box fits the 1024 by 768 screen: speech bubbles,
// the heroine's band, narration and voice-over lines, tutorial boxes and the message boxes
// with the longest values their parameters take.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "BuildSettings.h"
#include "engine/core/KImageBuffer.h"
#include "engine/core/KPlatform.h"
#include "engine/core/KResourceRegistry.h"
#include "engine/render/KText.h"
#include "game/assets/EResourceError.h"
#include "platform/system/Dialogs.h"
#include "tests/data/SceneReader.h"
#include "tests/support/StubGame.h"

#ifndef HH_DATA_PAK
#error "the data build gives the path of files.pak"
#endif

namespace layout_test {

constexpr int kScreenWidth = 1024, kScreenHeight = 768;

// A font of the pak, its glyph table only: enough to measure.
std::unique_ptr<KText> loadFont(const std::string& name) {
    auto lpFont = std::make_unique<KText>();
    int nPages = 0, nGlyphs = 0;
    if (!lpFont->loadFontTable(KPlatform::makeDataPath(("fonts/" + name + ".txt").c_str()), &nPages, &nGlyphs))
        return nullptr;
    return lpFont;
}

struct Size {
    int w = 0, h = 0;
};

Size pictureSize(const std::string& name) {
    const std::string bytes = datacheck::readDataFile(name);
    KImageBuffer image;
    const bool png = name.compare(name.size() - 4, 4, ".png") == 0;
    if (!image.decode(png ? K_IMAGE_PNG : K_IMAGE_JPG, reinterpret_cast<const unsigned char*>(bytes.data()),
                      uint32_t(bytes.size())))
        return {};
    return {int(image.getWidth()), int(image.getHeight())};
}

// The ids of the strings table, in its order (an id starts a line outside a quoted text).
std::vector<std::string> stringIds(const std::string& table) {
    std::vector<std::string> ids;
    bool quoted = false;
    std::istringstream lines(table);
    for (std::string line; std::getline(lines, line);) {
        if (!quoted && !line.empty()) {
            const std::string id = line.substr(0, line.find_first_of(" \t"));
            ids.push_back(id);
            const size_t text = line.find_first_not_of(" \t", id.size());
            if (text == std::string::npos || line[text] != '"') continue;
            quoted = true, line = line.substr(text + 1);
        }
        for (size_t i = 0; quoted && i < line.size(); ++i) {
            if (line[i] != '"') continue;
            if (i + 1 < line.size() && line[i + 1] == '"') ++i;
            else quoted = false;
        }
    }
    return ids;
}

bool startsWith(const std::string& s, const char* szPrefix) { return s.rfind(szPrefix, 0) == 0; }

// The lines spoken in the scenes: every text but those of the panels, the puzzles, the
// notebook, the items and the boxes, which have boxes of their own.
bool isSpokenLine(const std::string& id) {
    static const char* const kOther[] = {"UI_",      "ERR_",     "DIARY",     "RULES",     "HINT",     "CAPTION",
                                         "MOUSEOVER", "MINIGAME", "TUTOBOX",  "objective", "inv_",     "mo_",
                                         "mo",       "question", "answer",    "ENVELOPE",  "INCABOOK", "TITLE",
                                         "LOADING",  "MENU",     "OPTIONS",   "MODE",      "DIALOG",   "EXTRAS",
                                         "PLAYER",   "CREDITS",  "HOUSE_OUT_TUTO", "CINEMATIC"};
    for (const char* szPrefix : kOther)
        if (startsWith(id, szPrefix)) return false;
    return !id.empty() && id[0] >= 'A' && id[0] <= 'Z';
}

// The heroine's lines: shown in her band at the top of the screen.
bool isHeroineLine(const std::string& id) { return id.find("ZEZEZU") != std::string::npos; }

class Layout : public ::testing::Test {
protected:
    void SetUp() override {
        KResourceRegistry::releaseArchives();
        ASSERT_EQ(KResourceRegistry::addArchive(HH_DATA_PAK, 0, build::kArchivePassword), K_RESOURCE_OK);
        game_.loadStringsTable(KPlatform::makeDataPath("l10n/tradfile.txt"));
        ids_ = stringIds(datacheck::readDataFile("l10n/tradfile.txt"));
        ASSERT_FALSE(ids_.empty());
    }
    void TearDown() override {
        KResourceRegistry::releaseArchives();
        KResourceRegistry::createFileSystemArchive();
    }

    const char* text(const std::string& id) { return game_.getString(id.c_str()); }

    // The texts of the table whose ids pass the filter.
    template <typename Filter>
    std::vector<std::pair<std::string, std::string>> texts(Filter filter) {
        std::vector<std::pair<std::string, std::string>> out;
        for (const std::string& id : ids_)
            if (filter(id) && text(id)) out.emplace_back(id, text(id));
        return out;
    }

    testsupport::StubGame game_;
    std::vector<std::string> ids_;
};

// A text box between x1 and x2: its widest line and its height once wrapped.
struct Measure {
    int w, h;
};

Measure measure(KText& font, const std::string& s, int x1, int x2, int nAlign, float fSpacing, float fLineHeight) {
    return {font.getTextBoxWidth(s.c_str(), x1, x2, 0, nAlign, fSpacing, fLineHeight),
            font.getTextBoxHeight(s.c_str(), x1, x2, 0, nAlign, fSpacing, fLineHeight)};
}

// A speaker's bubble: the picture drawn at (x - 250, y - 140) for x between 270 and 754 and y
// from 140, the text centred between x - 230 and x + 210, in the picture's top 120 pixels.
TEST_F(Layout, SpeechBubblesHoldTheirLines) {
    auto lpFont = loadFont("jancient22");
    ASSERT_TRUE(lpFont);
    const Size bubble = pictureSize("pictures/ihm_bulle.png");
    ASSERT_GT(bubble.w, 0);
    // The text column lies inside the picture, and the picture inside the screen at both ends
    // of the speaker's range.
    EXPECT_GE(bubble.w, 250 + 210) << "the bubble is narrower than its text column";
    EXPECT_GE(bubble.h, 120);
    EXPECT_LE(754 - 250 + bubble.w, kScreenWidth) << "a bubble at the right end leaves the screen";
    const int nColumn = std::min(440, bubble.w - 20);
    for (const auto& [id, line] : texts(isSpokenLine)) {
        const Measure m = measure(*lpFont, line, 0, nColumn, K_TEXTBOX_ALIGN_CENTER, -1, 23);
        EXPECT_LE(m.w, nColumn) << id << ": a word wider than the bubble";
        EXPECT_LE(m.h, std::min(120, bubble.h)) << id << ": more lines than the bubble holds";
    }
}

// The heroine's band: her portrait at three quarters, the text from its right to 1009 in a
// band 0.75 x the portrait's height + 10 high; narration between 225 and 870 from y 660;
// voice-overs between 15 and 1009 in a band 110 high.
TEST_F(Layout, BandsAndNarrationHoldTheirLines) {
    auto lpFont = loadFont("jancient22");
    ASSERT_TRUE(lpFont);
    for (const char* szUniverse : {"house", "island", "japan", "inca", "egypt", "middleage", "hell"}) {
        const Size portrait = pictureSize(std::string("pictures/character_ihm_") + szUniverse + ".png");
        ASSERT_GT(portrait.w, 0) << szUniverse;
        const int x1 = int(0.75f * float(portrait.w) * 1.25f + 20);
        const int nBand = int(0.75f * float(portrait.h) + 10);
        EXPECT_LE(nBand, kScreenHeight);
        for (const auto& [id, line] : texts(isHeroineLine)) {
            const Measure m = measure(*lpFont, line, x1, 1009, K_TEXTBOX_ALIGN_LEFT, -1, 23);
            EXPECT_LE(m.w, 1009 - x1) << szUniverse << " " << id;
            EXPECT_LE(m.h, nBand) << szUniverse << " " << id << ": taller than the band";
        }
    }
    for (const auto& [id, line] : texts(isSpokenLine)) {
        const Measure narration = measure(*lpFont, line, 225, 870, K_TEXTBOX_ALIGN_LEFT, -1, 23);
        EXPECT_LE(660 + narration.h, kScreenHeight) << id << " as narration";
        const Measure voice = measure(*lpFont, line, 15, 1009, K_TEXTBOX_ALIGN_CENTER, -1, 23);
        EXPECT_LE(voice.h, 110) << id << " as a voice-over";
    }
}

// A tutorial box: its text 640 pixels wide (700 less its margins), then the hint line, all
// above the HUD (606).
TEST_F(Layout, TutorialBoxesFitAboveTheHud) {
    auto lpFont = loadFont("jancient22");
    auto lpHint = loadFont("tahoma12-0");
    ASSERT_TRUE(lpFont && lpHint);
    auto isTutorial = [](const std::string& id) {
        return id.find("_TUTO") != std::string::npos || startsWith(id, "TUTOBOX");
    };
    for (const auto& [id, line] : texts(isTutorial)) {
        const Measure m = measure(*lpFont, line, 0, 640, K_TEXTBOX_ALIGN_LEFT, 0, -1);
        const Measure hint = measure(*lpHint, line, 0, 340, K_TEXTBOX_ALIGN_LEFT, 0, -1);
        EXPECT_LE(m.w, 640) << id;
        EXPECT_LE(6 + 15 + m.h + 15 + hint.h + 8 + 6, 606) << id << ": the box reaches the HUD";
    }
}

// A letter's sheet lies under its page's text column: the column is 330 pixels wide and the
// sheet is drawn 25 pixels to its left, so it must reach past the column's right end too.
TEST_F(Layout, LettersLieUnderTheirText) {
    const Size paper = pictureSize("pictures/letterpaper.png");
    ASSERT_GT(paper.w, 0);
    EXPECT_GE(paper.w, 25 + 330 + 10) << "the letter's text runs past its sheet";
}

// The hint dialog's buttons: each text, in the button font, lies on its halo picture, and
// the halo on half of the dialog's inside (600 less its margins of 26).
TEST_F(Layout, HintDialogButtonsHoldTheirTexts) {
    auto lpFont = loadFont("NITECLUB35-0");
    ASSERT_TRUE(lpFont);
    const Size halo = pictureSize("pictures/dialogbox_halo.png");
    const Size dialog = pictureSize("pictures/dialogbox.png");
    ASSERT_GT(halo.w, 0);
    ASSERT_GT(dialog.w, 0);
    EXPECT_LE(halo.w, (dialog.w - 2 * 26) / 2);
    for (const char* szId : {"MINIGAME_HINT_GET_HINT", "MINIGAME_HINT_SKIP_NOW", "MINIGAME_HINT_NO_THANKS"}) {
        ASSERT_TRUE(text(szId)) << szId;
        const Measure m = measure(*lpFont, text(szId), 0, halo.w, K_TEXTBOX_ALIGN_CENTER, 0, -1);
        EXPECT_LE(m.w, halo.w - 2 * 10) << szId << ": the text fills its button";
        EXPECT_LE(m.h, halo.h) << szId;
    }
}

// The message boxes: SDL sizes its box to the longest line of the text, drawn in the X
// server's 12-point core font, at most 9 pixels a character. With the longest name its "%s"
// takes (a path of 259 characters), the words after the name are all there and no line makes
// the box wider than the screen.
TEST_F(Layout, MessageBoxesStayInsideTheScreen) {
    constexpr int kCharWidth = 9, kBoxMargins = 2 * 40;
    const std::string longPath = "/home/" + std::string(259 - 29, 'u') + "/Brumewold/hauntedhouse";
    ASSERT_EQ(longPath.size(), 259u);
    const std::string usualPath = "/home/someone/.local/share/Brumewold/hauntedhouse";
    for (const char* szId : {"ERR_BODY", "ERR_SAVE", "ERR_SAVE_HELD", "ERR_SAVE_TOOBIG"}) {
        const char* szBody = text(szId);
        ASSERT_TRUE(szBody) << szId;
        const std::string body = szBody;
        const std::string tail = body.substr(body.find("%s") + 2);
        for (const std::string& path : {usualPath, longPath}) {
            const std::string shown = FormatResourceError(szBody, path.c_str());
            EXPECT_NE(shown.find(tail), std::string::npos) << szId << ": the words after the path are cut: " << shown;
            EXPECT_NE(shown.find("/hauntedhouse"), std::string::npos) << szId << ": the folder's name is lost";
            std::istringstream lines(platform::dialogs::wrapBoxText(shown));
            for (std::string l; std::getline(lines, l);)
                EXPECT_LE(int(l.size()) * kCharWidth + kBoxMargins, kScreenWidth) << szId << ": " << l;
        }
    }
}

}  // namespace layout_test

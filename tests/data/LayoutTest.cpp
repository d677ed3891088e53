// Every text the game shows in a box of fixed size fits that box once wrapped, measured in
// the demo data's own fonts, and every such box fits the 1024 by 768 screen: speech bubbles,
// the heroine's band, narration and voice-over lines, tutorial boxes, the message boxes with
// the longest values their parameters take, the front end's buttons and texts, the players'
// names as long as a name may be, and the pages of the notebook (diary, letters, hints).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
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
#include "game/player/EDiary.h"
#include "game/player/ENotebook.h"
#include "game/player/ETaskList.h"
#include "game/player/KUIMyEditField.h"
#include "game/player/PlayerWindowText.h"
#include "platform/system/Dialogs.h"
#include "tests/data/SceneReader.h"
#include "tests/support/StubGame.h"

#ifndef HH_DATA_PAK
#error "the data build gives the path of files.pak"
#endif
#ifndef HH_DATA_SOURCES
#error "the data build gives the folder of the data's sources"
#endif

namespace layout_test {

constexpr int kScreenWidth = 1024, kScreenHeight = 768;
// The clear paper a line of the notebook keeps to its page's edge (a page picture darkens
// toward its edge over at most 6 pixels): a line closer than this touches the edge to the eye.
constexpr int kPaperMargin = 15;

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

bool decodePicture(const std::string& name, KImageBuffer& image) {
    const std::string bytes = datacheck::readDataFile(name);
    const bool png = name.compare(name.size() - 4, 4, ".png") == 0;
    return !bytes.empty() && image.decode(png ? K_IMAGE_PNG : K_IMAGE_JPG,
                                          reinterpret_cast<const unsigned char*>(bytes.data()), uint32_t(bytes.size()));
}

Size pictureSize(const std::string& name) {
    KImageBuffer image;
    if (!decodePicture(name, image)) return {};
    return {int(image.getWidth()), int(image.getHeight())};
}

// A decoded picture's pixels: bytes R, G, B, A.
struct Pixels {
    KImageBuffer image;
    int w = 0, h = 0;
    bool read(const std::string& name) {
        if (!decodePicture(name, image)) return false;
        w = int(image.getWidth()), h = int(image.getHeight());
        return true;
    }
    const uint8_t* at(int x, int y) const {
        return reinterpret_cast<const uint8_t*>(image.getPixels()) + (size_t(y) * size_t(w) + size_t(x)) * 4;
    }
    int alpha(int x, int y) const { return x < 0 || y < 0 || x >= w || y >= h ? 0 : at(x, y)[3]; }
    int light(int x, int y) const { return at(x, y)[0] + at(x, y)[1] + at(x, y)[2]; }
};

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
    bool meets(const Rect& o) const { return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h; }
};

std::ostream& operator<<(std::ostream& out, const Rect& r) {
    return out << r.x << "," << r.y << " " << r.w << "x" << r.h;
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
// from 140, the text centred between x - 230 and x + 210 and around the picture's row 60. The
// bubble as drawn (its opaque pixels, not its picture's rectangle) holds every line spoken,
// with a margin around the text, so no letter touches or leaves it.
TEST_F(Layout, SpeechBubblesHoldTheirLines) {
    constexpr int kMargin = 4;
    auto lpFont = loadFont("jancient22");
    ASSERT_TRUE(lpFont);
    Pixels bubble;
    ASSERT_TRUE(bubble.read("pictures/ihm_bulle.png"));
    EXPECT_LE(754 - 250 + bubble.w, kScreenWidth) << "a bubble at the right end leaves the screen";
    int nLines = 0;
    for (const auto& [id, line] : texts(isSpokenLine)) {
        const Measure m = measure(*lpFont, line, 0, 440, K_TEXTBOX_ALIGN_CENTER, -1, 23);
        EXPECT_LE(m.w, 440) << id << ": a word wider than the bubble";
        // The text's rectangle in the picture, grown by the margin: every pixel of it drawn.
        const Rect text{20 + (440 - m.w) / 2 - kMargin, (120 - m.h) / 2 - kMargin, m.w + 2 * kMargin, m.h + 2 * kMargin};
        int nBare = 0;
        for (int y = text.y; y < text.y + text.h; y++)
            for (int x = text.x; x < text.x + text.w; x++) nBare += bubble.alpha(x, y) < 224;
        EXPECT_EQ(nBare, 0) << id << ": " << nBare << " pixels of its text's place " << text
                            << " lie off the bubble's drawn shape";
        nLines++;
    }
    EXPECT_GT(nLines, 50);
}

// The HUD's pieces over every scene of a world or the house: the envelope's count, the Menu
// button and the inventory bar.
const Rect kHud[] = {{9, 8, 90, 36}, {890, 0, 134, 76}, {0, 660, 1024, 108}};

// The dark plate that names a scenery, found by sight: the pixels within 40 rows of its top
// or bottom edge (inside its frame) much darker than the middle pixel of their row (by more
// than the coding noise of a dark JPEG).
Rect captionOf(const Pixels& p) {
    constexpr int kBand = 40, kFrame = 6;
    int left = p.w, top = p.h, right = -1, bottom = -1;
    for (int y = kFrame; y < p.h - kFrame; y++) {
        if (y >= kBand && y < p.h - kBand) continue;
        std::vector<int> row;
        for (int x = kFrame; x < p.w - kFrame; x++) row.push_back(p.light(x, y));
        std::nth_element(row.begin(), row.begin() + long(row.size() / 2), row.end());
        const int middle = row[row.size() / 2];
        for (int x = kFrame; x < p.w - kFrame; x++)
            if (p.light(x, y) * 10 < middle * 7 - 240)
                left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
    }
    return right < 0 ? Rect{} : Rect{left, top, right - left + 1, bottom - top + 1};
}

// Pixels of white writing: all three channels near full.
int whitePixels(const Pixels& p, const Rect& except) {
    const int ground = p.h * 7 / 10;
    int n = 0;
    for (int y = 0; y < p.h; y++) {
        if (std::abs(y - ground) <= 4) continue;  // the ground line, light on light sceneries
        for (int x = 0; x < p.w; x++)
            n += p.light(x, y) >= 740 && !except.meets(Rect{x, y, 1, 1});
    }
    return n;
}

// What a scene draws over its background: its pictures (where they start and where their
// animation takes them), its texts and, in the house and the worlds, the HUD. Pictures that
// cover the screen down to the HUD or further (veils, darkness, light) are left out: they
// shade the caption with the rest of the scenery.
std::vector<std::pair<std::string, Rect>> sceneRects(const std::vector<datacheck::SceneLine>& lines) {
    std::vector<std::pair<std::string, Rect>> rects;
    auto number = [](const datacheck::SceneLine& l, const char* key) { return std::atoi(l.value(key).value_or("0").c_str()); };
    std::map<std::string, Size> sizes;
    for (const datacheck::SceneLine& line : lines) {
        const std::string kind = line.value("object").value_or("");
        const std::string name = line.value("name").value_or("");
        if (kind == "scene" && line.value("universe").value_or("none") != "none")
            for (const Rect& r : kHud) rects.emplace_back("the HUD", r);
        if (kind == "image") {
            const Size size = pictureSize("pictures/" + line.value("file").value_or(""));
            if (size.w >= kScreenWidth && size.h >= 600) continue;
            sizes[name] = size;
            rects.emplace_back(name, Rect{number(line, "x"), number(line, "y"), size.w, size.h});
        } else if (kind == "anime" && line.value("x2") && sizes.count(line.value("target").value_or(""))) {
            // Where a moving picture's path ends (a marquee scrolls its picture where it stands).
            const Size size = sizes[line.value("target").value_or("")];
            rects.emplace_back(name, Rect{number(line, "x2"), number(line, "y2"), size.w, size.h});
        } else if (kind == "text") {
            const int x1 = number(line, "x1"), x2 = number(line, "x2");
            rects.emplace_back(name, Rect{x1, number(line, "y"), x2 - x1, 3 * number(line, "fontsize")});
        }
    }
    return rects;
}

// Every scene's background names its place in a small caption at its top or bottom edge,
// where none of the scene's pictures and texts and none of the HUD's pieces lie, and nowhere
// else in large white letters; only a card (a scene of nothing but its full-screen pictures:
// the title, the splash screens) shows its name large, as all there is to see.
TEST_F(Layout, SceneryNamesStandWhereNothingIs) {
    constexpr int kAround = 4;
    int nScenes = 0, nCaptions = 0;
    for (const auto& entry : std::filesystem::directory_iterator(HH_DATA_SOURCES)) {
        if (entry.path().extension() != ".scn") continue;
        const std::string scene = entry.path().filename().string();
        const auto lines = datacheck::sceneLines(datacheck::readDataFile(scene));
        std::string background;
        for (const datacheck::SceneLine& line : lines)
            if (line.value("object") == "image" && line.value("x") == "0" && line.value("y") == "0") {
                const std::string file = "pictures/" + line.value("file").value_or("");
                if (file.size() > 4 && file.compare(file.size() - 4, 4, ".jpg") == 0) background = file;
                break;
            }
        if (background.empty()) continue;
        SCOPED_TRACE(scene + " on " + background);
        Pixels picture;
        ASSERT_TRUE(picture.read(background));
        nScenes++;
        const Rect caption = captionOf(picture);
        const auto rects = sceneRects(lines);
        if (!rects.empty()) {
            EXPECT_LT(whitePixels(picture, caption), picture.w * picture.h / 500) << "the scenery is written on in white";
        }
        if (caption.w == 0) continue;
        nCaptions++;
        EXPECT_LT(caption.w * caption.h, picture.w * picture.h / 100) << "a caption " << caption << " is no small plate";
        const Rect around{caption.x - kAround, caption.y - kAround, caption.w + 2 * kAround, caption.h + 2 * kAround};
        for (const auto& [name, rect] : rects)
            EXPECT_FALSE(around.meets(rect)) << "the caption " << caption << " lies under " << name << " " << rect;
    }
    EXPECT_GT(nScenes, 60);
    EXPECT_GT(nCaptions, nScenes / 2);
}

// The cube puzzle's question under its pile: the pile ends at 422 + a cube's height, the
// question (tahoma 40) stands from there beside its two digit selectors, wrapped to 500 less
// the selectors (two of at least the plus button's 64 pixels at 0.7) and 15 pixels. It takes
// one line and ends above the mini-game panel's box (the panel picture stands at y 561, its
// top rows clear), which would cut a second.
TEST_F(Layout, TheCubeQuestionEndsAboveThePanel) {
    auto lpFont = loadFont("tahoma40-0");
    ASSERT_TRUE(lpFont && text("QUERY_CUBES"));
    const Size cube = pictureSize("pictures/mg_cube_yellow.png");
    const Size plus = pictureSize("pictures/mg_plant_addition_plus.png");
    ASSERT_GT(cube.h, 0);
    ASSERT_GT(plus.w, 0);
    const int nWrap = int(500 - (2 * 0.7f * float(plus.w) + 15));
    const Measure m = measure(*lpFont, text("QUERY_CUBES"), 0, nWrap, K_TEXTBOX_ALIGN_CENTER, 0, -1);
    EXPECT_EQ(m.h, lpFont->getLineHeight()) << "the question takes more than one line";
    Pixels panel;
    ASSERT_TRUE(panel.read("pictures/mg_ihm.png"));
    int nClearRows = 0;  // down the panel's middle, where the question stands
    while (nClearRows < panel.h && panel.alpha(panel.w / 2, nClearRows) == 0) nClearRows++;
    EXPECT_LE(422 + cube.h + m.h, 561 + nClearRows) << "the panel cuts the question";
}

// The safe's riddle (renaissance 32, letter spacing 3) written from y 471 between x 244 and
// 880: two lines at most, ending above the mini-game panel (561).
TEST_F(Layout, TheSafesRiddleEndsAboveThePanel) {
    auto lpFont = loadFont("renaissance32-0");
    ASSERT_TRUE(lpFont && text("ENIGME_TREASUREMG"));
    const Measure m = measure(*lpFont, text("ENIGME_TREASUREMG"), 244, 880, K_TEXTBOX_ALIGN_CENTER, 3, -1);
    EXPECT_LE(m.w, 880 - 244);
    EXPECT_LE(471 + m.h, 561) << "the panel cuts the riddle";
}

// The START button of the treasure map stands its picture's bottom on y 618 (the memory game
// puts it at y 464); the games write START (tahoma 40) from 27 pixels below its top. The
// button's drawn box holds the text's line and, on the treasure map, ends above the panel.
TEST_F(Layout, TheStartButtonShowsAboveThePanel) {
    auto lpFont = loadFont("tahoma40-0");
    ASSERT_TRUE(lpFont);
    Pixels button;
    ASSERT_TRUE(button.read("pictures/mg_memorygrid_start_bouton.png"));
    int nLast = -1;  // the box's last drawn row, down the middle
    for (int y = 0; y < button.h; y++)
        if (button.alpha(button.w / 2, y) > 0) nLast = y;
    EXPECT_LT(618 - button.h + nLast, 561) << "the panel hides the button";
    for (int y = 27; y < 27 + lpFont->getLineHeight(); y++)
        EXPECT_EQ(button.alpha(button.w / 2, y), 255) << "START's line leaves its button at row " << y;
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

// A letter's sheet lies under its page's text column: the sheet is drawn 25 pixels to the
// column's left, so it must reach past the column's right end too, by the paper's margin.
TEST_F(Layout, LettersLieUnderTheirText) {
    const Size paper = pictureSize("pictures/letterpaper.png");
    ASSERT_GT(paper.w, 0);
    EXPECT_GE(paper.w, 25 + int(EDiary::kColumnRight) + kPaperMargin) << "the letter's text runs to its sheet's edge";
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
    for (const char* szId : {"ERR_BODY", "ERR_SAVE", "ERR_SAVE_HELD", "ERR_SAVE_QUIT", "ERR_SAVE_TOOBIG",
                               "ERR_STATE_LINK", "ERR_STATE_FOLDER", "ERR_STATE_NOFILE"}) {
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

// A caption drawn centred on its button picture, in the button's font, with an outline of
// two pixels around its letters: what the player windows, the options window and the
// extras menu write on their buttons.
struct Caption {
    const char* szWindow;
    const char* szPicture;
    const char* szFont;  // the bitmap font the request reads ("NITECLUB.TTF" at 60 reads "NITECLUB60-0")
    const char* szTextId;
};

constexpr Caption kCaptions[] = {
    {"player list", "menu_butlist.png", "NITECLUB42-0", "UI_PLAYERLIST"},
    {"player list", "menu_butmainnew.png", "NITECLUB60-0", "UI_NEW"},
    {"player list", "menu_butmaindelete.png", "NITECLUB60-0", "UI_DELETE"},
    {"player list", "menu_butmainok.png", "NITECLUB60-0", "UI_OK"},
    {"new player", "menu_butnew.png", "NITECLUB60-0", "UI_NEWPLAYER"},
    {"new player", "menu_butok.png", "NITECLUB60-0", "UI_OK"},
    {"new player", "menu_butcancel.png", "NITECLUB60-0", "UI_CANCEL"},
    {"delete player", "menu_butnew.png", "NITECLUB60-0", "UI_DELETEPLAYER"},
    {"options", "options_button.png", "NITECLUB60-0", "UI_OK"},
    {"options", "options_button_white.png", "NITECLUB35-0", "UI_MUSICVOL"},
    {"options", "options_button_white.png", "NITECLUB35-0", "UI_SFXVOL"},
    {"options", "options_button_white.png", "NITECLUB35-0", "UI_FULLSCREEN"},
    {"options", "options_button_white.png", "NITECLUB35-0", "UI_WINDOWED"},
    {"options", "options_button_white.png", "NITECLUB35-0", "UI_SYSTEMCURSOR"},
    {"extras", "mg_menu_button.png", "NITECLUB32-0", "UI_MENU"},
};

TEST_F(Layout, FrontEndButtonsHoldTheirCaptions) {
    constexpr int kOutline = 2;
    for (const Caption& caption : kCaptions) {
        SCOPED_TRACE(std::string(caption.szWindow) + ": " + caption.szTextId);
        auto lpFont = loadFont(caption.szFont);
        ASSERT_TRUE(lpFont) << caption.szFont;
        const Size button = pictureSize(std::string("pictures/") + caption.szPicture);
        ASSERT_GT(button.w, 0) << caption.szPicture;
        ASSERT_TRUE(text(caption.szTextId));
        const Measure m = measure(*lpFont, text(caption.szTextId), 0, button.w, K_TEXTBOX_ALIGN_CENTER, 0, -1);
        EXPECT_LE(m.w + 2 * kOutline, button.w) << caption.szPicture << " is narrower than its caption";
        EXPECT_LE(m.h, button.h) << caption.szPicture << " is lower than its caption";
    }
}

// The player windows stand centred on the screen by their pictures' widths, and the game puts
// their titles, lines, fields and buttons at fixed points: each window's middle is the middle
// of its title (a caption centred on its picture) and, within a few pixels, of the rows below.
TEST_F(Layout, PlayerWindowTitlesStandInTheMiddle) {
    struct Window {
        const char* szPicture;
        const char* szTitle;
        float fTitleX;
        std::vector<std::pair<float, float>> rows;  // from, to: the lines, the field, the buttons
    };
    const Window windows[] = {
        {"pictures/menu_playermenu.jpg", "pictures/menu_butlist.png", 308, {{388, 388 + 250}, {46, 696 + 260}}},
        {"pictures/menu_newplayer.png", "pictures/menu_butnew.png", 300, {{235, 235 + 392}, {216, 455 + 200}}},
        {"pictures/menu_deleteplayer.png", "pictures/menu_butnew.png", 300, {{235, 235 + 392}, {216, 455 + 200}}},
    };
    for (const Window& window : windows) {
        SCOPED_TRACE(window.szPicture);
        const Size picture = pictureSize(window.szPicture), title = pictureSize(window.szTitle);
        ASSERT_GT(picture.w, 0);
        ASSERT_GT(title.w, 0);
        const float fMiddle = picture.w / 2.0f;
        EXPECT_NEAR(window.fTitleX + title.w / 2.0f, fMiddle, 1.0f) << "the title is off the window's middle";
        for (const auto& [fFrom, fTo] : window.rows)
            EXPECT_NEAR((fFrom + fTo) / 2, fMiddle, 8.0f) << "a row from " << fFrom << " is off the window's middle";
    }
}

// The front end's texts in their columns: the modes' descriptions (tahoma 20, 340 pixels
// from y 430) end above the cancel and continue buttons (y 640); the extras menu's title
// (38, 650 pixels from y 5) ends above its subtitle (y 50), which is one line.
TEST_F(Layout, FrontEndTextsStayInTheirColumns) {
    auto lpMode = loadFont("tahoma20-0");
    auto lpTitle = loadFont("OldNewspaperTypes38-0");
    auto lpSubTitle = loadFont("OldNewspaperTypes14-0");
    ASSERT_TRUE(lpMode && lpTitle && lpSubTitle);
    for (const char* szId : {"MODE_CASUAL_TEXT", "MODE_ADVENTURE_TEXT"}) {
        ASSERT_TRUE(text(szId)) << szId;
        const Measure m = measure(*lpMode, text(szId), 132, 472, K_TEXTBOX_ALIGN_CENTER, 0, -1);
        EXPECT_LE(m.w, 340) << szId;
        EXPECT_LE(430 + m.h, 640) << szId << " runs into the buttons";
    }
    ASSERT_TRUE(text("MOSAIC_TITLE") && text("MOSAIC_SUB_TITLE"));
    const Measure title = measure(*lpTitle, text("MOSAIC_TITLE"), 0, 650, K_TEXTBOX_ALIGN_LEFT, 0, -1);
    EXPECT_LE(title.w, 650);
    EXPECT_LE(5 + title.h, 50) << "the title runs into the subtitle";
    const Measure sub = measure(*lpSubTitle, text("MOSAIC_SUB_TITLE"), 0, 650, K_TEXTBOX_ALIGN_LEFT, 0, -1);
    EXPECT_LE(sub.w, 650);
    EXPECT_EQ(sub.h, lpSubTitle->getLineHeight()) << "the subtitle takes more than one line";
}

// The longest name a player can give: as many of the widest character the name field takes
// as it takes characters (the two accented e's in the strings table's encoding).
std::string longestName(KText& font, int nEncoding) {
    std::string widest = "W";
    float fWidest = 0;
    std::vector<std::string> allowed = {"\xE8", "\xE9"};
    if (nEncoding == K_ENCODING_UTF8) allowed = {"\xC3\xA8", "\xC3\xA9"};
    for (char c = '0'; c <= 'z'; c++)
        if (std::isalnum(static_cast<unsigned char>(c))) allowed.push_back(std::string(1, c));
    for (const std::string& c : allowed) {
        const float w = font.getTextWidth(c.c_str(), 0, 1, -1);
        if (w > fWidest) fWidest = w, widest = c;
    }
    std::string name;
    for (int i = 0; i < KUIMyEditField::kMaxChars; i++) name += widest;
    return name;
}

// A player's name where the game writes it: a line of the player list (250 pixels, tahoma
// 20, outlined), the delete window's name button (tahoma 42, outlined) and the menu's welcome
// line (tahoma 30, 666 to 925 from y 500; a name too long for the line goes under the
// welcome). A name wider than its place is drawn smaller to fit, never below half its size;
// the name field scrolls and is not checked here, only its height.
TEST_F(Layout, PlayersNamesFitWhereTheyAreWritten) {
    constexpr int kOutline = 2;
    const Size nameButton = pictureSize("pictures/menu_butname.png");
    ASSERT_GT(nameButton.w, 0);
    struct Place {
        const char* szWhere;
        const char* szFont;
        float fWidth;
        int nHeight;
    };
    const Place places[] = {
        {"player list line", "tahoma20-0", 250.f - 2 * kOutline, 43},
        {"delete window's name", "tahoma42-0", float(nameButton.w - 2 * kOutline), nameButton.h},
        {"name field", "tahoma42-0", 1e6f, nameButton.h},
        {"welcome line", "tahoma30-0", 925.f - 666, (768 - 500) / 2},
    };
    auto lpWelcome = loadFont("tahoma30-0");
    ASSERT_TRUE(lpWelcome && text("MENU_WELCOME"));
    EXPECT_LE(lpWelcome->getTextWidth(text("MENU_WELCOME"), 0, 1, -1), 925 - 666) << "the welcome leaves its column";
    for (const Place& place : places) {
        SCOPED_TRACE(place.szWhere);
        auto lpFont = loadFont(place.szFont);
        ASSERT_TRUE(lpFont) << place.szFont;
        const std::string shown = longestName(*lpFont, game_.getTextEncoding());
        const float fScale = playerwindows::FitScale(lpFont.get(), shown.c_str(), place.fWidth);
        EXPECT_LE(lpFont->getTextWidth(shown.c_str(), 0, fScale, -1), place.fWidth + 0.5f) << shown;
        EXPECT_GE(fScale, 0.5f) << shown << " is drawn too small to read";
        EXPECT_LE(lpFont->getLineHeight(), place.nHeight);
        // A name of one letter keeps its size.
        EXPECT_EQ(playerwindows::FitScale(lpFont.get(), "A", place.fWidth), 1.0f);
    }
}

// The largest picture among the names given: the diary's pictures are all sized alike.
int tallestPicture(const std::vector<std::string>& names) {
    int h = 0;
    for (const std::string& name : names) h = std::max(h, pictureSize("pictures/" + name).h);
    return h;
}

// A diary page as the scenes write it: a picture and its text in font 0 (armadillo 24), or a
// letter's page (its sheet, a text in font 1 and the seal). Every text of the table that the
// diary shows fits the column on either page, and the page's items end above the arrows
// (page top + 545) and, on a letter, on its sheet (drawn from page top + 15).
TEST_F(Layout, DiaryPagesHoldTheirTexts) {
    auto lpFont = loadFont("armadillo24-0");
    ASSERT_TRUE(lpFont);
    const Size book = pictureSize("pictures/diary/house_diary_croped.png");
    const Size sheet = pictureSize("pictures/letterpaper.png");
    ASSERT_GT(book.w, 0);
    ASSERT_GT(sheet.w, 0);
    const int nBookRight = int(ENotebook::kBookX) + book.w;
    const int nPicture = tallestPicture({"diary_out.png", "diary_hall.png", "diary_basement1.png", "diary_dining1.png",
                                         "diary_bathroom1.png", "diary_room1.png", "diary_attic.png"});
    const int nSeal = pictureSize("pictures/logofraternity.png").h;
    ASSERT_GT(nPicture, 0);
    ASSERT_GT(nSeal, 0);
    constexpr int kArrowTop = 545, kSheetTop = 15, kMargin = kPaperMargin;
    const int nColumn = int(EDiary::kColumnRight);
    EXPECT_LE(int(EDiary::kRightPageX) + nColumn, nBookRight - kMargin) << "the right page's column leaves the book";
    EXPECT_LE(int(EDiary::kLeftPageX) + nColumn, int(EDiary::kRightPageX)) << "the left page's column reaches the right";
    EXPECT_LE(int(EDiary::kRightPageX) - 25 + sheet.w, nBookRight) << "a letter's sheet leaves the book";
    int nPages = 0;
    for (const auto& [id, line] : texts([](const std::string& id) {
             return startsWith(id, "DIARY_") || startsWith(id, "ENVELOPE_");
         })) {
        const Measure m = measure(*lpFont, line, 0, nColumn, K_TEXTBOX_ALIGN_LEFT, 1, -1);
        EXPECT_LE(m.w, nColumn) << id << ": a word wider than the page";
        const float fFlow = EDiary::kFlowTop + EDiary::kItemGap * 2;
        if (startsWith(id, "DIARY_"))
            EXPECT_LE(fFlow + nPicture + m.h, kArrowTop) << id << ": the page runs into its arrows";
        else
            EXPECT_LE(fFlow + m.h + nSeal, kSheetTop + sheet.h) << id << ": the letter runs off its sheet";
        nPages++;
    }
    EXPECT_GT(nPages, 10);
}

// The hints page: every objective, question and answer of the table in its column (the
// question indented), each ending inside the book's right page, and an objective with all
// its questions and its longest answer shown above the close line (page top + 550).
TEST_F(Layout, HintPageLinesStayOnTheRightPage) {
    auto lpFont = loadFont("armadillo20-0");
    ASSERT_TRUE(lpFont);
    const Size book = pictureSize("pictures/diary/house_diary_croped.png");
    ASSERT_GT(book.w, 0);
    const int nBookRight = int(ENotebook::kBookX) + book.w;
    constexpr int kMargin = kPaperMargin, kCloseTop = 550, kFirstLine = 30;
    struct Column {
        const char* szPrefix;
        float x, fWidth;
        const char* szBefore;
    };
    const Column columns[] = {{"objective_", ETaskList::kObjectiveX, ETaskList::kColumnWidth, ""},
                              {"question_", ETaskList::kQuestionX, ETaskList::kQuestionWidth, "- "},
                              {"answer_", ETaskList::kAnswerX, ETaskList::kColumnWidth, ""}};
    // Per objective ("<world>_<objective>"): its lines' height and its tallest answer's.
    std::map<std::string, float> lines, answer;
    const float fLineStep = 0.2f * float(lpFont->getLineHeight());
    for (const Column& column : columns) {
        const int x = int(column.x + ETaskList::kTextX);
        EXPECT_LE(x + int(column.fWidth), nBookRight - kMargin) << column.szPrefix << " column leaves the book";
        for (const auto& [id, line] : texts([&](const std::string& id) { return startsWith(id, column.szPrefix); })) {
            const Measure m = measure(*lpFont, column.szBefore + line, x, x + int(column.fWidth), K_TEXTBOX_ALIGN_LEFT,
                                      1, -1);
            EXPECT_LE(x + m.w, nBookRight - kMargin) << id << " runs past the page's edge";
            // "objective_<w>_<o>"; "question_<w>_<o>_<q>" and its answer, up to their last "_".
            const size_t a = id.find('_') + 1;
            const size_t b = startsWith(id, "objective_") ? id.size() : id.rfind('_');
            const std::string objective = id.substr(a, b - a);
            if (startsWith(id, "answer_"))
                answer[objective] = std::max(answer[objective], float(m.h) + 10 + fLineStep);
            else
                lines[objective] += float(m.h) + 5 + fLineStep;
        }
    }
    EXPECT_GT(lines.size(), 5u);
    for (const auto& [objective, h] : lines)
        EXPECT_LE(kFirstLine + h + answer[objective], kCloseTop) << objective << ": its hints run into the close line";
}

}  // namespace layout_test

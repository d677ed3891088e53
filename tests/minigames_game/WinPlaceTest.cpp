// Where a game's own texts and its "Well done!" stand, read off the screen. At the win the
// title lies on the game's own picture (what its pieces draw, or the scenery above the panel
// where they draw little) and covers no caption: no text the game writes, and no word written
// on its pictures (their captions' strokes are light or black, every channel nearly alike).
// At the start and at the win no text the game writes lies over such a word or another text.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "game/minigames/EMiniJeuBase.h"
#include "game/minigames/EMiniJeuDemelage.h"
#include "game/minigames/EMiniJeuPart.h"
#include "tests/support/MiniGameHarness.h"
#include "tests/support/MiniGameSolvers.h"
#include "tests/support/TextSight.h"

namespace win_place_test {

using minigameharness::MiniGameHarness;
using Image = platform::d3d9::Image;

// The panel's top row: what lies below it is the panel's, not the game's picture.
constexpr int kPanelTop = 561;
// Pieces that draw less than this (in width or height) at the win make no picture of their own:
// the title stands on the scenery above the panel.
constexpr int kPictureMin = 150;
// Caption ink under the title's box that still reads as none (a stray pixel of a picture).
constexpr int kInkTolerated = 12;

struct Box {
    int x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1;  // inclusive; empty when x1 < x0
    bool empty() const { return x1 < x0; }
    void add(int x, int y) { x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y); }
    bool holds(int x, int y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
    bool meets(const Box& b) const { return !empty() && !b.empty() && x0 <= b.x1 && b.x0 <= x1 && y0 <= b.y1 && b.y0 <= y1; }
    // Overlapping by more than a glyph's quad reaches past its ink (the lines of one box touch).
    bool overlaps(const Box& b) const {
        return !empty() && !b.empty() && std::min(x1, b.x1) - std::max(x0, b.x0) >= 4 &&
               std::min(y1, b.y1) - std::max(y0, b.y0) >= 4;
    }
    Box grown(int n) const { return empty() ? *this : Box{x0 - n, y0 - n, x1 + n, y1 + n}; }
    std::string text() const {
        std::ostringstream s;
        s << "(" << x0 << "," << y0 << ")-(" << x1 << "," << y1 << ")";
        return s.str();
    }
};

int channel(uint32_t p, int nShift) { return int((p >> nShift) & 0xFF); }

bool differs(const Image& a, const Image& b, int x, int y) {
    const uint32_t p = a.argb(uint32_t(x), uint32_t(y)), q = b.argb(uint32_t(x), uint32_t(y));
    for (int nShift : {0, 8, 16})
        if (std::abs(channel(p, nShift) - channel(q, nShift)) > 24) return true;
    return false;
}

// The box of the pixels where two frames of one moment differ, inside `within`.
Box changed(const Image& a, const Image& b, const Box& within) {
    Box box;
    for (int y = std::max(0, within.y0); y <= std::min(int(a.height) - 1, within.y1); y++)
        for (int x = std::max(0, within.x0); x <= std::min(int(a.width) - 1, within.x1); x++)
            if (differs(a, b, x, y)) box.add(x, y);
    return box;
}

// A caption's ink: light grey to white, or black, its channels nearly alike (a word written
// on a picture the game tints darker keeps its grey), in a stroke: within kStroke pixels on both
// sides, across or down, the ground differs from it by far (a plain light tile is no word).
constexpr int kStroke = 6;
int light(uint32_t p) { return channel(p, 16) + channel(p, 8) + channel(p, 0); }
bool inkColour(uint32_t p) {
    const int r = channel(p, 16), g = channel(p, 8), b = channel(p, 0);
    const int lo = std::min({r, g, b}), hi = std::max({r, g, b});
    return hi - lo <= 14 && (lo >= 150 || hi <= 10);
}
bool captionInk(const Image& f, int x, int y) {
    const uint32_t p = f.argb(uint32_t(x), uint32_t(y));
    if (!inkColour(p)) return false;
    const int nInk = light(p);
    auto apart = [&](int px, int py) {
        return px >= 0 && py >= 0 && px < int(f.width) && py < int(f.height) &&
               std::abs(light(f.argb(uint32_t(px), uint32_t(py))) - nInk) >= 240;
    };
    auto side = [&](int dx, int dy) {
        for (int k = 1; k <= kStroke; k++)
            if (apart(x + k * dx, y + k * dy)) return true;
        return false;
    };
    return (side(-1, 0) && side(1, 0)) || (side(0, -1) && side(0, 1));
}

int inkIn(const Image& frame, const Box& box) {
    int n = 0;
    for (int y = std::max(0, box.y0); y <= std::min(int(frame.height) - 1, box.y1); y++)
        for (int x = std::max(0, box.x0); x <= std::min(int(frame.width) - 1, box.x1); x++)
            n += captionInk(frame, x, y);
    return n;
}

// The places of the texts drawn onto the screen, one box each.
struct Text {
    std::string text;
    Box box;
};
std::vector<Text> textsOf(const textsight::Look& look) {
    std::vector<Text> texts;
    for (const textsight::DrawnText& t : look.texts) {
        if (t.intoTarget || t.glyphs.empty() || t.opacity < 0.5f) continue;
        Text text{t.text, {}};
        for (const textsight::Glyph& g : t.glyphs) {
            if (g.right - g.left < 2 || g.bottom - g.top < 2) continue;
            text.box.add(int(g.left), int(g.top));
            text.box.add(int(g.right) - 1, int(g.bottom) - 1);
        }
        if (!text.box.empty()) texts.push_back(text);
    }
    return texts;
}

// No text the game writes lies over a word written on its pictures or over another text.
void expectTextsClear(const textsight::Look& look) {
    const std::vector<Text> texts = textsOf(look);
    for (size_t i = 0; i < texts.size(); i++) {
        const int nInk = inkIn(look.bare, texts[i].box);
        EXPECT_LE(nInk, kInkTolerated) << "\"" << texts[i].text << "\" at " << texts[i].box.text() << " lies over "
                                       << nInk << " pixels of the words written on the game's pictures";
        for (size_t j = i + 1; j < texts.size(); j++)
            EXPECT_FALSE(texts[i].box.overlaps(texts[j].box) && texts[i].text != texts[j].text)
                << "\"" << texts[i].text << "\" at " << texts[i].box.text() << " and \"" << texts[j].text << "\" at "
                << texts[j].box.text() << " overlap";
    }
}

// The games whose picture is drawn on their background, where the pieces draw little of it at
// the win: the board as the background shows it (the dig grid's sand, the bonsai's crown).
struct BackgroundPicture {
    int nEntry;
    Box picture;
};
const BackgroundPicture kBackgroundPictures[] = {{3, {250, 32, 706, 488}}, {6, {330, 65, 795, 450}}};

// The entries of the factory table a player meets, and the others with an end screen.
const int kEntries[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17,
                        18, 19, 20, 21, 22, 23, 24, 25, 30, 31, 32, 35, 36, 37, 38};

class WinPlace : public ::testing::TestWithParam<int> {};

TEST_P(WinPlace, WellDoneLiesOnTheGamesPictureAndCoversNoCaption) {
    MiniGameHarness h({.nEntry = GetParam(), .nSeed = 3, .fFrameMs = 50, .bDrawTargets = true});
    ASSERT_NE(h.game(), nullptr);
    h.settleForCapture();
    ASSERT_TRUE(minigamesolvers::solve(h));
    ASSERT_TRUE(h.runUntil([&] { return h.game()->GetEndCounter() != nullptr; }, 200));
    h.runFor(600);
    EMiniJeuBase& game = *h.game();
    game.SetEndTitleHidden(true);
    const textsight::Look look = textsight::lookAt(h.driver());
    game.SetPiecesHidden(true);
    const Image scenery = h.driver().captureSameMoment();
    game.SetPiecesHidden(false);
    game.SetEndTitleHidden(false);
    const Image withTitle = h.driver().captureSameMoment();

    // The title's letters and their shadow where the end screen says it lays them (the
    // stars rise from them, and some games' pieces move on through the end screen).
    const EMiniJeuBase::Area place = game.EndTitlePlace();
    const Box title = changed(withTitle, look.shown, Box{int(place.x1), int(place.y1), int(place.x2) + 2, int(place.y2) + 2});
    ASSERT_FALSE(title.empty()) << "no title seen";
    Box picture = changed(look.shown, scenery, Box{0, 0, int(withTitle.width) - 1, kPanelTop - 1});
    if (picture.empty() || picture.x1 - picture.x0 < kPictureMin || picture.y1 - picture.y0 < kPictureMin)
        picture = {0, 0, int(withTitle.width) - 1, kPanelTop - 1};
    for (const BackgroundPicture& drawn : kBackgroundPictures)
        if (drawn.nEntry == GetParam()) picture = drawn.picture;
    EXPECT_TRUE(picture.holds(title.x0, title.y0) && picture.holds(title.x1, title.y1))
        << "the title " << title.text() << " spills past the game's picture " << picture.text();
    for (const Text& text : textsOf(look))
        EXPECT_FALSE(text.box.meets(title.grown(2)))
            << "the title " << title.text() << " covers \"" << text.text << "\" at " << text.box.text();
    expectTextsClear(look);
    const int nInk = inkIn(look.bare, title.grown(2));
    EXPECT_LE(nInk, kInkTolerated) << "the title " << title.text() << " covers " << nInk
                                   << " pixels of the words written on the game's pictures";
    if (const char* szFolder = std::getenv("WIN_PLACE_FRAMES"))
        textsight::writePng(withTitle, std::string(szFolder) + "/win" + std::to_string(GetParam()) + ".png");
}

TEST_P(WinPlace, AtTheStartNoTextLiesOverACaption) {
    MiniGameHarness h({.nEntry = GetParam(), .nSeed = 3, .fFrameMs = 50, .bDrawTargets = true});
    ASSERT_NE(h.game(), nullptr);
    h.settleForCapture();
    expectTextsClear(textsight::lookAt(h.driver()));
}

// At the tangle's win the nodes stand on the ten marked points of its board, and the board's
// name stays to read around them (it is light: the name is written in black).
TEST(WinPlace, TheTanglesNodesLeaveItsBoardsNameToRead) {
    MiniGameHarness h({.nEntry = 24, .nSeed = 3, .fFrameMs = 50, .bDrawTargets = true});
    auto* g = h.as<EMiniJeuDemelage>();
    ASSERT_NE(g, nullptr);
    h.settleForCapture();
    ASSERT_TRUE(minigamesolvers::solve(h));
    ASSERT_TRUE(h.runUntil([&] { return g->GetEndCounter() != nullptr; }, 200));
    h.runFor(600);
    g->SetEndTitleHidden(true);
    const auto ink = minigamesight::captionPixels("pictures/mg_demelage_pentagram.png", 0);
    ASSERT_GT(ink.size(), 20u) << "the board carries no name";
    const EMiniJeuPart& board = *g->_lpPentagram;
    const size_t nShown = minigamesight::captionShown(h.driver().captureFrame(), ink, int(board._fX), int(board._fY), 0);
    EXPECT_LE(ink.size() - nShown, 3u) << nShown << " of the name's " << ink.size() << " pixels show";
}

INSTANTIATE_TEST_SUITE_P(ExtrasTable, WinPlace, ::testing::ValuesIn(kEntries),
                         [](const auto& info) { return "Entry" + std::to_string(info.param); });

}  // namespace win_place_test

// The story's mini-games won through the screen, as a player wins them: the solvers decide
// each move from the game's state, but every click is made only where the captured frame
// shows what the move is about (the harness's sight check, MiniGameSight.h). A game whose
// move needs something the screen does not show cannot be won that way.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/KImageBuffer.h"
#include "engine/core/KPlatform.h"
#include "engine/core/KResourceRegistry.h"
#include "game/minigames/EMiniJeuBase.h"
#include "game/minigames/EMiniJeuGrid.h"
#include "game/minigames/EMiniJeuJigsawBook.h"
#include "game/minigames/EMiniJeuPart.h"
#include "game/minigames/EMiniJeuPiano.h"
#include "game/minigames/EMiniJeuSimonShark.h"
#include "game/director/ESceneDirector.h"
#include "tests/support/MiniGameHarness.h"
#include "tests/support/MiniGameSolvers.h"
#include "tests/support/StorySight.h"

namespace {

using minigameharness::HarnessOptions;
using minigameharness::MiniGameHarness;

std::string failures(const MiniGameHarness& h) {
    std::string text;
    for (const std::string& line : h.sightFailures()) text += "\n  " + line;
    return text;
}

// The 25 games of the extras menu's table won by sight; the piano, the 26th, is hosted by its
// close-up (below).
const int kEntries[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25};

class WinBySight : public ::testing::TestWithParam<int> {};

TEST_P(WinBySight, EveryClickLandsOnWhatTheScreenShows) {
    HarnessOptions o;
    o.nEntry = GetParam(), o.nSeed = 3, o.fFrameMs = 50;
    MiniGameHarness h(o);
    ASSERT_NE(h.game(), nullptr);
    h.setBySight(true);
    const bool bWon = minigamesolvers::solve(h);
    EXPECT_EQ(h.sightFailures().size(), 0u) << failures(h);
    EXPECT_GT(h.sightChecks(), 0);
    ASSERT_TRUE(bWon);
    EXPECT_LT(h.game()->GetHintLevel(), MINIJEU_HINT_SKIP);
    ASSERT_TRUE(h.finish());
    EXPECT_EQ(h.doneResult(), 1);
}

INSTANTIATE_TEST_SUITE_P(ExtrasTable, WinBySight, ::testing::ValuesIn(kEntries),
                         [](const auto& info) { return "Entry" + std::to_string(info.param); });

// What a cell of the jigsaw shows on the screen: the mean colour of each of 4 by 4 blocks
// inside it (3 pixels in from its edges).
std::vector<double> cellLook(const platform::d3d9::Image& frame, const EMiniJeuJigsawBook& g, int c, int r) {
    const EPoint tl = g._lpGrid->CellToPixel(c, r);
    const double w = (g._fPieceWidth - 6) / 4, h = (g._fPieceHeight - 6) / 4;
    std::vector<double> look;
    for (int by = 0; by < 4; by++)
        for (int bx = 0; bx < 4; bx++) {
            double sum[3] = {0, 0, 0};
            int n = 0;
            for (int y = int(tl.y + 3 + by * h); y < int(tl.y + 3 + (by + 1) * h); y++)
                for (int x = int(tl.x + 3 + bx * w); x < int(tl.x + 3 + (bx + 1) * w); x++, n++)
                    for (int k = 0; k < 3; k++) sum[k] += (frame.argb(uint32_t(x), uint32_t(y)) >> (8 * k)) & 0xFF;
            for (double v : sum) look.push_back(v / std::max(1, n));
        }
    return look;
}

// Every piece of both jigsaws, at every cut the hints make, looks unlike every other one on
// the screen: a player can tell where each goes (a motif whose lower part was one plain
// ground left a row of pieces nobody could place).
TEST(BySight, EveryJigsawPieceCanBeToldApartAtEveryCut) {
    for (int nEntry : {1, 11}) {
        MiniGameHarness h({.nEntry = nEntry, .nSeed = 3, .fFrameMs = 50});
        for (int nHint = 0; nHint <= 2; nHint++) {
            if (nHint > 0) {
                h.buyHint(nHint);
                h.closeMessage();
                h.runFor(500);
            }
            auto* g = h.as<EMiniJeuJigsawBook>();
            ASSERT_NE(g, nullptr);
            SCOPED_TRACE(testing::Message() << "entry " << nEntry << ", cut " << g->_nColumns << "x" << g->_nRows);
            const platform::d3d9::Image frame = h.driver().captureFrame();
            std::vector<std::vector<double>> looks;
            for (int r = 0; r < g->_nRows; r++)
                for (int c = 0; c < g->_nColumns; c++) looks.push_back(cellLook(frame, *g, c, r));
            for (size_t a = 0; a < looks.size(); a++)
                for (size_t b = a + 1; b < looks.size(); b++) {
                    double diff = 0;
                    for (size_t k = 0; k < looks[a].size(); k++) diff += std::fabs(looks[a][k] - looks[b][k]);
                    EXPECT_GT(diff / double(looks[a].size()), 10.0) << "cells " << a << " and " << b << " look alike";
                }
        }
    }
}

// Pixels of a picture's caption drawn with its top left corner at (x, y) that differ between two
// frames of the game: what was drawn over the words in between.
int captionChanged(const platform::d3d9::Image& before, const platform::d3d9::Image& after,
                   const std::vector<std::pair<int, int>>& caption, int x, int y) {
    int nChanged = 0;
    for (const auto& [px, py] : caption) {
        const uint32_t a = before.argb(uint32_t(x + px), uint32_t(y + py)), b = after.argb(uint32_t(x + px), uint32_t(y + py));
        for (int nShift : {0, 8, 16})
            if (std::abs(int((a >> nShift) & 0xFF) - int((b >> nShift) & 0xFF)) > 24) {
                nChanged++;
                break;
            }
    }
    return nChanged;
}

// A flag planted on the treasure map leaves its crossing's name to read: the crossing's words
// look the same before the click and with the flag on it.
TEST(BySight, APlantedFlagLeavesItsCrossingsNameToRead) {
    MiniGameHarness h({.nEntry = 5, .nSeed = 3, .fFrameMs = 50});
    auto* g = h.as<EMiniJeuSimonShark>();
    ASSERT_NE(g, nullptr);
    h.settleForCapture();
    const auto caption = minigamesight::captionPixels("pictures/mg_simon_cross_inter.png", 255);
    ASSERT_GT(caption.size(), 20u) << "the crossing carries no name";
    ASSERT_TRUE(h.runUntil([g] { return !g->_lpStartButton->_bFading; }));
    const EMiniJeuPart& start = *g->_lpStartButton;
    h.click(int(start._fX + start._fWidth / 2), int(start._fY + 20));
    ASSERT_TRUE(h.runUntil([g] { return !g->_bShowing && !g->StartVisible() && g->_lpPirate->_fAlpha <= 0; }));
    const EMiniJeuPart& first = *g->_vSequence[0];
    const platform::d3d9::Image before = h.driver().captureFrame();
    h.click(int(first._fX + first._fWidth / 2), int(first._fY + first._fHeight / 2));
    h.frame(2);
    ASSERT_EQ(g->_nPlayed, 0) << "no flag planted";
    const int nChanged = captionChanged(before, h.driver().captureFrame(), caption, int(first._fX), int(first._fY));
    EXPECT_LE(nChanged, 3) << nChanged << " of the name's " << caption.size() << " pixels lie under the flag";
}

// The route drawn between the crossings is a trail with no words: no pixel of its strip stands
// out light from the rest of it, as the letters of a name written on it do (the strip once
// carried its picture's name, shown wherever a route's leg was long enough).
TEST(BySight, TheRoutesTrailCarriesNoWords) {
    gamedriver::GameDriver game;
    game.start();
    unsigned char* lpData = nullptr;
    uint32_t nSize = 0;
    ASSERT_TRUE(KResourceRegistry::loadFile(KPlatform::makeDataPath("pictures/mg_simon_path.png"), lpData, nSize));
    KImageBuffer image;
    const bool bDecoded = image.decode(K_IMAGE_PNG, lpData, nSize);
    delete[] lpData;
    ASSERT_TRUE(bDecoded);
    std::vector<int> light;  // the brightness of each opaque pixel, the sum of its channels
    const auto* p = reinterpret_cast<const uint8_t*>(image.getPixels());
    for (size_t i = 0; i < size_t(image.getWidth()) * image.getHeight(); i++, p += 4)
        if (p[3] > 128) light.push_back(p[0] + p[1] + p[2]);
    ASSERT_GT(light.size(), 100u) << "no trail drawn";
    std::vector<int> sorted = light;
    std::nth_element(sorted.begin(), sorted.begin() + long(sorted.size() / 2), sorted.end());
    const int nMedian = sorted[sorted.size() / 2];
    const auto nLight = std::count_if(light.begin(), light.end(), [&](int v) { return v > nMedian + 150; });
    EXPECT_EQ(nLight, 0) << "pixels light as letters on the trail";
}

// At the book jigsaw's win the whole picture fades in over the board the player filled, filling
// its frame, and no farther (not grown over the panel, nor moved off the board).
TEST(BySight, TheBookJigsawsFinishedPictureCoversItsBoard) {
    MiniGameHarness h({.nEntry = 11, .nSeed = 3, .fFrameMs = 50});
    auto* g = h.as<EMiniJeuJigsawBook>();
    ASSERT_NE(g, nullptr);
    h.settleForCapture();
    ASSERT_TRUE(minigamesolvers::solve(h));
    ASSERT_TRUE(h.runUntil([&] { return g->GetEndCounter() != nullptr; }, 200));
    ASSERT_TRUE(h.runUntil([&] { return g->_lpSolvedCounter && g->_lpSolvedCounter->isCompleted(); }, 100));
    g->SetEndTitleHidden(true);
    const platform::d3d9::Image shown = h.driver().captureSameMoment();
    g->SetPiecesHidden(true);
    const platform::d3d9::Image bare = h.driver().captureSameMoment();
    g->SetPiecesHidden(false);
    g->SetEndTitleHidden(false);
    // What the game draws right of the scissors (top left) that the scenery does not show.
    int x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1;
    for (int y = 0; y < int(shown.height); y++)
        for (int x = 200; x < int(shown.width); x++) {
            const uint32_t a = shown.argb(uint32_t(x), uint32_t(y)), b = bare.argb(uint32_t(x), uint32_t(y));
            if (a != b) x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
        }
    const EMiniJeuGrid& board = *g->_lpGrid;
    EXPECT_NEAR(x0, board._fX, 1);
    EXPECT_NEAR(y0, board._fY, 1);
    EXPECT_NEAR(x1 + 1, board._fX + board.GetWidth(), 1);
    EXPECT_NEAR(y1 + 1, board._fY + board.GetHeight(), 1);
}

// The book jigsaw's scissors at the top left are scenery that says what it is, the scissors
// that cut the picture, in words wholly in sight (a tile named "scissors" looked like a button
// that did nothing).
TEST(BySight, TheBookJigsawsScissorsSayWhatTheyAre) {
    MiniGameHarness h({.nEntry = 11, .nSeed = 3, .fFrameMs = 50});
    ASSERT_NE(h.as<EMiniJeuJigsawBook>(), nullptr);
    h.settleForCapture();
    const std::string words = storysight::captionOf("pictures/ejigsaw_cisor.png");
    EXPECT_NE(words.find("scissors"), std::string::npos) << words;
    EXPECT_NE(words.find("cut the picture"), std::string::npos) << words;
    const auto ink = minigamesight::captionPixels("pictures/ejigsaw_cisor.png", 255);
    ASSERT_GT(ink.size(), 40u) << "no words on the scissors";
    // The game draws the picture with its top left corner at (-40, 0).
    const size_t nShown = minigamesight::captionShown(h.driver().captureFrame(), ink, -40, 0, 255);
    EXPECT_GE(nShown + 3, ink.size()) << nShown << " of the words' " << ink.size() << " pixels show";
}

// The piano over a scene of the running game, as its close-up hosts it.
struct PianoOnScreen {
    explicit PianoOnScreen(std::vector<std::pair<std::string, std::string>> extraFiles = {}) {
        gamedriver::Options options;
        options.settings = "[settings]\nwindowed=1\nlastplayer=Ada\n";
        options.players = {"Ada"};
        options.fFrameMs = 50;
        options.extraFiles = std::move(extraFiles);
        game = std::make_unique<gamedriver::GameDriver>(options);
        game->start();
        game->director()->GoToScene("pirate", "", false);
        EXPECT_TRUE(game->runUntilScene("pirate"));
        game->director()->GoToMiniGame("livingroom_piano", new EMiniJeuPiano(), "minijeu");
    }
    std::unique_ptr<gamedriver::GameDriver> game;
};

TEST(BySight, ThePianoIsPlayedOnTheKeysItsBackgroundShows) {
    PianoOnScreen piano;
    MiniGameHarness h(*piano.game);
    ASSERT_NE(h.as<EMiniJeuPiano>(), nullptr);
    h.setBySight(true);
    const bool bWon = minigamesolvers::solve(h);
    EXPECT_EQ(h.sightFailures().size(), 0u) << failures(h);
    EXPECT_EQ(h.sightChecks(), 6);
    ASSERT_TRUE(bWon);
    ASSERT_TRUE(h.finish());
    EXPECT_EQ(h.doneResult(), 1);
}

// Over a key the pointer is the action cursor, as over a piece; beside the keys the arrow.
TEST(BySight, ThePointerChangesOverThePianosKeys) {
    PianoOnScreen piano;
    MiniGameHarness h(*piano.game);
    auto* lpPiano = h.as<EMiniJeuPiano>();
    ASSERT_NE(lpPiano, nullptr);
    ESceneDirector* lpDirector = piano.game->director();
    for (const EPoint& key : lpPiano->_vRuneKeys) {
        const int y = std::min(int(key.y), 552);
        h.moveTo(int(key.x), y);
        h.frame();
        EXPECT_EQ(lpDirector->getMousePointer(), 4) << key.x;  // arrow_action
        h.moveTo(int(key.x) + 60, y);
        h.frame();
        EXPECT_EQ(lpDirector->getMousePointer(), ESceneDirectorServices::POINTER_POINT) << key.x;
    }
}

// The same moves with the pictures they need blanked (or, for a place of the background, the
// background made plain) in a copy of the data: the moves are refused and the game is not won.
struct Blanked {
    int nEntry;
    std::vector<std::pair<std::string, std::string>> files;
};

std::vector<std::pair<std::string, std::string>> clearPictures(const std::vector<std::string>& names, int w, int h) {
    std::vector<std::pair<std::string, std::string>> files;
    for (const std::string& name : names) files.emplace_back(name, gamedriver::pngFile(w, h, 0x00000000));
    return files;
}

class BlankedPictures : public ::testing::TestWithParam<Blanked> {};

TEST_P(BlankedPictures, AGameWhosePiecesAreNotDrawnCannotBeWon) {
    HarnessOptions o;
    o.nEntry = GetParam().nEntry, o.nSeed = 3, o.fFrameMs = 50;
    o.extraFiles = GetParam().files;
    MiniGameHarness h(o);
    ASSERT_NE(h.game(), nullptr);
    h.setBySight(true);
    EXPECT_FALSE(minigamesolvers::solve(h));
    EXPECT_FALSE(h.sightFailures().empty());
    EXPECT_NE(h.state(), MINIJEU_STATE_RESOLVED);
    EXPECT_FALSE(h.resolved());
}

const Blanked kBlanked[] = {
    // The book's motif, cut into the jigsaw's pieces, fully transparent.
    {11, {{"pictures/ejigsaw_book.png", gamedriver::pngFile(420, 420, 0x00000000)}}},
    // The dig grid's sand without its cells.
    {3, {{"pictures/mg_searchgrid_bg.jpg", gamedriver::jpegFile(1024, 768, 0xFFD8C088)}}},
    // The treasure map's crossings (START still shows).
    {5, clearPictures({"pictures/mg_simon_cross_inter.png", "pictures/mg_simon_cross_final.png"}, 50, 50)},
    // The fresco the photographs' pieces are cut from.
    {13, clearPictures({"pictures/mg_photocomp_fresque1.png", "pictures/mg_photocomp_fresque2.png"}, 860, 300)},
    // Every symbol of match three.
    {25, clearPictures({"pictures/mg_match3_symb01.png", "pictures/mg_match3_symb02.png", "pictures/mg_match3_symb03.png",
                        "pictures/mg_match3_symb04.png", "pictures/mg_match3_symb05.png"},
                       48, 48)},
};

INSTANTIATE_TEST_SUITE_P(Entries, BlankedPictures, ::testing::ValuesIn(kBlanked),
                         [](const auto& info) { return "Entry" + std::to_string(info.param.nEntry); });

TEST(BySight, APianoWhoseKeysAreNotDrawnCannotBePlayed) {
    PianoOnScreen piano({{"pictures/mg_pianobg.jpg", gamedriver::jpegFile(1024, 768, 0xFF30241C)}});
    MiniGameHarness h(*piano.game);
    ASSERT_NE(h.as<EMiniJeuPiano>(), nullptr);
    h.setBySight(true);
    EXPECT_FALSE(minigamesolvers::solve(h));
    EXPECT_EQ(h.sightFailures().size(), 6u) << failures(h);
    EXPECT_EQ(h.as<EMiniJeuPiano>()->_nNotesPlayed, 0);
}

}  // namespace

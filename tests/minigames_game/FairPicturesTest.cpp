// Puzzles a player solves from what the demo pictures show: each game's pictures, built on the
// demo data, show what its rules need and lie where its rules take the clicks, and nothing the
// player must see or click lies under the panel (from y 561); no picture shows what the rules
// do not have (a count that counts nothing).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/KImageBuffer.h"
#include "engine/core/KMersenneTwister.h"
#include "engine/core/KPlatform.h"
#include "engine/core/KResourceRegistry.h"
#include "engine/render/KGraphic.h"
#include "game/minigames/EBonzaiPart.h"
#include "game/minigames/EMemoryPlantCellQuery.h"
#include "game/minigames/EMiniJeuBase.h"
#include "game/minigames/EMiniJeuBonzai.h"
#include "game/minigames/EMiniJeuFactory.h"
#include "game/minigames/EMiniJeuGardening.h"
#include "game/minigames/EMiniJeuGrid.h"
#include "game/minigames/EMiniJeuDemelage.h"
#include "game/minigames/EMiniJeuMemoryPlant.h"
#include "game/minigames/EMiniJeuMikado.h"
#include "game/minigames/EMiniJeuPiano.h"
#include "game/minigames/EMiniJeuMirorBeam.h"
#include "game/minigames/EMiniJeuPentagram.h"
#include "game/minigames/EMiniJeuSimonShark.h"
#include "game/minigames/EMiniJeuSymbolMatch.h"
#include "game/minigames/EMiniJeuUnscrew.h"
#include "game/minigames/QueryVariante2.h"
#include "tests/support/GameDriver.h"

namespace fair_pictures_test {

constexpr float kPanelTop = 561;

// A picture of the pak, decoded: bytes R, G, B, A.
struct Pixels {
    KImageBuffer image;
    int w = 0, h = 0;
    bool read(const std::string& name) {
        unsigned char* data = nullptr;
        uint32_t size = 0;
        if (!KResourceRegistry::loadFile(KPlatform::makeDataPath(name.c_str()), data, size)) return false;
        const bool png = name.compare(name.size() - 4, 4, ".png") == 0;
        const bool ok = image.decode(png ? K_IMAGE_PNG : K_IMAGE_JPG, data, size);
        delete[] data;
        if (ok) w = int(image.getWidth()), h = int(image.getHeight());
        return ok;
    }
    const uint8_t* at(int x, int y) const {
        return reinterpret_cast<const uint8_t*>(image.getPixels()) + (size_t(y) * size_t(w) + size_t(x)) * 4;
    }
    int light(int x, int y) const { return at(x, y)[0] + at(x, y)[1] + at(x, y)[2]; }
    bool green(int x, int y) const { return at(x, y)[3] > 128 && at(x, y)[1] > at(x, y)[0] + 60 && at(x, y)[1] > at(x, y)[2] + 60; }
};

class FairPictures : public ::testing::Test {
protected:
    void SetUp() override {
        game_ = std::make_unique<gamedriver::GameDriver>();
        game_->start();
        EMiniJeuBase::InitShared();
        KMersenneTwister::seed(5);
    }
    void TearDown() override {
        EMiniJeuBase::FreeShared();
        game_.reset();
    }
    template <class T>
    std::unique_ptr<T> build(int nEntry) {
        EMiniJeuBase* lpGame = EMiniJeuFactory::Build(nEntry);
        auto* lpTyped = dynamic_cast<T*>(lpGame);
        if (!lpTyped) delete lpGame;
        return std::unique_ptr<T>(lpTyped);
    }
    std::unique_ptr<gamedriver::GameDriver> game_;
};

// Every crossing of the treasure map ends above the panel, so that every route can be watched
// and repeated.
TEST_F(FairPictures, EveryCrossingOfTheMapLiesAboveThePanel) {
    auto g = build<EMiniJeuSimonShark>(5);
    ASSERT_TRUE(g);
    ASSERT_EQ(g->_vCrossings.size(), 12u);
    for (size_t i = 0; i < g->_vCrossings.size(); ++i) {
        const EMiniJeuPart& c = *g->_vCrossings[i];
        EXPECT_LE(c._fY + c._fHeight, kPanelTop) << "crossing " << i;
    }
}

// The pirate that walks the route, standing with its feet on any crossing, covers no pixel of
// another crossing's cross (crossing 10 lies 86 pixels above crossing 6, less than the
// pirate's height), and its feet are drawn on the point it stands on: a player watching the
// walk sees which crossing each step ends on.
TEST_F(FairPictures, ThePirateOnACrossingLeavesEveryOtherCrossingInSight) {
    auto g = build<EMiniJeuSimonShark>(5);
    ASSERT_TRUE(g);
    Pixels pirate;
    ASSERT_TRUE(pirate.read("pictures/mg_simon_pirate.png"));
    ASSERT_EQ(pirate.w, int(g->_lpPirate->_fWidth));
    ASSERT_EQ(pirate.h, int(g->_lpPirate->_fHeight));
    EXPECT_GT(pirate.at(pirate.w / 2, pirate.h - 2)[3], 128) << "the feet's point";
    for (size_t i = 0; i < g->_vCrossings.size(); ++i) {
        const EPoint spot = g->PirateSpot(*g->_vCrossings[i]);
        for (size_t j = 0; j < g->_vCrossings.size(); ++j) {
            if (j == i) continue;
            const EMiniJeuPart& other = *g->_vCrossings[j];
            int nCovered = 0;
            for (int y = 0; y < pirate.h; ++y)
                for (int x = 0; x < pirate.w; ++x) {
                    const float px = spot.x + float(x), py = spot.y + float(y);
                    if (px >= other._fX && px < other._fX + other._fWidth && py >= other._fY &&
                        py < other._fY + other._fHeight)
                        nCovered += pirate.at(x, y)[3] > 64;
                }
            EXPECT_EQ(nCovered, 0) << "the pirate on crossing " << i << " over crossing " << j;
        }
    }
}

// The herb game's answers (the colour palette, the sample frame or the asked colour beside
// the question) end above the panel in every variant.
TEST_F(FairPictures, TheHerbGamesAnswersEndAboveThePanel) {
    for (int nVariant = 0; nVariant < 3; ++nVariant) {
        SCOPED_TRACE(nVariant);
        auto g = build<EMiniJeuMemoryPlant>(30 + nVariant);
        ASSERT_TRUE(g);
        EXPECT_LE(g->GridBottom(), kPanelTop);
        if (auto* lpPalette = dynamic_cast<QueryVariante2*>(g->_lpQuery.get())) {
            EXPECT_LE(lpPalette->_lpPalette->_fY + lpPalette->_lpPalette->GetHeight(), kPanelTop);
        } else {
            auto* lpCells = dynamic_cast<EMemoryPlantCellQuery*>(g->_lpQuery.get());
            ASSERT_NE(lpCells, nullptr);
            ASSERT_NE(lpCells->SidePicture(), nullptr);
            EXPECT_LE(lpCells->_fSideY + lpCells->SidePicture()->getHeight(), kPanelTop);
        }
    }
}

// The screw's gauge: at every position the rows the game shows end in that position's band,
// and only a screw fully out shows the green collar.
TEST_F(FairPictures, OnlyAScrewFullyOutShowsItsGreenCollar) {
    auto g = build<EMiniJeuUnscrew>(7);
    ASSERT_TRUE(g);
    Pixels screw;
    ASSERT_TRUE(screw.read("pictures/eunscrew_sidescrew.png"));
    ASSERT_EQ(screw.h, int(g->_lpSideScrew->getHeight()));
    for (int p = 0; p <= 9; ++p) {
        for (auto& lpScrew : g->_vScrews) lpScrew->_nState = p;
        const int nShown = g->Rise(0) + 12;
        int nGreen = 0;
        for (int y = 0; y < nShown && y < screw.h; ++y)
            for (int x = 0; x < screw.w; ++x) nGreen += screw.green(x, y);
        if (p == 9)
            EXPECT_GT(nGreen, screw.w * 6) << "fully out";
        else
            EXPECT_EQ(nGreen, 0) << "at position " << p;
    }
}

// The mirror grid's frame draws a cell wherever the game takes a board or strip cell: each
// board cell's middle is dark (the mirrors and beams show on it), each strip cell's light
// (the numbers are written in black), and two neighbouring cells are parted by a line.
TEST_F(FairPictures, TheMirrorFrameDrawsTheBoardAndStripCellsWhereTheGameHasThem) {
    auto g = build<EMiniJeuMirorBeam>(19);
    ASSERT_TRUE(g);
    Pixels frame;
    ASSERT_TRUE(frame.read("pictures/mg_mirorsgrid_grid.png"));
    const int fx = 233, fy = 67;
    auto lightAt = [&](const EMiniJeuGrid& grid, int c, int r, float dx, float dy) {
        const EPoint p = grid.CellToPixel(c, r);
        return frame.light(int(p.x + dx) - fx, int(p.y + dy) - fy);
    };
    const float cell = g->_lpGrid->_fCellWidth;
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c) {
            EXPECT_LT(lightAt(*g->_lpGrid, c, r, cell / 2, cell / 2), 3 * 120) << c << "," << r;
            if (c < 7) {
                EXPECT_NE(lightAt(*g->_lpGrid, c, r, cell + 1, cell / 2), lightAt(*g->_lpGrid, c, r, cell / 2, cell / 2));
            }
        }
    for (int side = 0; side < 4; ++side)
        for (int k = 0; k < 8; ++k) {
            const bool bColumn = side == 0 || side == 2;
            EXPECT_GT(lightAt(*g->_vSideGrids[size_t(side)], bColumn ? 0 : k, bColumn ? k : 0, cell / 2, cell / 2),
                      3 * 180)
                << "side " << side << " cell " << k;
        }
}

// The garden's background draws its 25 beds where the game takes them: each bed one shade
// over its inside, and each shade different from its neighbour's.
TEST_F(FairPictures, TheGardenDrawsItsBedsWhereTheGameTakesThem) {
    auto g = build<EMiniJeuGardening>(22);
    ASSERT_TRUE(g);
    Pixels bg;
    ASSERT_TRUE(bg.read("pictures/minigame_middleage_bg.jpg"));
    const EMiniJeuGrid& grid = *g->_lpGardenGrid;
    const float cell = grid._fCellWidth;
    auto shade = [&](int c, int r, float dx, float dy) {
        const EPoint p = grid.CellToPixel(c, r);
        return bg.light(int(p.x + dx), int(p.y + dy));
    };
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c) {
            const int mid = shade(c, r, cell / 2, cell / 2);
            // Inside a bed (a JPEG's few levels of noise aside) the shade holds to near its edges.
            EXPECT_NEAR(shade(c, r, 4, 4), mid, 24) << c << "," << r;
            EXPECT_NEAR(shade(c, r, cell - 4, cell - 4), mid, 24) << c << "," << r;
            if (c < 4) {
                EXPECT_GT(std::abs(shade(c + 1, r, cell / 2, cell / 2) - mid), 60) << c << "," << r;
            }
            if (r < 4) {
                EXPECT_GT(std::abs(shade(c, r + 1, cell / 2, cell / 2) - mid), 60) << c << "," << r;
            }
        }
}

// ---- Symbol match: card N shows tile N's figure, and the places the tiles go are drawn.

// A picture's figure: its strongly coloured pixels (the figures are painted in strong colours
// on paper and stone), in the rectangle given, scaled to a 12 by 12 grid over their own extent.
struct Figure {
    std::vector<bool> cells = std::vector<bool>(144, false);
    int count = 0;
};

Figure figureOf(const Pixels& p, int x0, int y0, int x1, int y1) {
    auto strong = [&](int x, int y) {
        const uint8_t* c = p.at(x, y);
        return c[3] > 128 && std::max({c[0], c[1], c[2]}) - std::min({c[0], c[1], c[2]}) > 90;
    };
    int left = x1, right = x0, top = y1, bottom = y0, n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (strong(x, y)) left = std::min(left, x), right = std::max(right, x), top = std::min(top, y),
                              bottom = std::max(bottom, y), ++n;
    Figure f;
    if (n < 40) return f;
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            if (strong(x, y)) f.cells[size_t((y - top) * 12 / (bottom - top + 1) * 12 + (x - left) * 12 / (right - left + 1))] = true;
    for (bool b : f.cells) f.count += b;
    return f;
}

// How much two figures cover alike: the cells both cover over the cells either covers.
double alike(const Figure& a, const Figure& b) {
    int both = 0, either = 0;
    for (size_t i = 0; i < a.cells.size(); ++i) both += a.cells[i] && b.cells[i], either += a.cells[i] || b.cells[i];
    return either ? double(both) / either : 0;
}

// The figure in the middle of card N is the figure of tile N, and it looks more like that
// tile's than like any other tile's: a player matches them by sight.
TEST_F(FairPictures, EachCardShowsTheFigureOfItsSymbol) {
    std::vector<Figure> tiles, cards;
    for (int n = 1; n <= 5; ++n) {
        Pixels card, tile;
        ASSERT_TRUE(card.read("pictures/mg_match_card" + std::to_string(n) + ".png"));
        ASSERT_TRUE(tile.read("pictures/mg_match_symbol" + std::to_string(n) + ".png"));
        cards.push_back(figureOf(card, card.w / 8, card.h / 4, card.w * 7 / 8, card.h * 15 / 16));
        tiles.push_back(figureOf(tile, 0, 0, tile.w, tile.h));
        EXPECT_GT(cards.back().count, 10) << "card " << n << " shows no figure";
        EXPECT_GT(tiles.back().count, 10) << "tile " << n << " shows no figure";
    }
    for (size_t n = 0; n < 5; ++n) {
        EXPECT_GT(alike(cards[n], tiles[n]), 0.7) << "card " << n + 1 << " and tile " << n + 1;
        for (size_t m = 0; m < 5; ++m)
            if (m != n) {
                EXPECT_GT(alike(cards[n], tiles[n]), alike(cards[n], tiles[m]) + 0.15)
                    << "card " << n + 1 << " looks like tile " << m + 1;
            }
    }
}

// Under the cards, each place the game lays a tile in is drawn: a light frame around a dark
// inside, on a ground that is neither (between two places, and over them).
TEST_F(FairPictures, TheSymbolMatchBackgroundDrawsThePlacesUnderTheCards) {
    auto g = build<EMiniJeuSymbolMatch>(16);
    ASSERT_TRUE(g);
    Pixels bg;
    ASSERT_TRUE(bg.read("pictures/mg_match_bg.jpg"));
    const EMiniJeuGrid& places = *g->_lpSlotGrid;
    const float size = places._fCellWidth;
    for (int k = 0; k < places._nColumns; ++k) {
        const EPoint tl = places.CellToPixel(k, 0);
        const int x = int(tl.x), y = int(tl.y), s = int(size);
        const int inside = bg.light(x + s / 2, y + s / 2), ground = bg.light(x - 13, y - 20);
        for (const auto& [fx, fy] : {std::pair{x - 3, y + s / 2}, {x + s + 2, y + s / 2}, {x + s / 2, y - 3},
                                     {x + s / 2, y + s + 2}}) {
            EXPECT_GT(bg.light(fx, fy), inside + 3 * 80) << "place " << k + 1 << " at " << fx << "," << fy;
            EXPECT_GT(bg.light(fx, fy), ground + 3 * 60) << "place " << k + 1 << " at " << fx << "," << fy;
        }
        EXPECT_LT(inside + 3 * 15, ground) << "place " << k + 1;
    }
}

// ---- Falling symbols: the torches beside the board count nothing. From frame to frame of
// their sequence only the flame changes: no number, no moving mark below it.
TEST_F(FairPictures, TheTorchesChangeOnlyTheirFlame) {
    Pixels first;
    ASSERT_TRUE(first.read("pictures/torch_anim/torch_anim0001.png"));
    for (int k = 2; k <= 6; ++k) {
        Pixels frame;
        ASSERT_TRUE(frame.read("pictures/torch_anim/torch_anim000" + std::to_string(k) + ".png"));
        ASSERT_EQ(frame.w, first.w);
        int nChanged = 0;
        for (int y = first.h / 2; y < first.h; ++y)
            for (int x = 0; x < first.w; ++x)
                for (int i = 0; i < 4; ++i) nChanged += std::abs(frame.at(x, y)[i] - first.at(x, y)[i]) > 24;
        EXPECT_EQ(nChanged, 0) << "frame " << k << " differs below its flame";
    }
}

// ---- The fresco photographs: wherever a piece is cut (a mask is 56 to 64 pixels a side),
// it shows a drawing: lines of dark paint, not only a shade of the plaster.
TEST_F(FairPictures, EveryPlaceOfThePhotoFrescoesShowsADrawing) {
    for (const char* szName : {"pictures/mg_photocomp_fresque1.png", "pictures/mg_photocomp_fresque2.png"}) {
        Pixels fresco;
        ASSERT_TRUE(fresco.read(szName));
        constexpr int kPiece = 56;
        int nBare = 0;
        for (int y0 = 0; y0 + kPiece <= fresco.h; y0 += 14)
            for (int x0 = 0; x0 + kPiece <= fresco.w; x0 += 14) {
                std::vector<int> lights;
                for (int y = y0; y < y0 + kPiece; ++y)
                    for (int x = x0; x < x0 + kPiece; ++x) lights.push_back(fresco.light(x, y));
                std::nth_element(lights.begin(), lights.begin() + lights.size() / 2, lights.end());
                const int median = lights[lights.size() / 2];
                const auto nInk = std::count_if(lights.begin(), lights.end(), [&](int l) { return l < median - 3 * 40; });
                if (nInk < 25) {
                    ++nBare;
                    ADD_FAILURE() << szName << ": the piece at " << x0 << "," << y0 << " shows no drawing";
                }
                if (nBare > 5) return;
            }
    }
}

// ---- The bonsai: its background draws the tree. Where each branch grows the background
// shows bark (the bough that leads to it), and the crown, where a cut that takes no branch
// spoils the tree, is drawn apart from the scenery around it.
TEST_F(FairPictures, TheBonsaiBackgroundDrawsTheTreeUnderItsBranches) {
    auto g = build<EMinijeuBonzai>(6);
    ASSERT_TRUE(g);
    Pixels bg;
    ASSERT_TRUE(bg.read("pictures/ebonzai_bg.jpg"));
    auto bark = [&](int x, int y) {
        const uint8_t* c = bg.at(x, y);
        return c[0] > c[1] + 15 && c[0] > c[2] + 35;
    };
    for (size_t i = 0; i < g->_branches.size(); ++i) {
        const EBonzaiPart& b = *g->_branches[i];
        const int cx = int(b._fX + b._fWidth / 2), cy = int(b._fY + b._fHeight / 2);
        int nBark = 0;
        for (int dy = -3; dy <= 3; ++dy)
            for (int dx = -3; dx <= 3; ++dx) nBark += bark(cx + dx, cy + dy);
        EXPECT_GT(nBark, 10) << "no bough leads to branch " << i + 1;
    }
    // Inside the crown, away from the boughs, against the scenery beside the tree.
    for (const auto& [crown, beside] : {std::pair{std::pair{740, 250}, std::pair{900, 250}}, {{420, 300}, {200, 300}}})
        EXPECT_GT(std::abs(bg.light(crown.first, crown.second) - bg.light(beside.first, beside.second)), 3 * 20)
            << "the crown at " << crown.first << "," << crown.second;
}

// ---- The panel's outline: where its drawn pixels start, column by column (it is drawn at y
// 561; its middle lies lower than its wings).
std::vector<int> panelTops(const Pixels& panel) {
    std::vector<int> tops(size_t(panel.w), 768);
    for (int x = 0; x < panel.w; ++x)
        for (int y = 0; y < panel.h; ++y)
            if (panel.at(x, y)[3] > 32) {
                tops[size_t(x)] = int(kPanelTop) + y;
                break;
            }
    return tops;
}

// The highest point of the panel over the columns x0..x1.
int panelTopOver(const std::vector<int>& tops, float x0, float x1) {
    int top = 768;
    for (int x = std::max(0, int(x0)); x <= std::min(int(tops.size()) - 1, int(x1)); ++x) top = std::min(top, tops[size_t(x)]);
    return top;
}

class PanelOutline : public FairPictures {
protected:
    void SetUp() override {
        FairPictures::SetUp();
        Pixels panel;
        ASSERT_TRUE(panel.read("pictures/mg_ihm.png"));
        tops_ = panelTops(panel);
        Pixels submit;
        ASSERT_TRUE(submit.read("pictures/mg_ihm_submit.png"));
        const std::vector<int> other = panelTops(submit);
        for (size_t x = 0; x < tops_.size() && x < other.size(); ++x) tops_[x] = std::min(tops_[x], other[x]);
    }
    std::vector<int> tops_;
};

// Every cut branch of the bonsai falls where the game puts it, whole above the panel.
TEST_F(PanelOutline, TheBonsaisCutBranchesFallAboveThePanel) {
    auto g = build<EMinijeuBonzai>(6);
    ASSERT_TRUE(g);
    for (size_t i = 0; i < g->_branches.size(); ++i) {
        const EBonzaiPart& b = *g->_branches[i];
        const float w = b._lpCutPicture->getWidth(), h = b._lpCutPicture->getHeight();
        EXPECT_LE(b._fY2 + h, float(panelTopOver(tops_, b._fX2, b._fX2 + w))) << "cut branch " << i + 1;
    }
}

// However the heap falls (a stick's middle anywhere within the heap's radius, at any angle),
// no corner of a stick or of its shadow lies under the panel.
TEST_F(PanelOutline, NoPickUpStickReachesUnderThePanel) {
    auto g = build<EMiniJeuMikado>(4);
    ASSERT_TRUE(g);
    Pixels stick;
    ASSERT_TRUE(stick.read("pictures/emikado_part1.png"));
    const double half = stick.w / 2.0, thick = stick.h / 2.0 + 4;  // the shadow's offset
    for (int a = 0; a < 360; a += 3)
        for (int b = 0; b < 180; b += 3) {
            const double ra = a * 3.14159265358979 / 180, rb = b * 3.14159265358979 / 180;
            const double cx = g->_fHeapX + g->_fHeapRadius * std::cos(ra), cy = g->_fHeapY + g->_fHeapRadius * std::sin(ra);
            for (double end : {-1.0, 1.0}) {
                const double ex = cx + end * half * std::cos(rb), ey = cy + end * half * std::sin(rb) + thick;
                ASSERT_LT(ey, panelTopOver(tops_, float(ex - thick), float(ex + thick)))
                    << "a stick's end at " << ex << "," << ey;
            }
        }
}

// The rune piano's keys: each key's reach, drawn on the background, lies above the panel.
TEST_F(PanelOutline, ThePianosKeysLieAboveThePanel) {
    EMiniJeuPiano piano;
    for (const EPoint& key : piano._vRuneKeys) {
        const float r = EMiniJeuPiano::kKeyRadius;
        EXPECT_LE(key.y + r, float(panelTopOver(tops_, key.x - r, key.x + r))) << "the key at " << key.x;
    }
}

// ---- Pictures the games draw over other pictures leave their captions in sight.

// The pentagram's glow, drawn centred over the final pentagram as it fades in, is clear over
// the pentagram's middle, where its caption is written.
TEST_F(FairPictures, ThePentagramsGlowLeavesThePentagramInSight) {
    Pixels pentagram, glow;
    ASSERT_TRUE(pentagram.read("pictures/mg_pentagram_final.png"));
    ASSERT_TRUE(glow.read("pictures/mg_pentagram_final2.png"));
    const int dx = (glow.w - pentagram.w) / 2, dy = (glow.h - pentagram.h) / 2;
    int nCovered = 0;
    for (int y = pentagram.h / 4; y < pentagram.h * 3 / 4; ++y)
        for (int x = pentagram.w / 4; x < pentagram.w * 3 / 4; ++x) nCovered += glow.at(x + dx, y + dy)[3] > 24;
    EXPECT_EQ(nCovered, 0);
}

// A node of the tangle carries no writing where the game draws its halo (its middle): the
// node picture is one colour under it.
TEST_F(FairPictures, TheTanglesHaloCoversNoCaption) {
    Pixels node, halo;
    ASSERT_TRUE(node.read("pictures/mg_demelage_part1.png"));
    ASSERT_TRUE(halo.read("pictures/mg_demelage_part1_halo.png"));
    int lo = 3 * 255, hi = 0;
    const int x0 = (node.w - halo.w) / 2 - 4, y0 = (node.h - halo.h) / 2 - 4;
    for (int y = y0; y < y0 + halo.h + 8; ++y)
        for (int x = x0; x < x0 + halo.w + 8; ++x) lo = std::min(lo, node.light(x, y)), hi = std::max(hi, node.light(x, y));
    EXPECT_LT(hi - lo, 60) << "writing under the halo";
}

// The colour code's ripples drift over the board: every frame is faint all over, so that no
// peg or token under it is hidden, and carries no caption.
TEST_F(FairPictures, TheColourCodesRipplesHideNothing) {
    for (int k = 1; k <= 8; ++k) {
        Pixels frame;
        const std::string name = "pictures/ondes/ondes000" + std::to_string(k) + ".png";
        ASSERT_TRUE(frame.read(name)) << name;
        int nStrong = 0;
        for (int y = 0; y < frame.h; ++y)
            for (int x = 0; x < frame.w; ++x) nStrong += frame.at(x, y)[3] > 128;
        EXPECT_EQ(nStrong, 0) << name;
    }
}

}  // namespace fair_pictures_test

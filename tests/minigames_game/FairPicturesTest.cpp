// Puzzles a player solves from what the demo pictures show: each game's pictures, built on the
// demo data, show what its rules need and lie where its rules take the clicks, and nothing the
// player must see or click lies under the panel (from y 561).
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/KImageBuffer.h"
#include "engine/core/KMersenneTwister.h"
#include "engine/core/KPlatform.h"
#include "engine/core/KResourceRegistry.h"
#include "engine/render/KGraphic.h"
#include "game/minigames/EMemoryPlantCellQuery.h"
#include "game/minigames/EMiniJeuBase.h"
#include "game/minigames/EMiniJeuFactory.h"
#include "game/minigames/EMiniJeuGardening.h"
#include "game/minigames/EMiniJeuGrid.h"
#include "game/minigames/EMiniJeuMemoryPlant.h"
#include "game/minigames/EMiniJeuMirorBeam.h"
#include "game/minigames/EMiniJeuSimonShark.h"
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

}  // namespace fair_pictures_test

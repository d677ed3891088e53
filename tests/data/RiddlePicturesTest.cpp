// The riddle pictures show what their games' rules need, read from the built files.pak: each
// cut of a broken fresco matches one place only; exactly one stone arrangement and one zen
// garden fit the rules' description (the one the game takes as the answer) and the hints take
// out wrong ones; the marks over a choice or a pinned point leave the piece in sight; cubes
// stacked one lattice step apart join into a solid pile.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "BuildSettings.h"
#include "engine/core/KImageBuffer.h"
#include "engine/core/KResourceRegistry.h"
#include "tests/data/SceneReader.h"
#include "tests/data/DemoPakTest.h"

#ifndef HH_DATA_PAK
#error "the data build gives the path of files.pak"
#endif

namespace riddle_pictures_test {

struct Picture {
    KImageBuffer image;
    int w = 0, h = 0;
    bool read(const std::string& name) {
        const std::string bytes = datacheck::readDataFile(name);
        if (bytes.empty() ||
            !image.decode(K_IMAGE_PNG, reinterpret_cast<const unsigned char*>(bytes.data()), uint32_t(bytes.size())))
            return false;
        w = int(image.getWidth()), h = int(image.getHeight());
        return true;
    }
    const uint8_t* at(int x, int y) const {
        return reinterpret_cast<const uint8_t*>(image.getPixels()) + (size_t(y) * size_t(w) + size_t(x)) * 4;
    }
    int alpha(int x, int y) const { return x < 0 || y < 0 || x >= w || y >= h ? 0 : at(x, y)[3]; }
};

class RiddlePictures : public datatest::DemoPakTest {};

// ---- The broken fresco ----------------------------------------------------------------------

// What a player compares between a piece, turned any way, and a place of the fresco (turning
// changes neither): the mean colour of the piece in rings around its middle, from the middle
// out, and how much of it is of each colour (4 shades a channel).
constexpr int kRings = 4, kBins = 64;
struct Look {
    double ring[kRings][3] = {};
    double share[kBins] = {};
    // The larger of the rings' colour distance (0..441) and the percentage of the piece whose
    // colour differs.
    double distance(const Look& o) const {
        double most = 0, moved = 0;
        for (int r = 0; r < kRings; r++) {
            double d = 0;
            for (int k = 0; k < 3; k++) d += (ring[r][k] - o.ring[r][k]) * (ring[r][k] - o.ring[r][k]);
            most = std::max(most, std::sqrt(d));
        }
        for (int b = 0; b < kBins; b++) moved += std::abs(share[b] - o.share[b]);
        return std::max(most, 100 * moved / 2);
    }
};

Look lookOf(const Picture& fresco, const Picture& mask, int x0, int y0) {
    Look look;
    double n[kRings] = {}, total = 0;
    const double cx = mask.w / 2.0, cy = mask.h / 2.0, width = std::min(mask.w, mask.h) / 2.0 / kRings;
    for (int y = 0; y < mask.h; y++)
        for (int x = 0; x < mask.w; x++) {
            if (mask.alpha(x, y) == 0) continue;
            const uint8_t* p = fresco.at(x0 + x, y0 + y);
            const int r = std::min(kRings - 1, int(std::hypot(x + 0.5 - cx, y + 0.5 - cy) / width));
            for (int k = 0; k < 3; k++) look.ring[r][k] += p[k];
            look.share[(p[0] >> 6) * 16 + (p[1] >> 6) * 4 + (p[2] >> 6)]++;
            n[r]++, total++;
        }
    for (int r = 0; r < kRings; r++)
        for (int k = 0; k < 3; k++) look.ring[r][k] /= std::max(1.0, n[r]);
    for (double& b : look.share) b /= total;
    return look;
}

// The game cuts its pieces anywhere in the fresco with at least a mask's size on the left and
// top and 11 pixels on the right and bottom, and keeps every hole clear of every other cut
// (they do not even touch). So any two cuts that do not overlap must look different, or a
// hole would match a decoy as well as its own piece.
TEST_F(RiddlePictures, EachFrescoCutMatchesOnePlaceOnly) {
    constexpr double kTellApart = 10;  // a difference a player sees at once
    constexpr int kStep = 6;
    for (const char* szFresco : {"pictures/mg_missingpart_fresque1.png", "pictures/mg_missingpart_fresque2.png"}) {
        Picture fresco;
        ASSERT_TRUE(fresco.read(szFresco)) << szFresco;
        for (const char* szMask : {"pictures/ecuts_mask1.png", "pictures/ecuts_mask2.png", "pictures/ecuts_mask3.png",
                                   "pictures/ecuts_mask4.png"}) {
            Picture mask;
            ASSERT_TRUE(mask.read(szMask)) << szMask;
            struct Cut {
                int x, y;
                Look look;
            };
            std::vector<Cut> cuts;
            for (int y = mask.h; y < fresco.h - 10 - mask.h; y += kStep)
                for (int x = mask.w; x < fresco.w - 10 - mask.w; x += kStep)
                    cuts.push_back({x, y, lookOf(fresco, mask, x, y)});
            ASSERT_GT(cuts.size(), 100u);
            double worst = 1e9;
            const Cut *a0 = nullptr, *b0 = nullptr;
            for (size_t i = 0; i < cuts.size(); i++)
                for (size_t j = i + 1; j < cuts.size(); j++) {
                    const Cut &a = cuts[i], &b = cuts[j];
                    if (std::abs(a.x - b.x) <= mask.w && std::abs(a.y - b.y) <= mask.h) continue;
                    const double d = a.look.distance(b.look);
                    if (d < worst) worst = d, a0 = &a, b0 = &b;
                }
            ASSERT_TRUE(a0 && b0);
            EXPECT_GE(worst, kTellApart) << szFresco << " with " << szMask << ": the cuts at " << a0->x << "," << a0->y
                                         << " and " << b0->x << "," << b0->y << " look alike";
        }
    }
}

// ---- Stones and gardens ---------------------------------------------------------------------

// The stones of a proposition: grey regions (stone bodies with their dark outlines) joined by
// touching, the number's badge in the top left corner left out.
struct Blob {
    int area = 0;
    double cx = 0, cy = 0;
};

bool isStone(const Picture& p, int x, int y) {
    if (x < 44 && y < 42) return false;  // the number's badge
    const uint8_t* c = p.at(x, y);
    return c[3] > 200 && c[0] >= 20 && c[0] <= 200 && std::abs(c[0] - c[2]) < 12 && std::abs(c[0] - c[1]) < 10;
}

std::vector<Blob> stonesOf(const Picture& p) {
    std::vector<int> seen(size_t(p.w) * size_t(p.h), 0);
    std::vector<Blob> blobs;
    for (int y = 0; y < p.h; y++)
        for (int x = 0; x < p.w; x++) {
            if (seen[size_t(y) * p.w + x] || !isStone(p, x, y)) continue;
            Blob b;
            std::vector<std::pair<int, int>> todo{{x, y}};
            seen[size_t(y) * p.w + x] = 1;
            while (!todo.empty()) {
                auto [px, py] = todo.back();
                todo.pop_back();
                b.area++, b.cx += px, b.cy += py;
                for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                    const int nx = px + dx, ny = py + dy;
                    if (nx < 0 || ny < 0 || nx >= p.w || ny >= p.h || seen[size_t(ny) * p.w + nx] ||
                        !isStone(p, nx, ny))
                        continue;
                    seen[size_t(ny) * p.w + nx] = 1;
                    todo.push_back({nx, ny});
                }
            }
            if (b.area < 40) continue;  // a stray edge pixel
            b.cx /= b.area, b.cy /= b.area;
            blobs.push_back(b);
        }
    std::sort(blobs.begin(), blobs.end(), [](const Blob& a, const Blob& b) { return a.cx < b.cx; });
    return blobs;
}

// "Three stones, the middle one the largest, none touching" (touching stones are one region).
bool fitsTheStonesRule(const std::vector<Blob>& stones) {
    return stones.size() == 3 && stones[1].area > stones[0].area * 1.3 && stones[1].area > stones[2].area * 1.3;
}

TEST_F(RiddlePictures, OnlyTheThirdStoneArrangementFitsTheRules) {
    for (int n = 1; n <= 7; n++) {
        Picture p;
        ASSERT_TRUE(p.read("pictures/estones_propositions_" + std::to_string(n) + ".png")) << n;
        const std::vector<Blob> stones = stonesOf(p);
        EXPECT_EQ(fitsTheStonesRule(stones), n == 3) << "arrangement " << n << ": " << stones.size() << " stones";
        // The first hint (look at the sizes) takes out the first; the second (the gaps) the
        // fifth, whose stones are the right sizes but touch.
        if (n == 1) {
            ASSERT_EQ(stones.size(), 3u);
            EXPECT_GT(stones[0].area, stones[1].area);
        }
        if (n == 5) {
            EXPECT_EQ(stones.size(), 2u);
        }
    }
}

// The darkness of the sand's furrows at a point (0 on the ridges).
double furrow(const Picture& p, double x, double y) {
    const uint8_t* c = p.at(int(x), int(y));
    return 255 * 3 - (c[0] + c[1] + c[2]);
}

// How much the darkness changes along a path: little along a furrow, much across furrows.
template <typename Path>
double unevenness(const Picture& p, Path path, int samples) {
    double lo = 1e9, hi = -1e9;
    for (int s = 0; s < samples; s++) {
        auto [x, y] = path(double(s) / samples);
        lo = std::min(lo, furrow(p, x, y)), hi = std::max(hi, furrow(p, x, y));
    }
    return hi - lo;
}

// "Raked in circles around one stone and in straight lines elsewhere": one stone; around it a
// circle of sand follows a furrow; far from it a row does (a straight furrow). Each path is
// tried at a few offsets so that one of them runs along a furrow whatever its phase.
bool fitsTheGardenRule(const Picture& p, const std::vector<Blob>& stones, std::string& why) {
    if (stones.size() != 1) return why = std::to_string(stones.size()) + " stones", false;
    const Blob& s = stones[0];
    const double r = std::sqrt(s.area / 3.14159 / 0.8);
    double circle = 1e9, row = 1e9;
    for (double d = 0; d < 6; d += 0.5) {
        const double rr = r + 8 + d;
        circle = std::min(circle,
                          unevenness(
                              p,
                              [&](double t) {
                                  return std::pair{s.cx + rr * std::cos(6.2832 * t), s.cy + rr * std::sin(6.2832 * t)};
                              },
                              72));
        const double y = (s.cy > p.h / 2.0 ? 20 : p.h - 30) + d;  // a row far from the stone, right of the number
        row = std::min(row, unevenness(
                                p,
                                [&](double t) {
                                    return std::pair{48 + t * (p.w - 72), y};
                                },
                                60));
    }
    if (circle > 120) return why = "no circle around the stone", false;
    if (row > 120) return why = "no straight furrow away from the stone", false;
    return true;
}

TEST_F(RiddlePictures, OnlyTheThirdGardenFitsTheRules) {
    for (int n = 1; n <= 6; n++) {
        Picture p;
        ASSERT_TRUE(p.read("pictures/ezengarden_propositions_" + std::to_string(n) + ".png")) << n;
        const std::vector<Blob> stones = stonesOf(p);
        std::string why;
        EXPECT_EQ(fitsTheGardenRule(p, stones, why), n == 3) << "garden " << n << ": " << why;
        // The first hint (count the stones) takes out the fifth; the second (follow the
        // lines) the second, which has one stone.
        if (n == 5) {
            EXPECT_NE(stones.size(), 1u);
        }
        if (n == 2) {
            EXPECT_EQ(stones.size(), 1u);
        }
    }
}

// ---- The marks ------------------------------------------------------------------------------

// The propositions draw the mark whole, centred on their picture: it lies only where the
// proposition's picture is clear, and shows on each of its four sides.
TEST_F(RiddlePictures, TheChoiceMarkLeavesThePropositionInSight) {
    Picture mark;
    ASSERT_TRUE(mark.read("pictures/minijeu_selection.png"));
    std::vector<std::string> names;
    for (int n = 1; n <= 7; n++) names.push_back("pictures/estones_propositions_" + std::to_string(n) + ".png");
    for (int n = 1; n <= 6; n++) names.push_back("pictures/ezengarden_propositions_" + std::to_string(n) + ".png");
    for (const std::string& name : names) {
        Picture p;
        ASSERT_TRUE(p.read(name)) << name;
        const int ox = (mark.w - p.w) / 2, oy = (mark.h - p.h) / 2;  // the picture inside the mark
        int covered = 0, left = 0, right = 0, top = 0, bottom = 0;
        for (int y = 0; y < mark.h; y++)
            for (int x = 0; x < mark.w; x++) {
                if (mark.alpha(x, y) == 0) continue;
                covered += p.alpha(x - ox, y - oy) > 0;
                left += x < ox, right += x >= ox + p.w, top += y < oy, bottom += y >= oy + p.h;
            }
        EXPECT_EQ(covered, 0) << name << ": the mark hides part of it";
        EXPECT_TRUE(left && right && top && bottom) << name << ": the mark does not go round it";
    }
}

// The pin is drawn as wide as a piece (60 pixels) over the piece's middle: it leaves most of
// the piece in sight.
TEST_F(RiddlePictures, ThePinLeavesThePieceInSight) {
    Picture pin;
    ASSERT_TRUE(pin.read("pictures/ephotocomp_point.png"));
    int opaque = 0;
    for (int y = 0; y < pin.h; y++)
        for (int x = 0; x < pin.w; x++) opaque += pin.alpha(x, y) > 0;
    EXPECT_LT(opaque, pin.w * pin.h / 5);
    EXPECT_EQ(pin.alpha(pin.w / 2 - pin.w / 4, pin.h / 2 + pin.h / 4), 0) << "a square pin";
}

// ---- The cubes --------------------------------------------------------------------------------

// The game steps its lattice by (46, 17) and (-54, 17) on the ground and 64 up: a cube's top
// face spans 100 by 34 pixels and its sides 64 down, so that a cube one level up stands on the
// one under it with no gap and hides its top face.
TEST_F(RiddlePictures, CubesStackAsTheLatticeSteps) {
    for (const char* szCube : {"pictures/mg_cube_yellow.png", "pictures/mg_cube_blue.png", "pictures/mg_cube_green.png",
                               "pictures/mg_cube_red.png"}) {
        Picture cube;
        ASSERT_TRUE(cube.read(szCube)) << szCube;
        EXPECT_EQ(cube.w, 46 + 54) << szCube;
        EXPECT_EQ(cube.h, 17 + 17 + 64) << szCube;
        // The front edge runs down from the top face's front corner to the picture's bottom.
        for (int y = 36; y < cube.h - 1; y++) EXPECT_EQ(cube.alpha(46, y), 255) << szCube << " at 46," << y;
        EXPECT_EQ(cube.alpha(2, 2), 0) << szCube;
    }
}

}  // namespace riddle_pictures_test

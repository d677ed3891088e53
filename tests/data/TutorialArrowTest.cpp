// A tutorial box's arrow points at the thing its text speaks of: the arrow's tip (the picture
// is centred on the spot the box aims at, turned by the box's angle about it, and its tip lies
// past the picture's middle) lies on that thing's picture as the game places it (an opaque
// pixel of the picture, with opaque pixels all around it), not on the floor beside it nor on
// its edge. The things are the scenes' objects, the mini-game panel's help plate and the HUD's
// items: the objectives button, an item in the inventory bar.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <iterator>
#include <string>
#include <vector>

#include "BuildSettings.h"
#include "engine/core/KImageBuffer.h"
#include "engine/core/KResourceRegistry.h"
#include "game/player/EInventory.h"
#include "tests/data/SceneReader.h"
#include "tests/data/DemoPakTest.h"

#ifndef HH_DATA_PAK
#error "the data build gives the path of files.pak"
#endif

namespace tutorial_arrow_test {

// Where a picture without a scene file is drawn.
enum class Place {
    Scene,      // by the scene file
    Fixed,      // at (nPictureX, nPictureY)
    Inventory,  // centred in the inventory bar's first cell, as the bar places an item
    Combined,   // an item centred in the bar, the box aimed at its x + 35 and its top
};

// Every box of the story that points into a scene, with the thing it names (the places the
// location code aims the boxes at), the mini-game host's box on the panel's help plate, and
// the boxes that point into the HUD: the objectives button (the director's, at (21, 740)) and
// the car key just taken (the first item of the bar); the combine hint's boxes follow.
struct Box {
    const char* szText;
    int x, y, nAngle;
    const char* szScene;   // the scene file that places the thing (Place::Scene), else ""
    const char* szObject;  // the thing's name in that file, or the picture's file
    Place place = Place::Scene;
    int nPictureX = 0, nPictureY = 0;  // Place::Fixed
};

const Box kBoxes[] = {
    {"HOUSE_OUT_TUTO_ENTERHOUSE", 273, 204, 180, "house_out.scn", "out_house_zone"},
    {"HOUSE_OUT_TUTO_CAR", 776, 367, -45, "house_out.scn", "out_car_zone"},
    {"HOUSE_OUT_TUTO_CAR (the house before the map)", 913, 504, -45, "house_out.scn", "out_car_zone"},
    {"HOUSE_OUT_TUTO_USECARKEY", 613, 353, -45, "house_out_car.scn", "car_box_closed"},
    {"HOUSE_OUT_TUTO_CARKEY", 505, 300, -45, "house_out_car.scn", "car_key"},
    {"PARVIS_DIALOG_TUTO1", 727, 435, -45, "parvis.scn", "parvis_doorhandle"},
    {"MINIJEU_TUTO_HELP", 913, 699, -45, "", "pictures/mg_ihm.png", Place::Fixed, 0, 561},
    {"HOUSE_OUT_TUTO_TASK", 70, 740, -90, "", "pictures/ihm_minibutton.png", Place::Fixed, 21, 740},
    {"HOUSE_OUT_TUTO_CARKEYOK", 346, 690, -90, "", "pictures/inv_house_carkey.png", Place::Inventory},
};

// The items the story lands whole as combinable: the combine hint points at the first of them
// the player takes, its box aimed at the item's x + 35 and its top (angle -90).
const char* const kCombinable[] = {"inv_house_brushwood",  "inv_house_rope",          "inv_house_basement_bolt",
                                   "inv_house_basement_gripbroken", "inv_island_berry", "inv_island_rope",
                                   "inv_island_blowpipe",  "inv_island_shovelhead",   "inv_island_shovelhandle",
                                   "inv_middleage_wood",   "inv_middleage_cork"};

// How far around the arrow's tip the picture must stay opaque: the tip on the thing, not on
// its edge.
constexpr int kMargin = 4;

struct Placed {
    std::string file;
    int x = 0, y = 0;
};

bool placeOf(const Box& box, Placed& placed) {
    if (box.place != Place::Scene) {
        placed = {box.szObject, box.nPictureX, box.nPictureY};
        return true;
    }
    for (const datacheck::SceneLine& line : datacheck::sceneLines(datacheck::readDataFile(box.szScene))) {
        if (line.value("name") != std::string(box.szObject)) continue;
        const auto file = line.value("file"), x = line.value("x"), y = line.value("y");
        if (!file || !x || !y) return false;
        placed = {"pictures/" + *file, std::stoi(*x), std::stoi(*y)};
        return true;
    }
    return false;
}

bool decode(const std::string& file, KImageBuffer& image) {
    const std::string bytes = datacheck::readDataFile(file);
    return !bytes.empty() &&
           image.decode(K_IMAGE_PNG, reinterpret_cast<const unsigned char*>(bytes.data()), uint32_t(bytes.size()));
}

uint8_t alphaAt(const KImageBuffer& image, int x, int y) {
    const int w = int(image.getWidth()), h = int(image.getHeight());
    if (x < 0 || y < 0 || x >= w || y >= h) return 0;
    return reinterpret_cast<const uint8_t*>(image.getPixels())[(size_t(y) * w + x) * 4 + 3];
}

// How far past the arrow picture's middle its tip lies: the last opaque pixel of its middle
// row (the arrow points right before it is turned).
int tipOffset() {
    KImageBuffer arrow;
    if (!decode("pictures/hint_arrow.png", arrow)) return -1000;
    const int w = int(arrow.getWidth()), mid = int(arrow.getHeight()) / 2;
    int tip = -1;
    for (int x = 0; x < w; ++x)
        if (alphaAt(arrow, x, mid) >= 128) tip = x;
    return tip - w / 2;
}

class TutorialArrows : public datatest::DemoPakTest {};

TEST_F(TutorialArrows, EveryBoxPointsOnTheThingItNames) {
    const int nTip = tipOffset();
    ASSERT_GT(nTip, -100) << "no arrow picture";
    std::vector<Box> boxes(std::begin(kBoxes), std::end(kBoxes));
    std::vector<std::string> files;
    for (const char* szItem : kCombinable) files.push_back(std::string("pictures/") + szItem + ".png");
    for (const std::string& file : files)
        boxes.push_back({"GLOBAL_TUTO_COMBINEITEM", 0, 0, -90, "", file.c_str(), Place::Combined});
    for (const Box& box : boxes) {
        SCOPED_TRACE(std::string(box.szText) + " on " + box.szObject);
        Placed placed;
        ASSERT_TRUE(placeOf(box, placed)) << box.szObject << " is not placed in " << box.szScene;
        KImageBuffer image;
        ASSERT_TRUE(decode(placed.file, image)) << placed.file;
        const int w = int(image.getWidth()), h = int(image.getHeight());
        int x = box.x, y = box.y;
        if (box.place == Place::Inventory || box.place == Place::Combined) {
            // The bar's rule: an item's top left is its cell's middle less half its size.
            placed.x = EInventory::CellX(0) + 35 - w / 2, placed.y = EInventory::CellY() + 35 - h / 2;
            if (box.place == Place::Combined) x = placed.x + 35, y = placed.y;
        }
        const double a = box.nAngle * std::numbers::pi / 180;
        const int tx = x + int(std::lround(nTip * std::cos(a))), ty = y - int(std::lround(nTip * std::sin(a)));
        int nBare = 0;
        for (int dy = -kMargin; dy <= kMargin; ++dy)
            for (int dx = -kMargin; dx <= kMargin; ++dx)
                if (alphaAt(image, tx + dx - placed.x, ty + dy - placed.y) < 128) nBare++;
        EXPECT_EQ(nBare, 0) << "the arrow aimed at (" << x << "," << y << ") has its tip at (" << tx << "," << ty
                            << ") and misses " << box.szObject << ", drawn at (" << placed.x << "," << placed.y << ") "
                            << w << "x" << h;
        // The arrow leaves the thing's caption to read: its words (their fully covered pixels,
        // pure black or white) lie beside the arrow, not under it.
        KImageBuffer arrow;
        ASSERT_TRUE(decode("pictures/hint_arrow.png", arrow));
        const int aw = int(arrow.getWidth()), ah = int(arrow.getHeight());
        int nWords = 0, nCovered = 0;
        for (int py = 0; py < h; ++py)
            for (int px = 0; px < w; ++px) {
                const uint8_t* p = reinterpret_cast<const uint8_t*>(image.getPixels()) + (size_t(py) * w + px) * 4;
                if (p[3] != 255 || p[0] != p[1] || p[1] != p[2] || (p[0] != 0 && p[0] != 255)) continue;
                nWords++;
                // Into the arrow's own picture: turned back by its angle about the spot.
                const double dx = placed.x + px - x, dy = placed.y + py - y;
                const double u = dx * std::cos(a) - dy * std::sin(a), v = dx * std::sin(a) + dy * std::cos(a);
                nCovered += alphaAt(arrow, aw / 2 + int(std::lround(u)), ah / 2 + int(std::lround(v))) >= 128;
            }
        EXPECT_LE(nCovered, std::max(3, nWords / 50))
            << "the arrow aimed at (" << x << "," << y << ") lies over " << nCovered << " of the " << nWords
            << " pixels of the caption of " << box.szObject;
    }
}

}  // namespace tutorial_arrow_test

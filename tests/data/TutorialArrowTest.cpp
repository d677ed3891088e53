// A tutorial box's arrow points at the thing its text speaks of: the point it aims at lies on
// that thing's picture as the scene file places it (an opaque pixel of the picture, with
// opaque pixels all around it), not on the floor beside it.
#include <gtest/gtest.h>

#include <string>

#include "BuildSettings.h"
#include "engine/core/KImageBuffer.h"
#include "engine/core/KResourceRegistry.h"
#include "tests/data/SceneReader.h"
#include "tests/data/DemoPakTest.h"

#ifndef HH_DATA_PAK
#error "the data build gives the path of files.pak"
#endif

namespace tutorial_arrow_test {

// Every box of the story that points into a scene, with the thing it names (the places the
// location code aims the boxes at), and the mini-game host's box on the panel's help plate.
struct Box {
    const char* szText;
    int x, y;
    const char* szScene;   // the scene file that places the thing; empty: a picture at a fixed place
    const char* szObject;  // the thing's name in that file, or the picture's file
    int nPictureX = 0, nPictureY = 0;  // where a picture without a scene file is drawn
};

const Box kBoxes[] = {
    {"HOUSE_OUT_TUTO_ENTERHOUSE", 273, 204, "house_out.scn", "house_out_housepic"},
    {"HOUSE_OUT_TUTO_CAR", 776, 367, "house_out.scn", "house_out_carpic"},
    {"HOUSE_OUT_TUTO_CAR (the house before the map)", 913, 504, "house_out.scn", "house_out_carpic"},
    {"HOUSE_OUT_TUTO_USECARKEY", 613, 353, "house_out_car.scn", "car_box_closed"},
    {"HOUSE_OUT_TUTO_CARKEY", 505, 300, "house_out_car.scn", "car_key"},
    {"PARVIS_DIALOG_TUTO1", 727, 435, "parvis.scn", "parvis_doorhandle"},
    {"MINIJEU_TUTO_HELP", 913, 699, "", "pictures/mg_ihm.png", 0, 561},
};

// How far around the target the picture must stay opaque: the arrow's tip on the thing, not
// on its edge.
constexpr int kMargin = 4;

struct Placed {
    std::string file;
    int x = 0, y = 0;
};

bool placeOf(const Box& box, Placed& placed) {
    if (!*box.szScene) {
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

class TutorialArrows : public datatest::DemoPakTest {};

TEST_F(TutorialArrows, EveryBoxPointsOnTheThingItNames) {
    for (const Box& box : kBoxes) {
        SCOPED_TRACE(box.szText);
        Placed placed;
        ASSERT_TRUE(placeOf(box, placed)) << box.szObject << " is not placed in " << box.szScene;
        const std::string bytes = datacheck::readDataFile(placed.file);
        KImageBuffer image;
        ASSERT_TRUE(!bytes.empty() && image.decode(K_IMAGE_PNG, reinterpret_cast<const unsigned char*>(bytes.data()),
                                                   uint32_t(bytes.size())))
            << placed.file;
        const int w = int(image.getWidth()), h = int(image.getHeight());
        const auto* pixels = reinterpret_cast<const uint8_t*>(image.getPixels());
        int nBare = 0;
        for (int dy = -kMargin; dy <= kMargin; ++dy)
            for (int dx = -kMargin; dx <= kMargin; ++dx) {
                const int px = box.x + dx - placed.x, py = box.y + dy - placed.y;
                if (px < 0 || py < 0 || px >= w || py >= h || pixels[(size_t(py) * w + px) * 4 + 3] < 128) nBare++;
            }
        EXPECT_EQ(nBare, 0) << "the arrow at (" << box.x << "," << box.y << ") misses " << box.szObject << ", drawn at ("
                            << placed.x << "," << placed.y << ") " << w << "x" << h;
    }
}

}  // namespace tutorial_arrow_test

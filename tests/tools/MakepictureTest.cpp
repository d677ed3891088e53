// makepicture draws each kind of placeholder the list asks for, readable by the engine's
// codecs, and refuses bad lines before it writes anything.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <vector>

#include "engine/core/KImageBuffer.h"
#include "tests/support/TestSupport.h"
#include "tests/tools/ToolRun.h"

namespace makepicture_test {

namespace fs = std::filesystem;

struct Picture {
    KImageBuffer image;
    bool read(const std::string& path, KImageFormat format) {
        std::vector<uint8_t> bytes = testsupport::readFile(path);
        return !bytes.empty() && image.decode(format, bytes.data(), uint32_t(bytes.size()));
    }
    int alpha(int x, int y) const { return (image.getPixels()[size_t(y) * image.getWidth() + x] >> 24) & 0xFF; }
    uint32_t at(int x, int y) const { return image.getPixels()[size_t(y) * image.getWidth() + x]; }
    // Pixels that differ between two pictures of the same size.
    size_t differences(const Picture& other) const {
        size_t n = 0;
        for (size_t i = 0; i < size_t(image.getWidth()) * image.getHeight(); ++i)
            n += image.getPixels()[i] != other.image.getPixels()[i];
        return n;
    }
    size_t distinctColours() const {
        std::vector<uint32_t> v(image.getPixels(), image.getPixels() + size_t(image.getWidth()) * image.getHeight());
        std::sort(v.begin(), v.end());
        return size_t(std::unique(v.begin(), v.end()) - v.begin());
    }
};

class Makepicture : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(testsupport::toolPath("makepicture"))) GTEST_SKIP() << "makepicture was not built";
        if (!fs::exists("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf")) GTEST_SKIP() << "no DejaVu fonts";
    }
    tooltest::ToolResult run(const std::string& list) {
        return tooltest::runTool("makepicture", {"--list", dir.write("list.txt", list), out()});
    }
    std::string out() const { return dir.str() + "/out"; }
    testsupport::TempDir dir;
};

TEST_F(Makepicture, DrawsEveryKind) {
    auto result = run(
        "# a comment\n"
        "pictures/bg.jpg 320x240 background #406080 \"The hall\"\n"
        "pictures/thing.png 80x60 object #c08040\n"
        "pictures/ok.png 120x40 button #802020 OK\n"
        "pictures/arrow_look.png 48x48 cursor #f0e0a0 look\n"
        "pictures/arrow_walk.png 80x80 cursor:40,40 #a0e0a0 walk\n"
        "pictures/hint.png 64x64 hintarrow #f0d040\n"
        "pictures/mask.png 40x40 mask #ffffff\n"
        "pictures/crab 64x48 sequence:3 #c04030\n"
        "pictures/torch.png 120x40 strip:3 #3080c0\n");
    ASSERT_EQ(result.status, 0) << result.printed;
    EXPECT_EQ(tooltest::filesBelow(out()),
              (std::vector<std::string>{"pictures/arrow_look.png", "pictures/arrow_walk.png", "pictures/bg.jpg",
                                        "pictures/crab/crab0001.png", "pictures/crab/crab0002.png",
                                        "pictures/crab/crab0003.png", "pictures/hint.png", "pictures/mask.png",
                                        "pictures/ok.png", "pictures/thing.png", "pictures/torch.png"}));
    Picture bg, thing, cursor, placed, hint, f1, f2, torch;
    ASSERT_TRUE(bg.read(out() + "/pictures/bg.jpg", K_IMAGE_JPG));
    EXPECT_EQ(bg.image.getWidth(), 320u);
    EXPECT_EQ(bg.image.getHeight(), 240u);
    EXPECT_GT(bg.distinctColours(), 50u);  // a gradient and writing, not one flat colour
    ASSERT_TRUE(thing.read(out() + "/pictures/thing.png", K_IMAGE_PNG));
    EXPECT_EQ(thing.alpha(0, 0), 0);        // transparent ground
    EXPECT_EQ(thing.alpha(40, 30), 255);    // the shape in the middle
    ASSERT_TRUE(cursor.read(out() + "/pictures/arrow_look.png", K_IMAGE_PNG));
    EXPECT_GT(cursor.alpha(1, 1), 128);     // the tip, the hot spot, at the top left
    EXPECT_EQ(cursor.alpha(46, 2), 0);
    // A pointer held by its middle: the tip there, nothing above it.
    ASSERT_TRUE(placed.read(out() + "/pictures/arrow_walk.png", K_IMAGE_PNG));
    EXPECT_GT(placed.alpha(41, 41), 128);
    for (int x = 0; x < 80; x++) EXPECT_EQ(placed.alpha(x, 36), 0) << x;
    // The hint arrow: its tip 14 pixels past the middle, its shaft on the left, clear right
    // of the tip.
    ASSERT_TRUE(hint.read(out() + "/pictures/hint.png", K_IMAGE_PNG));
    EXPECT_GT(hint.alpha(44, 32), 128);
    EXPECT_GT(hint.alpha(6, 32), 128);
    for (int x = 49; x < 64; x++) EXPECT_EQ(hint.alpha(x, 32), 0) << x;
    ASSERT_TRUE(f1.read(out() + "/pictures/crab/crab0001.png", K_IMAGE_PNG));
    ASSERT_TRUE(f2.read(out() + "/pictures/crab/crab0002.png", K_IMAGE_PNG));
    EXPECT_GT(f1.differences(f2), 100u);    // the frames of a sequence differ visibly
    ASSERT_TRUE(torch.read(out() + "/pictures/torch.png", K_IMAGE_PNG));
    EXPECT_EQ(torch.image.getWidth(), 120u);
    EXPECT_EQ(torch.alpha(20, 20), 255);    // one shape per frame
    EXPECT_EQ(torch.alpha(60, 20), 255);
    EXPECT_EQ(torch.alpha(40, 1), 0);       // the gap between two frames
}

// A particle sheet: N by N frames, each a sprite in its middle on a ground that stays clear
// at the frame's edges; frames differ; a flame sheet's last row holds embers, not tongues.
TEST_F(Makepicture, DrawsParticleSheets) {
    auto result = run(
        "pictures/smoke_sheet.png 128x128 sheet:4:puff #c8c8cc\n"
        "pictures/fire_sheet.png 128x128 sheet:4:flame #ff8a28\n"
        "pictures/glitter_sheet.png 64x64 sheet:2:glint #fff4c0\n");
    ASSERT_EQ(result.status, 0) << result.printed;
    for (const char* name : {"smoke_sheet", "fire_sheet", "glitter_sheet"}) {
        Picture sheet;
        ASSERT_TRUE(sheet.read(out() + "/pictures/" + name + ".png", K_IMAGE_PNG)) << name;
        const int n = sheet.image.getWidth() == 64 ? 2 : 4, frame = int(sheet.image.getWidth()) / n;
        for (int k = 0; k < n * n; ++k) {
            const int x0 = (k % n) * frame, y0 = (k / n) * frame;
            int edge = 0, inside = 0;
            for (int i = 0; i < frame; ++i)
                edge += sheet.alpha(x0 + i, y0) + sheet.alpha(x0, y0 + i) + sheet.alpha(x0 + i, y0 + frame - 1) +
                        sheet.alpha(x0 + frame - 1, y0 + i);
            for (int y = frame / 4; y < frame * 3 / 4; ++y)
                for (int x = frame / 4; x < frame * 3 / 4; ++x) inside += sheet.alpha(x0 + x, y0 + y) > 0;
            EXPECT_EQ(edge, 0) << name << " frame " << k;
            EXPECT_GT(inside, frame * frame / 40) << name << " frame " << k;
        }
    }
    Picture fire;
    ASSERT_TRUE(fire.read(out() + "/pictures/fire_sheet.png", K_IMAGE_PNG));
    // A tongue fills the middle column of its frame from low to high; embers leave gaps.
    auto column = [&](int k) {
        int n = 0;
        for (int y = 4; y < 28; ++y) n += fire.alpha((k % 4) * 32 + 16, (k / 4) * 32 + y) > 64;
        return n;
    };
    EXPECT_GT(column(0), 12);
    EXPECT_LT(column(13), 12);
}

// An object's name is written whole and inside its shape's outline: around the shape the
// ground is clear, and a name there would be lost on the scenery. A name too long for one
// line at a size that reads takes two or three. Drawn again without its name, the picture
// differs only inside the shape.
// The crab of a sequence: a shell in the middle on a clear ground, with legs that swing from
// one frame to the next and back, so that the sequence played reads as a crab walking.
TEST_F(Makepicture, DrawsACrabWhoseLegsSwingFromFrameToFrame) {
    auto result = run("pictures/crab 96x64 sequence:3~crab #d05030 Crab\n");
    ASSERT_EQ(result.status, 0) << result.printed;
    Picture frames[3];
    for (int k = 0; k < 3; ++k)
        ASSERT_TRUE(frames[k].read(out() + "/pictures/crab/crab000" + std::to_string(k + 1) + ".png", K_IMAGE_PNG));
    for (const Picture& frame : frames) {
        EXPECT_EQ(frame.alpha(0, 0), 0);
        EXPECT_EQ(frame.alpha(95, 0), 0);
        EXPECT_EQ(frame.alpha(48, 36), 255);  // the shell
    }
    EXPECT_GT(frames[0].differences(frames[1]), 100u);
    EXPECT_EQ(frames[0].differences(frames[2]), 0u);
}

TEST_F(Makepicture, AnObjectsNameStaysInsideItsShape) {
    const std::vector<std::pair<std::string, std::string>> objects = {
        {"pictures/house/hall_switchpieces_1.png 40x40 object #b06040", "\"Switch piece 1\""},
        {"pictures/japan/japan_bento_messy.png 50x35 object #c04030", "\"Empty bento box\""},
        {"pictures/inv_japan_bentoempty.png 64x64 object #b09070", "\"Empty bento box\""},
        {"pictures/inv_switchpieces.png 64x64 object #b09070", "\"Switch pieces\""},
        {"pictures/inv_map.png 64x64 object #b09070", "Map"},
        {"pictures/house/car_box_map.png 90x60 object #d0c090", "Map"},
        {"pictures/house/car_box_open.png 200x110 object #7a6a5a", "\"Glove box (open)\""},
    };
    std::string named, blank;
    for (const auto& [line, name] : objects) named += line + " " + name + "\n", blank += line + " \" \"\n";
    auto result = run(named);
    ASSERT_EQ(result.status, 0) << result.printed;
    std::vector<Picture> withNames(objects.size());
    for (size_t i = 0; i < objects.size(); ++i) {
        const std::string file = objects[i].first.substr(0, objects[i].first.find(' '));
        ASSERT_TRUE(withNames[i].read(out() + "/" + file, K_IMAGE_PNG)) << file;
    }
    result = run(blank);
    ASSERT_EQ(result.status, 0) << result.printed;
    for (size_t i = 0; i < objects.size(); ++i) {
        const std::string file = objects[i].first.substr(0, objects[i].first.find(' '));
        SCOPED_TRACE(file);
        Picture shape;
        ASSERT_TRUE(shape.read(out() + "/" + file, K_IMAGE_PNG));
        const Picture& withName = withNames[i];
        int outside = 0;
        for (int y = 0; y < int(shape.image.getHeight()); ++y)
            for (int x = 0; x < int(shape.image.getWidth()); ++x)
                outside += shape.alpha(x, y) < 255 && withName.at(x, y) != shape.at(x, y);
        EXPECT_EQ(outside, 0) << "pixels of the name on or beyond the shape's edge";
        EXPECT_GT(withName.differences(shape), 20u) << "no name written";
    }
}

// An object whose scene lays others over its middle is named in the place it leaves free,
// inside the object's outline, and nowhere else: the open glove box under its map and key.
TEST_F(Makepicture, AnObjectNamedAtAPlaceWritesItsNameThereOnly) {
    const std::string line = "pictures/house/car_box_open.png 200x110 object:16,82,168,24 #7a6a5a";
    auto result = run(line + " \"Glove box (open)\"\n");
    ASSERT_EQ(result.status, 0) << result.printed;
    Picture withName, shape;
    ASSERT_TRUE(withName.read(out() + "/pictures/house/car_box_open.png", K_IMAGE_PNG));
    result = run(line + " \" \"\n");
    ASSERT_EQ(result.status, 0) << result.printed;
    ASSERT_TRUE(shape.read(out() + "/pictures/house/car_box_open.png", K_IMAGE_PNG));
    int inPlace = 0, elsewhere = 0, offShape = 0;
    for (int y = 0; y < 110; ++y)
        for (int x = 0; x < 200; ++x) {
            if (withName.at(x, y) == shape.at(x, y)) continue;
            const bool place = x >= 16 && x < 16 + 168 && y >= 82 && y < 82 + 24;
            ++(place ? inPlace : elsewhere);
            offShape += shape.alpha(x, y) < 255;
        }
    EXPECT_GT(inPlace, 200) << "no name written in its place";
    EXPECT_EQ(elsewhere, 0) << "pixels of the name outside its place";
    EXPECT_EQ(offShape, 0) << "pixels of the name on or beyond the object's edge";
}

// Each pointer tells what a click does by its shape alone: drawn in one colour, no two figures
// cover the same pixels; each figure's tip is its hot spot (what the tip shows is what a click
// reaches): its topmost pixel, but the bottommost of the back arrow, which points down; and a
// pointer carries no caption (a label in the list changes nothing), which the screen's edge
// would cut and which would cover the hover line under it.
TEST_F(Makepicture, EachPointerTellsItsKindByItsShapeAndCarriesNoCaption) {
    const std::vector<std::string> figures = {"arrow", "walk", "back", "door", "act", "take",
                                              "look",  "info", "talk", "wait", "puzzle"};
    std::string list;
    for (const std::string& figure : figures)
        list += "pictures/" + figure + ".png 96x96 cursor:40,40:" + figure + " #a0a0a0\n" +  //
                "pictures/" + figure + "_named.png 96x96 cursor:40,40:" + figure + " #a0a0a0 \"" + figure + "\"\n";
    auto result = run(list);
    ASSERT_EQ(result.status, 0) << result.printed;
    std::vector<Picture> shapes(figures.size());
    for (size_t i = 0; i < figures.size(); ++i) {
        ASSERT_TRUE(shapes[i].read(out() + "/pictures/" + figures[i] + ".png", K_IMAGE_PNG)) << figures[i];
        Picture named;
        ASSERT_TRUE(named.read(out() + "/pictures/" + figures[i] + "_named.png", K_IMAGE_PNG));
        EXPECT_EQ(shapes[i].differences(named), 0u) << figures[i] << " writes its label";
        const bool bDown = figures[i] == "back";
        int tipX = -1, tipY = -1, drawn = 0;
        for (int y = 0; y < 96; ++y)
            for (int x = 0; x < 96; ++x) {
                if (shapes[i].alpha(x, y) <= 128) continue;
                ++drawn;
                if (tipY < 0 || (bDown && y > tipY)) tipX = x, tipY = y;
            }
        EXPECT_GT(drawn, 300) << figures[i] << " is too small to be told apart";
        EXPECT_LE(std::abs(tipX - 40) + std::abs(tipY - 40), 3)
            << figures[i] << ": its " << (bDown ? "bottommost" : "topmost") << " pixel at (" << tipX << ", " << tipY
            << ")";
    }
    // Two figures whose drawn pixels differ in under a fifth of the smaller one look alike.
    for (size_t i = 0; i < figures.size(); ++i)
        for (size_t j = i + 1; j < figures.size(); ++j) {
            int onlyOne = 0, inI = 0, inJ = 0;
            for (int y = 0; y < 96; ++y)
                for (int x = 0; x < 96; ++x) {
                    const bool a = shapes[i].alpha(x, y) > 128, b = shapes[j].alpha(x, y) > 128;
                    inI += a, inJ += b, onlyOne += a != b;
                }
            EXPECT_GT(onlyOne * 5, std::min(inI, inJ)) << figures[i] << " and " << figures[j] << " look alike";
        }
    // A figure the picture cannot hold, or one that does not exist, stops the list.
    EXPECT_NE(run("pictures/w.png 48x48 cursor:4,0:walk #a0a0a0\n").status, 0);
    EXPECT_NE(run("pictures/w.png 48x48 cursor:20,10:back #a0a0a0\n").status, 0);
    EXPECT_NE(run("pictures/w.png 96x96 cursor:40,40:spoon #a0a0a0\n").status, 0);
}

// A background names itself in a small caption at the place the list gives (the top edge's
// middle by default, a corner, or nowhere) and nothing else: a labelled background differs
// from a blank one only inside a plate at that place, over under 1% of the picture (no large
// title across the scenery, no size tag or other maker's note for a player to read), unless
// the list asks for it large (a card).
TEST_F(Makepicture, ABackgroundNamesItselfInASmallCaption) {
    auto result = run(
        "pictures/blank.png 1024x768 background #406080 \" \"\n"
        "pictures/top.png 1024x768 background #406080 \"The hall\"\n"
        "pictures/tl.png 1024x768 background:tl #406080 \"The hall\"\n"
        "pictures/br.png 1024x768 background:br #406080 \"The hall\"\n"
        "pictures/none.png 1024x768 background:none #406080 \"The hall\"\n"
        "pictures/large.png 1024x768 background:large #406080 \"The hall\"\n");
    ASSERT_EQ(result.status, 0) << result.printed;
    Picture blank;
    ASSERT_TRUE(blank.read(out() + "/pictures/blank.png", K_IMAGE_PNG));
    struct Case {
        const char* name;
        int x0, y0, x1, y1;  // where the caption may lie
    } cases[] = {{"top", 312, 0, 712, 40}, {"tl", 0, 0, 400, 40}, {"br", 624, 728, 1024, 768}, {"none", 0, 0, 0, 0}};
    // A card (a title or splash screen) names itself large across its middle.
    Picture card;
    ASSERT_TRUE(card.read(out() + "/pictures/large.png", K_IMAGE_PNG));
    EXPECT_GT(card.differences(blank), 1024u * 768 / 100);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Picture named;
        ASSERT_TRUE(named.read(out() + "/pictures/" + c.name + ".png", K_IMAGE_PNG));
        size_t inside = 0, outside = 0;
        for (int y = 0; y < 768; ++y)
            for (int x = 0; x < 1024; ++x)
                if (named.at(x, y) != blank.at(x, y)) (x >= c.x0 && x < c.x1 && y >= c.y0 && y < c.y1 ? inside : outside)++;
        EXPECT_EQ(outside, 0u);
        EXPECT_LT(inside, 1024u * 768 / 100);
        if (c.x1 > 0) {
            EXPECT_GT(inside, 1000u) << "no caption to read";
        }
    }
    result = run("pictures/bg.png 100x100 background:middle #406080\n");
    EXPECT_NE(result.status, 0);  // no such place
}

// "bubble:X,H" is a speech bubble: a body over the top H rows, drawn edge to edge on its
// rows (where the game centres its text), and a tail from it down to X on the bottom edge,
// clear beside the tail.
TEST_F(Makepicture, DrawsABubbleWithItsTailAtTheSpeaker) {
    auto result = run("pictures/bulle.png 490x142 bubble:250,124 #3a3448 \" \"\n");
    ASSERT_EQ(result.status, 0) << result.printed;
    Picture bubble;
    ASSERT_TRUE(bubble.read(out() + "/pictures/bulle.png", K_IMAGE_PNG));
    size_t bare = 0;
    for (int y = 4; y < 120; ++y)
        for (int x = 16; x < 474; ++x) bare += bubble.alpha(x, y) != 255;
    EXPECT_EQ(bare, 0u);
    EXPECT_EQ(bubble.alpha(60, 135), 0);    // beside the tail
    EXPECT_EQ(bubble.alpha(440, 135), 0);
    EXPECT_GT(bubble.alpha(250, 136), 128);  // the tail near its tip
    for (const char* line : {"pictures/b.png 100x50 bubble:50,50 #3a3448", "pictures/b.png 100x50 bubble:100,40 #3a3448"})
        EXPECT_NE(run(std::string(line) + "\n").status, 0) << line;
}

// "cube" is a cube at the puzzle lattice's angle, clear in the corners around it, its top
// face lighter than its sides; "openbook:X,Y,W,H" is scenery with an open book whose two
// pages are blank light paper, "paper:X,Y,W,H" scenery with a sheet of paper; "button:WxH+X+Y"
// puts the box at X,Y and leaves the rest clear.
TEST_F(Makepicture, DrawsACubeABookOrPaperOnSceneryAndAPlacedButton) {
    auto result = run(
        "pictures/cube.png 100x72 cube #e0d040\n"
        "pictures/book.jpg 400x300 openbook:20,20,360,260 #6a4a2a \" \"\n"
        "pictures/halo.png 250x100 button:170x56+40+22 #e0c060 \" \"\n"
        "pictures/paper.jpg 300x200 paper:50,100,200,60 #5a4630 \" \"\n");
    ASSERT_EQ(result.status, 0) << result.printed;
    Picture cube, book, halo;
    ASSERT_TRUE(cube.read(out() + "/pictures/cube.png", K_IMAGE_PNG));
    EXPECT_EQ(cube.alpha(0, 0), 0);
    EXPECT_EQ(cube.alpha(99, 71), 0);
    EXPECT_EQ(cube.alpha(50, 40), 255);
    auto red = [](const Picture& p, int x, int y) { return int(p.at(x, y) & 0xFF); };
    EXPECT_GT(red(cube, 50, 17), red(cube, 20, 45));  // top face over the left side
    EXPECT_GT(red(cube, 20, 45), red(cube, 75, 45));  // the left side over the right
    ASSERT_TRUE(book.read(out() + "/pictures/book.jpg", K_IMAGE_JPG));
    int dark = 255;
    for (int y = 60; y < 240; y += 4)
        for (int x : {60, 120, 160, 240, 300, 340}) dark = std::min(dark, red(book, x, y));
    EXPECT_GT(dark, 200) << "writing or lines on the pages";
    EXPECT_LT(red(book, 24, 150), 120);  // the cover around them
    ASSERT_TRUE(halo.read(out() + "/pictures/halo.png", K_IMAGE_PNG));
    EXPECT_EQ(halo.alpha(10, 10), 0);
    EXPECT_EQ(halo.alpha(125, 50), 255);
    EXPECT_EQ(halo.alpha(240, 90), 0);
    EXPECT_NE(run("pictures/h.png 100x50 button:80x40+30+0 #e0c060\n").status, 0);  // past the right edge
    Picture paper;
    ASSERT_TRUE(paper.read(out() + "/pictures/paper.jpg", K_IMAGE_JPG));
    EXPECT_GT(red(paper, 150, 130), 200);  // the sheet
    EXPECT_LT(red(paper, 150, 60), 160);   // the scenery above it
}

// "button:WxH" draws the box W by H at the top left and leaves the rest clear; "book" is an
// open book on a clear ground, pages light, with no label; "page" is plain paper, one colour
// wherever text may go.
TEST_F(Makepicture, DrawsABoxedButtonABookAndAPage) {
    auto result = run(
        "pictures/mini.png 120x30 button:120x28 #504038 \" \"\n"
        "pictures/diary.png 137x100 book #8a6a42\n"
        "pictures/page.png 300x200 page #efe4c8\n");
    ASSERT_EQ(result.status, 0) << result.printed;
    Picture mini, book;
    ASSERT_TRUE(mini.read(out() + "/pictures/mini.png", K_IMAGE_PNG));
    for (int x = 0; x < 120; ++x) {
        EXPECT_EQ(mini.alpha(x, 28), 0) << x;
        EXPECT_EQ(mini.alpha(x, 29), 0) << x;
    }
    EXPECT_EQ(mini.alpha(60, 14), 255);
    EXPECT_GT(mini.alpha(60, 26), 0);  // the box's bottom edge is drawn, on its last rows
    ASSERT_TRUE(book.read(out() + "/pictures/diary.png", K_IMAGE_PNG));
    EXPECT_EQ(book.alpha(68, 1), 0);       // clear above the cover
    EXPECT_EQ(book.alpha(34, 50), 255);    // the left page
    EXPECT_GT(book.at(34, 43) & 0xFF, 200u);  // light paper (red byte)
    Picture page;
    ASSERT_TRUE(page.read(out() + "/pictures/page.png", K_IMAGE_PNG));
    size_t off = 0;
    for (int y = 20; y < 180; ++y)
        for (int x = 20; x < 280; ++x) off += page.at(x, y) != 0xFFC8E4EFu;
    EXPECT_EQ(off, 0u);
    EXPECT_NE(page.at(0, 100), 0xFFC8E4EFu);  // its border
}

// "places:..." is scenery with a light numbered disc in each rectangle (where the game takes
// clicks but draws nothing), and the scenery elsewhere.
TEST_F(Makepicture, DrawsNumberedPlacesOnScenery) {
    auto result = run("pictures/keys.jpg 200x100 places:20,30,40,40:120,30,40,40 #30241c\n");
    ASSERT_EQ(result.status, 0) << result.printed;
    Picture keys;
    ASSERT_TRUE(keys.read(out() + "/pictures/keys.jpg", K_IMAGE_JPG));
    for (int cx : {40, 140}) {
        // A light disc: its rim (inside the outline) far lighter than the dark scenery beside it.
        const uint32_t disc = keys.at(cx - 12, 50), beside = keys.at(cx, 85);
        EXPECT_GT(disc & 0xFF, 180u) << cx;
        EXPECT_LT(beside & 0xFF, 120u) << cx;
    }
    EXPECT_LT(keys.at(90, 50) & 0xFF, 120u);  // between the places: scenery
    result = run("pictures/keys.png 100x100 places:80,80,40,40 #30241c\n");
    EXPECT_NE(result.status, 0);  // a place outside the picture
}

// "board:..." is scenery with a board of square cells, light and dark in turn, in a dark
// frame whose lines run between them (cells the game takes clicks on but draws nothing over).
TEST_F(Makepicture, DrawsABoardOfCellsOnScenery) {
    auto result = run("pictures/grid.jpg 200x120 board:20,10,3,2,30,4,2 #d8c088\n");
    ASSERT_EQ(result.status, 0) << result.printed;
    Picture grid;
    ASSERT_TRUE(grid.read(out() + "/pictures/grid.jpg", K_IMAGE_JPG));
    // Cell (c, r) has its top left at (24 + 32 c, 14 + 32 r); red channels.
    auto red = [&grid](int x, int y) { return int(grid.at(x, y) & 0xFF); };
    auto cell = [&red](int c, int r) { return red(39 + 32 * c, 29 + 32 * r); };
    EXPECT_GT(cell(0, 0) - cell(1, 0), 50);  // each cell apart from its neighbours
    EXPECT_GT(cell(0, 0) - cell(0, 1), 50);
    EXPECT_NEAR(cell(0, 0), cell(1, 1), 8);   // and like the cells across its corners
    EXPECT_NEAR(cell(1, 0), cell(2, 1), 8);
    EXPECT_LT(red(55, 29), cell(1, 0) - 40);  // the line between two cells
    EXPECT_LT(red(21, 40), cell(1, 0) - 40);  // the frame
    EXPECT_GT(red(160, 40), red(21, 40) + 40);  // scenery beside the board
    result = run("pictures/grid.jpg 100x60 board:20,10,3,2,30,4,2 #d8c088\n");
    EXPECT_NE(result.status, 0);  // a board past the picture's edge
}

// Surfaces for a text the game places: "board:...:X,Y,W,H" adds a light cartouche over the
// scenery and its ground line; "slate:X,Y,W,H" a dark plate over them; "plate" is plain up
// to its top edge (a first line written from there crosses no border); "panel:WxH+X+Y:..."
// leaves the picture clear outside its box, its plates still placed in the picture.
TEST_F(Makepicture, DrawsPlatesUnderTextsTheGamePlaces) {
    auto result = run(
        "pictures/grid.jpg 200x200 board:20,10,3,2,30,4,2:60,120,80,40 #d8c088\n"
        "pictures/cubes.jpg 200x200 slate:40,120,120,40 #30283a\n"
        "pictures/legend.png 120x100 plate #d8d0b8\n"
        "pictures/panel.png 200x60 panel:200x54+0+6:10,20,40,20 #2e2a38 \" \"\n");
    ASSERT_EQ(result.status, 0) << result.printed;
    auto red = [](const Picture& p, int x, int y) { return int(p.at(x, y) & 0xFF); };
    Picture grid, cubes, legend, panel;
    ASSERT_TRUE(grid.read(out() + "/pictures/grid.jpg", K_IMAGE_JPG));
    ASSERT_TRUE(cubes.read(out() + "/pictures/cubes.jpg", K_IMAGE_JPG));
    // The ground line (at 70% of the height, 140) is hidden inside the plates, seen beside them.
    for (int y = 124; y < 156; ++y) {
        EXPECT_NEAR(red(grid, 100, y), 240, 8) << y;
        EXPECT_NEAR(red(cubes, 100, y), red(cubes, 100, 124), 8) << y;
    }
    EXPECT_GT(red(grid, 20, 139), red(grid, 20, 150) + 60);
    EXPECT_LT(red(cubes, 100, 130), 40);  // dark under light text
    ASSERT_TRUE(legend.read(out() + "/pictures/legend.png", K_IMAGE_PNG));
    size_t off = 0;
    for (int y = 0; y < 90; ++y)
        for (int x = 10; x < 110; ++x) off += legend.at(x, y) != legend.at(60, 50);
    EXPECT_EQ(off, 0u);
    EXPECT_NE(legend.at(0, 50), legend.at(60, 50));   // its side
    EXPECT_NE(legend.at(60, 99), legend.at(60, 50));  // its bottom
    ASSERT_TRUE(panel.read(out() + "/pictures/panel.png", K_IMAGE_PNG));
    for (int x = 0; x < 200; x += 10) EXPECT_EQ(panel.alpha(x, 5), 0) << x;
    EXPECT_EQ(panel.alpha(100, 30), 255);
    EXPECT_GT(red(panel, 30, 30), 200);  // the light plate at (10, 20)
    for (const char* line : {"pictures/p.png 100x50 panel:100x50+0+6:1,1,4,4 #2e2a38",
                             "pictures/p.png 100x50 panel:100x40+0+6 #2e2a38",
                             "pictures/p.jpg 100x50 panel:100x40+0+6:1,1,4,4 #2e2a38",
                             "pictures/g.jpg 100x100 board:1,1,2,2,4,1,1:1,1,4 #d8c088",
                             "pictures/g.jpg 100x100 board:1,1,2,2,4,1,1:90,90,20,20 #d8c088",
                             "pictures/s.jpg 100x100 slate:1,1,4,4:5,5,2,2 #30283a",
                             "pictures/l.png 100x100 plate:4 #d8d0b8"})
        EXPECT_NE(run(std::string(line) + "\n").status, 0) << line;
}

// A puzzle's figure over its kind: a wire tile's sides in the colours of its code (right,
// top, left, bottom: blue, blue, red, red), its turning wires clear of its middle.
TEST_F(Makepicture, DrawsAPuzzleFigureOverItsKind) {
    auto result = run("pictures/tile.png 71x71 object~wires:BRT #a050a0\n");
    ASSERT_EQ(result.status, 0) << result.printed;
    Picture tile;
    ASSERT_TRUE(tile.read(out() + "/pictures/tile.png", K_IMAGE_PNG));
    auto blueOverRed = [&](int x, int y) { return int(tile.at(x, y) >> 16 & 0xFF) - int(tile.at(x, y) & 0xFF); };
    EXPECT_GT(blueOverRed(66, 35), 100);
    EXPECT_GT(blueOverRed(35, 4), 100);
    EXPECT_LT(blueOverRed(4, 35), -100);
    EXPECT_LT(blueOverRed(35, 66), -100);
    EXPECT_LT(std::abs(blueOverRed(35, 35)), 60);
}

// The riddle pictures and the drawings of pieces are figures like the others: a figure that
// makes the whole picture leaves nothing of its kind (a ring over "object" is clear inside, as
// on a clear ground); the screw bench stands on the scenery of "background".
TEST_F(Makepicture, DrawsRiddlesAndPiecesAsFiguresInPlaceOfTheirKind) {
    auto result = run("pictures/ring.png 60x40 object~ring #ffe040\n"
                      "pictures/bench.jpg 320x200 background~screwbench:20:40,60:200,60:40,150:200,150 #5a4a3a\n"
                      "pictures/plain.jpg 320x200 background #5a4a3a\n");
    ASSERT_EQ(result.status, 0) << result.printed;
    Picture ring, bench, plain;
    ASSERT_TRUE(ring.read(out() + "/pictures/ring.png", K_IMAGE_PNG));
    EXPECT_EQ(ring.alpha(30, 20), 0);  // the object's shape is gone from the middle
    EXPECT_GT(ring.alpha(1, 20), 128);
    ASSERT_TRUE(bench.read(out() + "/pictures/bench.jpg", K_IMAGE_JPG));
    ASSERT_TRUE(plain.read(out() + "/pictures/plain.jpg", K_IMAGE_JPG));
    EXPECT_GT(bench.differences(plain), 100u);  // the bench over the scenery
}

// The broken mirror's holes and fragments match by sight: a hole's cut and its own fragment
// have one outline, and every other fragment's differs from it.
struct Mask {
    std::vector<bool> on;
    int w = 0, h = 0, x0 = 0, y0 = 0, x1 = -1, y1 = -1;  // the bounding box of what is on
    Mask(int width, int height, const std::function<bool(int, int)>& isOn)
        : on(size_t(width) * height), w(width), h(height) {
        x0 = width, y0 = height;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if ((on[size_t(y) * width + x] = isOn(x, y)))
                    x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    }
    // Is on at the point (u, v) of the bounding box, both taken as 0..1.
    bool at(double u, double v) const {
        const int x = x0 + int(u * (x1 - x0)), y = y0 + int(v * (y1 - y0));
        return on[size_t(y) * w + x];
    }
};
// How much two masks agree, each read in its own bounding box: shared over either.
double overlap(const Mask& a, const Mask& b) {
    int both = 0, either = 0;
    for (int j = 0; j < 100; ++j)
        for (int i = 0; i < 100; ++i) {
            const bool p = a.at(i / 99.0, j / 99.0), q = b.at(i / 99.0, j / 99.0);
            both += p && q, either += p || q;
        }
    return either ? double(both) / either : 0;
}

TEST_F(Makepicture, AMirrorsHoleAndItsFragmentShareTheirOutline) {
    std::string list;
    for (int n = 1; n <= 9; ++n)
        list += "pictures/hole" + std::to_string(n) + ".png 150x130 object~shardhole:" + std::to_string(n) +
                " #202028 \"Hole " + std::to_string(n) + "\"\n" + "pictures/shard" + std::to_string(n) +
                ".png 64x64 object~shard:" + std::to_string(n) + " #d0e0f0 \"Fragment " + std::to_string(n) + "\"\n";
    auto result = run(list);
    ASSERT_EQ(result.status, 0) << result.printed;
    std::vector<Mask> holes, shards;
    for (int n = 1; n <= 9; ++n) {
        Picture hole, shard;
        ASSERT_TRUE(hole.read(out() + "/pictures/hole" + std::to_string(n) + ".png", K_IMAGE_PNG));
        ASSERT_TRUE(shard.read(out() + "/pictures/shard" + std::to_string(n) + ".png", K_IMAGE_PNG));
        // The hole: its dark cut; the fragment: its glass (the edges and the numbers left out).
        auto dark = [](uint32_t c) { return (c & 0xFF) < 60 && (c >> 8 & 0xFF) < 60 && (c >> 16 & 0xFF) < 60; };
        holes.emplace_back(150, 104, [&](int x, int y) { return hole.alpha(x, y) > 128 && dark(hole.at(x, y)); });
        shards.emplace_back(64, 64,
                            [&](int x, int y) { return shard.alpha(x, y) > 128 && (shard.at(x, y) & 0xFF) > 150; });
    }
    for (int n = 0; n < 9; ++n) {
        const double own = overlap(holes[size_t(n)], shards[size_t(n)]);
        EXPECT_GT(own, 0.8) << "hole " << n + 1;
        for (int m = 0; m < 9; ++m)
            if (m != n) {
                EXPECT_LT(overlap(holes[size_t(n)], shards[size_t(m)]), own - 0.1)
                    << "hole " << n + 1 << ", fragment " << m + 1;
            }
    }
}

// The HUD's pentacle corner: a ring and a star with no word (a label changes nothing), its
// bottom rows clear for the Map button's caption that lies under them; each overlay "pentacle:N"
// lights one point of the star, inside the ring, a point of its own.
TEST_F(Makepicture, DrawsThePentacleWithoutAWordAndItsPointsApart) {
    std::string list = "pictures/base.png 120x120 object~pentacle #c8b070\n"
                       "pictures/named.png 120x120 object~pentacle #c8b070 Pentacle\n";
    for (int n = 1; n <= 5; ++n)
        list += "pictures/point" + std::to_string(n) + ".png 120x120 object~pentacle:" + std::to_string(n) + " #4060d0\n";
    auto result = run(list);
    ASSERT_EQ(result.status, 0) << result.printed;
    Picture base, named;
    ASSERT_TRUE(base.read(out() + "/pictures/base.png", K_IMAGE_PNG));
    ASSERT_TRUE(named.read(out() + "/pictures/named.png", K_IMAGE_PNG));
    EXPECT_EQ(base.differences(named), 0u) << "the pentacle writes its label";
    int drawn = 0, low = 0;
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 120; ++x) {
            drawn += base.alpha(x, y) > 128;
            low += y >= 92 && base.alpha(x, y) > 0;
        }
    EXPECT_GT(drawn, 1000);
    EXPECT_EQ(low, 0) << "the pentacle reaches into the rows of the Map button's caption";
    std::vector<Picture> points(5);
    for (int n = 0; n < 5; ++n) {
        ASSERT_TRUE(points[n].read(out() + "/pictures/point" + std::to_string(n + 1) + ".png", K_IMAGE_PNG));
        int lit = 0, beyond = 0;
        for (int y = 0; y < 120; ++y)
            for (int x = 0; x < 120; ++x)
                if (points[n].alpha(x, y) > 128) ++lit, beyond += y >= 92;
        EXPECT_GT(lit, 100) << "point " << n + 1;
        EXPECT_EQ(beyond, 0) << "point " << n + 1;
        for (int m = 0; m < n; ++m) {
            int both = 0;
            for (int y = 0; y < 120; ++y)
                for (int x = 0; x < 120; ++x) both += points[n].alpha(x, y) > 128 && points[m].alpha(x, y) > 128;
            EXPECT_LT(both, 10) << "points " << m + 1 << " and " << n + 1 << " overlap";
        }
    }
}

TEST_F(Makepicture, RefusesBadLinesAndWritesNothing) {
    const char* bad[] = {
        "../escape.png 10x10 object #ffffff",       "/abs.png 10x10 object #ffffff",
        "a.png 0x10 object #ffffff",                "a.png 10x10 blob #ffffff",
        "a.png 10x10 object white",                 "a.jpg 10x10 object #ffffff",  // transparent in a JPEG
        "a.gif 10x10 background #ffffff",           "a.png 10x10 sequence:3 #ffffff",
        "a.png 10x10 strip:3 #ffffff",              "a.png 10x10 object",
        "a.png 10x10 object #ffffff \"open quote",  "a.png 5000x10 background #ffffff",
        "a.png 32x16 sheet:2:puff #ffffff",         "a.png 30x30 sheet:4:puff #ffffff",
        "a.png 32x32 sheet:2:smoke #ffffff",        "a.png 32x32 sheet:2 #ffffff",
        "a.jpg 32x32 sheet:2:glint #ffffff",        "a.png 10x10 button:11x10 #ffffff",
        "a.png 10x10 button:10 #ffffff",            "a.jpg 10x10 button:10x8 #ffffff",  // a clear part in a JPEG
        "a.jpg 10x10 book #ffffff",                 "a.png 10x10 places:1,1,0,4 #ffffff",
        "a.png 10x10 places: #ffffff",              "a.png 10x10 board:1,1,0,1,4,0,0 #ffffff",
        "a.png 10x10 board:1,1,2,2,4 #ffffff",      "a.png 10x10 board:1,1,2,2,4,1,1,9 #ffffff",
        "a.jpg 10x10 cube #ffffff",                 "a.png 10x10 bubble:5 #ffffff",
        "a.png 10x10 openbook:1,1,4,4:5,5,2,2 #ffffff", "a.png 10x10 button:4x4+1 #ffffff",
        "a.png 10x10 object~nothing #ffffff",       "a.png 10x10 object~wires:BRX #ffffff",
        // The riddle pictures and the drawings are figures of a kind, never kinds of their own;
        // each takes its own numbers only.
        "a.png 10x10 fresco:1 #ffffff",             "a.png 10x10 drawing:mirror:1 #ffffff",
        "a.png 10x10 object~fresco:5 #ffffff",      "a.png 10x10 object~stones:0 #ffffff",
        "a.png 10x10 object~mirror:3 #ffffff",      "a.png 10x10 object~screwbench:40:1,1 #ffffff",
        "a.png 10x10 object~glyphcard:6 #ffffff",   "a.png 10x10 object~glyphtile:0 #ffffff",
        "a.png 10x10 object~shard:10 #ffffff",      "a.png 10x10 object~shardhole #ffffff",
        "a.png 10x10 object~wells:1,1,4 #ffffff",   "a.png 10x10 object~stick:2 #ffffff",
        "a.jpg 10x10 object~ring #ffffff",
        "a.png 10x10 object:1,1,20,4 #ffffff",      "a.png 10x10 object:1,1,4 #ffffff",
        "a.png 10x10 object:1,1,4,4:5,5,2,2 #ffffff"};
    for (const char* line : bad) {
        auto result = run(std::string("pictures/fine.png 10x10 object #ffffff\n") + line + "\n");
        EXPECT_NE(result.status, 0) << line;
        EXPECT_NE(result.printed.find("list.txt:2:"), std::string::npos) << line << ": " << result.printed;
        EXPECT_EQ(tooltest::filesBelow(out()), std::vector<std::string>{}) << line;
    }
}

}  // namespace makepicture_test

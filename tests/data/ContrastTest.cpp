// Every text a player must read stands out from the picture under it: the contrast ratio
// between the text's colour and the mean colour of the picture where the text goes is at
// least 4.5 to 1 (relative luminance, sRGB). The colours are those the game draws with; the
// pictures are the demo data's, read from the built files.pak. Last, the HUD's buttons keep
// their pictures inside the screen, and the bar's page arrows point their own way.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "BuildSettings.h"
#include "engine/core/KImageBuffer.h"
#include "engine/core/KPlatform.h"
#include "engine/core/KResourceRegistry.h"
#include "engine/render/KText.h"
#include "game/director/frontend/Scene_Loading.h"
#include "tests/data/DemoPakTest.h"

#ifndef HH_DATA_PAK
#error "the data build gives the path of files.pak"
#endif

namespace contrast_test {

struct Rgb {
    double r, g, b;  // 0..1, sRGB
};

double linear(double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

double luminance(Rgb c) { return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b); }

double contrastRatio(Rgb a, Rgb b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// One text over one picture: where the text goes (picture pixels) and its colour.
struct TextOnPicture {
    const char* what;
    const char* picture;
    int x, y, w, h;
    Rgb text;
};

constexpr Rgb kWhite{1, 1, 1}, kBlack{0, 0, 0};

const TextOnPicture kTexts[] = {
    // The player windows: titles, the typed name and the buttons, white.
    {"new-player title", "pictures/menu_butnew.png", 0, 0, 266, 70, kWhite},
    {"typed name", "pictures/menu_butname.png", 5, 0, 387, 71, kWhite},
    {"OK of the player windows", "pictures/menu_butok.png", 0, 0, 200, 70, kWhite},
    {"Cancel of the player windows", "pictures/menu_butcancel.png", 0, 0, 200, 70, kWhite},
    {"player list title", "pictures/menu_butlist.png", 0, 0, 400, 80, kWhite},
    {"New", "pictures/menu_butmainnew.png", 0, 0, 260, 70, kWhite},
    {"Delete", "pictures/menu_butmaindelete.png", 0, 0, 260, 70, kWhite},
    {"OK of the player list", "pictures/menu_butmainok.png", 0, 0, 260, 70, kWhite},
    // The options: labels on the panel, the OK button.
    {"options labels", "pictures/options_box.png", 40, 40, 776, 380, kWhite},
    {"options OK", "pictures/options_button.png", 0, 0, 260, 69, kWhite},
    // Boxes: the message in white, OK in black on its halo, Yes and No in black on their
    // plates, the question in white above them.
    {"message text", "pictures/dialogbox.png", 26, 16, 548, 190, kWhite},
    {"message OK", "pictures/dialogbox_halo.png", 0, 0, 200, 56, kBlack},
    {"yes/no question", "pictures/dialogboxYN.png", 16, 22, 568, 210, kWhite},
    {"Yes", "pictures/dialogboxYN.png", 60, 250, 224, 40, kBlack},
    {"No", "pictures/dialogboxYN.png", 316, 250, 224, 40, kBlack},
    {"tutorial box text", "pictures/tuto_img_bg.png", 6, 6, 52, 52, kWhite},
    // The notebook: the diary's brown and black lines, the task list's black lines, the
    // answers' dark blue, the close line in black; the tab labels in white.
    {"diary text", "pictures/diary/house_diary_croped.png", 60, 60, 633, 477, {0.3, 0.18, 0.1}},
    {"objectives and Close", "pictures/diary/house_diary_croped.png", 60, 60, 633, 477, kBlack},
    {"hint answer", "pictures/diary/house_diary_croped.png", 60, 60, 633, 477, {0.2, 0.21, 0.46}},
    // A question of the hint list just clicked stays under the pointer: dark red.
    {"clicked question", "pictures/diary/house_diary_croped.png", 410, 30, 330, 400, {0.55, 0.12, 0.1}},
    // Where the objectives, questions and answers stand, and the close line at the page's foot.
    {"hint column", "pictures/diary/house_diary_croped.png", 410, 30, 330, 400, {0.2, 0.21, 0.46}},
    {"Close", "pictures/diary/house_diary_croped.png", 520, 548, 100, 32, kBlack},
    {"notebook tabs", "pictures/diary/onglet_diary_simple.png", 0, 0, 120, 40, kWhite},
    // The HUD: Menu, Hint and Map, the envelope's count in white; the closed diary's label in
    // black.
    {"Menu", "pictures/menubutton.png", 0, 0, 134, 76, kWhite},
    {"Hint and Map", "pictures/ihm_minibutton.png", 0, 0, 120, 28, kWhite},
    {"envelope count", "pictures/ihm_envelope.png", 0, 0, 90, 36, kWhite},
    {"closed diary", "pictures/ihm_diary_closed.png", 44, 25, 50, 30, kBlack},
    {"speech bubble", "pictures/ihm_bulle.png", 40, 20, 240, 80, kWhite},
    // The front end: the menu's welcome line, the modes' texts.
    {"welcome line", "pictures/menu_bg.jpg", 666, 495, 259, 40, {0.92, 0.88, 0.76}},
    {"mode texts", "pictures/mode_bg.jpg", 132, 425, 760, 60, kWhite},
    // The mini-game panels (drawn at y 561): the rules in white in their middle.
    {"mini-game rules", "pictures/mg_ihm.png", 252, 116, 560, 83, kWhite},
    {"mini-game rules beside Submit", "pictures/mg_ihm_submit.png", 284, 110, 466, 80, kWhite},
    // The Inca book: its titles, subtitles and texts in browns on its left page.
    {"Inca book titles", "pictures/house/incabook_bg.jpg", 130, 140, 350, 60, {0.3, 0.15, 0.05}},
    {"Inca book texts", "pictures/house/incabook_bg.jpg", 140, 230, 330, 80, {0.2, 0.1, 0.05}},
    // Its page number, white on its label in the screen's corner.
    {"Inca book page number", "pictures/house/incabook_pagenumber.png", 2, 2, 20, 18, kWhite},
    // The safe's riddle, black (at 0.8) in its two lines from y 471.
    {"safe's riddle", "pictures/ETresorBG.jpg", 244, 474, 636, 70, {0.2, 0.2, 0.2}},
};

class Contrast : public datatest::DemoPakTest {
protected:
    // A picture of the pak, decoded.
    static bool decodePicture(const std::string& name, KImageBuffer& image) {
        unsigned char* lpData = nullptr;
        uint32_t nSize = 0;
        if (!KResourceRegistry::loadFile(KPlatform::makeDataPath(name.c_str()), lpData, nSize)) return false;
        const bool png = name.compare(name.size() - 4, 4, ".png") == 0;
        const bool bDecoded = image.decode(png ? K_IMAGE_PNG : K_IMAGE_JPG, lpData, nSize);
        delete[] lpData;
        return bDecoded;
    }

    // The mean colour of the region, each pixel taken at its own opacity over black.
    static bool meanColour(const std::string& name, int x, int y, int w, int h, Rgb& mean) {
        KImageBuffer image;
        if (!decodePicture(name, image) || x + w > int(image.getWidth()) || y + h > int(image.getHeight())) return false;
        double r = 0, g = 0, b = 0;
        const auto* lpBytes = reinterpret_cast<const uint8_t*>(image.getPixels());
        for (int py = y; py < y + h; py++)
            for (int px = x; px < x + w; px++) {
                const uint8_t* p = lpBytes + (size_t(py) * image.getWidth() + size_t(px)) * 4;
                const double a = p[3] / 255.0;
                r += p[0] / 255.0 * a, g += p[1] / 255.0 * a, b += p[2] / 255.0 * a;
            }
        const double n = double(w) * h;
        mean = {r / n, g / n, b / n};
        return true;
    }
};

TEST(ContrastRatio, FollowsTheRelativeLuminanceFormula) {
    EXPECT_NEAR(contrastRatio(kWhite, kBlack), 21.0, 1e-9);
    EXPECT_NEAR(contrastRatio(kWhite, kWhite), 1.0, 1e-9);
    // Mid grey (#777777) is the usual threshold case: just under 4.5 against white.
    EXPECT_NEAR(contrastRatio(kWhite, {0x77 / 255.0, 0x77 / 255.0, 0x77 / 255.0}), 4.48, 0.01);
}

TEST_F(Contrast, EveryTextAPlayerReadsStandsOutFromItsPicture) {
    for (const TextOnPicture& t : kTexts) {
        Rgb under{};
        ASSERT_TRUE(meanColour(t.picture, t.x, t.y, t.w, t.h, under)) << t.picture << " (" << t.what << ")";
        EXPECT_GE(contrastRatio(t.text, under), 4.5)
            << t.what << " on " << t.picture << ": the picture there is (" << int(under.r * 255) << ", "
            << int(under.g * 255) << ", " << int(under.b * 255) << ")";
    }
}

// The panel's captions in black, each centred on its column as the game draws it, over the
// width the button font gives it: each lies on its light plate, and Submit and Skip on the
// light the game draws over their place (the same picture at (387, 603) and at (0, 668)).
TEST_F(Contrast, MiniGamePanelCaptionsStandOnTheirPlates) {
    KText font;
    int nPages = 0, nGlyphs = 0;
    ASSERT_TRUE(font.loadFontTable(KPlatform::makeDataPath("fonts/NITECLUB32-0.txt"), &nPages, &nGlyphs));
    struct Caption {
        const char* text;
        const char* picture;
        int x1, x2, y;  // on the screen, as the panel draws it
        int left, top;  // where the picture is drawn
    } captions[] = {
        {"Reset", "pictures/mg_ihm.png", 37, 96, 622, 0, 561},
        {"Exit", "pictures/mg_ihm.png", 98, 161, 678, 0, 561},
        {"Help", "pictures/mg_ihm.png", 916, 981, 677, 0, 561},
        {"Reset", "pictures/mg_ihm_submit.png", 37, 96, 622, 0, 561},
        {"Submit", "pictures/mg_ihm_submit.png", 479, 546, 634, 0, 561},
        {"Submit", "pictures/mg_ihm_submit_halo.png", 479, 546, 634, 387, 603},
        {"Skip", "pictures/mg_ihm_submit_halo.png", 0, 249, 702, 0, 668},
    };
    for (const Caption& c : captions) {
        const int w = int(font.getTextWidth(c.text, 0, 1, -1));
        const int x = (c.x1 + c.x2 - w) / 2;
        // The letters' body: a little below the line's top, three quarters of the size.
        Rgb under{};
        ASSERT_TRUE(meanColour(c.picture, x - c.left, c.y - c.top + 6, w, 24, under)) << c.text << " on " << c.picture;
        EXPECT_GE(contrastRatio(kBlack, under), 4.5) << c.text << " on " << c.picture << " at x " << x << ".." << x + w;
    }
}

// The end screen's title over the cube puzzle's pile: its letters show the victory picture's
// gold at 0.7 over what lies under them (the top 112 rows of that picture: the title's
// height). Against every colour of cube and the puzzle's ground, the letters stand out at 2.5
// to 1 or more (letters of 100 pixels with a dark shadow: large text).
TEST_F(Contrast, TheEndTitleReadsOverTheCubePile) {
    Rgb gold{};
    ASSERT_TRUE(meanColour("pictures/mg_victory_bg.jpg", 0, 0, 1024, 112, gold));
    auto letters = [&gold](Rgb under) {
        return Rgb{0.7 * gold.r + 0.3 * under.r, 0.7 * gold.g + 0.3 * under.g, 0.7 * gold.b + 0.3 * under.b};
    };
    for (const char* szCube : {"pictures/mg_cube_yellow.png", "pictures/mg_cube_blue.png", "pictures/mg_cube_green.png",
                               "pictures/mg_cube_red.png", "pictures/mg_cubes_bg.jpg"}) {
        KImageBuffer image;
        ASSERT_TRUE(decodePicture(szCube, image)) << szCube;
        // The cube's own pixels (the opaque ones), or the ground around the pile's middle.
        const bool bGround = std::string(szCube).find("_bg") != std::string::npos;
        const auto* lpBytes = reinterpret_cast<const uint8_t*>(image.getPixels());
        double r = 0, g = 0, b = 0, n = 0;
        for (uint32_t y = bGround ? 300 : 0; y < (bGround ? 460u : image.getHeight()); y++)
            for (uint32_t x = bGround ? 300 : 0; x < (bGround ? 724u : image.getWidth()); x++) {
                const uint8_t* p = lpBytes + (size_t(y) * image.getWidth() + x) * 4;
                if (p[3] < 255) continue;
                r += p[0] / 255.0, g += p[1] / 255.0, b += p[2] / 255.0, n++;
            }
        ASSERT_GT(n, 0) << szCube;
        const Rgb under{r / n, g / n, b / n};
        EXPECT_GE(contrastRatio(letters(under), under), 2.5)
            << "the title over " << szCube << " (" << int(under.r * 255) << ", " << int(under.g * 255) << ", "
            << int(under.b * 255) << ")";
    }
}

// The version line in the loading screen's top left corner, white at the blend the screen
// gives it twice (the font's tint and its opacity) over the picture.
TEST_F(Contrast, TheVersionLineIsReadable) {
    Rgb under{};
    ASSERT_TRUE(meanColour("pictures/loadingbg.jpg", 5, 5, 40, 14, under));
    const double a = double(Scene_Loading::kVersionBlend) * Scene_Loading::kVersionBlend;
    const Rgb text{a + (1 - a) * under.r, a + (1 - a) * under.g, a + (1 - a) * under.b};
    EXPECT_GE(contrastRatio(text, under), 4.5);
}

// The HUD's buttons at the places the game gives them, each showing the top left of its
// picture over its own size: whatever of a picture falls past the 1024 by 768 screen is clear,
// so a button never loses its box's edge at the bottom of the screen (full screen shows the
// whole back buffer and nothing beyond it).
struct HudButton {
    const char* what;
    const char* picture;
    int x, y, w, h;  // on the screen; w 0: the picture's width
};

const HudButton kHudButtons[] = {
    {"Hint", "pictures/ihm_minibutton.png", 21, 740, 0, 30},
    {"Map", "pictures/ihm_minibutton.png", 890, 740, 0, 30},
    {"Menu", "pictures/menubutton.png", 890, 0, 134, 76},
    {"inventory arrows", "pictures/inventorybuttons.png", 751, 705, 46, 42},
    {"open diary", "pictures/ihm_diary_open.png", 126, 657, 0, 0},
};

TEST_F(Contrast, HudButtonsShowNothingPastTheScreenEdge) {
    for (const HudButton& button : kHudButtons) {
        KImageBuffer image;
        ASSERT_TRUE(decodePicture(button.picture, image)) << button.picture;
        const int w = std::min(button.w ? button.w : int(image.getWidth()), int(image.getWidth()));
        const int h = std::min(button.h ? button.h : int(image.getHeight()), int(image.getHeight()));
        const auto* lpBytes = reinterpret_cast<const uint8_t*>(image.getPixels());
        int opaqueOutside = 0, opaqueInside = 0;
        for (int py = 0; py < h; py++)
            for (int px = 0; px < w; px++) {
                const bool bOutside = button.x + px >= 1024 || button.y + py >= 768;
                const bool bOpaque = lpBytes[(size_t(py) * image.getWidth() + size_t(px)) * 4 + 3] > 0;
                (bOutside ? opaqueOutside : opaqueInside) += bOpaque;
            }
        EXPECT_EQ(opaqueOutside, 0) << button.what << " (" << button.picture << ") shows pixels past the screen's edge";
        EXPECT_GT(opaqueInside, w * h / 4) << button.what << " (" << button.picture << ") shows little of itself";
    }
}

// The bar's page arrows show the frames of one picture, 46 pixels wide each: left, right, then
// left and right again for the buttons' last state. Each frame's arrow points its own way. An
// arrow is told by its light (near white) pixels: the tip of "<" stands left of its two ends,
// the tip of ">" right of them; so the middle third of the light rows leans left of the outer
// thirds for a left arrow and right of them for a right one.
TEST_F(Contrast, TheBarsPageArrowsPointTheirWay) {
    KImageBuffer image;
    ASSERT_TRUE(decodePicture("pictures/inventorybuttons.png", image));
    ASSERT_EQ(image.getWidth(), 184u);
    const auto* lpBytes = reinterpret_cast<const uint8_t*>(image.getPixels());
    for (int frame = 0; frame < 4; frame++) {
        std::vector<std::pair<int, int>> light;  // (x, y) in the frame
        for (int py = 0; py < int(image.getHeight()); py++)
            for (int px = 0; px < 46; px++) {
                const uint8_t* p = lpBytes + (size_t(py) * image.getWidth() + size_t(frame * 46 + px)) * 4;
                if (p[3] > 200 && p[0] > 200 && p[1] > 200 && p[2] > 200) light.push_back({px, py});
            }
        ASSERT_GT(light.size(), 20u) << "frame " << frame << " shows no arrow";
        int top = 1 << 30, bottom = -1;
        for (const auto& [px, py] : light) top = std::min(top, py), bottom = std::max(bottom, py);
        const double third = (bottom - top + 1) / 3.0;
        double middle = 0, outer = 0;
        int nMiddle = 0, nOuter = 0;
        for (const auto& [px, py] : light) {
            const bool bMiddle = py >= top + third && py < bottom + 1 - third;
            (bMiddle ? middle : outer) += px;
            (bMiddle ? nMiddle : nOuter)++;
        }
        ASSERT_GT(nMiddle, 0);
        ASSERT_GT(nOuter, 0);
        const double lean = middle / nMiddle - outer / nOuter;  // negative: the tip is on the left
        if (frame % 2 == 0) {
            EXPECT_LT(lean, -1.0) << "frame " << frame << " (left arrow) does not point left";
        } else {
            EXPECT_GT(lean, 1.0) << "frame " << frame << " (right arrow) does not point right";
        }
    }
}

// The tutorial box keeps its picture's 6-pixel edges and spreads the middle, and a box
// pushed to the screen's edge lies against it (the hall's box on the Hint button lies at x 0):
// each edge shows a line that stands out from the screen's black beyond it and from the box's
// middle, so that the box shows its own border there and does not look cut.
TEST_F(Contrast, TheTutorialBoxShowsItsEdgeAgainstTheScreensEdge) {
    const std::string name = "pictures/tuto_img_bg.png";
    KImageBuffer image;
    ASSERT_TRUE(decodePicture(name, image));
    const int w = int(image.getWidth()), h = int(image.getHeight());
    ASSERT_GT(w, 12);
    ASSERT_GT(h, 12);
    Rgb middle{};
    ASSERT_TRUE(meanColour(name, 6, 6, w - 12, h - 12, middle));
    struct Edge {
        const char* what;
        int x, y, dx, dy;  // the edge's middle, and the step inward
    } edges[] = {{"left", 0, h / 2, 1, 0},
                 {"right", w - 1, h / 2, -1, 0},
                 {"top", w / 2, 0, 0, 1},
                 {"bottom", w / 2, h - 1, 0, -1}};
    for (const Edge& e : edges) {
        double best = 0;
        for (int k = 0; k < 6; k++) {
            Rgb pixel{};
            ASSERT_TRUE(meanColour(name, e.x + e.dx * k, e.y + e.dy * k, 1, 1, pixel));
            best = std::max(best, std::min(contrastRatio(pixel, kBlack), contrastRatio(pixel, middle)));
        }
        EXPECT_GE(best, 2.0) << "the box's " << e.what << " edge shows no border against the screen's edge";
    }
}

// Each mouse pointer's arrow shows the point a click reaches. The director holds a pointer by
// the number its setter recorded, not by the picture's place in the pointer list: the plain
// arrow (recorded 0) and the wait pointer, which the name setter and the pointer reset record
// as 8, by 4 pixels right of their picture's top left corner; the taking hand, recorded 10 by
// the name setter the scene objects use, by (10, 10); every other pointer, the puzzle pointer
// named by an object among them (recorded 9), by its middle. The pointer's tip lies within 3
// pixels of that point: the topmost drawn pixel of the picture, but the bottommost of the back
// arrow, which points down.
TEST_F(Contrast, EveryPointersTipIsWhereTheGameHoldsIt) {
    struct Held {
        const char* szName;
        int x, y;  // negative: the picture's middle
    };
    const Held kPointers[] = {{"arrow_point", 4, 0},     {"arrow_walk", -1, -1},  {"arrow_walkback", -1, -1},
                              {"arrow_door", -1, -1},    {"arrow_action", -1, -1}, {"arrow_look", -1, -1},
                              {"arrow_info", -1, -1},    {"arrow_talk", -1, -1},  {"arrow_take", 10, 10},
                              {"arrow_wait", 4, 0},      {"arrow_puzzle", -1, -1}};
    for (const Held& held : kPointers) {
        const std::string name = std::string("pictures/") + held.szName + ".png";
        KImageBuffer image;
        ASSERT_TRUE(decodePicture(name, image)) << name;
        const int w = int(image.getWidth()), h = int(image.getHeight());
        const int hotX = held.x >= 0 ? held.x : w / 2, hotY = held.y >= 0 ? held.y : h / 2;
        const auto* lpBytes = reinterpret_cast<const uint8_t*>(image.getPixels());
        const bool bDown = std::string(held.szName) == "arrow_walkback";
        int tipX = -1, tipY = -1;
        for (int row = 0; row < h && tipY < 0; row++) {
            const int py = bDown ? h - 1 - row : row;
            for (int px = 0; px < w; px++)
                if (lpBytes[(size_t(py) * w + px) * 4 + 3] > 128) {
                    tipX = px, tipY = py;
                    break;
                }
        }
        ASSERT_GE(tipY, 0) << name << " draws nothing";
        EXPECT_LE(std::abs(tipX - hotX) + std::abs(tipY - hotY), 3)
            << name << ": the tip at (" << tipX << ", " << tipY << "), the game holds it by (" << hotX << ", " << hotY
            << ")";
    }
}

}  // namespace contrast_test

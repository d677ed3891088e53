// Every text a player must read stands out from the picture under it: the contrast ratio
// between the text's colour and the mean colour of the picture where the text goes is at
// least 4.5 to 1 (relative luminance, sRGB). The colours are those the game draws with; the
// pictures are the demo data's, read from the built files.pak.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "BuildSettings.h"
#include "engine/core/KImageBuffer.h"
#include "engine/core/KPlatform.h"
#include "engine/core/KResourceRegistry.h"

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
    {"new-player title", "pictures/menu_butnew.png", 0, 0, 420, 70, kWhite},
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
    {"notebook tabs", "pictures/diary/onglet_diary_simple.png", 0, 0, 120, 40, kWhite},
    // The HUD: Menu, Hint and Map, the envelope's count in white; the closed diary's label in
    // black.
    {"Menu", "pictures/menubutton.png", 0, 0, 134, 76, kWhite},
    {"Hint and Map", "pictures/ihm_minibutton.png", 0, 0, 120, 30, kWhite},
    {"envelope count", "pictures/ihm_envelope.png", 0, 0, 90, 64, kWhite},
    {"closed diary", "pictures/ihm_diary_closed.png", 0, 0, 137, 80, kBlack},
    {"speech bubble", "pictures/ihm_bulle.png", 40, 20, 240, 80, kWhite},
    // The front end: the menu's welcome line, the modes' texts.
    {"welcome line", "pictures/menu_bg.jpg", 666, 495, 259, 40, {0.92, 0.88, 0.76}},
    {"mode texts", "pictures/mode_bg.jpg", 132, 425, 760, 60, kWhite},
};

class Contrast : public ::testing::Test {
protected:
    void SetUp() override {
        KResourceRegistry::releaseArchives();
        ASSERT_EQ(KResourceRegistry::addArchive(HH_DATA_PAK, 0, build::kArchivePassword), K_RESOURCE_OK);
    }
    void TearDown() override {
        KResourceRegistry::releaseArchives();
        KResourceRegistry::createFileSystemArchive();
    }

    // The mean colour of the region, each pixel taken at its own opacity over black.
    static bool meanColour(const std::string& name, int x, int y, int w, int h, Rgb& mean) {
        unsigned char* lpData = nullptr;
        uint32_t nSize = 0;
        if (!KResourceRegistry::loadFile(KPlatform::makeDataPath(name.c_str()), lpData, nSize)) return false;
        KImageBuffer image;
        const bool png = name.compare(name.size() - 4, 4, ".png") == 0;
        const bool bDecoded = image.decode(png ? K_IMAGE_PNG : K_IMAGE_JPG, lpData, nSize);
        delete[] lpData;
        if (!bDecoded || x + w > int(image.getWidth()) || y + h > int(image.getHeight())) return false;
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

}  // namespace contrast_test

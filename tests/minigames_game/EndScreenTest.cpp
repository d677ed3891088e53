// The end screen and the hint dialog as the player sees them, read back from the frame: the
// victory layer shows through the letters of the title with its stars rising, and the
// dialog's boxes put its buttons where a click reaches them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/KGraphic.h"
#include "engine/core/KPlatform.h"
#include "engine/render/KRendererFactory.h"
#include "engine/render/d3d9/KWindowD3D9.h"
#include "game/minigames/EMiniJeuBase.h"
#include "game/minigames/EMiniJeuHintDlg.h"
#include "game/minigames/SceneMiniJeu.h"
#include "game/player/EParticleEffect.h"
#include "platform/d3d9/Device.h"
#include "tests/support/MiniGameHarness.h"

namespace {

using minigameharness::MiniGameHarness;
using Image = platform::d3d9::Image;

struct Box {
    int x1, y1, x2, y2;
    bool contains(int x, int y) const { return x >= x1 && x < x2 && y >= y1 && y < y2; }
};

// The title's place on the screen, as the end screen lays it on the game's picture.
Box titleBox(const EMiniJeuBase& game) {
    const EMiniJeuBase::Area a = game.EndTitlePlace();
    return {int(a.x1), int(a.y1), int(std::ceil(a.x2)), int(std::ceil(a.y2))};
}

uint32_t red(uint32_t p) { return p >> 16 & 0xFF; }
uint32_t green(uint32_t p) { return p >> 8 & 0xFF; }
uint32_t blue(uint32_t p) { return p & 0xFF; }
// The layer's magenta, whole or at the letters' soft edges over whatever lies under them.
bool magenta(uint32_t p) { return red(p) > 170 && green(p) < 90 && blue(p) > 170; }
// The layer's magenta as it is: the letters let nothing under them through.
bool opaqueMagenta(uint32_t p) { return red(p) > 245 && green(p) < 10 && blue(p) > 245; }
// A glint over the magenta lightens it toward white: green comes up while red and blue stay
// high. Grey and white (the pulse, the scene) have no such gap between red and green; the
// black shadow and the scene's darks are not that bright.
bool star(uint32_t p) { return red(p) > 220 && blue(p) > 200 && green(p) >= 50 && red(p) - green(p) > 40; }

std::set<std::pair<int, int>> pixelsWhere(const Image& frame, const Box& box, bool (*test)(uint32_t)) {
    std::set<std::pair<int, int>> found;
    for (int y = box.y1; y < box.y2; y++)
        for (int x = box.x1; x < box.x2; x++)
            if (test(frame.argb(uint32_t(x), uint32_t(y)))) found.insert({x, y});
    return found;
}

int countOutside(const Image& frame, const Box& box, bool (*test)(uint32_t)) {
    int n = 0;
    for (uint32_t y = 0; y < frame.height; y++)
        for (uint32_t x = 0; x < frame.width; x++)
            if (!box.contains(int(x), int(y)) && test(frame.argb(x, y))) n++;
    return n;
}

// A flat picture standing in for the victory background, so that the layer is known by its
// colour in the frame.
std::unique_ptr<KGraphic> flatPicture(uint32_t nPixel, int w, int h) {
    std::unique_ptr<KGraphic> lpPicture(createRendererGraphic());
    std::vector<uint32_t> pixels(size_t(w) * size_t(h), nPixel);
    EXPECT_TRUE(lpPicture->makePictureFromArray(pixels.data(), w, h, true, true, false, nullptr));
    return lpPicture;
}

void writePpm(const Image& image, const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fprintf(f, "P6\n%u %u\n255\n", image.width, image.height);
    for (uint32_t y = 0; y < image.height; y++)
        for (uint32_t x = 0; x < image.width; x++) {
            const uint32_t p = image.argb(x, y);
            const unsigned char rgb[3] = {uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p)};
            std::fwrite(rgb, 1, 3, f);
        }
    std::fclose(f);
}

// The victory layer is drawn over itself frame after frame: every frame draws it.
TEST(EndScreen, TheVictoryLayerShowsThroughTheTitleAndItsStarsRise) {
    MiniGameHarness h({.bDrawTargets = true});
    EMiniJeuBase::RestartEndScreenClock();  // the title's pulse as on a first end screen
    KGraphic* lpTitle = EMiniJeuBase::Shared().lpTitleSuccess;
    KGraphic* lpLayer = EMiniJeuBase::Shared().lpTitleSuccessLayer;
    ASSERT_NE(lpTitle, nullptr);
    ASSERT_NE(lpLayer, nullptr);
    EXPECT_EQ(lpLayer->getWidth(), lpTitle->getWidth());
    EXPECT_EQ(lpLayer->getHeight(), lpTitle->getHeight());
    // RGBA bytes: opaque magenta.
    auto lpFlat = flatPicture(0xFFFF00FFu, 1024, 768);
    KGraphic* lpSaved = EMiniJeuBase::ReplaceVictoryBackground(lpFlat.get());

    h.clickSkip();
    ASSERT_EQ(h.state(), MINIJEU_STATE_RESOLVED);
    ASSERT_TRUE(h.runUntil([&] { return h.game()->GetEndCounter() != nullptr; }, 10));
    h.runFor(800);
    const Box box = titleBox(*h.game());
    const Image first = h.driver().captureFrame();
    const auto starsFirst = pixelsWhere(first, box, star);
    const EParticleEffect& stars = *EMiniJeuBase::Shared().lpStarsSuccess;
    ASSERT_GT(stars.getParticleCount(), 0);
    h.runFor(500);
    const Image later = h.driver().captureFrame();
    const auto starsLater = pixelsWhere(later, box, star);
    EMiniJeuBase::ReplaceVictoryBackground(lpSaved);

    // The layer is seen through the letters only: a good part of the title's box, nothing
    // outside it.
    const size_t nLetters = pixelsWhere(first, box, magenta).size();
    EXPECT_GT(nLetters, size_t((box.x2 - box.x1) * (box.y2 - box.y1) / 20));
    EXPECT_LT(nLetters, size_t((box.x2 - box.x1) * (box.y2 - box.y1)));
    EXPECT_EQ(countOutside(first, box, magenta), 0);
    // The letters are the layer's colour through and through, not a wash over the scene.
    EXPECT_GT(pixelsWhere(first, box, opaqueMagenta).size(), nLetters / 2);
    // Stars drawn into the layer show in the frame and are elsewhere a moment later; they are
    // born along the title's bottom edge, so most lie in its lower half.
    EXPECT_FALSE(starsFirst.empty());
    EXPECT_FALSE(starsLater.empty());
    EXPECT_NE(starsFirst, starsLater);
    size_t nLow = 0;
    for (const auto& [x, y] : starsLater) nLow += y >= (box.y1 + box.y2) / 2;
    EXPECT_GT(nLow, starsLater.size() / 2);
    EXPECT_TRUE(h.finish());
    EXPECT_EQ(h.doneResult(), 1);
}

// A device reset empties every render target: the next end screen renders its titles again,
// so the letters still show.
TEST(EndScreen, TitlesLostWithTheDeviceAreRenderedAgain) {
    MiniGameHarness h({.bDrawTargets = true});
    EMiniJeuBase::RestartEndScreenClock();
    auto lpFlat = flatPicture(0xFFFF00FFu, 1024, 768);
    KGraphic* lpSaved = EMiniJeuBase::ReplaceVictoryBackground(lpFlat.get());
    auto* lpWindow = static_cast<KWindowD3D9*>(KPlatform::getCurrentWindow());
    ASSERT_NE(lpWindow, nullptr);
    lpWindow->getDevice()->hooks().setCooperativeLevel(platform::d3d9::kDeviceNotReset);
    h.frame(2);  // the flip resets the device
    h.clickSkip();
    ASSERT_TRUE(h.runUntil([&] { return h.game()->GetEndCounter() != nullptr; }, 10));
    h.runFor(500);
    const Image frame = h.driver().captureFrame();
    EMiniJeuBase::ReplaceVictoryBackground(lpSaved);
    const Box box = titleBox(*h.game());
    EXPECT_GT(pixelsWhere(frame, box, magenta).size(), size_t((box.x2 - box.x1) * (box.y2 - box.y1) / 20));
}

TEST(HintDialog, ItsBoxesLayOutTheButtonsWhereTheClicksReachThem) {
    MiniGameHarness h({.nEntry = 14, .bDrawTargets = true});
    h.clickZone("helpzone");
    h.runFor(500);
    EMiniJeuHintDlg& dialog = *h.host()->GetHintDialog();
    const EMiniJeuHintDlg::Rect d = dialog.DialogRect(), hint = dialog.HintButtonRect(),
                                skip = dialog.SkipButtonRect(), no = dialog.NoButtonRect();
    EXPECT_NEAR((d.x1 + d.x2) / 2, 512, 1);
    EXPECT_NEAR((d.y1 + d.y2) / 2, 384, 1);
    // The get-hint and skip buttons side by side, each half the dialog's inside; the
    // no-thanks button below them; everything inside the dialog.
    EXPECT_FLOAT_EQ(hint.x2 - hint.x1, (d.x2 - d.x1 - 52) / 2);
    EXPECT_FLOAT_EQ(skip.x2 - skip.x1, hint.x2 - hint.x1);
    EXPECT_LE(hint.x2, skip.x1);
    EXPECT_EQ(hint.y1, skip.y1);
    EXPECT_GE(no.y1, hint.y2);
    for (const auto& r : {hint, skip, no}) {
        EXPECT_GE(r.x1, d.x1);
        EXPECT_LE(r.x2, d.x2);
        EXPECT_GE(r.y1, d.y1);
        EXPECT_LE(r.y2, d.y2);
    }
    // A click on the no-thanks button closes it and buys nothing.
    h.click((no.x1 + no.x2) / 2, (no.y1 + no.y2) / 2);
    h.runFor(500);
    EXPECT_EQ(dialog.GetBlend(), 0);
    EXPECT_EQ(h.game()->GetHintLevel(), 0);
}

}  // namespace

// Run by hand (--gtest_also_run_disabled_tests) to look at them: writes the end screen and
// both forms of the dialog as PPM files to the current folder.
TEST(EndScreen, DISABLED_Pictures) {
    MiniGameHarness h({.nEntry = 14, .bDrawTargets = true});
    h.clickZone("helpzone");
    h.runFor(500);
    writePpm(h.driver().captureFrame(), "dialog_hints.ppm");
    const EMiniJeuHintDlg::Rect no = h.host()->GetHintDialog()->NoButtonRect();
    h.click((no.x1 + no.x2) / 2, (no.y1 + no.y2) / 2);
    h.runFor(500);
    h.buyHint(2);
    h.clickZone("helpzone");
    h.runFor(500);
    writePpm(h.driver().captureFrame(), "dialog_yesno.ppm");
    const EMiniJeuHintDlg::Rect skip = h.host()->GetHintDialog()->SkipButtonRect();
    h.click((skip.x1 + skip.x2) / 2, (skip.y1 + skip.y2) / 2);
    h.runUntil([&] { return h.game()->GetEndCounter() != nullptr; }, 100);
    for (int i = 0; i < 3; i++) {
        h.runFor(700);
        writePpm(h.driver().captureFrame(), "end_screen" + std::to_string(i) + ".ppm");
    }
}

// Pictures of the five board puzzles as the player sees them, hosted by the director on the
// demo data. Run by hand (--gtest_also_run_disabled_tests): each frame is written as a PPM
// file to the current folder.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "tests/support/MiniGameHarness.h"

namespace screens_test {

void writePpm(const platform::d3d9::Image& image, const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fprintf(f, "P6\n%u %u\n255\n", image.width, image.height);
    for (uint32_t y = 0; y < image.height; y++)
        for (uint32_t x = 0; x < image.width; x++) {
            uint32_t p = image.argb(x, y);
            unsigned char rgb[3] = {uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p)};
            std::fwrite(rgb, 1, 3, f);
        }
    std::fclose(f);
}

TEST(BoardScreens, DISABLED_EachPuzzleHosted) {
    for (int n : {15, 17, 18, 22, 24}) {
        minigameharness::MiniGameHarness h({.nEntry = n, .nSeed = 3});
        h.runFor(2500);
        writePpm(h.driver().captureFrame(), "board" + std::to_string(n) + ".ppm");
    }
}

}  // namespace screens_test

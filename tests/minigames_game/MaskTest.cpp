// Pictures read as hit masks through the resource layer.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/core/KImageBuffer.h"
#include "game/minigames/EMiniJeuMask.h"
#include "tests/support/GameDriver.h"

namespace {

TEST(Mask, TransparentOpaqueAndMissingPictures) {
    gamedriver::Options options;
    // Each picture is 6 by 4 pixels, so each mask read from it holds 24 flags, one per pixel, all
    // false for the clear one and all true for the solid one.
    options.extraFiles = {{"pictures/mask_clear.png", gamedriver::pngFile(6, 4, 0x00FFFFFF)},
                          {"pictures/mask_solid.png", gamedriver::pngFile(6, 4, 0xFF102030)}};
    gamedriver::GameDriver game(options);
    game.start();
    // The log is emptied after start-up so that the later check can only match a message written
    // by the failed read below.
    game.clearLog();
    auto clear = EMiniJeuHelper::LoadAlphaMask("mask_clear", "png");
    ASSERT_EQ(clear.size(), 24u);
    EXPECT_TRUE(std::none_of(clear.begin(), clear.end(), [](bool b) { return b; }));
    auto solid = EMiniJeuHelper::LoadAlphaMask("mask_solid.png", "jpg");  // the name's own extension wins
    ASSERT_EQ(solid.size(), 24u);
    EXPECT_TRUE(std::all_of(solid.begin(), solid.end(), [](bool b) { return b; }));
    // A missing picture still gives a buffer, of width 0, and its mask comes back empty.
    auto buffer = EMiniJeuHelper::LoadImageBuffer("mask_missing", "png");
    EXPECT_EQ(buffer->getWidth(), 0u);
    EXPECT_TRUE(EMiniJeuHelper::LoadAlphaMask("mask_missing", "png").empty());
    EXPECT_TRUE(game.logHas("EMiniJeuHelper: cannot read pictures/mask_missing.png"));
}

}  // namespace

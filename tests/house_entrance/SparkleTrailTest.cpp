// An effect ends with what it follows: the sparkles trailing the map on its flight to the Map
// button are gone a second after it lands, and the diary's flakes rise only from the diary's
// picture while it is shown, in the car and after the walk to the porch.
#include <gtest/gtest.h>

#include "game/assets/ESmartImage.h"
#include "game/director/ESceneDirector.h"
#include "game/player/EParticleEffect.h"
#include "tests/support/StoryDriver.h"

namespace sparkle_trail_test {

// Particles of the diary's flakes that lie beside its picture, or all of them while the
// picture is not shown.
int strayFlakes(ESceneDirector* lpDirector) {
    const EParticleEffect* lpFlakes = lpDirector->getDiaryEffect();
    ESmartImage* lpDiary = lpDirector->getDiaryPicture();
    if (!lpDiary->isVisible()) return lpFlakes->getParticleCount();
    const float x1 = lpDiary->getCurrentX(), x2 = x1 + lpDiary->getWidth();
    int nStray = 0;
    for (const EParticleEffect::Particle& p : lpFlakes->getParticles()) nStray += p.fX < x1 || p.fX > x2;
    return nStray;
}

class SparkleTrail : public ::testing::TestWithParam<bool> {};

TEST_P(SparkleTrail, TheMapsTrailEndsWhenItLands) {
    gamedriver::GameDriver game;
    storytest::Story story{game, {.bCloseTutorialBoxes = true}};
    game.start();
    story.newGame(GetParam());
    story.answer(true);
    story.click("out_car_zone");
    story.click("car_key");
    story.use("inv_house_carkey", "car_box_closed");
    ESceneDirector* lpDirector = game.director();
    story.click("car_box_map");
    ASSERT_TRUE(game.runUntil([&] { return lpDirector->getTravellingItem() == nullptr; }));
    EXPECT_EQ(game.global("__gotmap__", ""), "1");
    game.runFor(1000);
    EXPECT_EQ(lpDirector->getTrailEffect()->getParticleCount(), 0) << "a second after the map landed";
    EXPECT_EQ(strayFlakes(lpDirector), 0);
    story.click("car_box_key");
    story.click("out_house_zone");
    ASSERT_EQ(game.sceneId(), "parvis");
    game.runFor(1000);
    EXPECT_EQ(lpDirector->getTrailEffect()->getParticleCount(), 0) << "on the porch";
    EXPECT_EQ(strayFlakes(lpDirector), 0) << "on the porch";
}

INSTANTIATE_TEST_SUITE_P(Modes, SparkleTrail, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Adventure" : "Casual"; });

}  // namespace sparkle_trail_test

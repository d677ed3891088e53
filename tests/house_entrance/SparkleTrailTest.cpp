// An effect ends with what it follows: the sparkles trailing the map on its flight to the Map
// button are gone a second after it lands, the diary's flakes rise only from the diary's
// picture while it is shown, in the car and after the walk to the porch, and the glow over an
// item just mended in the bar ends with its moment. In adventure mode nothing to take
// sparkles: the envelope piece on the porch and the Zen garden show no flakes.
#include <gtest/gtest.h>

#include "game/assets/CreepingSmokeEmitter.h"
#include "game/assets/EEmitterBank.h"
#include "game/assets/ESmartImage.h"
#include "game/director/ESceneDirector.h"
#include "game/player/EParticleEffect.h"
#include "game/scene/EScene.h"
#include "game/scene/SceneObjectParticleEmitter.h"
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

// Living flakes of a flake emitter of the current scene.
int flakes(gamedriver::GameDriver& game, const char* szEmitter) {
    SceneObjectParticleEmitter* lpEmitter = game.scene() ? game.scene()->GetEmitterObject(szEmitter) : nullptr;
    EXPECT_NE(lpEmitter, nullptr) << szEmitter;
    return lpEmitter && lpEmitter->_lpEffect1 ? lpEmitter->_lpEffect1->getParticleCount() : 0;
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
    // The envelope piece lies on the porch: its flakes show it in casual mode only.
    ASSERT_TRUE(story.shown("envelope_parvis"));
    EXPECT_EQ(flakes(game, "flake_envelope") > 0, !GetParam()) << "the envelope piece's flakes";
}

// The three pieces of the hall's switch make the repaired switch, which the bar marks with its
// glow; the switch takes it, and its cell is empty. A few seconds on, in the hall and in the
// next scene, no glitter is left in the bar.
TEST_P(SparkleTrail, TheGlowOverAMendedItemEnds) {
    gamedriver::GameDriver game;
    storytest::Story story{game, {.bCloseTutorialBoxes = true}};
    ASSERT_TRUE(game.startFromProfile({{"__mode_adventure__", GetParam() ? "1" : "0"},
                                       {"__mode_casual__", GetParam() ? "0" : "1"},
                                       {"__tutorial__", "0"},
                                       {"__reply_tutorial__", "1"},
                                       {"task_out_firstvisit", "1"},
                                       {"task_house_openhouse", "1"},
                                       {"task_parvis_firstvisit", "1"},
                                       {"__lastscene__", "hall"}}));
    story.settle();
    for (const char* szPiece : {"hall_switchpieces[1]", "hall_switchpieces[2]", "hall_switchpieces[3]"})
        story.click(szPiece);
    ASSERT_TRUE(game.hasItem("inv_switchrepaired"));
    CreepingSmokeEmitter* lpGlow = EEmitterBank::getEmitter("inventoryglow", "particles/ui_glitter.cse", "", false);
    ASSERT_NE(lpGlow, nullptr);
    game.runFor(500);
    EXPECT_GT(lpGlow->getParticleCount(), 0) << "the mended switch was not marked";
    story.use("inv_switchrepaired", "switchbroken");
    ASSERT_FALSE(game.hasItem("inv_switchrepaired"));
    game.runFor(4000);
    EXPECT_EQ(lpGlow->getParticleCount(), 0) << "glitter left in the bar";
    game.director()->GoToScene("parvis", "", false);
    ASSERT_TRUE(game.runUntilScene("parvis"));
    game.runFor(4000);
    EXPECT_EQ(lpGlow->getParticleCount(), 0) << "glitter left in the bar after a scene change";
}

// The Zen garden's flakes mark its puzzle: in casual mode only.
TEST_P(SparkleTrail, TheZenGardenSparklesInCasualModeOnly) {
    gamedriver::GameDriver game;
    storytest::Story story{game};
    story.start("japan_garden", {{"__mode_adventure__", GetParam() ? "1" : "0"}, {"__mode_casual__", GetParam() ? "0" : "1"}});
    game.runFor(3000);
    EXPECT_EQ(flakes(game, "flake_garden") > 0, !GetParam());
}

INSTANTIATE_TEST_SUITE_P(Modes, SparkleTrail, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Adventure" : "Casual"; });

}  // namespace sparkle_trail_test

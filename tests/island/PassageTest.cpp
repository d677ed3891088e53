// The passage into a world through the hands and the tunnel, and the way back to the house
// once a world is solved.
#include <gtest/gtest.h>

#include <string>

#include "game/locations/worlds/WorldReturn.h"
#include "game/scene/EScene.h"
#include "game/director/ESceneDirector.h"
#include "game/sequencer/ESequenceType.h"
#include "tests/support/StoryDriver.h"

namespace {

struct Passage {
    const char* szSceneId;
    const char* szWorld;
    const char* szArrival;
};

class HandsPassage : public ::testing::TestWithParam<Passage> {};

// Runs frames until a frame's log lines hold the text (the log is cleared before each frame).
bool loggedWithin(gamedriver::GameDriver& game, const std::string& text, int nMaxFrames = 3000) {
    return game.runUntil(
        [&] {
            const bool bSeen = testsupport::logContains(text);
            game.clearLog();
            return bSeen;
        },
        nMaxFrames);
}

// Only the additional name chooses the world; the passage ends in the world's first scene
// with "arrival", after the vortex and the tunnel.
TEST_P(HandsPassage, LeadsThroughTheTunnelToTheWorldOfTheAdditionalName) {
    const Passage& p = GetParam();
    gamedriver::GameDriver game;
    ASSERT_TRUE(game.startFromProfile(storytest::profile("house_diningroom", {})));
    game.director()->GoToScene(p.szSceneId, p.szWorld, false);
    ASSERT_TRUE(game.runUntilScene(p.szSceneId));
    EXPECT_FALSE(game.scene()->isGameScene());
    // The vortex sound and the tunnel are looked for in each frame's lines: the bounded log takes no
    // more lines once full, and the banks' purges fill it.
    game.clearLog();
    EXPECT_TRUE(loggedWithin(game, "hands_vortex"));
    // The tunnel: the sequencer starts its video step.
    EXPECT_TRUE(loggedWithin(game, "getNextSequence() return type " + std::to_string(SEQUENCE_GOTOVIDEO)));
    ASSERT_TRUE(game.runUntil([&] { return game.sceneId() == p.szArrival; }, 3000));
    EXPECT_EQ(game.scene()->GetAdditionalName(), "arrival");
}

INSTANTIATE_TEST_SUITE_P(Worlds, HandsPassage,
                         ::testing::Values(Passage{"vignette_hands_island", "island", "island_beach"},
                                           Passage{"vignette_hands_japan", "island", "island_beach"},
                                           Passage{"vignette_hands", "egypt", "egypt_land"},
                                           Passage{"vignette_hands_middleage", "middleage", "middleage_mainscreen"}),
                         [](const auto& info) { return std::string(info.param.szSceneId) + "_" + info.param.szWorld; });

struct Return {
    const char* szWorld;
    const char* szFlag;
    const char* szRoom;
    bool bMusicStops;
    const char* szTrack;
};

class WorldReturn : public ::testing::TestWithParam<Return> {};

// From a world's scene (the island's beach stands for each), the way home: the world's flag,
// the music faded out or left playing, the reversed tunnel with its track, and the house room
// with "backfrombeyond".
TEST_P(WorldReturn, SetsTheFlagAndCarriesThePlayerToTheHouseRoom) {
    const Return& r = GetParam();
    gamedriver::GameDriver game;
    ASSERT_TRUE(game.startFromProfile(storytest::profile("island_beach", {{"task_island_opensafe", "1"}})));
    storytest::Story island(game);
    island.settle();
    ASSERT_EQ(game.director()->getMusic(), 5);
    game.clearLog();
    location::queueWorldReturn(*game.director(), *game.director(), r.szWorld);
    EXPECT_EQ(game.global(r.szFlag), "1");
    EXPECT_EQ(game.director()->getMusic(), r.bMusicStops ? 0 : 5);
    ASSERT_TRUE(game.runUntil([&] { return game.sceneId() == r.szRoom; }, 3000));
    // The room may clear its arrival code in its Init: the code asked of the director is the one.
    EXPECT_STREQ(game.director()->names().additional(), "backfrombeyond");
    EXPECT_TRUE(testsupport::logContains("soul_tunnel_r"));
    EXPECT_TRUE(testsupport::logContains(std::string("sounds/") + r.szTrack + ".ogg")) << r.szTrack;
}

INSTANTIATE_TEST_SUITE_P(
    Worlds, WorldReturn,
    ::testing::Values(Return{"island", "task_island_universeresolved", "house_diningroom", true, "tunnel_r"},
                      Return{"japan", "task_japan_universeresolved", "basement", true, "tunnel_r"},
                      Return{"middleage", "task_middleage_universeresolved", "house_room2", false, "tunnel"},
                      Return{"inca", "task_inca_universeresolved", "house_livingroom", false, "tunnel_r"},
                      Return{"egypt", "task_egypt_universeresolved", "bathroom", true, "tunnel_r"}),
    [](const auto& info) { return std::string(info.param.szWorld); });

TEST(WorldReturnTable, AnUnknownWorldChangesNothing) {
    EXPECT_EQ(location::findWorldReturn("atlantis"), nullptr);
    EXPECT_EQ(location::findWorldReturn(nullptr), nullptr);
}

}  // namespace

// The scene factory: every scene id builds its class
// with its scene file; an unknown id ends the program.
#include <gtest/gtest.h>

#include <set>
#include <typeinfo>

#include "engine/core/KPlatform.h"
#include "game/scene/EObjectContainer.h"
#include "game/scene/EScene.h"
#include "game/director/ESceneDirector.h"
#include "game/locations/ESceneFactoryTable.h"
#include "tests/support/GameDriver.h"

namespace {

// Counts the table and puts its ids in a set, so a duplicate id would shrink the set below 86;
// lookups also show that "Menu" is not "menu" and that several ids can share one class.
TEST(SceneFactory, TheTableHoldsEightySixDistinctIds) {
    ASSERT_EQ(GetSceneFactoryCount(), 86);
    std::set<std::string> ids;
    for (int i = 0; i < GetSceneFactoryCount(); i++) ids.insert(GetSceneFactoryTable()[i].szId);
    EXPECT_EQ(ids.size(), 86u);
    EXPECT_EQ(FindSceneFactoryEntry("Menu"), nullptr);  // ids are compared case-sensitively
    EXPECT_STREQ(FindSceneFactoryEntry("hall")->szClass, "SceneHall");
    EXPECT_STREQ(FindSceneFactoryEntry("house_hall")->szClass, "Scene_House_Hall");
    EXPECT_STREQ(FindSceneFactoryEntry("vignette_hands_egypt")->szClass, "Vignette_Hands");
}

// Builds each table entry through the running director and checks, per scene, its name, class,
// game flag, scene file, loader call and fade state.
TEST(SceneFactory, EveryIdBuildsItsClassWithItsSceneFile) {
    gamedriver::GameDriver game;
    game.start();
    ESceneDirector* lpDirector = game.director();
    // The ids whose scenes must report isGameScene false; every other id in the table must report
    // true.
    const std::set<std::string> kNotGame = {"menu",         "mode",     "loading",           "title",
                                            "video_player", "title_splashscreen", "vignette_cinematic", "halldoor",
                                            "minigames",    "debug_preload",
                                            "vignette_hands", "vignette_hands_island", "vignette_hands_japan",
                                            "vignette_hands_inca", "vignette_hands_egypt", "vignette_hands_middleage"};
    for (int i = 0; i < GetSceneFactoryCount(); i++) {
        const ESceneFactoryEntry& entry = GetSceneFactoryTable()[i];
        SCOPED_TRACE(entry.szId);
        // Clears the log so that logHas below sees only this scene's file parse and loader call.
        game.clearLog();
        EScene* lpScene = nullptr;
        // The video player plays the cinematic its additional name names.
        const char* szAdditional = entry.szId == std::string("video_player") ? "dream" : "arrival";
        ASSERT_TRUE(ESceneDirector::CreateScene(entry.szId, szAdditional, lpDirector, &lpScene));
        ASSERT_NE(lpScene, nullptr);
        EXPECT_EQ(lpScene->GetName(), entry.szId);
        // Bedroom 2 reads its arrival code in Init and then clears it.
        if (entry.szId != std::string("house_room2")) { EXPECT_EQ(lpScene->GetAdditionalName(), szAdditional); }
        // The director's parsed name must be this id after CreateScene.
        EXPECT_EQ(lpDirector->names().parsed(), entry.szId);
        // The class the table names.
        EXPECT_NE(std::string(typeid(*lpScene).name()).find(entry.szClass), std::string::npos);
        EXPECT_EQ(lpScene->isGameScene(), kNotGame.count(entry.szId) == 0);
        // The scene file is the data path of the id plus ".scn", e.g. "pirate" gives
        // makeDataPath("pirate.scn").
        const std::string path = KPlatform::makeDataPath((std::string(entry.szId) + ".scn").c_str());
        EXPECT_TRUE(game.logHas("parseSceneFile(" + path + ")"));
        EXPECT_TRUE(game.logHas("Loader::LoadScene(" + std::string(entry.szId) + ")"));
        // The scene is live and fading in; the in-house flag follows its universe.
        EXPECT_EQ(lpScene->_nFadeState, SCENEFADE_IN);
        EXPECT_EQ(lpDirector->isInHouse(), lpScene->GetUniverse() == "house");
        // Objects are cleaned only for ids other than the director's current scene; the scene
        // itself is deleted by the test either way.
        if (entry.szId != std::string(lpDirector->names().current())) EObjectContainer::CleanUpScene(entry.szId);
        delete lpScene;
    }
    game.quit();
}

// The pirate scene file must add its "ship" image object to the scene.
TEST(SceneFactory, DemoSceneFilesFillTheirScenes) {
    gamedriver::GameDriver game;
    game.start();
    EScene* lpScene = nullptr;
    ASSERT_TRUE(ESceneDirector::CreateScene("pirate", "", game.director(), &lpScene));
    EXPECT_NE(lpScene->GetImageObject("ship"), nullptr);
    EObjectContainer::CleanUpScene("pirate");
    delete lpScene;
}

TEST(SceneFactoryDeathTest, AnUnknownIdEndsTheProgramWithTheAssertion) {
    // The threadsafe style runs the child by re-executing the test binary instead of a plain fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // "Menu" differs from "menu" only in case, so no entry matches and the factory's assertion
    // ends the child with EXIT_FAILURE.
    EXPECT_EXIT(
        {
            EScene* lpScene = nullptr;
            ESceneDirector::CreateScene("Menu", "", nullptr, &lpScene);
        },
        ::testing::ExitedWithCode(EXIT_FAILURE), "Assertion failed at .*ESceneDirectorFactory.cpp:[0-9]+");
}

}  // namespace

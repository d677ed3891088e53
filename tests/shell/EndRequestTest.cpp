// The end asked for while a scene's arrival still has steps queued: an objective that was to
// be announced is stored for the next start, but nothing more is shown, so from the request
// on, through the whole shutdown, no texture is made or filled.
#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <string>

#include "engine/render/DesktopSession.h"
#include "engine/render/d3d9/KGraphicD3D9.h"
#include "platform/d3d9/Device.h"
#include "tests/support/GameDriver.h"
#include "tests/support/StoryDriver.h"

namespace end_request_test {

platform::d3d9::CallRecorder& recorder() { return KGraphicD3D9::getBoundDevice()->hooks().recorder(); }

// The device's calls that make a texture or fill one, since the recorder was cleared.
size_t textureWork() {
    size_t n = 0;
    for (const char* szName : {"createTexture", "Texture::lockRect", "Texture::preLoad", "Texture::preLoadRows",
                               "Texture::orderStorage"})
        n += recorder().count(szName);
    return n;
}

struct Arrival {
    const char* szHow;
    std::string from;  // the scene the profile resumes in
    storytest::Values values;
    const char* szExit;  // the object clicked there
    const char* szScene;  // the scene it leads to
    std::function<void(gamedriver::GameDriver&)> click;  // the player's click as the scene arrives
    bool bSignal;  // SIGTERM, else the window's close
    const char* szObjective;  // the objective the arrival had queued
};

TEST(EndRequest, AtASceneArrivalNothingIsMadeOrUploaded) {
    const Arrival arrivals[] = {
        {"SIGTERM after a click on the bar, as the living room arrives from the hall", "house_hall",
         storytest::endOfHouseFirstChapter(), "house_hall_livingdooropen", "house_livingroom",
         [](gamedriver::GameDriver& game) { game.clickAt(512, 740); }, true, "objective_house_living_book"},
        {"the window's close after a click on Inty, as the Inca altar's scene arrives", "inca_passage",
         {{"__inventory__", storytest::inventory({"inv_inca_statuette"}, "inca")},
          {"__mode_adventure__", "1"},
          {"__say_deathpassage__", "1"},
          {"task_inca_fillhole", "1"}},
         "inca_final_zone", "inca_final",
         [](gamedriver::GameDriver& game) { ASSERT_TRUE(game.clickObject("inca_final_inty_lie")); }, false,
         "objective_inca_sacrifice"},
    };
    struct sigaction previous {};
    sigaction(SIGTERM, nullptr, &previous);
    ASSERT_TRUE(desktopsession::closeOnQuitSignals());
    for (const Arrival& arrival : arrivals) {
        SCOPED_TRACE(arrival.szHow);
        size_t nAtTheEnd = 0;
        gamedriver::Options options;
        options.shutDownHook = [&] { nAtTheEnd = textureWork(); };
        gamedriver::GameDriver game(options);
        ASSERT_TRUE(game.startFromProfile(storytest::profile(arrival.from, arrival.values)));
        ASSERT_TRUE(game.runUntilIdle());
        ASSERT_TRUE(game.clickObject(arrival.szExit));
        ASSERT_TRUE(game.runUntil([&] { return game.sceneId() == arrival.szScene; }));
        arrival.click(game);
        game.frame(2);
        EXPECT_TRUE(game.quitBy([&] {
            recorder().clear();
            recorder().setEnabled(true);
            if (arrival.bSignal)
                std::raise(SIGTERM);
            else
                game.injectClose();
        }));
        EXPECT_EQ(nAtTheEnd, 0u) << "textures made or filled after the request";
        // What the arrival had queued is kept all the same.
        const std::string profile = game.readStateFile("Tester.pro");
        EXPECT_NE(profile.find(std::string(arrival.szObjective) + " 0"), std::string::npos) << profile;
    }
    sigaction(SIGTERM, &previous, nullptr);
}

}  // namespace end_request_test

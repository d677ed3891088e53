// What a scene change does for the next scene while the current one fades out: the pictures
// (and sounds) the next scene's code and first frames use are asked for at the click, and the
// pictures decoded get their textures before the fade ends, so that the frame after it makes
// none.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/KLock.h"
#include "engine/media/KVideo.h"
#include "engine/render/d3d9/KGraphicD3D9.h"
#include "platform/d3d9/Device.h"
#include "platform/d3d9/DeviceHooks.h"
#include "platform/d3d9/Texture.h"
#include "game/assets/EImageBank.h"
#include "game/assets/ELoader.h"
#include "game/assets/ESoundBank.h"
#include "game/assets/ThreadLoader.h"
#include "game/assets/ThreadLoaderGlobals.h"
#include "game/director/ESceneDirector.h"
#include "game/director/Scene_Video_Player.h"
#include "game/scene/EScene.h"
#include "tests/frontend/FrontEndTestSupport.h"
#include "tests/support/SceneTour.h"
#include "tests/support/TestSupport.h"

namespace {

using gamedriver::GameDriver;

bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

struct EntryState {
    bool bKnown = false, bLoaded = false, bUploaded = false;
    bool bOnDevice = false;  // every texture of the picture has reached OpenGL
};

bool texturesOnDevice(KGraphic* lpPicture) {
    auto* lpD3D9 = dynamic_cast<KGraphicD3D9*>(lpPicture);
    if (!lpD3D9 || lpD3D9->getTextureCount() == 0) return false;
    for (int i = 0; i < lpD3D9->getTextureCount(); i++) {
        const platform::d3d9::Texture* lpTexture = lpD3D9->getTexture(i);
        if (!lpTexture || lpTexture->glTexture() == 0 || lpTexture->partlyLoaded()) return false;
    }
    return true;
}

// The bank's entry whose path ends with that name ("pictures/x.png").
EntryState entryState(const std::string& name) {
    KScopedLock lock(g_ImageBankLock);
    EImageBank* lpEntry = nullptr;
    for (bool bMore = g_ImageBankList.getFirst(lpEntry); bMore; bMore = g_ImageBankList.getNext(lpEntry))
        if (endsWith(lpEntry->_szPath, "/" + name))
            return {true, lpEntry->_bLoaded, lpEntry->_bUploaded, texturesOnDevice(lpEntry->_lpPicture)};
    return {};
}

// The scene index of the last request with priority of the entry with that name, -1 without one.
int wantedAt(const std::string& name) {
    KScopedLock lock(g_ImageBankLock);
    EImageBank* lpEntry = nullptr;
    for (bool bMore = g_ImageBankList.getFirst(lpEntry); bMore; bMore = g_ImageBankList.getNext(lpEntry))
        if (endsWith(lpEntry->_szPath, "/" + name)) return lpEntry->_nWantedAt;
    return -1;
}

// The sound bank's entry of that file ("x.ogg") is loaded.
bool soundLoaded(const std::string& name) {
    KScopedLock lock(g_SoundBankLock);
    ESoundBank* lpEntry = nullptr;
    for (bool bMore = g_SoundBankList.getFirst(lpEntry); bMore; bMore = g_SoundBankList.getNext(lpEntry))
        if (endsWith(lpEntry->_szPath, "/" + name)) return lpEntry->_bLoaded;
    return false;
}

// Waits in real time (the loader threads' time) for a condition, a minute at most.
template <typename Condition>
bool waitFor(Condition condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!condition() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return condition();
}

// What the fade's frames send ahead, call after call, until every one of those pictures is
// on the device; between calls the storage thread makes the textures' storage (real time, a
// minute at most).
bool uploadAheadUntilOnDevice(const std::vector<std::string>& names) {
    return waitFor([&] {
        EImageBank::UploadAhead(60000);
        return std::all_of(names.begin(), names.end(), [](const std::string& n) { return entryState(n).bOnDevice; });
    });
}

// A game at its settled menu; each frame begins once the loader threads have nothing queued.
struct ChangeFixture {
    GameDriver game{[] {
        gamedriver::Options options = fetest::optionsWithPlayers({"Ada"});
        options.bWaitForLoaders = true;
        return options;
    }()};

    ChangeFixture() {
        game.start();
        fetest::runToMenu(game);
        game.runUntil([&] { return game.scene() && game.scene()->_nFadeState == SCENEFADE_NONE; });
    }

    // The change as a click makes it; then, with the game's clock standing still (no frame:
    // the fade-out cannot end), waits in real time until the loader threads have decoded
    // those pictures, which only the change's own requests can have asked for, and have
    // nothing more queued (the picture thread makes all of a preload's requests before it
    // decodes any of them).
    bool changeTo(const char* szScene, const std::vector<std::string>& names) {
        game.clearLog();
        game.director()->GoToScene(szScene, "", false);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        auto decoded = [&] {
            return std::all_of(names.begin(), names.end(), [](const std::string& n) { return entryState(n).bLoaded; });
        };
        while (!(decoded() && scenetour::loadersIdle()) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        return decoded();
    }

    // Lines of the log from the first that contains `from` on.
    std::vector<std::string> logFrom(const std::string& from) {
        std::vector<std::string> lines = game.log();
        auto it = std::find_if(lines.begin(), lines.end(),
                               [&](const std::string& line) { return line.find(from) != std::string::npos; });
        return {it, lines.end()};
    }
};

constexpr const char* kSwitchLine = "ESceneDirector::Logic() -> Closing current scene";

// The extras menu's thumbnails are made by its code, not named by its scene file's objects:
// they are decoded while the main menu fades out, not after it on a black screen.
TEST(SceneChange, TheExtrasMenusThumbnailsAreDecodedDuringTheFade) {
    ChangeFixture fixture;
    std::vector<std::string> names = {"mg_screenshot_frame.png", "mg_screenshot_overlay.png",
                                      "mg_default_screenshot.png"};
    for (int n = 1; n <= 25; n++) names.push_back("mg_screenshot_" + std::to_string(n) + ".png");
    EXPECT_TRUE(fixture.changeTo("minigames", names));
    for (const std::string& name : names) EXPECT_TRUE(entryState(name).bLoaded) << name;
    fixture.game.frame();
    EXPECT_EQ(fixture.game.sceneId(), "menu");  // still fading out
}

// The pictures of a box or a diary page that a place shows as the player arrives, by the
// same rule: the tutorial box's frame and arrow at the car, the diary page outside the house.
TEST(SceneChange, ArrivalBoxAndDiaryPicturesAreDecodedDuringTheFade) {
    struct Case {
        const char* szScene;
        std::vector<std::string> names;
    } const kCases[] = {
        {"house_out_car", {"tuto_img_bg.png", "hint_arrow.png"}},
        {"house_out", {"tuto_img_bg.png", "hint_arrow.png", "diary_out.png"}},
        {"house_attic", {"diary_attic.png"}},
    };
    for (const Case& c : kCases) {
        ChangeFixture fixture;
        EXPECT_TRUE(fixture.changeTo(c.szScene, c.names)) << c.szScene;
        for (const std::string& name : c.names) EXPECT_TRUE(entryState(name).bLoaded) << c.szScene << ": " << name;
    }
}

// While the scene fades out, the next scene's decoded pictures get their textures, a few each
// frame: the first frame of the fade already makes one.
TEST(SceneChange, TexturesAreMadeDuringTheFade) {
    ChangeFixture fixture;
    ASSERT_TRUE(fixture.changeTo("house_out_car", {"house_out_car_bg.jpg"}));
    EXPECT_FALSE(entryState("house_out_car_bg.jpg").bUploaded);
    fixture.game.frame();
    ASSERT_EQ(fixture.game.sceneId(), "menu");
    EXPECT_TRUE(testsupport::logContains("UploadAhead - loadPicture("));
}

// With every texture made ahead, the build after the fade makes none of the pictures the
// change asked for, and the scene's own ones are among them; the device has them too, so
// that the first frame that draws them sends none.
TEST(SceneChange, TheBuildAfterTheFadeFindsTheTexturesMade) {
    ChangeFixture fixture;
    ASSERT_TRUE(fixture.changeTo("house_out_car", {"house_out_car_bg.jpg", "horn.png"}));
    EXPECT_FALSE(entryState("house_out_car_bg.jpg").bOnDevice);
    // All that is decoded, whatever the frame's share of time would be.
    EXPECT_TRUE(uploadAheadUntilOnDevice({"house_out_car_bg.jpg", "horn.png"}));
    for (const char* szName : {"house_out_car_bg.jpg", "horn.png"}) {
        EXPECT_TRUE(entryState(szName).bUploaded) << szName;
        EXPECT_TRUE(entryState(szName).bOnDevice) << szName;
    }
    ASSERT_TRUE(fixture.game.runUntilScene("house_out_car", 60));
    int nBuildUploads = 0;
    for (const std::string& line : fixture.logFrom(kSwitchLine))
        if (line.find("UploadImg - loadPicture(") != std::string::npos && line.find("/house/") != std::string::npos)
            nBuildUploads++;
    EXPECT_EQ(nBuildUploads, 0);
}

// A large picture goes to the device in pieces of a few rows, not whole in one frame; the
// pieces left when the fade ends are sent by the first frame that draws it, before it does.
TEST(SceneChange, ALargePictureReachesTheDeviceInPieces) {
    {
        ChangeFixture fixture;
        ASSERT_TRUE(fixture.changeTo("house_out_car", {"house_out_car_bg.jpg"}));
        platform::d3d9::DeviceHooks& hooks = KGraphicD3D9::getBoundDevice()->hooks();
        hooks.clearLargestTextureUpload();
        const uint64_t nBefore = hooks.textureUploads(), nAheadBefore = hooks.storageMadeAhead();
        const uint64_t nTakenBefore = hooks.storageTakenBack();  // the menu's draws may have taken some
        EXPECT_TRUE(uploadAheadUntilOnDevice({"house_out_car_bg.jpg"}));
        EXPECT_LE(hooks.largestTextureUpload(), static_cast<uint32_t>(EImageBank::kPreloadRows));
        EXPECT_GE(hooks.textureUploads() - nBefore, 768u / EImageBank::kPreloadRows);
        // Its storage, the slow part, was made by the device's storage thread, not by the frames.
        EXPECT_GE(hooks.storageMadeAhead() - nAheadBefore, 1u);
        EXPECT_EQ(hooks.storageTakenBack(), nTakenBefore);
    }
    // Begun, not finished, when the fade's frames take over: the scene's first frame has it whole.
    ChangeFixture late;
    ASSERT_TRUE(late.changeTo("house_out_car", {"house_out_car_bg.jpg"}));
    for (int i = 0; i < 100 && !entryState("house_out_car_bg.jpg").bUploaded; i++) EImageBank::UploadAhead(0);
    ASSERT_TRUE(entryState("house_out_car_bg.jpg").bUploaded);
    EXPECT_FALSE(entryState("house_out_car_bg.jpg").bOnDevice);
    ASSERT_TRUE(late.game.runUntilScene("house_out_car", 60));
    EXPECT_TRUE(entryState("house_out_car_bg.jpg").bOnDevice);
}

// The scene preloaded last (as the loading scene preloads the scene to resume, which Play then
// leads to) is asked for again by the change: its pictures count as the change's own and get
// their textures during the fade.
TEST(SceneChange, TheScenePreloadedLastIsMadeAheadToo) {
    ChangeFixture fixture;
    Loader::LoadScene("house_out_car", false);
    ASSERT_TRUE(waitFor([] { return entryState("house_out_car_bg.jpg").bLoaded && scenetour::loadersIdle(); }));
    ASSERT_TRUE(fixture.changeTo("house_out_car", {"house_out_car_bg.jpg"}));
    // The change's request reaches the picture thread, which finds the pictures decoded.
    ASSERT_TRUE(waitFor([] { return wantedAt("house_out_car_bg.jpg") == Loader::SceneIndex(); }));
    EXPECT_TRUE(uploadAheadUntilOnDevice({"house_out_car_bg.jpg"}));
    EXPECT_TRUE(entryState("house_out_car_bg.jpg").bUploaded);
}

// A picture the next scene did not ask for with priority (an older scene's, a neighbour's)
// gets no texture ahead: only the scene being changed to is made ready.
TEST(SceneChange, OnlyTheNextScenesOwnPicturesAreMadeAhead) {
    ChangeFixture fixture;
    ASSERT_TRUE(fixture.changeTo("house_out_car", {"house_out_car_bg.jpg", "house_out_bg.jpg"}));
    EImageBank::UploadAhead(60000);
    const int nIndex = Loader::SceneIndex();
    KScopedLock lock(g_ImageBankLock);
    EImageBank* lpEntry = nullptr;
    int nAhead = 0;
    for (bool bMore = g_ImageBankList.getFirst(lpEntry); bMore; bMore = g_ImageBankList.getNext(lpEntry)) {
        if (lpEntry->_nWantedAt == nIndex) {
            EXPECT_TRUE(!lpEntry->_bLoaded || lpEntry->_bUploaded) << lpEntry->_szPath;
            nAhead++;
        } else if (endsWith(lpEntry->_szPath, "/house_out_bg.jpg")) {
            // The car's neighbour, preloaded without priority: decoded, no texture yet.
            EXPECT_FALSE(lpEntry->_bUploaded) << lpEntry->_szPath;
        }
    }
    EXPECT_GE(nAhead, 7);
}

// What a scene's code asks for as it opens, beyond its file's pictures, is loaded during the
// fade too: the title card's sound, the flame picture of the Japan garden's lamp and the
// companion's change sound there (the menu's change is the one after a start, with none of it
// loaded yet). Checked with the game's clock standing still: the fade-out cannot have ended.
TEST(SceneChange, WhatTheNextScenesCodeAsksForAtItsOpeningIsLoadedDuringTheFade) {
    struct Case {
        const char* szScene;
        std::vector<std::string> pictures, sounds;
    } const kCases[] = {
        {"title", {"title_bg.jpg"}, {"car_instop.ogg"}},
        {"japan_garden", {"japan_garden_bg.jpg", "fire_sheet.png"}, {"ghostchange.ogg"}},
    };
    for (const Case& c : kCases) {
        ChangeFixture fixture;
        EXPECT_TRUE(fixture.changeTo(c.szScene, c.pictures)) << c.szScene;
        for (const std::string& name : c.pictures) EXPECT_TRUE(entryState(name).bLoaded) << c.szScene << ": " << name;
        for (const std::string& name : c.sounds) EXPECT_TRUE(soundLoaded(name)) << c.szScene << ": " << name;
        EXPECT_EQ(fixture.game.sceneId(), "menu");
    }
}

// The dream clicked away at its end: while it fades out the title card's picture is decoded
// (a cinematic that plays holds the picture thread; the one being left no longer does).
TEST(SceneChange, TheTitleCardsPictureIsDecodedWhileTheDreamFadesOut) {
    ChangeFixture fixture;
    GameDriver& game = fixture.game;
    game.director()->GoToScene("video_player", "dream", false);
    ASSERT_TRUE(game.runUntilScene("video_player"));
    auto* lpPlayer = dynamic_cast<Scene_Video_Player*>(game.scene());
    ASSERT_NE(lpPlayer, nullptr);
    const double fEnd = Scene_Video_Player::kCloseAfterSeconds + 0.5;
    for (int i = 0; i < 40 && lpPlayer->getVideo()->getTime() < fEnd; i++) game.runFor(500, 100);
    ASSERT_GE(lpPlayer->getVideo()->getTime(), fEnd);
    // Frames of the ordinary length again, so that the fade-out lasts frames, not one.
    game.frame(10);
    ASSERT_FALSE(entryState("title_bg.jpg").bLoaded);
    game.clickAt(512, 384);
    ASSERT_TRUE(game.runUntil([&] { return game.director()->isChangingScene(); }, 2000)) << "the dream was not left";
    // No frame now: the fade-out cannot end while the loader threads work.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!entryState("title_bg.jpg").bLoaded && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_TRUE(entryState("title_bg.jpg").bLoaded) << "the title card's picture waits for the fade's end";
    EXPECT_TRUE(game.director()->isChangingScene());
    EXPECT_NE(dynamic_cast<Scene_Video_Player*>(game.director()->getCurrentScene()), nullptr);
}

}  // namespace

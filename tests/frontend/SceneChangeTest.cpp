// What a scene change does for the next scene while the current one fades out: the pictures
// the next scene's code and first frames draw are asked for at the click, and those decoded
// get their textures before the fade ends, so that the frame after it makes none.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/KLock.h"
#include "engine/render/d3d9/KGraphicD3D9.h"
#include "platform/d3d9/Device.h"
#include "platform/d3d9/DeviceHooks.h"
#include "platform/d3d9/Texture.h"
#include "game/assets/EImageBank.h"
#include "game/assets/ELoader.h"
#include "game/assets/ThreadLoader.h"
#include "game/assets/ThreadLoaderGlobals.h"
#include "game/director/ESceneDirector.h"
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

}  // namespace

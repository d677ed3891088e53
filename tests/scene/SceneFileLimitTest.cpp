// Scene files from the pak: a file over the size limit is refused unread, by the scene
// reader and by the preload alike; a bad ":loop" in a preload list is skipped, not fatal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/KPlatform.h"
#include "game/assets/EImageBank.h"
#include "game/scene/EScene.h"
#include "game/assets/ESceneParser.h"
#include "game/assets/ESoundBank.h"
#include "game/assets/ThreadLoader.h"
#include "tests/scene/SceneFixture.h"
#include "tests/support/LoaderTestSupport.h"

namespace scene_file_limit_test {

using Names = std::vector<std::string>;

Names queuedSounds() {
    KScopedLock lock(Loader::Current()._csSoundQueue);
    Names out;
    for (ESoundBank* e : Loader::Current()._lstSoundQueue.snapshot()) out.push_back(e->_szPath + (e->_bLoop ? " loop" : ""));
    return out;
}

// A scene file of exactly that many bytes, with one picture in it.
std::string sceneFileOf(size_t nBytes, const std::string& picture) {
    std::string text = "object:image|name:bg|file:" + picture + "|\n";
    while (text.size() < nBytes) text += "# a comment line that pads the file\n";
    text.resize(nBytes, '\n');
    return text;
}

class SceneFileLimitTest : public scenetest::LoaderTest {
protected:
    void SetUp() override {
        LoaderTest::SetUp();
        data.add("fits.scn", sceneFileOf(ESceneParser::kMaxFileBytes, "fits_bg.jpg"));
        data.add("over.scn", sceneFileOf(ESceneParser::kMaxFileBytes + 1, "over_bg.jpg"));
        data.add("sounds.scn", "object:preload|files: wind.ogg:loop, door.ogg:lop, step.ogg, rain.ogg:, bell.ogg:loop:loop\n");
        data.mount();
        Loader::Current()._bStarted = true;  // no threads: the preload runs on the test's thread
        testsupport::clearLog();
    }
    static std::string path(const char* szName) { return KPlatform::makeDataPath(szName); }
};

TEST_F(SceneFileLimitTest, AFileOverTheLimitIsRefusedUnreadEverywhere) {
    {
        ESceneParser parser(path("fits.scn").c_str());
        EXPECT_TRUE(parser.IsRead());
        EXPECT_FALSE(parser.IsTooLarge());
    }
    {
        ESceneParser parser(path("over.scn").c_str());
        EXPECT_FALSE(parser.IsRead());
        EXPECT_TRUE(parser.IsTooLarge());
        std::string line;
        EXPECT_FALSE(parser.GetLine(line));
    }
    {
        ESceneParser parser(path("missing.scn").c_str());
        EXPECT_FALSE(parser.IsRead());
        EXPECT_FALSE(parser.IsTooLarge());
    }
    ESceneRecordList records;
    EXPECT_TRUE(ESceneParser::Parse(path("fits.scn").c_str(), records));
    EXPECT_EQ(records.size(), 1u);
    EXPECT_FALSE(ESceneParser::Parse(path("over.scn").c_str(), records));
    EXPECT_TRUE(records.empty());

    // A scene built on it has no objects and says so.
    scenetest::FakeDirector director;
    EScene scene(&director);
    scene.SetName("over");
    EXPECT_FALSE(scene.parseSceneFile(path("over.scn").c_str()));
    EXPECT_TRUE(testsupport::logHas("Resource: '" + path("over.scn") + "' holds 1048577 bytes, more than the 1048576 "
                                    "its kind may hold, ERROR"));
}

TEST_F(SceneFileLimitTest, ThePreloadOfAnOversizedSceneAsksForNothing) {
    Loader::LoadScene("over", false);
    Loader::PreloadNextScene();
    Loader::LoadScene("fits", false);
    Loader::PreloadNextScene();
    KScopedLock lock(Loader::Current()._csImageQueue);
    Names pictures;
    for (EImageBank* e : Loader::Current()._lstImageQueue.snapshot()) pictures.push_back(e->_szPath.substr(e->_szPath.rfind('/') + 1));
    EXPECT_EQ(pictures, Names{"fits_bg.jpg"});
}

// Only ":loop" may follow ".ogg"; anything else is a data error that skips that entry and
// keeps the others.
TEST_F(SceneFileLimitTest, ABadLoopSuffixSkipsItsEntryOnly) {
    Loader::LoadScene("sounds", false);
    Loader::PreloadNextScene();
    EXPECT_EQ(queuedSounds(), (Names{"sounds/wind.ogg loop", "sounds/step.ogg"}));
    for (const char* szEntry : {"door.ogg:lop", "rain.ogg:", "bell.ogg:loop:loop"})
        EXPECT_TRUE(testsupport::logContains(std::string("Loader: preload entry '") + szEntry + "'")) << szEntry;
}

}  // namespace scene_file_limit_test

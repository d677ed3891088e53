#pragma once
// Fixtures of the scene tests: a director that records what the scenes ask of it, pictures
// that record how they are drawn, an injected frame time, a strings table, and a fixture
// that starts the loader threads on a small data archive and empties the object container
// after each test.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/scene/EScene.h"
#include "game/director/ESceneDirectorNull.h"
#include "tests/app/FakeWindow.h"
#include "tests/support/LoaderTestSupport.h"
#include "tests/support/StubGame.h"

class SceneObjectImage;
class ESmartImage;

namespace scenetest {

// Test files the resource layer reads by full path go one folder deeper than `dir`, in a
// folder named as long as the data folder's path: the layer compares a path with the data
// folder's and must not be handed one shorter than it (a fault of the layer's, see the
// issue's report). Gives the full path of `name` there; writeTestFile also writes it.
std::string testFilePath(const testsupport::TempDir& dir, const std::string& name);
std::string writeTestFile(const testsupport::TempDir& dir, const std::string& name, const std::string& bytes);

// One drawing call on a picture.
struct DrawCall {
    std::string op;       // "blended", "rotated", "rotatedInt", "fill"
    std::string picture;  // the picture's file name (without folders), "" for a made one
    float sx1, sy1, sx2, sy2;  // source rectangle (fill: the rectangle)
    float x, y;                // destination
    float angle, alpha;
};

// Every call drawn since the last clear.
std::vector<DrawCall>& drawCalls();
// The calls drawn on one picture.
std::vector<DrawCall> drawCallsOf(const std::string& picture);

// A bank picture that decodes for real and records its drawing calls.
class DrawingPicture : public DecodingPicture {
public:
    static KGraphic* make() { return new DrawingPicture(); }
    std::string shortName() const;

    void drawRegionBlendedFloat(float x1, float y1, float x2, float y2, float fX, float fY, bool, bool) override;
    void drawRegionBlendedRotatedFloat(float x1, float y1, float x2, float y2, float fX, float fY, float fAngle,
                                       float fZoom, float fAlpha, bool, bool, float, float) override;
    void drawRegionBlendedRotated(float x1, float y1, float x2, float y2, int16_t nX, int16_t nY, float fAngle,
                                  float fZoom, float fAlpha, bool, bool, float, float) override;
    void fillRect(float x1, float y1, float x2, float y2, float r, float g, float b, float a) override;
};

// What the scenes ask of the director, written down; the answers are the public flags.
class FakeDirector : public ESceneDirectorNull {
public:
    bool narration = false, cutscene = false, systemCursor = true, vignetteOpen = false, miniGameOpen = false;
    std::string handItem;  // empty: nothing held
    bool travellingItemAccepted = true;
    std::vector<std::string> calls;

    bool called(const std::string& call) const;
    int count(const std::string& prefix) const;

    bool isNarration() override { return narration; }
    bool isCutscene() override { return cutscene; }
    bool isSystemCursor() override { return systemCursor; }
    bool isVignetteOpen() override { return vignetteOpen; }
    bool isMiniGameOpen() override { return miniGameOpen; }
    const char* getHandItemName() override { return handItem.empty() ? nullptr : handItem.c_str(); }
    void SetMousePointer(int n) override { calls.push_back("SetMousePointer " + std::to_string(n)); }
    void SetObjectMousePointer(int n) override { calls.push_back("SetObjectMousePointer " + std::to_string(n)); }
    void SetMousePointerByName(const char* sz) override { calls.push_back(std::string("SetMousePointerByName ") + sz); }
    void GoToScene(const char* szScene, const char* szAdditional, bool bWalk) override;
    void CloseVignette() override { calls.push_back("CloseVignette"); }
    void SetExitZoom(bool b) override { calls.push_back(std::string("SetExitZoom ") + (b ? "1" : "0")); }
    void SetWalkSound(bool b) override { calls.push_back(std::string("SetWalkSound ") + (b ? "1" : "0")); }
    void EndLoading() override { calls.push_back("EndLoading"); }
    void NoteUnreadableScene(const char* szScene, const char* szPath) override {
        calls.push_back(std::string("NoteUnreadableScene ") + szScene + " " + szPath);
    }
    void SetUniverseCharacter(const char* sz) override { calls.push_back(std::string("SetUniverseCharacter ") + sz); }
    void SetUniverseVisited(const char* sz, bool b) override;
    void PlaySample(const char* sz) override { calls.push_back(std::string("PlaySample ") + sz); }
    void ReleaseHandItem() override;
    void SayNoEffect() override { calls.push_back("SayNoEffect"); }
    const char* GetCompletedItemName(const char* sz) override;
    bool setTravellingItem(const char* szItem, float x, float y, int nNeeded, int nPart) override;
    void EndTravellingItem() override { calls.push_back("EndTravellingItem"); }
    void VoiceOver(const char* szId, const char* szText, const char* szVoice, int nStyle) override;
    void PickupItem(const char* szItem, float x, float y, int nParts) override;
};

// A game object with the strings the scene code looks up.
std::unique_ptr<testsupport::StubGame> makeSceneGame();

// A scene that records the calls of its slots and answers as told.
class RecordingScene : public EScene {
public:
    using EScene::EScene;
    std::vector<std::string> calls;
    bool clickHandled = false, overHandled = false, itemHandled = false;
    bool ObjectClicked(const std::string& name, float, float) override {
        calls.push_back("ObjectClicked " + name);
        return clickHandled;
    }
    bool ObjectOver(const std::string& name, float, float) override {
        calls.push_back("ObjectOver " + name);
        return overHandled;
    }
    bool ItemUsed(const std::string& item, const std::string& name) override {
        calls.push_back("ItemUsed " + item + " " + name);
        return itemHandled;
    }
};

// The loader threads on a data archive of the interface files plus what the test adds
// before start(); drawing through DrawingPictures, on a window whose frame time the test
// sets; scenes and objects gone after each test.
class SceneTest : public LoaderTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A w by h picture "pictures/<name>" in the archive (call before start).
    void addPicture(const std::string& name, int w, int h);
    // Mounts the archive and starts the threads.
    void start();
    // A scene of that id read from this scene file text (written to scenePath(id)).
    RecordingScene* makeScene(const std::string& id, const std::string& text);
    std::string scenePath(const std::string& id) const { return testFilePath(files, id + ".scn"); }
    // One drawn frame of that many milliseconds.
    void drawFrame(EScene* lpScene, double ms);
    // The pointer at (x, y) with the left button pressed in this pass (or not).
    static void pointer(float x, float y, bool bClick);
    static SceneObjectImage* image(const std::string& name);
    static ESmartImage* smart(const std::string& name);

    gametest::FakeWindow window;
    FakeDirector director;
    std::unique_ptr<testsupport::StubGame> game;
    std::vector<std::unique_ptr<RecordingScene>> scenes;
    testsupport::TempDir files;
};

}  // namespace scenetest

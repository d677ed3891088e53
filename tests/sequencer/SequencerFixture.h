#pragma once
// Fakes and a fixture for the sequencer suite: a director (ESceneDirectorServices) that
// records what the steps ask of it, assets that hand out recording pictures, faces, sounds and videos,
// a window with a frame time the test sets, and a loop that drives the queue the way the
// director does (one tick, then the running step's input pass and drawing).
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/scene/EScene.h"
#include "game/sequencer/ESceneSequencer.h"
#include "game/sequencer/ESequenceBase.h"
#include "game/sequencer/ESequenceAssets.h"
#include "game/director/ESceneDirectorNull.h"
#include "tests/support/BoxTestDoubles.h"
#include "tests/support/RecordingGraphic.h"
#include "tests/support/StubWindow.h"
#include "tests/support/TestSupport.h"

class SceneObjectImage;

namespace seqtest {

// One drawing call on a picture.
struct PictureDraw {
    std::string op;  // "fill", "blended", "rotated", "stretched"
    float x1, y1, x2, y2;  // source region, or the filled rectangle
    float dx, dy;          // destination corner (stretched: dx2, dy2 in x2, y2 of dest)
    float angle, zoom, opacity;
    float color[4];
};

class Picture : public testsupport::RecordingGraphic {
public:
    Picture(float w, float h) { width = w, height = h; }
    std::vector<PictureDraw> draws;
    void fillRect(float x1, float y1, float x2, float y2, float r, float g, float b, float a) override {
        draws.push_back({"fill", x1, y1, x2, y2, 0, 0, 0, 1, a, {r, g, b, a}});
    }
    void drawRegionBlended(float x1, float y1, float x2, float y2, int16_t dx, int16_t dy, bool, bool) override {
        draws.push_back({"blended", x1, y1, x2, y2, float(dx), float(dy), 0, 1, 1, {}});
    }
    void drawRegionBlendedRotated(float x1, float y1, float x2, float y2, int16_t dx, int16_t dy, float angle,
                                  float zoom, float opacity, bool, bool, float, float) override {
        draws.push_back({"rotated", x1, y1, x2, y2, float(dx), float(dy), angle, zoom, opacity, {}});
    }
    void drawRegionStretched(float x1, float y1, float x2, float y2, float dx1, float dy1, float dx2, float dy2,
                             float opacity, float angle, bool, bool, float, float) override {
        draws.push_back({"stretched", dx1, dy1, dx2, dy2, x2 - x1, y2 - y1, angle, 1, opacity, {}});
    }
};

// The box tests' face, also recording right-aligned and centred one-line texts.
class Face : public boxtest::RecordingFace {
public:
    void drawTextRightAt(const void* lpStr, float x, float y, float fLetterSpacing, int nEncoding,
                         bool bWholePixels) override;
    void drawTextCenteredAt(const void* lpStr, float x1, float x2, float y, float fLetterSpacing, int nEncoding,
                            bool bWholePixels) override;
};

struct FontRequest {
    std::string name;
    int size;
    std::shared_ptr<boxtest::FaceLog> log;
};

// A sound or video stand-in: never dereferenced, its state lives here.
struct SoundState {
    std::string name;
    bool playing = false;
    int volume = -1;
    int plays = 0, stops = 0;
};
struct VideoState {
    std::string name;
    double remaining = 10;
    bool finished = false, frame = true, playing = false;
    int presents = 0, stops = 0;
};

class Assets : public ESequenceAssets {
public:
    Assets();
    ~Assets() override;

    KGraphic* getPicture(const char* szName, bool bPreload) override;
    void keepPicture(KGraphic* lpPicture, bool bKeep) override;
    KGraphic* makePicture() override;
    KTextFace* getFont(const char* szName, int nSize) override;
    KSound* getSound(const char* szName, bool bLoop, bool bPreload) override;
    void playSample(KSound* lpSound) override;
    void stopSample(KSound* lpSound) override;
    void setVolume(KSound* lpSound, int nVolume) override;
    bool isPlaying(KSound* lpSound) override;
    KSound* getMusic(const char* szName) override;
    void playStream(KSound* lpMusic, bool bLoop) override;
    void stopStream(KSound* lpMusic) override;
    KVideo* getVideo(const char* szName, bool bPreload) override;
    void playVideo(KVideo* lpVideo) override;
    void stopVideo(KVideo* lpVideo) override;
    void presentFrame(KVideo* lpVideo) override;
    double getRemainingTime(KVideo* lpVideo) override;
    bool isVideoFinished(KVideo* lpVideo) override;
    bool hasFrame(KVideo* lpVideo) override;
    KGraphic* getVideoPicture(KVideo* lpVideo) override;
    const char* getString(const char* szId) override;

    // The picture of that name (made on first request, w by h), its keep count.
    Picture* picture(const std::string& name);
    int keeps(const std::string& name);
    SoundState& sound(const std::string& name);
    KSound* soundHandle(const std::string& name);
    VideoState& video(const std::string& name);
    // The sounds played, in order, by name.
    std::vector<std::string> played;
    std::vector<std::string> pictureRequests;  // "name" or "name (preload)"
    std::vector<std::string> soundRequests;    // "name", then " loop" and " (preload)" as asked
    std::vector<FontRequest> fonts;
    std::map<std::string, std::string> strings;
    std::map<std::string, std::pair<float, float>> pictureSizes;  // for pictures not yet made
    std::vector<std::string> missingPictures;
    std::vector<std::string> missingVideos;
    Picture videoPicture{640, 480};
    std::vector<Picture*> bare;  // the bare pictures made

private:
    std::map<std::string, std::unique_ptr<Picture>> pictures_;
    std::map<KGraphic*, int> keeps_;
    std::vector<std::unique_ptr<SoundState>> sounds_;
    std::vector<std::unique_ptr<VideoState>> videos_;
    SoundState* state(KSound* lpSound);
    VideoState* state(KVideo* lpVideo);
};

class Host : public ESceneDirectorNull {
public:
    const char* getSceneName() override { return sceneName.c_str(); }
    EScene* getCurrentScene() override { return scene; }
    EScene* getVignette() override { return vignette; }
    bool isSceneFadeInDone() override { return sceneFadeInDone; }
    bool isVignetteFadeInDone() override { return vignetteFadeInDone; }
    KGraphic* getPortrait(const std::string& szUniverse) override;
    bool isNarration() override { return narration; }
    bool isCutscene() override { return cutscene; }
    void ShowIHM(bool bShow) override { call("ShowIHM(" + std::to_string(bShow) + ")"); }
    void BeginNarration() override;
    void EndNarration() override;
    void BeginCutscene() override;
    void EndCutscene() override;
    void LockIHM() override;
    void UnlockIHM() override;
    void SetMousePointer(int nPointer) override { call("SetMousePointer(" + std::to_string(nPointer) + ")"); }
    void GoToScene(const char* szScene, const char* szAdditionalName, bool bWalkSound) override;
    void SetExitZoom(bool bExitZoom) override { call("SetExitZoom(" + std::to_string(bExitZoom) + ")"); }
    void GoToVignette(const char* szScene, const char* szAdditionalName) override;
    void CloseVignette() override { call("CloseVignette"); }
    void GoToMiniGame(const char* szGameName, ESceneMiniGame* lpMiniGame, const char* szHostScene) override;
    bool isTravellingItem() override { return !travelling.empty(); }
    bool setTravellingItem(const char* szItem, float x, float y, int nNbPartNeeded, int nPart) override;
    void EndTravellingItem() override;
    void ReleaseHandItem() override { call("ReleaseHandItem"); }
    void EarthQuake(bool bStart, const char* szSound) override;
    bool isObjectivesPageShown() override { return objectivesShown; }
    void RefreshTaskList() override { call("RefreshTaskList"); }
    void ReplaceItem(const char* szOldItem, const char* szNewItem) override;
    void DropItem(const char* szItem) override { call(std::string("DropItem(") + szItem + ")"); }
    void SetItemPartsNeeded(const char* szItem, int n) override;
    ESceneSequencer* getSequencer() override { return sequencer; }

    void call(const std::string& what) { calls.push_back(what); }
    bool called(const std::string& what) const;

    std::string sceneName = "house_livingroom";
    EScene* scene = nullptr;
    EScene* vignette = nullptr;
    bool sceneFadeInDone = true, vignetteFadeInDone = true;
    bool narration = false, cutscene = false, lockIHM = false;
    bool objectivesShown = false;
    std::string travelling;  // the item flying, or ""
    std::vector<std::string> landed;
    std::map<std::string, KGraphic*> portraits;
    std::vector<std::string> calls;
    ESceneSequencer* sequencer = nullptr;
};

class FrameWindow : public testsupport::StubWindow {
public:
    double frameTime = 10;
    double getFrameTime() override { return frameTime; }
    void setViewTransform(float x, float y, float, float, bool) override { views.push_back({x, y}); }
    std::vector<std::pair<float, float>> views;
};

// Everything installed; a scene "house_livingroom" in the universe "house" is current; the
// queue is empty before and after each test; pointer buttons up at (0, 0).
class SequencerTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // One frame the way the director runs the queue: one logic tick (Run), then the running
    // started step's input pass and drawing. The press, when asked, is a fresh left press
    // at the pointer's position.
    void frame(bool bPress = false);
    // n frames without a press.
    void frames(int n);
    // Puts the left button down (fresh press) or releases it.
    static void press(float x, float y);
    static void release();
    // The running step, or null.
    ESequenceBase* running() { return sequencer->getRunningStep(); }
    int queued() const;
    // An image object "name" of the current scene with a smart image on a test picture.
    SceneObjectImage* addImage(const std::string& name, bool bVisible);

    Assets assets;
    Host host;
    FrameWindow window;
    std::unique_ptr<EScene> scene;
    std::unique_ptr<ESceneSequencer> sequencer;
    std::vector<std::unique_ptr<Picture>> objectPictures;
};

// The log lines that contain `part`.
int countLog(const std::string& part);

}  // namespace seqtest

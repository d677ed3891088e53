/*
 * Implements the recording fakes and the fixture for the sequencer tests. Assets makes pictures on
 * first request and caches them by name, and hands out sound and video handles that are the
 * addresses of SoundState and VideoState records, so each playback call updates a record the tests
 * read. Host logs every director call as a string in calls and keeps flags for narration,
 * cutscene, IHM lock and the travelling item. SetUp installs the assets, font copier and window,
 * builds the scene and sequencer and links them to the host; TearDown purges and removes all of
 * it. frame() runs one tick, then the running step's Check and Draw, then consumes the click.
 */
#include "tests/sequencer/SequencerFixture.h"

#include "engine/core/KPlatform.h"
#include "engine/core/KRandom15.h"
#include "game/player/EEnergyFlame.h"
#include "game/player/EGlobalBank.h"
#include "game/player/ETextBox.h"
#include "game/scene/EObjectContainer.h"
#include "game/assets/EPointer.h"
#include "game/sequencer/ESequenceContainer.h"
#include "game/assets/ESmartImage.h"
#include "game/sequencer/ETutoBox.h"
#include "game/scene/SceneObjectImage.h"

namespace seqtest {

// ---------------------------------------------------------------- face

void Face::drawTextRightAt(const void* lpStr, float x, float y, float, int, bool) {
    // Records a right-aligned draw with its text, anchor x and y and the face's current colour and
    // opacity; the other fields stay zero.
    boxtest::TextDraw d{"right", static_cast<const char*>(lpStr), x, y, 0, 0, 0, 0, 0, {}, opacity};
    for (int i = 0; i < 4; i++) d.color[i] = color[i];
    log->draws.push_back(d);
}

void Face::drawTextCenteredAt(const void* lpStr, float x1, float x2, float y, float, int, bool) {
    // Centred draws store x2 in the field after y, so a test can read both edges.
    boxtest::TextDraw d{"centered", static_cast<const char*>(lpStr), x1, y, x2, 0, 0, 0, 0, {}, opacity};
    for (int i = 0; i < 4; i++) d.color[i] = color[i];
    log->draws.push_back(d);
}

// ---------------------------------------------------------------- assets

Assets::Assets() = default;
Assets::~Assets() = default;

Picture* Assets::picture(const std::string& name) {
    // operator[] creates an empty slot on the first request, which is then filled below.
    auto& slot = pictures_[name];
    if (!slot) {
        // Size comes from pictureSizes only when the picture is first made, else 100 by 50; later
        // size changes do not affect a picture already made.
        auto size = pictureSizes.count(name) ? pictureSizes[name] : std::make_pair(100.0f, 50.0f);
        slot = std::make_unique<Picture>(size.first, size.second);
    }
    return slot.get();
}

int Assets::keeps(const std::string& name) {
    auto it = pictures_.find(name);
    // A picture never made counts 0; for a made one, operator[] starts an unseen picture at 0.
    return it == pictures_.end() ? 0 : keeps_[it->second.get()];
}

KGraphic* Assets::getPicture(const char* szName, bool bPreload) {
    // Every request is logged, even one for a missing picture.
    pictureRequests.push_back(std::string(szName) + (bPreload ? " (preload)" : ""));
    for (const std::string& missing : missingPictures)
        if (missing == szName) return nullptr;
    return picture(szName);
}

void Assets::keepPicture(KGraphic* lpPicture, bool bKeep) {
    // Each keep adds 1 and each release subtracts 1; a null picture is ignored.
    if (lpPicture) keeps_[lpPicture] += bKeep ? 1 : -1;
}

KGraphic* Assets::makePicture() {
    // Owned by the caller; remembered only to read its draws while it lives.
    auto* lpPicture = new Picture(0, 0);
    bare.push_back(lpPicture);
    return lpPicture;
}

KTextFace* Assets::getFont(const char* szName, int nSize) {
    auto* lpFace = new Face();
    // Each call makes a new face; fonts keeps its shared log, so its draws stay readable from the
    // request record.
    fonts.push_back({szName, nSize, lpFace->log});
    return lpFace;
}

SoundState& Assets::sound(const std::string& name) {
    // Linear search by name; an unknown name gets a new record, and because records are held by
    // unique_ptr their addresses stay put as the vector grows.
    for (auto& s : sounds_)
        if (s->name == name) return *s;
    sounds_.push_back(std::make_unique<SoundState>());
    sounds_.back()->name = name;
    return *sounds_.back();
}

// The handle is the record's address cast to KSound*, and state() casts it back, so only handles
// made here may be passed in.
KSound* Assets::soundHandle(const std::string& name) { return reinterpret_cast<KSound*>(&sound(name)); }

SoundState* Assets::state(KSound* lpSound) { return reinterpret_cast<SoundState*>(lpSound); }

KSound* Assets::getSound(const char* szName, bool bLoop, bool bPreload) {
    soundRequests.push_back(std::string(szName) + (bLoop ? " loop" : "") + (bPreload ? " (preload)" : ""));
    return soundHandle(szName);
}

void Assets::playSample(KSound* lpSound) {
    // Null handles are ignored; each play sets playing, counts it and appends the name to played.
    if (!lpSound) return;
    state(lpSound)->playing = true;
    state(lpSound)->plays++;
    played.push_back(state(lpSound)->name);
}

void Assets::stopSample(KSound* lpSound) {
    if (!lpSound) return;
    state(lpSound)->playing = false;
    state(lpSound)->stops++;
}

void Assets::setVolume(KSound* lpSound, int nVolume) {
    if (lpSound) state(lpSound)->volume = nVolume;
}

// A null handle is not playing.
bool Assets::isPlaying(KSound* lpSound) { return lpSound && state(lpSound)->playing; }

// Music shares the sound records under a "music:" prefix, so playStream appends "music:name" to
// played.
KSound* Assets::getMusic(const char* szName) { return soundHandle(std::string("music:") + szName); }

void Assets::playStream(KSound* lpMusic, bool) { playSample(lpMusic); }

void Assets::stopStream(KSound* lpMusic) { stopSample(lpMusic); }

VideoState& Assets::video(const std::string& name) {
    for (auto& v : videos_)
        if (v->name == name) return *v;
    videos_.push_back(std::make_unique<VideoState>());
    videos_.back()->name = name;
    return *videos_.back();
}

VideoState* Assets::state(KVideo* lpVideo) { return reinterpret_cast<VideoState*>(lpVideo); }

KVideo* Assets::getVideo(const char* szName, bool bPreload) {
    // Videos are logged in pictureRequests with a "video " prefix, and a missing one returns null
    // after logging.
    pictureRequests.push_back(std::string("video ") + szName + (bPreload ? " (preload)" : ""));
    for (const std::string& missing : missingVideos)
        if (missing == szName) return nullptr;
    return reinterpret_cast<KVideo*>(&video(szName));
}

// Unlike stopVideo, this and the other video accessors below read the record without a null check,
// so they need a real handle.
void Assets::playVideo(KVideo* lpVideo) { state(lpVideo)->playing = true; }

void Assets::stopVideo(KVideo* lpVideo) {
    if (!lpVideo) return;
    state(lpVideo)->playing = false;
    state(lpVideo)->stops++;
}

void Assets::presentFrame(KVideo* lpVideo) { state(lpVideo)->presents++; }

double Assets::getRemainingTime(KVideo* lpVideo) { return state(lpVideo)->remaining; }

// A null video counts as finished.
bool Assets::isVideoFinished(KVideo* lpVideo) { return !lpVideo || state(lpVideo)->finished; }

bool Assets::hasFrame(KVideo* lpVideo) { return state(lpVideo)->frame; }

KGraphic* Assets::getVideoPicture(KVideo*) { return &videoPicture; }

const char* Assets::getString(const char* szId) {
    auto it = strings.find(szId);
    // An unknown id gives null.
    return it == strings.end() ? nullptr : it->second.c_str();
}

// ---------------------------------------------------------------- host

KGraphic* Host::getPortrait(const std::string& szUniverse) {
    auto it = portraits.find(szUniverse);
    // A universe without a portrait gives null.
    return it == portraits.end() ? nullptr : it->second;
}

void Host::BeginNarration() {
    narration = true;
    call("BeginNarration");
}
void Host::EndNarration() {
    narration = false;
    call("EndNarration");
}
void Host::BeginCutscene() {
    cutscene = true;
    call("BeginCutscene");
}
void Host::EndCutscene() {
    cutscene = false;
    call("EndCutscene");
}
void Host::LockIHM() {
    lockIHM = true;
    call("LockIHM");
}
void Host::UnlockIHM() {
    lockIHM = false;
    call("UnlockIHM");
}

void Host::GoToScene(const char* szScene, const char* szAdditionalName, bool bWalkSound) {
    // to_string writes bWalkSound as 0 or 1.
    call(std::string("GoToScene(") + szScene + "," + szAdditionalName + "," + std::to_string(bWalkSound) + ")");
}

void Host::GoToVignette(const char* szScene, const char* szAdditionalName) {
    call(std::string("GoToVignette(") + szScene + "," + szAdditionalName + ")");
}

// As the director: the queue is purged, the step that asked with it.
void Host::GoToMiniGame(const char* szGameName, ESceneMiniGame*, const char* szHostScene) {
    // The call is logged first; Purge runs only once the sequencer pointer is set.
    call(std::string("GoToMiniGame(") + szGameName + "," + szHostScene + ")");
    if (sequencer) sequencer->Purge();
}

bool Host::setTravellingItem(const char* szItem, float x, float y, int nNbPartNeeded, int nPart) {
    // Coordinates are logged truncated to int; the item then becomes the one travelling, and the
    // call always reports success.
    call(std::string("setTravellingItem(") + szItem + "," + std::to_string(int(x)) + "," + std::to_string(int(y)) +
         "," + std::to_string(nNbPartNeeded) + "," + std::to_string(nPart) + ")");
    travelling = szItem;
    return true;
}

void Host::EndTravellingItem() {
    call("EndTravellingItem");
    // The travelling item moves to landed; with nothing travelling, only the call is logged.
    if (!travelling.empty()) landed.push_back(travelling);
    travelling.clear();
}

void Host::EarthQuake(bool bStart, const char* szSound) {
    // A null sound logs as "null", and bStart as 0 or 1.
    call("EarthQuake(" + std::to_string(bStart) + "," + (szSound ? szSound : "null") + ")");
}

void Host::ReplaceItem(const char* szOldItem, const char* szNewItem) {
    call(std::string("ReplaceItem(") + szOldItem + "," + szNewItem + ")");
}

void Host::SetItemPartsNeeded(const char* szItem, int n) {
    call(std::string("SetItemPartsNeeded(") + szItem + "," + std::to_string(n) + ")");
}

bool Host::called(const std::string& what) const {
    for (const std::string& c : calls)
        if (c == what) return true;
    return false;
}

// ---------------------------------------------------------------- fixture

void SequencerTest::SetUp() {
    // Shared sequencer state is cleared before the fakes are installed.
    ESceneSequencer::CleanUp();
    ESequenceAssets::install(&assets);
    ETextBox::SetFontCopier(&boxtest::RecordingFace::copy);
    KPlatform::setCurrentWindow(&window);
    // A fixed seed makes every random draw repeat from run to run.
    KRandom15::seed(11);
    release();
    EPointer::setPosition(0, 0);
    scene = std::make_unique<EScene>(nullptr);
    scene->SetName("house_livingroom");
    scene->SetUniverse("house");
    host.scene = scene.get();
    // The sequencer is built with the host, then the host is given the sequencer back, so
    // GoToMiniGame and getSequencer can reach it.
    sequencer = std::make_unique<ESceneSequencer>(&host);
    host.sequencer = sequencer.get();
    // The log is cleared last, so messages from setup do not count in a test.
    testsupport::clearLog();
}

void SequencerTest::TearDown() {
    // Steps are purged while the sequencer, scene and objects still exist; the scene's container
    // nodes go before the scene itself.
    sequencer->Purge();
    sequencer.reset();
    ESceneSequencer::CleanUp();
    EObjectContainer::CleanUpScene("house_livingroom");
    scene.reset();
    ClearEnergyFlames();
    EGlobalBank::CleanUp();
    release();
    KPlatform::setCurrentWindow(nullptr);
    ETextBox::SetFontCopier(nullptr);
    ESequenceAssets::install(nullptr);
    // A tutorial box still shown after the test fails it.
    EXPECT_EQ(ETutoBox::Shown(), nullptr);
}

void SequencerTest::frame(bool bPress) {
    if (bPress) press(EPointer::getX(), EPointer::getY());
    sequencer->Run();
    // Check and Draw run only on a step that Run has started; running() is read again before Draw
    // because Check may end or replace the step.
    if (ESequenceBase* lpStep = running(); lpStep && lpStep->_bStarted) lpStep->Check();
    if (ESequenceBase* lpStep = running(); lpStep && lpStep->_bStarted) lpStep->Draw();
    // The director's end of the input pass: this frame's buttons become the previous ones.
    EPointer::ConsumeClick();
    // The press lasts exactly one frame.
    if (bPress) release();
}

void SequencerTest::frames(int n) {
    for (int i = 0; i < n; ++i) frame();
}

void SequencerTest::press(float x, float y) {
    EPointer::setPosition(x, y);
    EPointer::SetButton(0, true, false);
}

void SequencerTest::release() {
    EPointer::ReleaseAll();
}

int SequencerTest::queued() const { return g_SequenceList.getCount(); }

SceneObjectImage* SequencerTest::addImage(const std::string& name, bool bVisible) {
    // The fixture owns the 64 by 64 picture for the whole test, beyond the smart image that draws
    // it.
    objectPictures.push_back(std::make_unique<Picture>(64, 64));
    auto* lpObject = new SceneObjectImage(scene->GetName().c_str());
    lpObject->SetName(name.c_str());
    // ForceVisible below then settles the smart image to the same visibility without a fade.
    lpObject->SetVisible(bVisible);  // no smart image yet: the flag alone
    lpObject->SetSmartImage(
        std::make_unique<ESmartImage>(objectPictures.back().get(), 10.0f, 20.0f, 1, bVisible, true, 500));
    lpObject->GetSmartImage()->ForceVisible(bVisible);  // settled, as a scene file leaves it
    EObjectContainerNode* lpNode = EObjectContainer::CreateNode(scene->GetName().c_str(), name.c_str());
    lpNode->_nType = SCENEOBJECT_IMAGE;
    lpNode->_lpImage = lpObject;
    EObjectContainer::AddNode(lpNode);
    return lpObject;
}

int countLog(const std::string& part) {
    int n = 0;
    // Counts matching lines, not occurrences: a line containing part twice counts once.
    for (const std::string& line : testsupport::logMessages()) n += line.find(part) != std::string::npos;
    return n;
}

}  // namespace seqtest

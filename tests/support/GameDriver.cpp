#include "tests/support/GameDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "BuildSettings.h"
#include "engine/core/KImageBuffer.h"
#include "engine/core/KMersenneTwister.h"
#include "engine/core/KPlatform.h"
#include "engine/core/KRandom15.h"
#include "engine/core/KResourceRegistry.h"
#include "engine/media/KSound.h"
#include "engine/media/KVideo.h"
#include "engine/render/KWindow.h"
#include "engine/render/d3d9/KWindowD3D9.h"
#include "engine/ui/KUIElement.h"
#include "game/player/UserProfileMgt.h"
#include "game/assets/EEmitterBank.h"
#include "game/player/EGlobalBank.h"
#include "game/player/EInventory.h"
#include "game/player/EInventoryCell.h"
#include "game/player/EPlayerList.h"
#include "game/player/ProfileFile.h"
#include "game/assets/EFontBank.h"
#include "game/assets/EImageBank.h"
#include "game/assets/EMusicBank.h"
#include "game/scene/EObjectContainer.h"
#include "game/assets/EPointer.h"
#include "game/assets/KeyPresses.h"
#include "game/scene/EScene.h"
#include "game/director/ESceneDirector.h"
#include "game/sequencer/ESceneSequencer.h"
#include "game/assets/ESoundBank.h"
#include "game/director/EWatchDog.h"
#include "game/scene/SceneObjectImage.h"
#include "game/assets/ThreadLoader.h"
#include "game/assets/ThreadLoaderGlobals.h"
#include "game/shell/MyGame.h"
#include "platform/d3d9/Device.h"
#include "platform/d3d9/Surface.h"
#include "platform/dsound/Hooks.h"
#include "platform/system/UserDatabase.h"
#include "platform/system/VideoMemory.h"
#include "platform/window/TestHooks.h"

namespace gamedriver {

namespace pw = platform::window;
namespace d3d = platform::d3d9;

namespace {

// The build's top folder: the suites run from <build>/tests.
std::filesystem::path buildFolder() { return std::filesystem::path(KPlatform::getDataPath()).parent_path(); }

pw::Handle handleOf(KWindow* lpWindow) {
    return static_cast<pw::Handle>(reinterpret_cast<uintptr_t>(lpWindow->getWindowHandle()));
}

}  // namespace

namespace {

std::string plainPictureFile(KImageFormat nFormat, int32_t nQuality, int nWidth, int nHeight, uint32_t nArgb) {
    KImageBuffer image;
    auto* lpPixels = new uint32_t[static_cast<size_t>(nWidth) * nHeight];
    const uint32_t nPixel = KImageBuffer::packPixel(static_cast<uint8_t>(nArgb >> 16), static_cast<uint8_t>(nArgb >> 8),
                                                    static_cast<uint8_t>(nArgb), static_cast<uint8_t>(nArgb >> 24));
    for (int i = 0; i < nWidth * nHeight; i++) lpPixels[i] = nPixel;
    image.setPixels(static_cast<uint32_t>(nWidth), static_cast<uint32_t>(nHeight), true, lpPixels);
    unsigned char* lpData = nullptr;
    uint32_t nSize = 0;
    EXPECT_TRUE(image.encode(nFormat, lpData, nSize, nQuality));
    std::string bytes(reinterpret_cast<char*>(lpData), nSize);
    delete[] lpData;
    return bytes;
}

}  // namespace

std::string pngFile(int nWidth, int nHeight, uint32_t nArgb) { return plainPictureFile(K_IMAGE_PNG, 0, nWidth, nHeight, nArgb); }

ESoundBank* soundBankEntry(const char* szName) {
    const std::string path = ESoundBank::MakePath(szName);
    KScopedLock lock(g_SoundBankLock);
    ESoundBank* lpEntry = nullptr;
    for (bool bMore = g_SoundBankList.getFirst(lpEntry); bMore; bMore = g_SoundBankList.getNext(lpEntry))
        if (lpEntry->_szPath == path) return lpEntry;
    return nullptr;
}

std::string jpegFile(int nWidth, int nHeight, uint32_t nArgb) {
    return plainPictureFile(K_IMAGE_JPG, 90, nWidth, nHeight, nArgb | 0xFF000000u);
}

// The game with what a test needs beside it: the archive it opens, the state folder that
// KGame::execute would build, the frame read-back before the flip, and the loop in steps.
class GameDriver::Game : public MyGame {
public:
    Game(const std::string& archive, bool bRecordDeviceCalls, bool bRasterizeStart, std::function<void()> presentHook)
        : bRecordDeviceCalls_(bRecordDeviceCalls), bRasterizeStart_(bRasterizeStart), presentHook_(std::move(presentHook)) {
        _szArchivePath = archive;
    }
    using MyGame::FinishStart;

    // What KGame::execute does before MyGame::Run: the state folder, then the window.
    bool open() {
        if (!makeStateFolder()) return false;
        _lpGameWindow = createGameWindow();
        if (!_lpGameWindow) return false;
        if (auto* lpDevice = static_cast<KWindowD3D9*>(_lpGameWindow)->getDevice()) {
            lpDevice->hooks().setPacingSleeper([](uint64_t) {});
            lpDevice->hooks().recorder().setEnabled(bRecordDeviceCalls_);
            // The set-up's presents (the splash's first frames) are not rasterized either,
            // unless every frame is: no test reads them, and the next captured frame is drawn
            // whole. Draws into render targets still are (what the late start draws into its
            // layers is read in later frames).
            lpDevice->hooks().setRasterizing(bRasterizeStart_);
        }
        SetUp();
        return true;
    }
    // What KGame::execute does after MyGame::Run.
    void close() {
        ShutDown();
        if (shutDownHook) shutDownHook();
        freeStringsTable();
        destroyGameWindow(_lpGameWindow);
        _lpGameWindow = nullptr;
    }
    KWindow* window() const { return _lpGameWindow; }
    void rasterize(bool bOn, bool bTargetsToo) {
        if (auto* lpDevice = static_cast<KWindowD3D9*>(_lpGameWindow)->getDevice()) {
            lpDevice->hooks().setRasterizing(bOn);
            lpDevice->hooks().setSkippingTargets(bTargetsToo);
        }
    }
    // Reads of pixels that miss draws skipped while rasterizing was off, since the last call.
    uint32_t unrasterizedReads() {
        auto* lpDevice = static_cast<KWindowD3D9*>(_lpGameWindow)->getDevice();
        return lpDevice ? lpDevice->hooks().takeUnrasterizedReads() : 0;
    }

    void onFrameEnd() override {
        if (presentHook_) presentHook_();
        if (!bCapture) return;
        bCapture = false;
        d3d::Device* lpDevice = static_cast<KWindowD3D9*>(_lpGameWindow)->getDevice();
        d3d::Surface* lpBack = nullptr;
        if (lpDevice->getBackBuffer(0, 0, d3d::BackBufferType::Mono, &lpBack) != d3d::kOk || !lpBack) return;
        lpDevice->hooks().readBack(lpBack, &captured);
        lpBack->release();
    }

    bool bCapture = false;
    d3d::Image captured;
    std::function<void()> shutDownHook;

private:
    bool bRecordDeviceCalls_ = false;
    bool bRasterizeStart_ = true;
    std::function<void()> presentHook_;
};

GameDriver::GameDriver(Options options) : options_(std::move(options)), stepMs_(options_.fFrameMs) {}

GameDriver::~GameDriver() {
    if (running_) quit();
    restoreEnvironment();
}

namespace {

std::optional<std::string> environmentValue(const char* szName) {
    const char* szValue = getenv(szName);
    return szValue ? std::optional<std::string>(szValue) : std::nullopt;
}

void setEnvironmentValue(const char* szName, const std::optional<std::string>& value) {
    if (value)
        setenv(szName, value->c_str(), 1);
    else
        unsetenv(szName);
}

}  // namespace

// What the game reads to find its state folder, as the options say.
void GameDriver::setEnvironment() {
    if (!savedEnvironment_) {
        savedXdg_ = environmentValue("XDG_DATA_HOME");
        savedHome_ = environmentValue("HOME");
        savedEnvironment_ = true;
    }
    if (options_.stateFrom == Options::StateFrom::DataHome) {
        setenv("XDG_DATA_HOME", dataHome().c_str(), 1);
        return;
    }
    setEnvironmentValue("XDG_DATA_HOME", options_.dataHome);
    unsetenv("HOME");
    platform::userdb::setHomeFolderOverride(options_.stateFrom == Options::StateFrom::NoHome ? std::string()
                                                                                               : state_.str());
}

// The driver's folder, or the folder below it that gives the state path the length asked for.
std::string GameDriver::dataHome() const {
    const size_t nSuffix = std::string("/Varnhollow/Brumewold").size();
    std::string folder = state_.str();
    while (folder.size() + nSuffix < options_.nStatePathLength) {
        const size_t nLeft = options_.nStatePathLength - nSuffix - folder.size() - 1;
        size_t nPart = std::min<size_t>(200, nLeft);
        if (nLeft - nPart == 1) --nPart;  // no name of 0 characters last
        folder += "/" + std::string(nPart, 'd');
    }
    return folder;
}

void GameDriver::restoreEnvironment() {
    if (!savedEnvironment_) return;
    setEnvironmentValue("XDG_DATA_HOME", savedXdg_);
    setEnvironmentValue("HOME", savedHome_);
    platform::userdb::setHomeFolderOverride(std::nullopt);
    savedEnvironment_ = false;
}

void GameDriver::resetGlobals() {
    pw::testing::reset();
    platform::dsound::hooks::setPullMode(true);
    platform::video::setMeasuredMemoryBytes(128u * 1024 * 1024);
    KRandom15::seed(1);
    KMersenneTwister::seed(5489);
    EImageBank::_bCleanEnabled = ESoundBank::_bCleanEnabled = false;
    EEmitterBank::_bCleanEnabled = false;
    EMusicBank::_bSoundCheckPending = true;
    EMusicBank::_bSoundCheckResult = false;
    EFontBank::_bCleaningUp = false;
    EWatchDog::Reset();
    g_nPlayerCount = 0;
    g_bPlayClick = false;
    EPointer::ReleaseAll();
    keypresses::ForgetPresses();
}

void GameDriver::prepareStateFolder() {
    setEnvironment();
    if (options_.stateFrom == Options::StateFrom::NoHome) return;
    const std::string folder = statePath().substr(state_.str().size() + 1) + "/";
    if (!options_.bNoSettings) state_.write(folder + "settings.ini", options_.settings);
    std::vector<profilefile::Variable> values;
    for (const auto& [key, value] : options_.firstPlayerValues) values.push_back({key, value, false});
    for (size_t i = 0; i < options_.players.size(); ++i) {
        const std::string& name = options_.players[i];
        state_.write(folder + name + ".pro", profilefile::write(name, i == 0 ? values : std::vector<profilefile::Variable>{}));
    }
}

void GameDriver::mountExtraFiles() {
    if (options_.extraFiles.empty()) return;
    for (const auto& [path, bytes] : options_.extraFiles) extra_.write("data/" + path, bytes);
    const std::string pak = extra_.str() + "/extra.pak";
    ASSERT_EQ(testsupport::runTool("makepak", {extra_.str() + "/data", pak}), 0);
    ASSERT_EQ(KResourceRegistry::addArchive(pak.c_str(), 0, build::kArchivePassword), K_RESOURCE_OK);
}

void GameDriver::start() { ASSERT_TRUE(tryStart()) << "the game window could not be created"; }

bool GameDriver::tryStart() {
    EXPECT_FALSE(running_);
    if (running_) return false;
    resetGlobals();
    clock_.install();
    KVideo::setManualDecoding(true);
    KWindowD3D9::setSleeper([this](uint32_t nMs) { clock_.advanceMs(nMs); });
    if (!keepState_) prepareStateFolder();
    mountExtraFiles();
    testsupport::clearLog();
    // A new game, with a new loader: the last one's has ended with it.
    game_.reset();
    game_ = std::make_unique<Game>(options_.archive.empty() ? (buildFolder() / "files.pak").string() : options_.archive,
                                   options_.bRecordDeviceCalls, options_.nRasterEvery == 1, options_.presentHook);
    game_->shutDownHook = options_.shutDownHook;
    if (!game_->open()) {
        forgetStart();
        return false;
    }
    if (options_.bFinishStart) game_->FinishStart();
    running_ = true;
    return true;
}

void GameDriver::quit() {
    if (!running_) return;
    EXPECT_TRUE(quitBy([this] { injectClose(); }))
        << "the window's close did not end the loop";
}

bool GameDriver::quitBy(const std::function<void()>& request) {
    if (!running_) return false;
    request();
    bool bLooping = true;
    for (int i = 0; i < 100 && bLooping; i++) {
        clock_.advanceMs(options_.fFrameMs);
        bLooping = game_->Frame();
    }
    closeGame();
    return !bLooping;
}

// The game is gone, and with it what the start installed: the next game starts afresh (its
// own archives, clock and window state).
void GameDriver::closeGame() {
    game_->close();
    forgetStart();
}

// What the start installed, gone with the game (also one that refused to start).
void GameDriver::forgetStart() {
    game_.reset();
    running_ = false;
    KWindowD3D9::setSleeper(nullptr);
    KVideo::setManualDecoding(false);
    platform::clock::setOverride(nullptr);
    KResourceRegistry::releaseArchives();
    KResourceRegistry::createFileSystemArchive();
    pw::testing::reset();
    platform::dsound::hooks::setPullMode(false);
}

void GameDriver::restart() {
    quit();
    keepState_ = true;
    start();
    keepState_ = false;
}

// ---- Frames ----------------------------------------------------------------------------------

void GameDriver::frame(int nFrames) {
    for (int i = 0; i < nFrames && running_; i++) {
        clock_.advanceMs(stepMs_);
        if (options_.bPullSound) gamedriver::pullSound(stepMs_);
        if (options_.bWaitForLoaders) waitForLoaders();
        decodeVideos();
        frames_++;
        if (options_.nRasterEvery != 1)
            game_->rasterize(game_->bCapture ||
                                 (options_.nRasterEvery > 1 && frames_ % options_.nRasterEvery == 0),
                             !options_.bDrawTargets);
        if (!game_->Frame()) {
            ADD_FAILURE() << "the game loop ended";
            closeGame();
        }
        if (running_ && game_->unrasterizedReads())
            ADD_FAILURE() << "frame " << frames_ << " read back pixels of a render target drawn while frames "
                          << "were not rasterized: this test needs Options::bDrawTargets";
        if (running_ && frameHook_) frameHook_();
    }
}

// The sound card takes the frame's span of sound, in pieces of 50 ms, and after each piece the
// streams refill the halves it left, as the sound thread does every 20 ms of real time: a
// streamed track (a cinematic's) keeps up with the game's clock however fast the frames run,
// and no piece passes over a half (32 KB, 186 ms at the most) that is not refilled yet.
void pullSound(double fMs) {
    constexpr uint32_t kPieceFrames = 2205;
    const auto nFrames = static_cast<uint32_t>(fMs * 44.1 + 1);
    std::vector<int16_t> mix(static_cast<size_t>(kPieceFrames) * 2);
    for (uint32_t nDone = 0; nDone < nFrames;) {
        const uint32_t nPiece = std::min(kPieceFrames, nFrames - nDone);
        platform::dsound::hooks::pull(mix.data(), nPiece);
        KSound::updateStreams();
        nDone += nPiece;
    }
}

// The videos' decode threads are not started (manual decoding, from the start on): before each
// frame every open video fills its free picture and sound slots here, as its thread would have
// by then. A cinematic then runs in step with the game's clock on any machine, however fast
// the frames that are not rasterized run, and its frames are never due before they exist.
void GameDriver::decodeVideos() {
    KScopedLock lock(g_ImageBankLock);
    EImageBank* lpEntry = nullptr;
    for (bool bMore = g_ImageBankList.getFirst(lpEntry); bMore; bMore = g_ImageBankList.getNext(lpEntry))
        for (KVideo* lpVideo : {lpEntry->_lpMaskVideo, lpEntry->_lpVideo})
            while (lpVideo && lpVideo->decodeStep()) {
            }
}

bool GameDriver::loadersBusy() {
    // The sound thread goes on while a video plays (a cinematic's spoken lines): on a loaded
    // machine it can lag many frames behind the game's clock. While sound is suspended it holds
    // its entries back untried: nothing to wait for.
    if (Loader::Current()._lstSoundQueue.getCount() && !KSound::isSuspended()) return true;
    // While a video plays the picture thread loads nothing: nothing more to wait for then.
    if (Loader::PlayingVideos() != 0) return false;
    if (Loader::Current()._lstImageQueue.getCount() || Loader::Current()._lstEmitterQueue.getCount()) return true;
    KScopedLock lock(Loader::Current()._csSceneQueue);
    return !Loader::Current()._lstSceneQueue.empty();
}

void GameDriver::waitForLoaders() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (loadersBusy() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::microseconds(200));
}

void GameDriver::runFor(double fMilliseconds, double fStepMs) {
    if (fStepMs > 0) stepMs_ = fStepMs;
    frame(static_cast<int>(fMilliseconds / stepMs_ + 0.999));
    stepMs_ = options_.fFrameMs;
}

bool GameDriver::runUntil(const std::function<bool()>& condition, int nMaxFrames) {
    // A frame begun while the loader threads still had work does not count against the
    // budget (for a minute at most): the loaders run in real time, and a frame that is not
    // rasterized takes almost none, so on a busy machine a budget of frames could run out
    // before the loading it waits for is done.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (int i = 0; i < nMaxFrames && running_;) {
        if (condition()) return true;
        const bool bLoading = loadersBusy() && std::chrono::steady_clock::now() < deadline;
        frame();
        if (!bLoading) i++;
    }
    return running_ && condition();
}

bool GameDriver::runUntilScene(const std::string& sceneId, int nMaxFrames) {
    return runUntil(
        [&] {
            EScene* lpScene = scene();
            return lpScene && this->sceneId() == sceneId && lpScene->_nFadeState == SCENEFADE_NONE &&
                   !director()->isChangingScene();
        },
        nMaxFrames);
}

// ---- Input -----------------------------------------------------------------------------------

void GameDriver::injectClose() { pw::testing::injectClose(handleOf(game_->window())); }

void GameDriver::moveTo(int x, int y) {
    pointerX_ = x, pointerY_ = y;
    pw::testing::injectMouseMove(handleOf(game_->window()), pw::Point{x, y});
}

void GameDriver::press(int x, int y) {
    moveTo(x, y);
    pw::testing::injectMouseButton(handleOf(game_->window()), pw::testing::MouseButton::left, true, pw::Point{x, y});
}

void GameDriver::release(int x, int y) {
    pw::testing::injectMouseButton(handleOf(game_->window()), pw::testing::MouseButton::left, false, pw::Point{x, y});
}

void GameDriver::rightButton(int x, int y, bool bDown) {
    moveTo(x, y);
    pw::testing::injectMouseButton(handleOf(game_->window()), pw::testing::MouseButton::right, bDown, pw::Point{x, y});
}

void GameDriver::clickAt(int x, int y) {
    press(x, y);
    frame();
    release(x, y);
    frame();
}

bool GameDriver::clickObject(const std::string& name) {
    EScene* lpScene = scene();
    SceneObjectImage* lpObject = lpScene ? lpScene->GetImageObject(name) : nullptr;
    if (!lpObject) return false;
    clickAt(static_cast<int>(lpObject->GetX() + static_cast<float>(lpObject->GetWidth()) / 2),
            static_cast<int>(lpObject->GetY() + static_cast<float>(lpObject->GetHeight()) / 2));
    return true;
}

bool GameDriver::clickObjectOf(EScene* lpScene, const std::string& name) {
    SceneObjectImage* lpObject = lpScene ? lpScene->GetImageObject(name) : nullptr;
    if (!lpObject) return false;
    clickAt(static_cast<int>(lpObject->GetX() + static_cast<float>(lpObject->GetWidth()) / 2),
            static_cast<int>(lpObject->GetY() + static_cast<float>(lpObject->GetHeight()) / 2));
    return true;
}

bool GameDriver::findElementPoint(KUIElement* lpElement, int& x, int& y) {
    for (y = 0; y < 768; y += 4)
        for (x = 0; x < 1024; x += 4) {
            float fX = static_cast<float>(x), fY = static_cast<float>(y);
            if (KUIElement::getElementAtPoint(KUIElement::getRootElement(), &fX, &fY) == lpElement) return true;
        }
    return false;
}

bool GameDriver::clickElement(KUIElement* lpElement) {
    int x = 0, y = 0;
    if (!findElementPoint(lpElement, x, y)) return false;
    clickAt(x, y);
    return true;
}

void GameDriver::focus(bool bGained) { pw::testing::injectFocus(handleOf(game_->window()), bGained); }

void GameDriver::keyDown(int nUsage) { pw::testing::injectKey(handleOf(game_->window()), nUsage, true); }

void GameDriver::keyUp(int nUsage) { pw::testing::injectKey(handleOf(game_->window()), nUsage, false); }

void GameDriver::pressKey(int nUsage, int nFrames) {
    keyDown(nUsage);
    frame(nFrames);
    keyUp(nUsage);
    frame();
}

// ---- State -----------------------------------------------------------------------------------

MyGame& GameDriver::game() { return *game_; }

ESceneDirector* GameDriver::director() { return SCENEDIRECTOR; }

EScene* GameDriver::scene() { return SCENEDIRECTOR ? SCENEDIRECTOR->getCurrentScene() : nullptr; }

std::string GameDriver::sceneId() { return SCENEDIRECTOR ? SCENEDIRECTOR->names().current() : ""; }

std::string GameDriver::global(const char* szKey, const char* szDefault) {
    return EGlobalBank::getValue(szKey, szDefault);
}

std::string GameDriver::statePath() const {
    switch (options_.stateFrom) {
        case Options::StateFrom::DataHome: return dataHome() + "/Varnhollow/Brumewold";
        case Options::StateFrom::HomeFromUserDatabase: return state_.str() + "/.local/share/Varnhollow/Brumewold";
        case Options::StateFrom::NoHome: break;
    }
    return {};
}

std::string GameDriver::readStateFile(const std::string& name) const {
    // A scene's arrival is saved in the background: its files are read once it is written.
    FinishBackgroundSave(true);
    const std::vector<uint8_t> bytes = testsupport::readFile(statePath() + "/" + name);
    return std::string(bytes.begin(), bytes.end());
}

// ---- Story verbs ----------------------------------------------------------------------------

bool GameDriver::startFromProfile(const std::vector<std::pair<std::string, std::string>>& values,
                                  const std::string& player) {
    options_.bPullSound = true;
    options_.players = {player};
    options_.settings = "[settings]\nwindowed=1\nlastplayer=" + player + "\n";
    options_.firstPlayerValues = values;
    options_.firstPlayerValues.push_back({"__mode_choice__", "1"});
    start();
    if (!running_) return false;
    frame(5);
    clickAt(512, 384);
    if (!runUntilScene("menu", 4000)) return false;
    if (!clickObject("but_play")) return false;
    std::string target = "parvis";
    for (const auto& [key, value] : values)
        if (key == "__lastscene__") target = value;
    return runUntilScene(target, 4000);
}

bool GameDriver::runUntilIdle(int nMaxFrames) {
    return runUntil([&] { return isIdle(); }, nMaxFrames);
}

bool GameDriver::isIdle() {
    ESceneDirector* lpDirector = director();
    if (!lpDirector) return false;
    ESceneSequencer* lpSequencer = lpDirector->getSequencer();
    return lpSequencer && lpSequencer->isQueueEmpty() && !lpSequencer->getRunningStep() &&
           !lpDirector->isChangingScene() && !lpDirector->isTravellingItem() && scene() &&
           scene()->_nFadeState == SCENEFADE_NONE;
}

bool GameDriver::hasItem(const std::string& item) {
    ESceneDirector* lpDirector = director();
    return lpDirector && lpDirector->getInventory() && lpDirector->getInventory()->GetItem(item.c_str());
}

bool GameDriver::clickInventoryItem(const std::string& item) {
    EInventory* lpInventory = director() ? director()->getInventory() : nullptr;
    if (!lpInventory || !lpInventory->GetItem(item.c_str())) return false;
    // A player clicks the bar once it is on screen. It comes in on the logic tick after the
    // sequencer's queue has emptied, so a click in the very next frame would come before it
    // (and before it was ever drawn): the frame that shows it is run first.
    if (!director()->isIHMShown() && !runUntil([&] { return director()->isIHMShown(); }, 20)) return false;
    if (lpInventory->GetCellIndex(item.c_str()) < 0) lpInventory->ScrollToItem(item.c_str());
    const int nCell = lpInventory->GetCellIndex(item.c_str());
    if (nCell < 0) return false;
    const int nHalf = EInventoryCell::kSize / 2;
    clickAt(EInventory::CellX(nCell) + nHalf, EInventory::CellY() + nHalf);
    return true;
}

bool GameDriver::useItemOn(const std::string& item, const std::string& object) {
    EScene* lpTarget = director() && director()->getVignette() ? director()->getVignette() : scene();
    if (!lpTarget || !lpTarget->GetImageObject(object)) return false;
    if (!clickInventoryItem(item)) return false;
    const char* szHand = director()->getHandItemName();
    if (!szHand || item != szHand) return false;
    return clickObjectOf(lpTarget, object);
}

bool GameDriver::combineItems(const std::string& held, const std::string& target) {
    if (!hasItem(target) || !clickInventoryItem(held)) return false;
    const char* szHand = director()->getHandItemName();
    if (!szHand || held != szHand) return false;
    return clickInventoryItem(target);
}

bool GameDriver::winMiniGameBySkip(int nMaxFrames) {
    ESceneDirector* lpDirector = director();
    if (!lpDirector || !lpDirector->getMiniGameScene()) return false;
    for (int i = 0; i < nMaxFrames && running_ && lpDirector->getMiniGameScene(); i += 30) {
        EScene* lpHost = lpDirector->getMiniGameScene();
        // A press on the skip zone of a solved game only sounds a refusal: pressing until the
        // host closes is safe, and the end of the game closes it.
        if (lpHost->_nFadeState == SCENEFADE_NONE) clickObjectOf(lpHost, "skipzone");
        frame(30);
    }
    return running_ && !lpDirector->getMiniGameScene();
}

platform::d3d9::Image GameDriver::captureFrame() {
    game_->bCapture = true;
    frame();
    return game_->captured;
}

void GameDriver::drawSameMoment() {
    const double step = stepMs_;
    stepMs_ = 0;
    frame();
    stepMs_ = step;
}

platform::d3d9::Image GameDriver::captureSameMoment() {
    const double step = stepMs_;
    stepMs_ = 0;
    platform::d3d9::Image frame = captureFrame();
    stepMs_ = step;
    return frame;
}

}  // namespace gamedriver

#include "tests/support/LoaderTestSupport.h"

#include <cstring>
#include <mutex>

#include "BuildSettings.h"
#include "engine/core/KImageBuffer.h"
#include "engine/core/KPlatform.h"
#include "engine/core/KResourceRegistry.h"
#include "engine/media/KSound.h"
#include "game/assets/EEmitterBank.h"
#include "game/assets/EBankSceneHooks.h"
#include "game/assets/EFontBank.h"
#include "game/assets/EImageBank.h"
#include "game/assets/EMusicBank.h"
#include "game/assets/ESoundBank.h"
#include "game/assets/ThreadLoader.h"
#include "platform/dsound/Hooks.h"

namespace scenetest {

namespace {
// The live count drops when a picture is destroyed, while the made count only grows, so a test can
// tell freed pictures from new ones. Both are atomics, like the gate below, because decodes and
// uploads may run on threads other than the test's.
std::atomic<int> g_nLivePictures{0};
std::atomic<int> g_nMadePictures{0};
// Called with the picture's name on the decoding thread before each decode, so a test can watch or
// hold a decode. Null means no gate.
std::atomic<void (*)(const std::string&)> g_lpDecodeGate{nullptr};
}  // namespace

// The pixels vary with their index, so the picture is not one flat colour. If encoding fails, the
// expectation is recorded, lpData stays null with nSize 0, and the result is empty.
std::vector<uint8_t> pngBytes(int w, int h) {
    KImageBuffer image;
    uint32_t* lpPixels = new uint32_t[size_t(w) * h];
    for (int i = 0; i < w * h; ++i) lpPixels[i] = KImageBuffer::packPixel(uint8_t(i), uint8_t(i * 3), 7, 255);
    image.setPixels(uint32_t(w), uint32_t(h), true, lpPixels);
    unsigned char* lpData = nullptr;
    uint32_t nSize = 0;
    EXPECT_TRUE(image.encode(K_IMAGE_PNG, lpData, nSize, 0));
    std::vector<uint8_t> out(lpData, lpData + nSize);
    delete[] lpData;
    return out;
}

// Made only once per process: the first call runs the makesound tool for a 0.05-second tone at
// 22050 Hz, and later calls return the cached bytes. If the tool writes nothing, the cache stays
// empty and the next call tries again. The mutex serialises concurrent first calls.
std::vector<uint8_t> oggBytes() {
    static std::mutex mutex;
    static std::vector<uint8_t> bytes;
    std::lock_guard<std::mutex> lock(mutex);
    if (bytes.empty()) {
        testsupport::TempDir dir;
        const std::string path = dir.str() + "/tone.ogg";
        EXPECT_EQ(testsupport::runTool("makesound", {path, "tone", "0.05", "--rate", "22050"}), 0);
        bytes = testsupport::readFile(path);
    }
    return bytes;
}

// startUp requests every one of these names and asserts that each gives an image.
const std::vector<std::string>& interfacePictures() {
    static const std::vector<std::string> names = {
        "diary/moleskine.png", "ihm_main.png", "ihm_pentacle.png", "ihm_pentacle_blue.png",
        "ihm_pentacle_purple.png", "ihm_pentacle_yellow.png", "ihm_pentacle_red.png", "ihm_pentacle_green.png",
        "ihm_bulle.png", "arrow_point.png", "arrow_walk.png", "arrow_walkback.png", "arrow_door.png",
        "arrow_action.png", "arrow_look.png", "arrow_info.png", "arrow_talk.png", "arrow_take.png",
        "arrow_wait.png", "arrow_puzzle.png", "character_ihm_house.png", "character_ihm_house_dialog.png",
        "character_ihm_universe_dialog.png", "character_ihm_island.png", "character_ihm_japan.png",
        "character_ihm_inca.png", "character_ihm_middleage.png", "character_ihm_egypt.png",
        "character_ihm_hell.png", "dialog_cache.png", "particule-etoile2.png", "task_barre.png",
        "ihm_maintaskbg.png", "inventorybuttons.png", "menubutton.png", "window.png", "buttons.png",
        "menu_playermenu.jpg", "menu_butlist.png", "menu_butmainnew.png", "menu_butmaindelete.png",
        "menu_butmainok.png", "menu_deleteplayer.png", "menu_butnew.png", "menu_butname.png", "menu_butok.png",
        "menu_butcancel.png", "menu_newplayer.png", "dialogbox.png", "dialogbox_halo.png", "dialogbox_spirit.png",
        "dialog_butok.png", "splash_tuv_normal.jpg", "splash_tuv_morvane.jpg", "splash_varnhollow.jpg",
        "splash_dunmarsh.jpg", "loadingbg.jpg", "barre_menu.png", "glow.png", "mosaique_mg_bg.jpg",
        "mg_ihm_submit_halo.png", "mg_ihm.png", "mg_ihm_halo.png", "mg_hint2.png", "mg_hint3.png",
    };
    return names;
}

const std::vector<std::string>& interfaceSounds() {
    static const std::vector<std::string> names = {
        "newobjective", "book_pageturn", "talkdialog", "opendoor", "gong", "talons", "island_walk", "egypt_walk",
        "none", "reveal", "ghostappear", "dialogshow", "slide", "successpickup", "success",
    };
    return names;
}

// ---------------------------------------------------------------- TestData

TestData::TestData() = default;

// Only a data set that was mounted touches the registry. Afterwards a file-system archive is
// created again, so later code reads plain files rather than a released archive.
TestData::~TestData() {
    if (!mounted_) return;
    KResourceRegistry::releaseArchives();
    KResourceRegistry::createFileSystemArchive();
}

void TestData::addInterfaceFiles() {
    // The decoder goes by the bytes, so the ".jpg" names may hold PNG data.
    for (const std::string& name : interfacePictures()) addPicture(name);
    for (const std::string& name : interfaceSounds()) addSound(name);
}

// A second call does nothing, so files added after the first mount are never packed. If either
// ASSERT fails, the function returns early with mounted_ still false, and the destructor then
// leaves the registry alone.
void TestData::mount() {
    if (mounted_) return;
    for (const auto& [relative, bytes] : files_) dir_.write("data/" + relative, bytes);
    // Keeps the data folder non-empty when no files were added.
    dir_.write("data/.keep", std::string("x"));
    const std::string pak = dir_.str() + "/test.pak";
    ASSERT_EQ(testsupport::runTool("makepak", {dir_.str() + "/data", pak}), 0);
    ASSERT_EQ(KResourceRegistry::addArchive(pak.c_str(), 0, build::kArchivePassword), K_RESOURCE_OK);
    mounted_ = true;
}

// ---------------------------------------------------------------- DecodingPicture

DecodingPicture::DecodingPicture() {
    ++g_nLivePictures;
    ++g_nMadePictures;
}
DecodingPicture::~DecodingPicture() { --g_nLivePictures; }
int DecodingPicture::live() { return g_nLivePictures; }
int DecodingPicture::made() { return g_nMadePictures; }
void DecodingPicture::setDecodeGate(void (*lpGate)(const std::string&)) { g_lpDecodeGate = lpGate; }

bool DecodingPicture::loadPictureFromMemory(const char* szName, const void* lpData, int nSize, bool, bool, bool,
                                            int nMode, const KPictureTile*) {
    // Upload-only mode skips decoding entirely. loadPicture then succeeds only when an earlier
    // call on this picture decoded it.
    if (nMode == K_LOAD_UPLOAD_ONLY) return loadPicture(nullptr, true, true, false, nMode, nullptr);
    name = szName ? szName : "";
    // The gate runs before the thread id is recorded and before decoding, so a test that blocks in
    // it holds the picture undecoded.
    if (auto lpGate = g_lpDecodeGate.load()) lpGate(name);
    decodeThread = std::this_thread::get_id();
    KImageBuffer image;
    // Null data or a size of zero or less fails without decoding. Only the PNG decoder is tried,
    // whatever the name's extension.
    const bool bOk = lpData && nSize > 0 &&
                     image.decode(K_IMAGE_PNG, static_cast<const unsigned char*>(lpData), uint32_t(nSize));
    if (bOk) {
        width = float(image.getWidth());
        height = float(image.getHeight());
    }
    decoded = bOk;
    return bOk;
}

bool DecodingPicture::loadPicture(const char*, bool, bool, bool, int nMode, const KPictureTile*) {
    // Any other mode fails, and so does an upload before a successful decode.
    if (nMode != K_LOAD_UPLOAD_ONLY || !decoded) return false;
    uploadThread = std::this_thread::get_id();
    uploaded = true;
    return true;
}

// ---------------------------------------------------------------- scene state, strings, log

bool SceneState::fading = false;
std::set<KGraphic*> SceneState::shown;

void SceneState::install() {
    EBankSceneHooks hooks;
    // Both hooks read the static fields at call time, so a test can change fading or shown after
    // install and the banks see it.
    hooks.isTopSceneSettled = [] { return !fading; };
    hooks.isPictureShown = [](KGraphic* lpPicture) { return shown.count(lpPicture) > 0; };
    SetBankSceneHooks(hooks);
}

StringsGame::StringsGame() : StubGame("ERR_TITLE \"Missing file\"\nERR_BODY \"Cannot load %s, sorry\"\n") {}

// Counts the log lines that contain the part anywhere. For example, two boxes logged give
// countBoxes() == 2.
int countLog(const std::string& part) {
    int n = 0;
    for (const std::string& line : testsupport::logMessages()) n += line.find(part) != std::string::npos;
    return n;
}

// Counts only lines equal to the whole text.
int countLogExact(const std::string& line) {
    int n = 0;
    for (const std::string& l : testsupport::logMessages()) n += l == line;
    return n;
}

int countBoxes() { return countLog("System: message box '"); }

// ---------------------------------------------------------------- LoaderTest

void LoaderTest::SetUp() {
    // Puts back state that an earlier test may have changed, since the banks keep it in statics.
    platform::dsound::hooks::setPullMode(true);
    KResourceRegistry::createFileSystemArchive();
    EImageBank::SetPictureMaker(&DecodingPicture::make);
    SceneState::fading = false;
    SceneState::shown.clear();
    SceneState::install();
    EImageBank::_bCleanEnabled = ESoundBank::_bCleanEnabled = false;
    EEmitterBank::_bCleanEnabled = false;
    EMusicBank::_bSoundCheckPending = true;
    EMusicBank::_bSoundCheckResult = false;
    EFontBank::_bCleaningUp = false;
    testsupport::clearLog();
}

void LoaderTest::TearDown() {
    // The loader thread is closed first, so no queued job runs while the banks are freed below.
    Loader::CloseThread();
    Loader::SetPauseHook(nullptr);
    DecodingPicture::setDecodeGate(nullptr);
    EEmitterBank::CleanUp();  // first: its emitters hand their sprites back to the picture bank
    EImageBank::CleanUp();
    ESoundBank::CleanUp();
    EMusicBank::CleanUp();  // shuts the sound system down
    EFontBank::CleanUp();
    EFontBank::_bCleaningUp = false;
    EImageBank::SetPictureMaker(nullptr);
    SetBankSceneHooks({});
    // Checked after cleaning: every queue must be drained and every DecodingPicture destroyed.
    EXPECT_EQ(Loader::Current()._lstImageQueue.getCount(), 0);
    EXPECT_EQ(Loader::Current()._lstSoundQueue.getCount(), 0);
    EXPECT_EQ(Loader::Current()._lstEmitterQueue.getCount(), 0);
    EXPECT_EQ(DecodingPicture::live(), 0);
    platform::dsound::hooks::setPullMode(false);
}

void LoaderTest::startUp() {
    data.addInterfaceFiles();
    data.mount();
    Loader::StartThread();
    // Requests run through the started loader thread. A null image fails the test and names the
    // picture.
    for (const std::string& name : interfacePictures())
        ASSERT_NE(EImageBank::getImage(name.c_str(), "", false, false, false, "pictures/"), nullptr) << name;
    for (const std::string& name : interfaceSounds()) ESoundBank::getSound(name.c_str(), false, false, false);
    // Marked started only after every interface asset was requested. The log is then cleared, so a
    // test counts only its own messages.
    Loader::Current()._bStarted = true;
    testsupport::clearLog();
}

}  // namespace scenetest

#pragma once
// Fixtures of the loader and bank tests: a small data archive built on the spot, pictures
// that really decode and record on which thread they decode and upload, the scene hooks,
// and a fixture that puts the loader's globals back between tests.
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "game/assets/ELoader.h"
#include "tests/support/RecordingGraphic.h"
#include "tests/support/StubGame.h"
#include "tests/support/TestSupport.h"

namespace scenetest {

// A PNG picture of w by h pixels.
std::vector<uint8_t> pngBytes(int w = 4, int h = 4);
// A short Ogg Vorbis tone made by makesound (made once, then copied).
std::vector<uint8_t> oggBytes();

// The 65 pictures and 15 sounds the loader threads request when they start.
const std::vector<std::string>& interfacePictures();
const std::vector<std::string>& interfaceSounds();

// Files packed with makepak into an archive that the resource registry asks before the
// file system; unmounted (the registry back to the file system alone) when it goes.
class TestData {
public:
    TestData();
    ~TestData();
    TestData(const TestData&) = delete;
    TestData& operator=(const TestData&) = delete;

    void add(const std::string& relative, const std::vector<uint8_t>& bytes) { files_[relative] = bytes; }
    void add(const std::string& relative, const std::string& text) {
        files_[relative] = std::vector<uint8_t>(text.begin(), text.end());
    }
    void addPicture(const std::string& name) { add("pictures/" + name, pngBytes()); }
    void addSound(const std::string& name) { add("sounds/" + name + ".ogg", oggBytes()); }
    // The start-up lists of the loader threads.
    void addInterfaceFiles();
    // Packs and registers the archive (once; the files are fixed from then on).
    void mount();

private:
    testsupport::TempDir dir_;
    std::map<std::string, std::vector<uint8_t>> files_;
    bool mounted_ = false;
};

// A picture that decodes for real (so a damaged file fails) and records the thread of each
// decode and upload; an upload without decoded pixels fails.
class DecodingPicture : public testsupport::RecordingGraphic {
public:
    DecodingPicture();
    ~DecodingPicture() override;
    bool loadPictureFromMemory(const char* szName, const void* lpData, int nSize, bool, bool, bool, int nMode,
                               const KPictureTile*) override;
    bool loadPicture(const char* szFileName, bool, bool, bool, int nMode, const KPictureTile*) override;

    std::atomic<bool> decoded{false};
    std::atomic<bool> uploaded{false};
    std::thread::id decodeThread, uploadThread;
    std::string name;

    static KGraphic* make() { return new DecodingPicture(); }
    // Pictures alive now, and made since the program started.
    static int live();
    static int made();
    // Called by every decode before it works (any thread); null: none.
    static void setDecodeGate(void (*lpGate)(const std::string& name));
};

// The scene hooks the banks see: a settled top scene unless `fading`, and the pictures in
// `shown` shown by scene objects.
struct SceneState {
    static bool fading;
    static std::set<KGraphic*> shown;
    static void install();
};

// A game object with the two strings of the resource error box.
class StringsGame : public testsupport::StubGame {
public:
    StringsGame();
};

// Log lines that contain `part`.
int countLog(const std::string& part);
// Log lines equal to `line`.
int countLogExact(const std::string& line);
// The message boxes shown (logged headless) since the log was cleared.
int countBoxes();

// A loader of its own, bank pictures made as DecodingPictures, the sound mixer pulled (no
// device); after the test the threads stop and every bank is emptied.
class LoaderTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the threads, waits until their start-up lists are loaded, then ends start-up
    // and empties the log.
    void startUp();

    // The test's loader, as a game owns one; a test may end it and make the next.
    std::optional<ELoader> loader{std::in_place};
    TestData data;
};

}  // namespace scenetest

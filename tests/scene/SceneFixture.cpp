/*
 * Provides the scene tests' shared harness: test-file paths, a drawing log, a recording director,
 * a strings table and the SceneTest set-up and tear-down. Every DrawingPicture appends to one
 * process-wide list of DrawCalls, so a test reads what was drawn in order. FakeDirector turns each
 * request into one formatted string, and a test matches these strings whole or by prefix. SetUp
 * installs the picture maker and the font loader, resets the global bank and parks the pointer; a
 * test then adds pictures, calls start, builds scenes with makeScene and drives them with pointer
 * and drawFrame.
 */
#include "tests/scene/SceneFixture.h"

#include <cstring>

#include "engine/core/KPlatform.h"
#include "engine/render/KText.h"
#include "game/player/EGlobalBank.h"
#include "game/assets/EFontBank.h"
#include "game/assets/EImageBank.h"
#include "game/scene/EObjectContainer.h"
#include "game/assets/EPointer.h"
#include "game/scene/SceneObjectImage.h"

namespace scenetest {

// ---------------------------------------------------------------- files

namespace {
// The folder name has one more character than the data path; with a data path of "/data" (5
// characters) it is "dddddd" (6).
std::string paddedFolder() { return std::string(strlen(KPlatform::getDataPath()) + 1, 'd'); }
}  // namespace

std::string testFilePath(const testsupport::TempDir& dir, const std::string& name) {
    // Only builds the path and writes nothing; it names the same place writeTestFile writes to,
    // which scenePath relies on.
    return dir.str() + "/" + paddedFolder() + "/" + name;
}

std::string writeTestFile(const testsupport::TempDir& dir, const std::string& name, const std::string& bytes) {
    // Returns the full path that dir.write reports, which makeScene hands straight to the parser.
    return dir.write(paddedFolder() + "/" + name, bytes);
}

// ---------------------------------------------------------------- drawing

std::vector<DrawCall>& drawCalls() {
    // A function-local static, so every picture and every test shares one list; SetUp and TearDown
    // clear it.
    static std::vector<DrawCall> calls;
    return calls;
}

std::vector<DrawCall> drawCallsOf(const std::string& picture) {
    std::vector<DrawCall> out;
    // Matches on the short name and returns copies, or an empty vector when that picture drew
    // nothing.
    for (const DrawCall& call : drawCalls())
        if (call.picture == picture) out.push_back(call);
    return out;
}

std::string DrawingPicture::shortName() const {
    // Either slash kind ends a folder: "pictures/house/door.png" gives "door.png", and a name
    // without a slash is returned whole.
    const size_t nSlash = name.find_last_of("/\\");
    return nSlash == std::string::npos ? name : name.substr(nSlash + 1);
}

void DrawingPicture::drawRegionBlendedFloat(float x1, float y1, float x2, float y2, float fX, float fY, bool, bool) {
    // A plain blit has no rotation, so angle 0 and alpha 1 are recorded; the two flags are
    // dropped.
    drawCalls().push_back({"blended", shortName(), x1, y1, x2, y2, fX, fY, 0, 1});
}

void DrawingPicture::drawRegionBlendedRotatedFloat(float x1, float y1, float x2, float y2, float fX, float fY,
                                                   float fAngle, float, float fAlpha, bool, bool, float, float) {
    // Zoom, the flags and the two trailing floats are dropped; only angle and alpha are kept.
    drawCalls().push_back({"rotated", shortName(), x1, y1, x2, y2, fX, fY, fAngle, fAlpha});
}

void DrawingPicture::drawRegionBlendedRotated(float x1, float y1, float x2, float y2, int16_t nX, int16_t nY,
                                              float fAngle, float, float fAlpha, bool, bool, float, float) {
    // The integer destination is widened to float to fit DrawCall; the op "rotatedInt" keeps it
    // apart from the float variant.
    drawCalls().push_back({"rotatedInt", shortName(), x1, y1, x2, y2, float(nX), float(nY), fAngle, fAlpha});
}

void DrawingPicture::fillRect(float x1, float y1, float x2, float y2, float, float, float, float a) {
    // The colour channels are dropped and only alpha is kept; destination and angle are recorded
    // as 0.
    drawCalls().push_back({"fill", shortName(), x1, y1, x2, y2, 0, 0, 0, a});
}

// ---------------------------------------------------------------- director

bool FakeDirector::called(const std::string& call) const {
    // Whole-string match, so the arguments must match too, for example "GoToScene house_hall ''
    // 1".
    for (const std::string& c : calls)
        if (c == call) return true;
    return false;
}

int FakeDirector::count(const std::string& prefix) const {
    int n = 0;
    // rfind at position 0 is a starts-with test, and the bool adds 1 or 0; count("GoToScene")
    // counts every scene change, whatever its destination.
    for (const std::string& c : calls) n += c.rfind(prefix, 0) == 0;
    return n;
}

void FakeDirector::GoToScene(const char* szScene, const char* szAdditional, bool bWalk) {
    calls.push_back(std::string("GoToScene ") + szScene + " '" + szAdditional + "' " + (bWalk ? "1" : "0"));
}

void FakeDirector::SetUniverseVisited(const char* sz, bool b) {
    calls.push_back(std::string("SetUniverseVisited ") + sz + (b ? " 1" : " 0"));
}

void FakeDirector::ReleaseHandItem() {
    calls.push_back("ReleaseHandItem");
    // Emptying handItem makes getHandItemName return nullptr afterwards, so the scene sees an
    // empty hand.
    handItem.clear();
}

const char* FakeDirector::GetCompletedItemName(const char* sz) {
    calls.push_back(std::string("GetCompletedItemName ") + sz);
    // Only "inv_flaskpieces" completes, to "inv_flask"; any other item gets "". Both are literals,
    // so the pointer stays valid after the call.
    return std::string(sz) == "inv_flaskpieces" ? "inv_flask" : "";
}

bool FakeDirector::setTravellingItem(const char* szItem, float x, float y, int nNeeded, int nPart) {
    // The coordinates are logged truncated to int, so 12.7 is written as "12".
    calls.push_back(std::string("setTravellingItem ") + szItem + " " + std::to_string(int(x)) + " " +
                    std::to_string(int(y)) + " " + std::to_string(nNeeded) + " " + std::to_string(nPart));
    // The test chooses the answer through travellingItemAccepted, which is true unless it is
    // changed.
    return travellingItemAccepted;
}

void FakeDirector::VoiceOver(const char* szId, const char* szText, const char* szVoice, int nStyle) {
    // Text and voice are quoted, so an empty voice shows as '', as in "VoiceOver infotext 'A
    // candle burns' '' 0".
    calls.push_back(std::string("VoiceOver ") + szId + " '" + szText + "' '" + szVoice + "' " + std::to_string(nStyle));
}

void FakeDirector::PickupItem(const char* szItem, float x, float y, int nParts) {
    calls.push_back(std::string("PickupItem ") + szItem + " " + std::to_string(int(x)) + " " + std::to_string(int(y)) +
                    " " + std::to_string(nParts));
}

// ---------------------------------------------------------------- strings

std::unique_ptr<testsupport::StubGame> makeSceneGame() {
    // Each line holds an id and its quoted text. The MOUSEOVER_ ids give the hover prefixes, and
    // the rest are ids the hover and info tests look up.
    static const char kTable[] =
        "ERR_TITLE \"Missing file\"\n"
        "ERR_BODY \"Cannot load %s\"\n"
        "MOUSEOVER_INFO \"Info\"\n"
        "MOUSEOVER_LOOK \"Look\"\n"
        "MOUSEOVER_ACTION \"Use\"\n"
        "MOUSEOVER_TAKE \"Take\"\n"
        "MOUSEOVER_TALK \"Talk\"\n"
        "MOUSEOVER_PUZZLE \"Puzzle\"\n"
        "MOUSEOVER_GOTO \"Go to\"\n"
        "MOUSEOVER_WALK \"Walk to\"\n"
        "MOUSEOVER_BACK \"Back to\"\n"
        "house_hall \"the hall\"\n"
        "flaskpieces \"flask pieces\"\n"
        "mo_vase \"a vase\"\n"
        "candle_info \"A candle burns\"\n"
        "TXT_HELLO \"Hello there\"\n";
    // sizeof counts the terminating NUL, so one is subtracted to keep it out of the view.
    return std::make_unique<testsupport::StubGame>(std::string_view(kTable, sizeof kTable - 1));
}

// ---------------------------------------------------------------- fixture

namespace {
// Reports success without loading anything, so text objects need no font files.
bool loadNoFont(KText*, const char*, const char*) { return true; }
}  // namespace

void SceneTest::SetUp() {
    LoaderTest::SetUp();
    // Every picture the bank makes from here on is a DrawingPicture and logs its draws.
    EImageBank::SetPictureMaker(&DrawingPicture::make);
    EFontBank::SetFontLoader(&loadNoFont);
    // Clears bank values an earlier test set, such as "__mode_adventure__".
    EGlobalBank::CleanUp();
    KPlatform::setCurrentWindow(&window);
    window.frameTime = 0;
    game = makeSceneGame();
    EPointer::SetOffset(0, 0);
    // The pointer starts off-screen with no button pressed, so nothing is hovered until a test
    // moves it.
    pointer(-1000, -1000, false);
    drawCalls().clear();
}

void SceneTest::TearDown() {
    // The scenes go first, then every object left in the global container, then the bank values,
    // so the next test starts with an empty container.
    scenes.clear();
    EObjectContainer::ReleaseAll();
    EGlobalBank::CleanUp();
    EFontBank::SetFontLoader(nullptr);
    KPlatform::setCurrentWindow(nullptr);
    LoaderTest::TearDown();
    game.reset();
    drawCalls().clear();
}

// start mounts the archive, so this must be called before it.
void SceneTest::addPicture(const std::string& name, int w, int h) { data.add("pictures/" + name, pngBytes(w, h)); }

void SceneTest::start() { startUp(); }

RecordingScene* SceneTest::makeScene(const std::string& id, const std::string& text) {
    // The scenes vector owns the scene until TearDown, so the raw pointer returned stays valid for
    // the whole test; every scene shares the one director.
    scenes.push_back(std::make_unique<RecordingScene>(&director));
    RecordingScene* lpScene = scenes.back().get();
    // The name is set before parsing; tests look up a scene's objects in the container by this
    // name.
    lpScene->SetName(id);
    lpScene->parseSceneFile(writeTestFile(files, id + ".scn", text).c_str());
    return lpScene;
}

void SceneTest::drawFrame(EScene* lpScene, double ms) {
    // The fake window's frame time is the elapsed time the scene sees during this Draw, so fDelay
    // - 1 and then 1 add up to fDelay.
    window.frameTime = ms;
    lpScene->Draw();
}

void SceneTest::pointer(float x, float y, bool bClick) {
    EPointer::setPosition(x, y);
    // Button 0 is the left button; passing false releases it.
    EPointer::SetButton(0, bClick, false);
}

SceneObjectImage* SceneTest::image(const std::string& name) {
    // Walks the global list across every scene and returns the first node with an image and this
    // name; zones have no image, so they never match.
    for (EObjectContainerNode* lpNode = g_ObjectContainerList._lpFirst; lpNode; lpNode = lpNode->_lpNext)
        if (lpNode->_lpImage && name == lpNode->_szName) return lpNode->_lpImage;
    return nullptr;
}

ESmartImage* SceneTest::smart(const std::string& name) {
    SceneObjectImage* lpObject = image(name);
    // A missing object gives nullptr here rather than a call through a null pointer.
    return lpObject ? lpObject->GetSmartImage() : nullptr;
}

}  // namespace scenetest

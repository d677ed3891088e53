/*
 * Implements the front-end test helpers. Text is typed through the platform window's test hooks. A
 * UI element's screen position is found by walking the element tree from the root, and its centre
 * is clicked through the GameDriver. Other helpers drive a game from the splash to the new-player
 * window or to the menu. A static object loads Mesa's libraries with RTLD_NODELETE as the test
 * binary starts, so they stay mapped. The helpers use ASSERT, and in gtest an ASSERT failure
 * returns only from the helper itself, so a caller goes on unless it checks for failure.
 */
#include "tests/frontend/FrontEndTestSupport.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <filesystem>

#include "engine/core/KPlatform.h"
#include "engine/render/KWindow.h"
#include "engine/ui/KUIElement.h"
#include "game/player/KUIMyButton.h"
#include "game/player/KUINewPlayerWindow.h"
#include "game/player/KUIPlayerListWindow.h"
#include "game/director/ESceneDirector.h"
#include "game/shell/EGameWindows.h"
#include "platform/dsound/Hooks.h"
#include "platform/window/TestHooks.h"

namespace fetest {

namespace pw = platform::window;

namespace {

// Mesa's software driver keeps blocks it allocated, which the leak checker's suppressions
// name by its library; once SDL unloads the driver at a game's end, those blocks would show
// under no name. The suite keeps the driver loaded for the whole run, so that the
// suppressions still match and the game's own leaks are still found.
struct KeepGraphicsLibrariesLoaded {
    KeepGraphicsLibrariesLoaded() {
        // RTLD_NODELETE keeps each library mapped through any later dlclose. The handles are not
        // kept, and a failed open is passed over silently, except that glapi's handle gates the
        // driver path below.
        void* lpGlapi = dlopen("libglapi.so.0", RTLD_LAZY | RTLD_NODELETE);
        dlopen("libEGL_mesa.so.0", RTLD_LAZY | RTLD_NODELETE);
        char szFolder[4096] = {};
        // The driver lives in "dri/" beside Mesa's libraries, whatever the architecture.
        if (lpGlapi && dlinfo(lpGlapi, RTLD_DI_ORIGIN, szFolder) == 0)
            dlopen((std::string(szFolder) + "/dri/swrast_dri.so").c_str(), RTLD_LAZY | RTLD_NODELETE);
    }
} g_keepGraphicsLibrariesLoaded;

}  // namespace

EGameWindows& windows() {
    EGameWindows* lpWindows = EGameWindows::getInstance();
    // EXPECT rather than ASSERT, because gtest's ASSERT can only be used in functions that return
    // void.
    EXPECT_NE(lpWindows, nullptr);
    return *lpWindows;
}

void typeText(gamedriver::GameDriver& game, const std::string& text) {
    KWindow* lpWindow = KPlatform::getCurrentWindow();
    ASSERT_NE(lpWindow, nullptr);
    // The window's handle pointer is turned into an integer and then into platform::window's
    // Handle, the type injectText and isFullScreen take.
    const auto handle = static_cast<pw::Handle>(reinterpret_cast<uintptr_t>(lpWindow->getWindowHandle()));
    for (char c : text) {
        // One frame after each character, so every character reaches the game as its own text
        // event.
        pw::testing::injectText(handle, std::string(1, c));
        game.frame();
    }
}

namespace {

// The element's top-left corner on screen: the positions along the path from the root.
bool findPosition(KUIElement* lpFrom, KUIElement* lpTarget, float x, float y, float& outX, float& outY) {
    // Offsets add up down the path, depth-first over children and siblings. For example, a window
    // at (100, 50) under a root at (0, 0), holding a button at (20, 30), puts the button at (120,
    // 80). The function returns false when the target is not in this subtree.
    x += lpFrom->getX();
    y += lpFrom->getY();
    if (lpFrom == lpTarget) {
        outX = x;
        outY = y;
        return true;
    }
    for (KUIElement* lpChild = lpFrom->getFirstChild(); lpChild; lpChild = lpChild->getNextSibling())
        if (findPosition(lpChild, lpTarget, x, y, outX, outY)) return true;
    return false;
}

}  // namespace

void clickInOneFrame(gamedriver::GameDriver& game, const std::vector<KUIElement*>& elements) {
    for (KUIElement* lpElement : elements) {
        ASSERT_NE(lpElement, nullptr);
        float x = 0, y = 0;
        ASSERT_TRUE(findPosition(KUIElement::getRootElement(), lpElement, 0, 0, x, y));
        // Top-left corner plus half the size, truncated to whole pixels.
        const int nX = static_cast<int>(x + lpElement->getWidth() / 2);
        const int nY = static_cast<int>(y + lpElement->getHeight() / 2);
        // All presses and releases are queued before the single frame below, so the game receives
        // every click within that one frame.
        game.press(nX, nY);
        game.release(nX, nY);
    }
    game.frame();
}

void clickElement(gamedriver::GameDriver& game, KUIElement* lpElement, float fScale) {
    ASSERT_NE(lpElement, nullptr);
    float x = 0, y = 0;
    ASSERT_TRUE(findPosition(KUIElement::getRootElement(), lpElement, 0, 0, x, y));
    // The scale is applied after centring: a centre at (120, 80) with fScale 0.5 is clicked at
    // (60, 40).
    game.clickAt(static_cast<int>((x + lpElement->getWidth() / 2) * fScale),
                 static_cast<int>((y + lpElement->getHeight() / 2) * fScale));
}

// A fixed 400 of game time is run, rather than checking the animations themselves.
void settleWindows(gamedriver::GameDriver& game) { game.runFor(400); }

bool stateFileExists(gamedriver::GameDriver& game, const std::string& name) {
    return std::filesystem::exists(std::filesystem::path(game.statePath()) / name);
}

int countErrorLines() {
    int n = 0;
    for (const std::string& line : testsupport::logMessages())
        if (line.size() >= 7 && line.compare(line.size() - 7, 7, ", ERROR") == 0) n++;
    return n;
}

void runToNewPlayerWindow(gamedriver::GameDriver& game) {
    ASSERT_EQ(game.sceneId(), "title_splashscreen");
    game.frame(5);
    game.clickAt(512, 384);
    ASSERT_TRUE(game.runUntilScene("loading"));
    // Waits up to 3000 for the first-player request. Two more frames then run, and the window must
    // be fully blended in (1.0) before text is typed into it.
    ASSERT_TRUE(game.runUntil([] { return SCENEDIRECTOR->requests().isFirstPlayerNeeded(); }, 3000));
    game.frame(2);
    ASSERT_EQ(windows()._lpNewPlayer->getBlend(), 1.0f);
}

void createPlayer(gamedriver::GameDriver& game, const std::string& name) {
    typeText(game, name);
    clickElement(game, windows()._lpNewPlayer->_lpOkButton);
    // Two frames after the click, so that the window has handled OK before the caller checks the
    // player count or the profile.
    game.frame(2);
}

void runToMenu(gamedriver::GameDriver& game) {
    game.frame(5);
    game.clickAt(512, 384);
    ASSERT_TRUE(game.runUntilScene("loading"));
    ASSERT_TRUE(game.runUntilScene("menu", 3000));
}

}  // namespace fetest

namespace fetest {

bool isFullScreen() {
    KWindow* lpWindow = KPlatform::getCurrentWindow();
    const auto handle = static_cast<pw::Handle>(reinterpret_cast<uintptr_t>(lpWindow->getWindowHandle()));
    return pw::isFullScreen(handle);
}

void pullSound(double fMilliseconds) { gamedriver::pullSound(fMilliseconds); }

gamedriver::Options optionsWithPlayers(const std::vector<std::string>& players) {
    gamedriver::Options options;
    options.players = players;
    // Settings are written only when there are players: windowed mode, with the first name as the
    // last player.
    if (!players.empty()) options.settings = "[settings]\nwindowed=1\nlastplayer=" + players[0] + "\n";
    return options;
}

}  // namespace fetest

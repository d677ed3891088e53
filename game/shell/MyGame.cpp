#include "game/shell/MyGame.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "BuildSettings.h"
#include "engine/core/KPlatform.h"
#include "engine/core/KResourceFile.h"
#include "engine/core/KResourceRegistry.h"
#include "engine/media/KSound.h"
#include "engine/render/KEvent.h"
#include "engine/render/KInputState.h"
#include "engine/render/KRendererFactory.h"
#include "engine/render/KWindow.h"
#include "engine/render/DesktopSession.h"
#include "engine/ui/KUIElement.h"
#include "engine/ui/KUIMessage.h"
#include "game/player/EUserProfile.h"
#include "game/player/EPlayerList.h"
#include "game/assets/EImageBank.h"
#include "game/assets/ELoader.h"
#include "game/assets/EPointer.h"
#include "game/assets/KeyPresses.h"
#include "game/shell/EGameWindows.h"
#include "game/shell/StateFolderCheck.h"

bool g_bPlayClick = false;

namespace {

// A key message's flag for a key that was down already: the keyboard's repeat.
constexpr uint32_t kKeyWasDown = 1u << 30;

// A press for the next input pass, at the point of its window message: the pointer may have
// moved on by the time the message is handled (all the frame's messages are read at once).
// A press made up by the touch emulation has no message; it has the pointer's place.
void notePressOfEvent(const KEvent& event) {
    int32_t x = event.nMouseX, y = event.nMouseY;
    if (event.nMessage != 0)
        KInputState::clientToGame(static_cast<int16_t>(event.nLParam & 0xFFFF),
                                  static_cast<int16_t>(event.nLParam >> 16 & 0xFFFF), x, y);
    EPointer::NotePress(event.nButton - 1, x, y);
}

}  // namespace

MyGame::MyGame() { _szArchivePath = KPlatform::makeDataPath("files.pak"); }

MyGame::~MyGame() = default;

void MyGame::OpenArchive() {
    _nArchiveResult = KResourceRegistry::addArchive(_szArchivePath.c_str(), 0, build::kArchivePassword);
    // The readers refuse a file that is not there as they refuse one that is no archive.
    std::error_code error;
    if (_nArchiveResult != K_RESOURCE_OK && !std::filesystem::exists(_szArchivePath, error))
        _nArchiveResult = K_RESOURCE_OPEN_FAILED;
}

// Ends the start with a box that says why (also on stderr and in the log): nothing of the
// state folder has been read or written.
void MyGame::RefuseToStart(const std::string& text) {
    KPlatform::writeLog("MyGame -- %s, ERROR", text.c_str());
    tellAndQuit(text);
    _nExitStatus = 1;
}

// What the game would take as missing and start anew over (a link or a folder in place of a
// player's file or of "settings.ini", a file in place of the folder) is named in one box, and
// the game ends before it reads or writes anything: a player never loses saves by starting it.
bool MyGame::CheckStateFolder() {
    const std::vector<std::string> found = statefolder::unusableEntries(getStatePath());
    if (found.empty()) return true;
    std::string text = std::string(getGameName()) + " cannot use what it found where it keeps the players' saved games:";
    for (const std::string& line : found) text += "\n" + line + ".";
    text += found.size() == 1 ? "\nIt is left as it is. Move or remove it" : "\nThey are left as they are. Move or remove them";
    text += " (for a link, put the file itself in its place), then start the game again.";
    RefuseToStart(text);
    return false;
}

// A second game on the same state folder says so and ends before it reads or writes anything
// of the first one's; so does a game that finds a "running.lock" that cannot hold the lock. A
// folder where no lock file can be made (read-only) does not stop the game.
bool MyGame::TakeStateFolder() {
    switch (_stateLock.acquire(getStatePath())) {
        case statefolder::Lock::Result::Held: return true;
        case statefolder::Lock::Result::Unavailable:
            KPlatform::writeLog("MyGame -- the state folder cannot be locked: %s", _stateLock.error().c_str());
            return true;
        case statefolder::Lock::Result::Unusable:
            RefuseToStart(std::string(getGameName()) +
                          " cannot tell whether another game runs on the players' saved games: " + _stateLock.error() +
                          ". It is left as it is: remove it, then start the game again.");
            return false;
        case statefolder::Lock::Result::HeldByOther: break;
    }
    const std::string text = std::string(getGameName()) +
                             " is already running for this user. Only one game at a time can keep the "
                             "players' progress: close the other one first.";
    KPlatform::writeLog("MyGame -- another game holds the state folder %s", getStatePath());
    fprintf(stderr, "%s: already running (the state folder %s is in use)\n", getGameName(), getStatePath());
    fflush(stderr);
    KPlatform::showAlert(getGameName(), text.c_str(), "Quit", nullptr);
    _nExitStatus = 1;
    return false;
}

KWindow* MyGame::createGameWindow() {
    if (!CheckStateFolder() || !TakeStateFolder()) return nullptr;
    OpenArchive();

    _szSettingsPath = std::string(getStatePath()) + "/settings.ini";
    ReadSettings(_szSettingsPath.c_str());
    // Nothing else is loaded before the game's window is made: Quit would save the settings.
    desktopsession::saveAtAbruptEnd(&MyGame::SaveSettingsAtAbruptEnd);
    if (EndsBeforeItsWindow()) return nullptr;

    KWindow* lpWindow = createRendererWindow(K_RENDERER_D3D9, false);
    if (!lpWindow) return nullptr;
    lpWindow->setAspectCorrection(false);
    const bool bMade = lpWindow->createGameWindow(1024, 768, 32, _bWindowed, getGameName(), nullptr);
    if (!bMade && desktopsession::displayLost()) {
        // The display went away while the window was being made: the game ends as it does
        // when the display goes later, with what Quit saves saved (nothing else is loaded yet).
        KPlatform::writeLog("MyGame -- the display was lost while the game window was being made");
        delete lpWindow;
        WriteSettings();
        return nullptr;
    }
    // Asked to end while the window was being made: it was not shown, and the game ends as
    // when the request comes before it.
    if (!bMade && EndsBeforeItsWindow()) {
        delete lpWindow;
        return nullptr;
    }
    // Without a window there is nothing to play in: the game ends at once and says so.
    if (!bMade) {
        KPlatform::writeLog("MyGame -- the game window could not be created, ERROR");
        fprintf(stderr, "%s: the game window could not be created\n", getGameName());
        delete lpWindow;
        _nExitStatus = 1;
        return nullptr;
    }
    if (EndsBeforeItsWindow()) {
        delete lpWindow;
        return nullptr;
    }
    lpWindow->setEventCallback(&MyGame::EventHandler);
    KInputState::hideCursor();
    lpWindow->showBuiltInCursor(false);
    return lpWindow;
}

// Asked to end (a quit signal) while it starts, before its window is on screen: the game
// ends there, with what Quit would save saved, rather than loading its first scene first.
bool MyGame::EndsBeforeItsWindow() {
    if (!desktopsession::quitSignalReceived()) return false;
    KPlatform::writeLog("MyGame -- asked to end while starting: the window is not shown");
    WriteSettings();
    return true;
}

void MyGame::SaveSettingsAtAbruptEnd() {
    if (MyGame* lpGame = static_cast<MyGame*>(g_lpGame)) lpGame->WriteSettings();
}

bool MyGame::EventHandler(KEvent* lpEvent) {
    // Every press is kept for the next input pass, whoever takes the event: the button may be
    // up again before the pass reads it, and the pass's own order decides who acts on it (a
    // tutorial box pointing at a HUD button closes on a press on that button).
    if (lpEvent->nType == K_EVENT_MOUSE_DOWN) notePressOfEvent(*lpEvent);
    // So is every key press (not the keyboard's repeat), whoever takes the key (the name field
    // takes every key while it has the focus): a tap may be over before the frame looks.
    if (lpEvent->nType == K_EVENT_KEY_DOWN && !(lpEvent->nLParam & kKeyWasDown)) keypresses::NotePress(lpEvent->nKeyCode);
    if (KUIElement::processEvent(lpEvent)) return true;
    KWindow* lpWindow = g_lpGame ? KPlatform::getCurrentWindow() : nullptr;
    if (lpEvent->nType == K_EVENT_ACTIVATED) {
        KPlatform::writeLog("K_EVENT_ACTIVATED");
        int32_t x = KInputState::mouseX(), y = KInputState::mouseY();
        if (x >= 1024) x = 1023;
        if (x <= 0) x = 1;
        if (y >= 768) y = 767;
        if (y <= 0) y = 1;
        KInputState::warpMouse(x, y);
        EImageBank::ResumeAllVideos();
        KSound::resumeAll();
    } else if (lpEvent->nType == K_EVENT_DEACTIVATED) {
        KPlatform::writeLog("K_EVENT_DEACTIVATED");
        // A game on its way out presents nothing more (a close often deactivates the window).
        if (lpWindow && !g_lpGame->endRequested()) {
            lpWindow->setViewTransform(0, 0, 0, 1, true);
            lpWindow->flipBackBuffer(false);
        }
        // The flip pumps the window's messages: when the focus came back meanwhile (a box's
        // OK gives it back at once), its activation was handled inside the flip, before
        // anything here was paused, and no other will come. The focus as it is now decides.
        if (lpWindow && lpWindow->hasFocus()) {
            KPlatform::writeLog("K_EVENT_DEACTIVATED -- the focus is back: nothing suspended");
            return true;
        }
        EImageBank::PauseAllVideos();
        KSound::suspendAll();
    }
    return true;
}

void MyGame::UICallback(KUIMessage* lpMessage) {
    if (!lpMessage || !lpMessage->lpElement) return;
    if (lpMessage->nMessage == K_UIBUTTON_MSG_DOWN) {
        g_bPlayClick = true;
    } else if (lpMessage->nMessage == K_UISLIDER_MSG_DOWN) {
        // The music slider stays silent; the sound-effect slider clicks.
        if (strcmp(lpMessage->lpElement->getName(), "music_slider") != 0) g_bPlayClick = true;
    } else if (lpMessage->nMessage == K_UIELEMENT_MSG_DOWN && lpMessage->lpElement->hasClassTag("KUIMyText")) {
        // A player line: the list chooses that player (an empty line changes nothing).
        EGameWindows::OnPlayerLineDown(lpMessage);
    }
}

std::string MyGame::ArchiveProblem(int nOpenResult, const std::string& archive, const char* szFileName) {
    const std::string file = szFileName ? szFileName : "";
    switch (nOpenResult) {
        case -1: return "";
        case K_RESOURCE_OK:
            return "files.pak is damaged or incomplete: " + file + " cannot be read from " + archive;
        case K_RESOURCE_OPEN_FAILED: return "files.pak is missing (or cannot be read): " + archive;
        default: return "files.pak is damaged (not a readable archive): " + archive;
    }
}

void MyGame::reportFileError(const char* szFileName) {
    const std::string problem = ArchiveProblem(_nArchiveResult, _szArchivePath, szFileName);
    if (problem.empty()) return KGame::reportFileError(szFileName);
    KPlatform::writeLog("MyGame -- %s, ERROR", problem.c_str());
    fprintf(stderr, "%s: %s\n", getGameName(), problem.c_str());
    fflush(stderr);
    KPlatform::showAlert(getGameName(), problem.c_str(), "Quit", nullptr);
    // A failure: the exit status says so.
    exit(EXIT_FAILURE);
}

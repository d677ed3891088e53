// The program entry: its options, a display to open the window on, then one MyGame run
// through the game driver. The exit status is 0 after a normal end, 1 when the game could not
// start (no display, no data, no window, no folder to save in) and 2 for a command line it
// does not understand.
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <string>

#include "engine/core/KMersenneTwister.h"
#include "engine/core/KRandom15.h"
#include "engine/media/KSound.h"
#include "engine/render/DesktopSession.h"
#include "game/shell/MyGame.h"
#include "game/shell/ProgramOptions.h"

int main(int argc, char** argv) {
    MyGame* lpGame = new MyGame();
    const programoptions::Choice choice = programoptions::parse(argc, argv);
    if (choice.action != programoptions::Action::Play) {
        const int nStatus = programoptions::report(choice, *lpGame, stdout, stderr);
        delete lpGame;
        return nStatus;
    }
    // A termination request closes the window as its close box does: the game saves and
    // quits by its own way out (one that comes while the game starts ends it before its
    // window is shown). Taken from here on, while the display is opened too.
    desktopsession::closeOnQuitSignals();
    std::string reason;
    if (!desktopsession::hasDisplay(reason)) {
        fprintf(stderr, "%s: no display: %s\n", lpGame->getGameName(), reason.c_str());
        delete lpGame;
        return 1;
    }

    const uint32_t nSeed = static_cast<uint32_t>(time(nullptr));
    KRandom15::seed(nSeed);
    KMersenneTwister::seed(nSeed);
    // The audio drivers start here, on the main thread, whichever thread makes the first sound.
    KSound::initializeAudio();

    lpGame->execute();
    const int nStatus = lpGame->stateFolderRefused() ? 1 : lpGame->getExitStatus();
    delete lpGame;
    return nStatus;
}

// The menu's debug mode: a sequence of seven held keys unlocks commands that jump into the
// story, for the developers.
#include "engine/render/KInputState.h"
#include "game/assets/KeyPresses.h"
#include "game/player/EGlobalBank.h"
#include "game/director/ESceneDirector.h"
#include "game/sequencer/ESceneSequencer.h"
#include "game/director/frontend/FrontEndHelpers.h"
#include "game/director/frontend/SceneMenu.h"
#include "game/director/frontend/EPlayerState.h"

// These are the seven keys to hold one after the other. CheckDebugSequence walks through them in
// this order, and no debug command answers before the last one is reached.
const int SceneMenu::kDebugSequence[7] = {K_VK_A + 1, K_VK_A + 17, K_VK_A + 20, K_VK_A + 12,
                                          K_VK_A + 4, K_VK_A + 22, K_VK_A + 14};

namespace {

bool menuKeyHeld(int nKey) { return keypresses::isDown(nKey); }

// Queues a jump on the sequencer with no step id; nothing happens when the front end has no
// sequencer.
void go(const char* szScene, const char* szAdditionalName) {
    if (ESceneSequencer* lpSequencer = frontend::Sequencer()) lpSequencer->GotoScene(nullptr, szScene, szAdditionalName, false);
}

// Opens the hands close-up with the world as its additional name, for instance "vignette_hands"
// with "japan".
void hands(const char* szUniverse) { go("vignette_hands", szUniverse); }

}  // namespace

void SceneMenu::CheckDebugSequence() {
    // Holding the first key restarts the count at 1, even after the sequence was completed. The
    // loop can then advance over several keys held together in one call: from 3, with the fourth
    // and fifth keys held, progress becomes 4 at n = 4 and 5 at n = 5.
    if (menuKeyHeld(kDebugSequence[0])) _nDebugProgress = 1;
    for (int n = 2; n <= 7; n++)
        if (_nDebugProgress == n - 1 && menuKeyHeld(kDebugSequence[n - 1])) _nDebugProgress = n;
    // Progress is not reset here, so once it reaches 7 the commands are read on every call.
    if (_nDebugProgress >= 7) RunDebugCommands();
}

bool SceneMenu::RunShiftCommands() {
    if (!menuKeyHeld(K_VK_L_SHIFT)) return false;
    static const char* const kUniverses[] = {"island", "japan", "inca", "middleage", "egypt"};
    // Shift with digit i + 1 picks kUniverses[i], so shift+3 gives "inca". The first held digit
    // wins and stops the plain commands. Without a digit this returns false and the plain digits
    // below still run.
    for (int i = 0; i < 5; i++) {
        if (menuKeyHeld(K_VK_0 + 1 + i)) {
            hands(kUniverses[i]);
            return true;
        }
    }
    return false;
}

void SceneMenu::ResetProgress() {
    ESceneDirector* lpDirector = SCENEDIRECTOR;
    // The interface is restored before the player state is reset, then a message box confirms it.
    // SCENEDIRECTOR is not checked here because the only caller returns earlier when it is null.
    lpDirector->RestoreIHM();
    playerstate::ResetProgress();
    lpDirector->ShowMessageBox("Clean up done");
}

void SceneMenu::RunDebugCommands() {
    ESceneDirector* lpDirector = SCENEDIRECTOR;
    // Each test below is separate, so keys held together fire their commands one after the other,
    // in this order.
    if (!lpDirector || RunShiftCommands()) return;
    if (menuKeyHeld(K_VK_0)) ResetProgress();
    if (menuKeyHeld(K_VK_0 + 1)) hands("island");
    // Digit 2 sets up the house quest at once: it queues the objective step, gives the question
    // and the basement key, and the director goes straight to the corridor.
    if (menuKeyHeld(K_VK_0 + 2)) {
        if (ESceneSequencer* lpSequencer = frontend::Sequencer()) lpSequencer->Objective(nullptr, "house", "helpnatsumi");
        EGlobalBank::AddQuestion("house", "helpnatsumi", "where");
        playerstate::GiveItemOnce("inv_basementkey", "house");
        lpDirector->GoToScene("corridor", "", true);
    }
    if (menuKeyHeld(K_VK_0 + 3)) hands("japan");
    if (menuKeyHeld(K_VK_0 + 4)) {
        EGlobalBank::ResolveTask("task_gethexagramme");
        go("firstfloor", "house");
    }
    if (menuKeyHeld(K_VK_0 + 5)) hands("middleage");
    if (menuKeyHeld(K_VK_0 + 6)) hands("inca");
    if (menuKeyHeld(K_VK_0 + 7)) hands("egypt");
    if (menuKeyHeld(K_VK_0 + 8)) go("hell_mainscreen", "");
    if (menuKeyHeld(K_VK_0 + 9)) go("house_attic", "");
    if (menuKeyHeld(K_VK_RIGHT)) {
        EGlobalBank::ResolveTask("task_gethexagramme");
        EGlobalBank::ResolveObjective("house", "helpnatsumi");
        EGlobalBank::ResolveTask("task_living_discover");
        go("house_diningroom", "");
    }
    if (menuKeyHeld(K_VK_LEFT)) go("debug_pell", "");
    if (menuKeyHeld(K_VK_UP)) go("debug_preload", "");
}

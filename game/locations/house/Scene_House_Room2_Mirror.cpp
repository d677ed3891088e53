/*
 * Runs the broken mirror close-up. Nine fragments, numbered 0 to 8, go back in one by one, and
 * each fragment's variable shows its repaired picture and closes its own place. numbered builds
 * every item, place, picture and variable name from the fragment number. FragmentTest runs after
 * each placement and on each entry. When all nine are set it records the repair once and shows the
 * demon, whose beam game frees the poltergeist.
 */
#include "game/locations/house/Scene_House_Room2_Mirror.h"

#include <cstdio>

#include "game/locations/ELocation.h"
#include "game/locations/LocationSpeech.h"
#include "game/locations/LocationTasks.h"
#include "game/locations/house/UpstairsSteps.h"
#include "game/player/EGlobalBank.h"
#include "game/sequencer/ESceneSequencer.h"

using namespace location;
using namespace upstairs;

namespace {
constexpr int kFragments = 9;
constexpr char kGhost[] = "house_room2mirror_ghost";

// Pads to two digits: numbered("house_room2mirror_dropzone_", 3) gives
// "house_room2mirror_dropzone_03". The four-byte buffer holds two digits plus the terminator, so
// numbers 0 to 99 come out whole.
std::string numbered(const char* szPrefix, int n) {
    char szNumber[4];
    snprintf(szNumber, sizeof szNumber, "%02d", n);
    return szPrefix + std::string(szNumber);
}
std::string itemOf(int n) { return numbered("inv_room2mirror_frag", n); }
std::string zoneOf(int n) { return numbered("house_room2mirror_dropzone_", n); }
std::string repairedOf(int n) { return numbered("house_room2_repaired_frag", n); }
std::string variableOf(int n) { return numbered("task_house_room2_fragment", n); }

// The other place of a pair, or the place itself.
int partner(int n) {
    switch (n) {
    case 1: return 7;
    case 7: return 1;
    case 3: return 5;
    case 5: return 3;
    default: return n;
    }
}
}  // namespace

Scene_House_Room2_Mirror::Scene_House_Room2_Mirror(ESceneDirectorServices* lpSceneDirector) : ELocation(lpSceneDirector) {
    preloadGame(11);  // the jigsaw's pictures, which this close-up shares
    preloadGame(kMirrorBeam);
}

int Scene_House_Room2_Mirror::FragmentOfItem(const std::string& szItemName) {
    for (int n = 0; n < kFragments; n++)
        if (szItemName == itemOf(n)) return n;
    return -1;
}

bool Scene_House_Room2_Mirror::PlaceTakes(int nPlace, int nFragment) {
    if (nPlace < 0 || nPlace >= kFragments || nFragment < 0 || nFragment >= kFragments) return false;
    // For example, PlaceTakes(7, 1) is true because partner(1) is 7, while PlaceTakes(2, 1) is
    // false. Numbers out of range are refused first.
    return nPlace == nFragment || nPlace == partner(nFragment);
}

void Scene_House_Room2_Mirror::Init() {
    for (const char* szFragment : {"house_room2_frag01", "house_room2_frag02", "house_room2_frag03", "house_room2_frag04"})
        SetupItem(szFragment);
    for (int n = 0; n < kFragments; n++) SetVisible(repairedOf(n), isDone(variableOf(n).c_str()));
    if (!isDone("task_house_room2_mirrorvisit")) {
        setDone("task_house_room2_mirrorvisit");
        queueObjective("house", "repairmirror", "where");
        EGlobalBank::AddQuestion("house", "repairmirror", "how");
    }
    // Running the test on entry hides the places of fragments already laid.
    FragmentTest();
    if (isPending("task_house_room2_expelevil")) {
        SetVisible(kGhost, true);
        playNow("poltergeistgone");
    } else {
        SetVisible(kGhost, false);
    }
    // Once the mirror is repaired, every place stays hidden. The ghost and the remark come back
    // while the poltergeist is still to be freed.
    if (isDone("task_house_room2_repairmirror")) {
        HideAllZones();
        if (isPending("task_house_room2_freepoltergeist")) {
            playNow("poltergeist");
            SetVisible(kGhost, true);
            heroineAside(*this, "ROOM2_ZEZEZU_DEMONINMIRROR2");
        }
    }
}

void Scene_House_Room2_Mirror::HideAllZones() {
    for (int n = 0; n < kFragments; n++) SetVisible(zoneOf(n), false, true);
}

void Scene_House_Room2_Mirror::FragmentTest() {
    bool bWhole = true;
    for (int n = 0; n < kFragments; n++) {
        if (isDone(variableOf(n).c_str()))
            SetVisible(zoneOf(n), false);
        else
            bWhole = false;
    }
    // The repair variable lets this block run only once, even though FragmentTest is called on
    // every entry and every placement.
    if (!bWhole || isDone("task_house_room2_repairmirror")) return;
    HideAllZones();
    EGlobalBank::ResolveTask("task_house_room2_repairmirror");
    EGlobalBank::ResolveObjective("house", "repairmirror");
    EGlobalBank::AddTask("task_house_room2_freepoltergeist");
    playNow("success");
    playNow("poltergeist");
    SetVisible(kGhost, true);
    heroineAside(*this, "ROOM2_ZEZEZU_DEMONINMIRROR2");
}

bool Scene_House_Room2_Mirror::ObjectClicked(const std::string& szObjectName, float, float) {
    for (int n = 1; n <= 4; n++) {
        if (szObjectName != numbered("house_room2_frag", n)) continue;
        PickupItem(szObjectName, itemOf(n));
        return true;
    }
    if (szObjectName == kGhost) {
        // Before the repair, the ghost only draws a remark with its id, and the click is reported
        // as unhandled.
        if (isDone("task_house_room2_repairmirror")) {
            openGame(*this, kMirrorBeam, "mirror_mirrors");
            return true;
        }
        heroineAside(*this, "ROOM2_ZEZEZU_DEMONINMIRROR", "demoninmirror");
    }
    return false;
}

bool Scene_House_Room2_Mirror::ItemUsed(const std::string& szItemName, const std::string& szObjectName) {
    const int nFragment = FragmentOfItem(szItemName);
    int nPlace = -1;
    for (int n = 0; n < kFragments; n++)
        if (szObjectName == zoneOf(n)) nPlace = n;
    if (nFragment < 0 || nPlace < 0) return false;
    // A wrong place gets a remark but still counts as handled, and the fragment stays in the
    // inventory.
    if (!PlaceTakes(nPlace, nFragment)) {
        heroineAside(*this, "ROOM2_ZEZEZU_FRAGMENTNOTHERE");
        return true;
    }
    dropItem(szItemName.c_str());
    playNow("success");
    setDone(variableOf(nFragment).c_str());
    SetVisible(repairedOf(nFragment), true);
    // Only the fragment's own place closes: the place it was laid on, when that is the
    // partner's, stays open for the partner, so the pair can always be finished.
    FragmentTest();
    return true;
}

void Scene_House_Room2_Mirror::MiniGameDone(const std::string& szGameName, bool bIsResolved) {
    if (!bIsResolved) {
        heroineAside(*this, "GLOBAL_ZEZEZU_FAILED");
        return;
    }
    if (szGameName != "mirror_mirrors") return;
    // Freeing the poltergeist opens the task of killing it. The ghost's picture is hidden before
    // the player is sent to bedroom 2.
    setDone("task_house_room2_freepoltergeist");
    EGlobalBank::AddTask("task_house_room2_killpoltergeist");
    playNow("success");
    playNow("poltergeist");
    sequencer()->ShowImage(nullptr, kGhost, false, true);
    goTo(*this, "house_room2", "reveal_poltergeist");
    cutScene(true);
}

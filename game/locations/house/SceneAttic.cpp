#include "game/locations/house/SceneAttic.h"

#include "engine/media/KSound.h"
#include "game/locations/ELocation.h"
#include "game/locations/LocationPanels.h"
#include "game/locations/LocationSpeech.h"
#include "game/locations/LocationTasks.h"
#include "game/locations/house/UpstairsSteps.h"
#include "game/player/EGlobalBank.h"
#include "game/assets/EMusicBank.h"
#include "game/scene/ESceneDirectorServices.h"
#include "game/sequencer/ESceneSequencer.h"
#include "game/assets/ESoundBank.h"

using namespace location;
using namespace upstairs;

namespace {
constexpr char kZone[] = "house_attic_pentacle_zone";
constexpr char kHallQuake[] = "hall_earthquake";

void blackVeils(ELocation& room, const char* szSuffix) {
    for (int n = 1; n <= 5; n++) show(room, ("black" + std::to_string(n) + szSuffix).c_str(), true);
}
}  // namespace

SceneAttic::SceneAttic(ESceneDirectorServices* lpSceneDirector) : ELocation(lpSceneDirector) {
    preloadGame(kUntangle);
}

void SceneAttic::NathanSays(const char* szText) {
    sequencer()->Talk(nullptr, _nNathanX, _nNathanY, text(szText), szText, false, false, nullptr);
}

void SceneAttic::StartAtticSound() {
    _lpAtticSound = EMusicBank::getMusic("attic_sd");
    if (!_lpAtticSound) return;
    _lpAtticSound->setVolume(70);
    _lpAtticSound->playStream(true);
}

void SceneAttic::Init() {
    // Past the underworld's last door the attic holds nothing but Nathan's end, whatever code
    // it is entered with: a way out, the menu or a restart during the ending leaves the code
    // spent or cleared, and the passage below must never play again.
    if (isObjectiveResolved("hell", "escape")) {
        Ending();
        return;
    }
    const bool bRitualDone = isObjectiveResolved("house", "atticritual");
    if (!bRitualDone) {
        SetVisible(kZone, true);
    } else if (isDone("task_house_attic_firstvisit") && GetAdditionalName().empty()) {
        // Entered after the ritual without the passage (a resumed game): the passage again.
        // The second run queues it; this one must not queue it a second time.
        SetAdditionalName("gotohell");
        Init();
        return;
    }
    if (!isDone("task_house_attic_firstvisit")) FirstVisit();
    if (GetAdditionalName() == "gotohell") PassageToHell();
}

void SceneAttic::FirstVisit() {
    EGlobalBank::removeValue("task_gethexagramme");
    hud().ShowIHM(true);
    sequencer()->PickupItem(nullptr, "inv_hexagramme_final", 945, 680, 1);
    hud().ShowMessageBox(text("ATTIC_PENDANT"));
    setDone("task_house_attic_firstvisit");
    EGlobalBank::AddTask("task_house_attic_untangle");
    queueObjective("house", "atticritual", "how");
    DiaryPage().picture("diary_attic.png").text("DIARY_ATTIC").add(diary());
}

void SceneAttic::PassageToHell() {
    navigation().SetMusic(0, false);
    StartAtticSound();
    GetObjectPosition("house_attic_nathan", _nNathanX, _nNathanY, true, false);
    interfaceLock(true);
    cutScene(true);
    wait(*this, 1500);
    sound(*this, "attic_pentacle");
    show(*this, "house_attic_pentaclelight", true);
    wait(*this, 1500);

    emitter(*this, "creeping_nathan_souls", true);
    wait(*this, 2000);
    emitter(*this, "creeping_nathan_shadow_start", true);
    wait(*this, 2000);
    sound(*this, "attic_nathanappear");
    show(*this, "house_attic_nathan", true);
    emitter(*this, "creeping_nathan_souls", false);
    wait(*this, 1500);

    cutScene(false);
    narration(true);
    NathanSays("ATTIC_NATHAN1");
    heroineLine(*this, "ATTIC_ZEZEZU1", "attic_zezezu1");
    for (const char* szText : {"ATTIC_NATHAN2", "ATTIC_NATHAN3", "ATTIC_NATHAN4"}) NathanSays(szText);
    heroineLine(*this, "ATTIC_ZEZEZU2", "attic_zezezu2");
    NathanSays("ATTIC_NATHAN5");
    NathanSays("ATTIC_NATHAN6");

    emitter(*this, "creeping_nathan_shadow_start", false);
    emitter(*this, "creeping_nathan_shadow_anger", true);
    switchImage(*this, "house_attic_nathan", "house_attic_nathan_anger");
    NathanSays("ATTIC_NATHAN7");
    heroineLine(*this, "ATTIC_ZEZEZU4", "attic_zezezu4");
    NathanSays("ATTIC_NATHAN8");
    heroineLine(*this, "ATTIC_ZEZEZU5", "attic_zezezu5");
    NathanSays("ATTIC_NATHAN9");

    emitter(*this, "creeping_nathan_shadow_anger", false);
    emitter(*this, "creeping_nathan_shadow_attack", true);
    emitter(*this, "creeping_nathan_souls", true);
    switchImage(*this, "house_attic_nathan_anger", "house_attic_nathan_attack");
    emitter(*this, "creeping_fragments", true);
    quake(*this, true, kHallQuake);
    NathanSays("ATTIC_NATHAN10");

    narration(false);
    cutScene(true);
    blackVeils(*this, "");
    emitter(*this, "creeping_nathan_shadow_attack", false);
    cutScene(false);
    quake(*this, false, kHallQuake);
    emitter(*this, "creeping_fragments", false);

    video(*this, "videos/dark_tunnel.ogv", "tunnel");
    goTo(*this, "hell_mainscreen", "");
}

void SceneAttic::Ending() {
    // Locked before the first veil lifts: a click in the ending's first seconds (the way out,
    // the HUD) must not take the player away from it. The way out, which comes and goes with
    // the HUD, is hidden at once: the lock's step runs only on the next logic tick.
    SetVisible("back", false, true);
    interfaceLock(true);
    GetObjectPosition("house_attic_nathan_panic", _nNathanX, _nNathanY, true, false);
    SetVisible("house_attic_nathan_panic", true, true);
    SetVisible("black5_", true, true);
    StartAtticSound();
    if (KSound* lpEnergy = ESoundBank::getSound("ghost_energy", true, false, false)) lpEnergy->playSample();

    emitter(*this, "creeping_shadow_panic", true);
    wait(*this, 1000);
    for (int n = 5; n > 1; n--) {
        switchImage(*this, ("black" + std::to_string(n) + "_").c_str(), ("black" + std::to_string(n - 1) + "_").c_str());
        wait(*this, 500);
    }
    show(*this, "black1_", false);

    narration(true);
    NathanSays("ATTIC_END_NATHAN1");
    heroineLine(*this, "ATTIC_END_ZEZEZU1", "attic_end_zezezu1");
    heroineLine(*this, "ATTIC_END_ZEZEZU2", "attic_end_zezezu2");
    heroineLine(*this, "ATTIC_END_ZEZEZU3", "attic_end_zezezu3");
    heroineLine(*this, "ATTIC_END_ZEZEZU5", "attic_end_zezezu5");
    narration(false);

    cutScene(true);
    quake(*this, true, kHallQuake);
    emitter(*this, "creeping_shadow_die1", true);
    emitter(*this, "creeping_shadow_die2", true);
    switchImage(*this, "house_attic_nathan_panic", "house_attic_nathan_die");
    NathanSays("ATTIC_END_NATHAN2");
    sound(*this, "ghostgone");
    show(*this, "house_attic_nathan_die", false);
    emitter(*this, "creeping_shadow_die1", false);
    emitter(*this, "creeping_shadow_die2", false);
    quake(*this, false, kHallQuake);

    blackVeils(*this, "");
    cutScene(false);
    goTo(*this, "video_player", "theend");
}

void SceneAttic::Close() {
    if (_lpAtticSound) _lpAtticSound->stopStream();
    _lpAtticSound = nullptr;
    ESoundBank::StopSound("ghost_energy");
}

bool SceneAttic::ObjectClicked(const std::string& szObjectName, float, float) {
    if (szObjectName != kZone) return false;
    goTo(*this, "house_attic_pentacle", "");
    return true;
}

// The pentacle takes the pendant in its close-up: from the room the player is sent there.
bool SceneAttic::ItemUsed(const std::string&, const std::string& szObjectName) {
    if (szObjectName != kZone) return false;
    heroineSays(nullptr, "ATTIC_ZEZEZU_PENTACLECLOSER", true);
    return true;
}

/*
 * Runs the gods' door puzzle and keeps the god standing on each of the seven places as a
 * global-bank value named after that place's zone. On the first visit Init seeds four places, and
 * PlaceGods lays the gods out from those values. A click takes a god down into the inventory and
 * clears its place. Using a god item on a zone writes the new value, gives back any god already
 * standing there and calls CheckGodsOrder. When every place holds its own god the doors open: Draw
 * advances the eased counter each frame until DoorsOpened offers the wire game. Winning that game
 * marks the tomb purified and sends the player to the tomb for the ending.
 */
#include "game/locations/worlds/Scene_Egypt_Tomb_Connect.h"

#include "engine/core/KEaseCurve.h"
#include "game/locations/ELocation.h"
#include "game/locations/LocationSpeech.h"
#include "game/locations/LocationTasks.h"
#include "game/locations/worlds/EgyptStory.h"
#include "game/locations/worlds/MovingObjects.h"
#include "game/player/EGlobalBank.h"
#include "game/player/EInventory.h"
#include "game/sequencer/ESceneSequencer.h"
#include "game/scene/SceneObject.h"

using namespace location;

namespace {
// Slot n sits at x = 199 + 82·(n−1), y = 557, so place 1 is at 199 and place 7 at 691. The wing
// counter runs from 0 to 75 over kDoorMs.
constexpr int kGods = 7;
constexpr float kSlotX0 = 199, kSlotDx = 82, kSlotY = 557;
constexpr float kWingTravel = 75;
constexpr double kDoorMs = 10000;
constexpr int kCutscene = 1;
constexpr int kInterfaceLock = 2;

std::string place(int n) { return egypt::numbered("egypt_tomb_connect_zone", n); }
std::string godObject(int n) { return egypt::numbered("egypt_tomb_connect_god", n); }
std::string godItem(int n) { return egypt::numbered("inv_egypt_god", n); }
// Returns the number after the prefix only when it lies in 1 to 7; any other number gives 0.
int godNumber(const std::string& szName, const char* szPrefix) {
    const int n = egypt::numberOf(szName, szPrefix);
    return n >= 1 && n <= kGods ? n : 0;
}
// A place whose own god stands on it asks for no god: its drop zone is hidden until that god
// is taken down again.
void showOpenPlaces(EScene& scene) {
    for (int n = 1; n <= kGods; n++) {
        const int nGod = godNumber(EGlobalBank::getValue(place(n).c_str(), ""), "egypt_tomb_connect_god");
        // The zone stays visible while the place is empty or holds another god, so a wrongly
        // placed god can still be swapped out.
        scene.SetVisible(place(n), nGod != n, true);
    }
}
}  // namespace

Scene_Egypt_Tomb_Connect::Scene_Egypt_Tomb_Connect(ESceneDirectorServices* lpSceneDirector)
    : ELocation(lpSceneDirector), _lpDoorCounter(std::make_unique<KEasedValue>()) {
    egypt::preloadGame(egypt::kConnect);
}

int Scene_Egypt_Tomb_Connect::GodOnPlace(int nPlace) {
    // Places outside 1 to 7 read as empty.
    if (nPlace < 1 || nPlace > kGods) return 0;
    return godNumber(EGlobalBank::getValue(place(nPlace).c_str(), ""), "egypt_tomb_connect_god");
}

void Scene_Egypt_Tomb_Connect::Init() {
    // On a solved door the wings are simply hidden rather than animated, and the finished-gods
    // image is shown.
    if (isDone("task_egypt_ordergods")) {
        SetVisible("egypt_tomb_connect_doorleft", false, true);
        SetVisible("egypt_tomb_connect_doorright", false, true);
        SetVisible("egypt_tomb_connect_godsdone", true, true);
        showOpenPlaces(*this);
        // Once won, the wire game no longer invites a click: the way back leads to the ending.
        if (!isDone("task_egypt_purifying")) SetVisible("egypt_tomb_connect_zonemg", true);
        return;
    }
    // The task is added on every visit until the door is solved.
    EGlobalBank::AddTask("task_egypt_ordergods");
    if (!isDone("task_egypt_discoverordergods")) {
        setDone("task_egypt_discoverordergods");
        // The first layout as {place, god}: god 2 on place 1, god 5 on place 3, god 6 on place 4
        // and god 3 on place 7. Places 2, 5 and 6 start empty.
        const int kStart[][2] = {{1, 2}, {3, 5}, {4, 6}, {7, 3}};
        for (const auto& start : kStart) EGlobalBank::addValue(place(start[0]).c_str(), godObject(start[1]).c_str(), false);
    }
    PlaceGods(true);
}

void Scene_Egypt_Tomb_Connect::PlaceGods(bool bHideAll) {
    // Only Init hides every god first. ItemUsed passes false and hides a displaced god itself.
    if (bHideAll)
        for (int n = 1; n <= kGods; n++) SetVisible(godObject(n), false, true);
    for (int nPlace = 1; nPlace <= kGods; nPlace++) {
        const int nGod = GodOnPlace(nPlace);
        if (!nGod) continue;
        const std::string szGod = godObject(nGod);
        // Place 3 puts its god at x = 199 + 82·2 = 363. The god is shown only when placeObjectAt
        // succeeds.
        if (placeObjectAt(*this, szGod.c_str(), kSlotX0 + kSlotDx * static_cast<float>(nPlace - 1), kSlotY))
            SetVisible(szGod, true);
    }
    showOpenPlaces(*this);
}

int Scene_Egypt_Tomb_Connect::FindZoneOfGod(int nGod) {
    // Returns the first place that holds the god.
    for (int nPlace = 1; nPlace <= kGods; nPlace++)
        if (GodOnPlace(nPlace) == nGod) return nPlace;
    return 0;
}

void Scene_Egypt_Tomb_Connect::CheckGodsOrder() {
    // Any place that does not hold its own number stops the check; for example, god 3 still
    // standing on place 7 keeps the door shut.
    for (int n = 1; n <= kGods; n++)
        if (GodOnPlace(n) != n) return;
    SetVisible("egypt_tomb_connect_godsdone", true);
    EGlobalBank::ResolveQuestion("egypt", "ritual", "order");
    EGlobalBank::ResolveTask("task_egypt_ordergods");
    EGlobalBank::AddTask("task_egypt_purifying");
    OpenDoors();
}

void Scene_Egypt_Tomb_Connect::OpenDoors() {
    // The flag hands the wing animation over to Draw. The cutscene mode set here stays on until
    // DoorsOpened turns it off.
    _bDoorOpening = true;
    playNow("rockdoor");
    // The counter eases out from 0 to kWingTravel over kDoorMs.
    _lpDoorCounter->start(0, kWingTravel, 0, kDoorMs, K_EASE_OUT);
    sequencer()->NarrationMode(nullptr, kCutscene, true);
}

void Scene_Egypt_Tomb_Connect::DoorsOpened() {
    _bDoorOpening = false;
    ESceneSequencer* lpSequencer = sequencer();
    lpSequencer->NarrationMode(nullptr, kCutscene, false);
    lpSequencer->PlaySound(nullptr, "reveal", false);
    heroineSays(nullptr, "EGYPT_NEFERES_RESOLVECONNECT", false, "", true);
    lpSequencer->ShowImage(nullptr, "egypt_tomb_connect_zonemg", true, false);
}

void Scene_Egypt_Tomb_Connect::Draw() {
    if (_bDoorOpening) {
        _lpDoorCounter->move(SceneFrameTime());
        const float fWing = _lpDoorCounter->getValue();
        // The left wing moves by minus the counter and the right wing by plus the counter, each
        // measured from its start position, so they part in opposite directions.
        slideFromStart(*this, "egypt_tomb_connect_doorleft", -fWing);
        slideFromStart(*this, "egypt_tomb_connect_doorright", fWing);
        // DoorsOpened clears _bDoorOpening, so it runs only once per opening.
        if (_lpDoorCounter->isCompleted()) DoorsOpened();
    }
    // The base Draw runs after the wings are moved, so each frame shows the new positions.
    EScene::Draw();
}

bool Scene_Egypt_Tomb_Connect::ObjectClicked(const std::string& szObjectName, float, float) {
    if (szObjectName == "egypt_tomb_connect_zonemg") {
        // This zone is shown only while purifying is not done: Init checks that flag, and
        // MiniGameDone hides the zone on a win.
        egypt::queueGame(*this, egypt::kConnect, "connect");
        return true;
    }
    const int nGod = godNumber(szObjectName, "egypt_tomb_connect_god");
    // Gods can be taken down only before the order is solved. The god's place is then cleared by
    // writing an empty value.
    if (nGod && !isDone("task_egypt_ordergods")) {
        PickupItem(szObjectName, godItem(nGod));
        if (const int nPlace = FindZoneOfGod(nGod)) EGlobalBank::addValue(place(nPlace).c_str(), "", false);
        showOpenPlaces(*this);
    }
    return false;
}

bool Scene_Egypt_Tomb_Connect::ItemUsed(const std::string& szItemName, const std::string& szObjectName) {
    const int nGod = godNumber(szItemName, "inv_egypt_god");
    const int nPlace = godNumber(szObjectName, "egypt_tomb_connect_zone");
    // Both names must carry a number from 1 to 7, for example god 4 dropped on place 2. Anything
    // else leaves the item unused.
    if (!nGod || !nPlace) return false;
    // A god standing on the place goes back to the inventory: left on the ledge under the
    // new one it could never be taken again, and the order never completed.
    const int nDisplaced = GodOnPlace(nPlace);
    if (nDisplaced && nDisplaced != nGod) {
        SetVisible(godObject(nDisplaced), false, true);
        // The displaced god is added back only when it is not already held, so the inventory never
        // gets a second copy.
        if (!hasItem(godItem(nDisplaced).c_str()) && inventory())
            inventory()->AddNewItem(godItem(nDisplaced).c_str(), "egypt");
    }
    // The place's value is overwritten. PlaceGods(false) then positions the gods again without
    // hiding them all.
    EGlobalBank::addValue(place(nPlace).c_str(), godObject(nGod).c_str(), false);
    PlaceGods(false);
    dropItem(szItemName.c_str());
    queueSound(nullptr, "mg_good");
    // The order is checked after every drop, so the god that completes it opens the doors at once.
    CheckGodsOrder();
    return true;
}

void Scene_Egypt_Tomb_Connect::MiniGameDone(const std::string&, bool bIsResolved) {
    if (!bIsResolved) {
        egypt::failedGameTalk(*this);
        return;
    }
    // The interface lock switched on here is released by the tomb's Ending, which also switches it
    // on and off itself.
    setDone("task_egypt_purifying");
    SetVisible("egypt_tomb_connect_zonemg", false, true);
    sequencer()->NarrationMode(nullptr, kInterfaceLock, true);
    sequencer()->GotoScene(nullptr, "egypt_tomb", "completed", false);
}

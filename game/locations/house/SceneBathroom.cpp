/*
 * Runs the bathroom, where four full flacons are placed on four squares to wake the Egypt ghost.
 * Each square zone stores the picture placed on it as a global value. When every square holds the
 * colour that Square assigns to it, the frame appears and those values are cleared. Clicking the
 * frame opens the "blokoban" puzzle. Winning it sets the arrival name to "completed" and re-runs
 * Init, which plays the departure to Egypt. The "backfrombeyond" arrival plays the farewell, which
 * leaves the chalk.
 */
#include "game/locations/house/SceneBathroom.h"

#include "game/locations/ELocation.h"
#include "game/locations/LocationObjects.h"
#include "game/locations/LocationPanels.h"
#include "game/locations/LocationSpeech.h"
#include "game/locations/LocationTasks.h"
#include "game/locations/house/UpstairsSteps.h"
#include "game/player/EGlobalBank.h"
#include "game/scene/ESceneDirectorServices.h"
#include "game/assets/ThreadLoader.h"

using namespace location;
using namespace upstairs;

namespace {

struct Square {
    const char* szZone;
    const char* szSuffix;
    const char* szColour;  // the colour that belongs there
};
// A square's number is its index plus one. That number is used by PlacedPicture, squareOfZone and
// TakeBackPlacedFlacon.
const Square kSquares[] = {
    {"house_bathroom_square1_zone", "small_left", "blue"},
    {"house_bathroom_square2_zone", "small_right", "red"},
    {"house_bathroom_square3_zone", "large_left", "green"},
    {"house_bathroom_square4_zone", "large_right", "yellow"},
};
// The colours searched when a placed picture or a full flacon has to be matched by name.
const char* const kColours[] = {"blue", "red", "green", "yellow"};
constexpr char kFlaconPrefix[] = "house_bathroom_flacon_";
constexpr char kFrame[] = "house_bathroom_blokoban_frame";
constexpr char kGhost[] = "house_bathroom_ghost";

// The colour of a full flacon item ("inv_bath_flacon_red_full" -> "red"), or "".
std::string fullFlaconColour(const std::string& szItem) {
    for (const char* szColour : kColours)
        if (szItem == std::string("inv_bath_flacon_") + szColour + "_full") return szColour;
    return "";
}

// Returns 1–4 for a square zone and 0 for anything else; ItemUsed treats 0 as "not a square".
int squareOfZone(const std::string& szZone) {
    for (int i = 0; i < 4; i++)
        if (szZone == kSquares[i].szZone) return i + 1;
    return 0;
}

}  // namespace

SceneBathroom::SceneBathroom(ESceneDirectorServices* lpSceneDirector) : ELocation(lpSceneDirector) {
    _ghostVoice.open("egypt");
    preloadGame(kBottles);
}

// Example: ("blue", 1) → "house_bathroom_flacon_blue_small_left". A square outside 1–4 gives "".
std::string SceneBathroom::PlacedPicture(const std::string& szColour, int nSquare) {
    if (nSquare < 1 || nSquare > 4) return "";
    return kFlaconPrefix + szColour + "_" + kSquares[nSquare - 1].szSuffix;
}

// Checks all 16 colour/square pictures, so empty or unrelated stored values are ignored.
bool SceneBathroom::IsPlacedPicture(const std::string& szValue) {
    for (const char* szColour : kColours)
        for (int nSquare = 1; nSquare <= 4; nSquare++)
            if (szValue == PlacedPicture(szColour, nSquare)) return true;
    return false;
}

void SceneBathroom::Init() {
    for (const char* szHalf :
         {"house_bathroom_flacon_yellow[1]", "house_bathroom_flacon_yellow[2]", "house_bathroom_flacon_red[2]"})
        SetupItem(szHalf);
    if (!isDone("task_house_bathroomvisit")) setDone("task_house_bathroomvisit");
    if (isDone("task_egypt_universeresolved")) {
        SetupItem("bathroom_chalk");
        if (isShown(*this, "bathroom_chalk")) StartEmitter("flake_chalk");
    }
    // The cabinet zone's glitch is turned off once both of those object names are marked done.
    if (isDone("house_bathroom_flacon_blue[2]") && isDone("house_bathroom_flacon_green[1]"))
        glitchOff(*this, "house_bathroom_cabinet_zone");
    // The frame shows once the flacons are arranged and stays until the blokoban puzzle is won.
    if (isDone("task_house_bathroom_disposeflacon") && !isDone("task_house_bathroom_moveflacon")) {
        playNow("reveal");
        show(*this, kFrame, true);
    }
    if (isDone("task_house_bathroom_moveflacon")) show(*this, "house_bathroom_blokoban_frame_resolved", true);
    ShowSquares();
    // Read before Departure can set the flag, so it reflects the state on entry.
    const bool bGhostSpoke = isDone("task_house_bathroom_contactghost");
    if (!bGhostSpoke) {
        EGlobalBank::AddTask("task_house_bathroom_contactghost");
        SetVisible("house_bathroom_ghost_bath", true, true);
    }
    if (!isDone("task_house_bathroom_opencurtain")) SetVisible("house_bathroom_curtain_closed", true, true);

    const std::string szArrival = GetAdditionalName();
    // After first contact, every entry re-plays the departure until the Egypt ghost is freed,
    // except a return from Egypt.
    if (szArrival == "completed" ||
        (bGhostSpoke && szArrival != "backfrombeyond" && !isDone("task_freeghost_done_egypt"))) {
        Departure();
        return;
    }
    if (szArrival == "backfrombeyond") {
        Farewell();
        return;
    }
    if (isDone("bathroom_chalk")) heroineAside(*this, "GLOBAL_ZEZEZU_FINISHED");
}

// Restores each placed flacon picture and hides its zone from the stored values.
void SceneBathroom::ShowSquares() {
    for (const Square& square : kSquares) {
        const std::string szValue = EGlobalBank::getValue(square.szZone, "");
        if (!IsPlacedPicture(szValue)) continue;
        SetVisible(szValue, true, true);
        SetVisible(square.szZone, false, true);
    }
}

// Clearing the arrival name keeps a later Init from replaying this departure.
void SceneBathroom::Departure() {
    Loader::LoadScene("vignette_hands_egypt", false);
    Loader::LoadScene("egypt_land", false);
    interfaceLock(true);
    SetAdditionalName("");
    setDone("task_house_bathroom_contactghost");
    auto ghost = [this](const char* szText) { speakerSays(*this, kGhost, nullptr, szText, "", false, _ghostVoice.get()); };
    cutScene(true);
    sound(*this, "ghostcreep");
    show(*this, "house_bathroom_ghost_bath", false);
    emitter(*this, "creeping_ghost", true);
    wait(*this, 1500);
    sound(*this, "ghostappear");
    show(*this, kGhost, true);
    cutScene(false);
    narration(true);
    ghost("HOUSE_BATHROOM_NEFERES_GOD");
    ghost("HOUSE_BATHROOM_NEFERES_OSIRIS");
    heroineLine(*this, "HOUSE_BATHROOM_ZEZEZU_IMNOT1");
    ghost("HOUSE_BATHROOM_NEFERES_RITUAL1");
    ghost("HOUSE_BATHROOM_NEFERES_RITUAL2");
    heroineLine(*this, "HOUSE_BATHROOM_ZEZEZU_IMNOT2");
    heroineLine(*this, "HOUSE_BATHROOM_ZEZEZU_IMNOT3");
    ghost("HOUSE_BATHROOM_NEFERES_BACKTOMB");
    heroineLine(*this, "HOUSE_BATHROOM_ZEZEZU_ICANHELP");
    ghost("HOUSE_BATHROOM_NEFERES_OK");
    narration(false);
    goTo(*this, "vignette_hands_egypt", "egypt");
    setDone("task_house_bathroom_contactghost");
}

// Marking the Egypt ghost freed stops Init from sending the heroine back again.
void SceneBathroom::Farewell() {
    SetAdditionalName("");
    SetVisible("black", true, true);
    cutScene(true);
    emitter(*this, "creeping_ghost", true);
    for (const char* szText : {"HOUSE_NEFERES_EPILOG1", "HOUSE_NEFERES_EPILOG2", "HOUSE_NEFERES_EPILOG3"})
        ghostLineAt(*this, 512, 384, szText, _ghostVoice.get());
    sound(*this, "ghostgone");
    video(*this, "videos/reveil.ogv", "frombeyond");
    SetupItem("bathroom_chalk");
    StartEmitter("flake_chalk");
    show(*this, "black", false);
    emitter(*this, "creeping_pirate_standup", false);
    wait(*this, 2000);
    cutScene(false);
    emitter(*this, "creeping_ghost", false);
    emitter(*this, "creeping_glow_gem", true);
    wait(*this, 1000);
    emitter(*this, "creeping_glow_gem", false);
    setDone("task_freeghost_done_egypt");
    DiaryPage().picture("diary_bathroom2.png").text("DIARY_BATHROOM2").add(diary());
}

// Ignored once the frame is shown. Otherwise the flacon goes back to the inventory, its zone
// reappears and the zone's stored value is cleared.
void SceneBathroom::TakeBackPlacedFlacon(const std::string& szObjectName) {
    if (isShown(*this, kFrame)) return;
    for (const char* szColour : kColours) {
        for (int nSquare = 1; nSquare <= 4; nSquare++) {
            if (szObjectName != PlacedPicture(szColour, nSquare)) continue;
            PickupItem(szObjectName, std::string("inv_bath_flacon_") + szColour + "_full");
            SetVisible(kSquares[nSquare - 1].szZone, true);
            EGlobalBank::setValue(kSquares[nSquare - 1].szZone, "");
            return;
        }
    }
}

// The half-flacon pickups and the take-back run for every click before the named cases; each one
// acts only on names it recognises.
bool SceneBathroom::ObjectClicked(const std::string& szObjectName, float, float) {
    if (szObjectName.starts_with("house_bathroom_flacon_yellow["))
        PickupItemDirect(szObjectName, "inv_bath_flacon_yellow_part", 2);
    if (szObjectName.starts_with("house_bathroom_flacon_red["))
        PickupItemDirect(szObjectName, "inv_bath_flacon_red_part", 2);
    TakeBackPlacedFlacon(szObjectName);

    if (szObjectName == "flush") {
        sound(*this, "flush");
        return true;
    }
    if (szObjectName == "house_bathroom_curtain_closed") {
        setDone("task_house_bathroom_opencurtain");
        sound(*this, "bathcurtain");
        switchImage(*this, "house_bathroom_curtain_closed", "house_bathroom_curtain_half");
        switchImage(*this, "house_bathroom_curtain_half", "house_bathroom_curtain_open");
        show(*this, "house_bathroom_curtain_open", false);
        queueObjective("house", "wakeuppharaoh", "how");
        EGlobalBank::AddQuestion("house", "wakeuppharaoh", "4canope");
        DiaryPage().picture("diary_bathroom1.png").text("DIARY_BATHROOM1").add(diary());
        return false;
    }
    if (szObjectName == "bathroom_chalk") {
        PickupItem(szObjectName, "inv_bathroom_chalk");
        StopEmitter("flake_chalk");
        return true;
    }
    if (szObjectName == "house_bathroom_ghost_bath") {
        navigation().GoToScene("bathroom_tub", "house", false);
        return true;
    }
    if (szObjectName == "house_bathroom_cabinet_zone") {
        if (!isDone("task_house_bathroom_contactghost")) {
            navigation().GoToScene("bathroom_cabinet", "house", false);
        } else {
            heroineAside(*this, "GLOBAL_ZEZEZU_FINISHED");
        }
        return true;
    }
    // The frame opens the puzzle but the click still returns false.
    if (szObjectName == kFrame) openGame(*this, kBottles, "blokoban");
    return false;
}

bool SceneBathroom::ObjectOver(const std::string& szObjectName, float, float) {
    // Over the pills the mouse pointer is changed; the hover is still left unhandled.
    if (szObjectName == "pills") hud().SetMousePointer(5);
    return false;
}

// Only a full flacon used on a square zone is accepted. Example: "inv_bath_flacon_green_full" on
// square 3 → picture "house_bathroom_flacon_green_large_left", the correct place.
bool SceneBathroom::ItemUsed(const std::string& szItemName, const std::string& szObjectName) {
    const std::string szColour = fullFlaconColour(szItemName);
    const int nSquare = squareOfZone(szObjectName);
    if (szColour.empty() || nSquare == 0) return false;
    const std::string szPicture = PlacedPicture(szColour, nSquare);
    playNow("success");
    SetVisible(szPicture, true);
    dropItem(szItemName.c_str());
    EGlobalBank::addValue(szObjectName.c_str(), szPicture.c_str(), false);
    SetVisible(szObjectName, false);
    TestArrangement();
    return true;
}

// Returns at the first square that does not hold its own colour. When all four match, the values
// are cleared, so later ShowSquares calls restore nothing.
void SceneBathroom::TestArrangement() {
    for (const Square& square : kSquares)
        if (EGlobalBank::getValue(square.szZone, "") != kFlaconPrefix + std::string(square.szColour) + "_" + square.szSuffix)
            return;
    playNow("reveal");
    show(*this, kFrame, true);
    EGlobalBank::ResolveTask("task_house_bathroom_disposeflacon");
    for (const Square& square : kSquares) EGlobalBank::setValue(square.szZone, "");
}

void SceneBathroom::MiniGameDone(const std::string& szGameName, bool bIsResolved) {
    // A failed game gives the failure remark whatever the game's name.
    if (!bIsResolved) {
        heroineAside(*this, "MIDDLEAGE_MONK_GATHERFAILED");
        return;
    }
    if (szGameName != "blokoban") return;
    playNow("success");
    setDone("task_house_bathroom_moveflacon");
    EGlobalBank::ResolveObjective("house", "wakeuppharaoh");
    SetAdditionalName("completed");
    Init();
}

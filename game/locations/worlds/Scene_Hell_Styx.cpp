/*
 * Runs the river bank. The constructor loads the door scene. Init starts the cloud and Charon
 * animations, lays out the shared hell pickups, and queues the crossing objective on the first
 * visit. Clicking Charon plays his demand for payment. Using Seth's coin on him resolves the
 * objective, spends the coin and sends the player to the video player's "styx" entry; any other
 * item gets his refusal.
 */
#include "game/locations/worlds/Scene_Hell_Styx.h"

#include "game/locations/ELocation.h"
#include "game/locations/LocationSpeech.h"
#include "game/locations/LocationTasks.h"
#include "game/locations/worlds/GameFailedLine.h"
#include "game/locations/worlds/HellItems.h"
#include "game/player/EGlobalBank.h"
#include "game/sequencer/ESceneSequencer.h"
#include "game/assets/ThreadLoader.h"

using namespace location;

namespace {
constexpr char kCharon[] = "hell_charon";
const char* const kItems[] = {"hell_stone", "hell_sand", "hell_sling_rope", "hell_item_clover", "hell_item_cane[3]"};
}  // namespace

Scene_Hell_Styx::Scene_Hell_Styx(ESceneDirectorServices* lpSceneDirector) : ELocation(lpSceneDirector) {
    // hell_door is the scene that the crossing leads to, and it is loaded as soon as this room is
    // built.
    Loader::LoadScene("hell_door", false);
}

void Scene_Hell_Styx::Init() {
    StartAnimation("clouds_anim");
    hell::setupItems(*this, kItems, sizeof kItems / sizeof kItems[0]);
    StartAnimation("charon_animp2p");
    // The flag is set on the first pass, so the objective is queued only once.
    if (!isDone("talk_hell_meetcharon")) {
        setDone("talk_hell_meetcharon");
        queueObjective("hell", "styx", "how");
    }
}

bool Scene_Hell_Styx::ObjectClicked(const std::string& szObjectName, float, float) {
    if (szObjectName == kCharon) {
        ESceneSequencer* lpSequencer = sequencer();
        // Narration mode covers the heroine's line and Charon's demand; her second line comes
        // after it ends.
        lpSequencer->NarrationMode(nullptr, 0, true);
        heroineSays(nullptr, "HELL_ZEZEZU_CHARON", false, "", true);
        speakerSays(*this, kCharon, nullptr, "HELL_CHARON_PAY", "", true);
        lpSequencer->NarrationMode(nullptr, 0, false);
        heroineSays(nullptr, "HELL_ZEZEZU_CHARON2", false);
        return true;
    }
    const hell::Pickup* lpRow = hell::findPickup(szObjectName);
    if (!lpRow) return false;
    hell::pickup(*this, *lpRow);
    return true;
}

bool Scene_Hell_Styx::ItemUsed(const std::string& szItemName, const std::string& szObjectName) {
    if (szObjectName != kCharon) return false;
    // Any item other than the coin gets Charon's refusal and is reported as unused.
    if (szItemName != "inv_hell_coin") {
        speakerSays(*this, kCharon, nullptr, "HELL_CHARON_NO", "", true);
        return false;
    }
    queueSound(nullptr, "success");
    // The objective is resolved and the coin spent before Charon's line and the scene change are
    // sequenced.
    EGlobalBank::ResolveObjective("hell", "styx");
    dropItem("inv_hell_coin");
    speakerSays(*this, kCharon, nullptr, "HELL_CHARON_COME", "", false);
    sequencer()->GotoScene(nullptr, "video_player", "styx", false);
    return true;
}

void Scene_Hell_Styx::MiniGameDone(const std::string&, bool bIsResolved) {
    if (!bIsResolved) gameFailedLine(*this);
}

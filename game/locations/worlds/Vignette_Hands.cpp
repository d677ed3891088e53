/*
 * Plays the passage into a world and hands over to that world's first scene. The world's row is
 * looked up by the additional name, once in each of Init, Draw and Logic. Init copies the ghost
 * hand's object name and preloads the arrival scene and the tunnel video. The first Draw shows
 * both hands and starts their animations. Logic waits for the hand to stop moving and for the
 * fade-in to end, and then queues the passage once.
 */
#include "game/locations/worlds/Vignette_Hands.h"

#include <cstring>

#include "engine/core/KPlatform.h"
#include "game/locations/ELocation.h"
#include "game/locations/LocationSpeech.h"
#include "game/sequencer/ESceneSequencer.h"
#include "game/sequencer/ESequenceGotoVideo.h"
#include "game/assets/ESmartImage.h"
#include "game/scene/SceneObjectImage.h"
#include "game/assets/ThreadLoader.h"

namespace {
const Vignette_Hands::World kWorlds[] = {
    {"island", "hand_pirate", "handpirate_animp2p", "island_beach"},
    {"japan", "hand_japan", "handjapan_animp2p", "japan_mainscreen"},
    {"inca", "hand_inca", "handinca_animp2p", "inca_mainscreen"},
    {"egypt", "hand_egypt", "handegypt_animp2p", "egypt_land"},
    {"middleage", "hand_middleage", "handmiddleage_animp2p", "middleage_mainscreen"},
};
constexpr char kTunnel[] = "videos/soul_tunnel.ogv";
}  // namespace

Vignette_Hands::Vignette_Hands(ESceneDirectorServices* lpSceneDirector) : ELocation(lpSceneDirector) {
    // Zeroing the buffer lets the strncpy in Init, which copies at most size - 1 characters,
    // always leave a terminator.
    memset(_szGhostHand, 0, sizeof _szGhostHand);
}

const Vignette_Hands::World* Vignette_Hands::FindWorld(const std::string& szName) {
    for (const World& world : kWorlds)
        if (szName == world.szName) return &world;
    return nullptr;
}

void Vignette_Hands::Init() {
    SetVisible("hand_zezezu", true);
    StartAnimation("handzezezu_animp2p");
    if (const World* lpWorld = FindWorld(GetAdditionalName())) {
        strncpy(_szGhostHand, lpWorld->szGhostHand, sizeof _szGhostHand - 1);
        // The arrival scene and the tunnel are loaded ahead, while the hands animate.
        Loader::LoadScene(lpWorld->szArrival, false);
    }
    ESequenceGotoVideo::LoadVideo(kTunnel, true);
}

// The ghost room locked the interface for its dialogue; the passage ends the lock.
void Vignette_Hands::Close() {
    sequencer()->NarrationMode(nullptr, 2, false);
}

void Vignette_Hands::Draw() {
    // Guarded so that the sound and the animations start on the first frame only.
    if (!_bHandsShown) {
        _bHandsShown = true;
        queueSound(nullptr, "hands_vortex");
        SetVisible("hand_zezezu", true);
        StartAnimation("handzezezu_animp2p");
        if (const World* lpWorld = FindWorld(GetAdditionalName())) {
            SetVisible(lpWorld->szGhostHand, true);
            StartAnimation(lpWorld->szGhostAnimation);
        }
    }
    EScene::Draw();
}

void Vignette_Hands::Logic() {
    EScene::Logic();
    // Without the ghost's hand (a world name that is none of the five, or a scene file
    // without it) the passage cannot be played: the player is told and goes back.
    SceneObjectImage* lpGhostHand = GetImageObject(_szGhostHand);
    if (!lpGhostHand) return NoteMissingObject("Vignette_Hands", _szGhostHand);
    ESmartImage* lpImage = lpGhostHand->GetSmartImage();
    // The passage waits for the ghost hand's move and the fade-in to end. The flag stops it from
    // being queued again on later frames.
    if ((lpImage && lpImage->isMoving()) || _nFadeState == SCENEFADE_IN || _bPassageQueued) return;

    ESceneSequencer* lpSequencer = sequencer();
    // What the ghost room left queued is not played.
    lpSequencer->Purge();
    lpSequencer->Wait(nullptr, 500);
    lpSequencer->PlaySound(nullptr, "vortex", false);
    SetVisible("blank", true);
    // Set before the world lookup, so the purge and the wait run only once even when no world row
    // matches.
    _bPassageQueued = true;
    if (const World* lpWorld = FindWorld(GetAdditionalName())) {
        lpSequencer->GotoVideo(nullptr, kTunnel, "tunnel");
        lpSequencer->GotoScene(nullptr, lpWorld->szArrival, "arrival", false);
    }
}

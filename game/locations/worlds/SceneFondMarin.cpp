/*
 * The underwater dive runs on two eased timers. The air timer counts 30 down to 0 over 30 s, and
 * the clam timer opens and shuts the clam every 5 s until a stick wedges it. Draw advances both
 * timers by the frame time only while no mini-game is open, toggles an unwedged clam when its
 * timer ends, and sends the player to the beach when the air runs out. Wedging the clam with wood
 * and then using the pearl on the key swaps them. Pulling the key while the clam is wedged breaks
 * the stick, which floats out again.
 */
#include "game/locations/worlds/SceneFondMarin.h"

#include <string>

#include "engine/media/KSound.h"
#include "game/locations/ELocation.h"
#include "game/locations/LocationSpeech.h"
#include "game/locations/LocationTasks.h"
#include "game/locations/worlds/IslandTalk.h"
#include "game/minigames/EMiniJeuBase.h"
#include "game/assets/EFont.h"
#include "game/player/EGlobalBank.h"
#include "game/assets/EFontBank.h"
#include "game/assets/EImageBank.h"
#include "game/scene/ESceneDirectorServices.h"
#include "game/sequencer/ESceneSequencer.h"
#include "game/assets/ESoundBank.h"
#include "game/scene/SceneObject.h"

using namespace location;

namespace {
constexpr int kMusicDive = 8;
constexpr double kClamMs = 5000;
constexpr float kAirSeconds = 30;
// Far beyond any timer: the clam shuts at the next frame.
constexpr double kSoon = 99999;

// The value runs linearly from fFrom to fTo over fMs, with no delay.
std::unique_ptr<KEasedValue> timer(float fFrom, float fTo, double fMs) {
    auto lpTimer = std::make_unique<KEasedValue>();
    lpTimer->start(fFrom, fTo, 0, fMs, K_EASE_LINEAR);
    return lpTimer;
}
}  // namespace

SceneFondMarin::SceneFondMarin(ESceneDirectorServices* lpSceneDirector) : ELocation(lpSceneDirector) {
    EMiniJeuBase::PreloadCommon();
    EImageBank::getImage("mg_poltergeist_bg.jpg", "jpg", true, true, false, "pictures/");
    EImageBank::getImage("EConnectBRT.png", "png", true, true, false, "pictures/");
}

// The scene owns the font, so it is deleted here and before each reload in Init.
SceneFondMarin::~SceneFondMarin() { delete _lpAirFont; }

void SceneFondMarin::ShowClam(bool bOpen) {
    _bClamOpen = bOpen;
    SetVisible("benitieropen", bOpen);
    SetVisible("benitierclose", !bOpen);
    if (bOpen) {
        // The open clam holds the key until the key task is done, and the pearl after that.
        SetVisible(isDone("task_island_getkey") ? "dive_pearl" : "dive_key", true);
    } else {
        SetVisible("dive_key", false);
        SetVisible("dive_pearl", false);
    }
}

void SceneFondMarin::Init() {
    // Init runs on every entry, so the previous font is freed first.
    delete _lpAirFont;
    _lpAirFont = EFontBank::getFont("NITECLUB.TTF", 200);
    // The objective is queued only on the first visit.
    if (!isDone("task_island_dive_visit")) {
        setDone("task_island_dive_visit");
        queueObjective("island", "key", "how");
    }
    // An unwedged clam starts shut. A wedged one stays open with the stick inside and its content
    // shown.
    if (!isDone("task_island_clamwood")) {
        EGlobalBank::AddTask("task_island_clamwood");
        _bClamOpen = false;
        SetVisible("benitieropen", false);
        SetVisible("benitierclose", true);
    } else {
        _bClamOpen = true;
        SetVisible("benitieropen", true);
        SetVisible("woodin", true);
        SetVisible("benitierclose", false);
        SetVisible(isDone("task_island_getkey") ? "dive_pearl" : "dive_key", true);
    }
    SetupItem("island_shovelhead");
    // The floating stick shows until "woodout" is done.
    SetVisible("woodout", !isDone("woodout"));
    for (const char* szAnimation : {"fishbanc1P2P", "fish1animrot", "fish1animp2p"}) StartAnimation(szAnimation);
    _lpDiveSound = ESoundBank::getSound("island_dive", false, false, false);
    if (_lpDiveSound) _lpDiveSound->playSample();
    // Both timers restart on each entry, so every dive gets a full 30 s of air.
    _lpClamTimer = timer(0, 1, kClamMs);
    _lpAirTimer = timer(kAirSeconds, 0, kAirSeconds * 1000);
    navigation().SetMusic(kMusicDive, false);
    if (isDone("task_island_getkey") && isDone("island_shovelhead")) islandRemark(*this, "ISLAND_DIVE_MURRAY_DONE");
}

void SceneFondMarin::Close() {
    if (_lpDiveSound) _lpDiveSound->stopSample();
}

void SceneFondMarin::ToggleClam() {
    if (_bClamOpen) {
        ShowClam(false);
        StopEmitter("bubbles");
    } else {
        ShowClam(true);
        StartEmitter("bubbles");
    }
    // The timer restarts on every toggle, so each state lasts a full 5 s.
    _lpClamTimer = timer(0, 1, kClamMs);
}

void SceneFondMarin::ShutClamSoon() {
    // Pushing the timer far past its end completes it. The next Draw then shuts the clam, but only
    // while it is not wedged.
    if (_lpClamTimer) _lpClamTimer->move(kSoon);
}

void SceneFondMarin::Draw() {
    EScene::Draw();
    // Before Init has made the timers, only the base scene is drawn.
    if (!_lpAirTimer || !_lpClamTimer) return;
    // The dive holds its breath while a mini-game is open over it.
    EDirectorNavigation* lpDirector = &navigation();
    if (!lpDirector->isMiniGameOpen()) {
        // The same frame step feeds both timers. Both run in milliseconds, so the air value reads
        // as seconds left.
        const double fStep = SceneFrameTime();
        _lpAirTimer->move(fStep);
        _lpClamTimer->move(fStep);
    }
    // A wedged clam never toggles, so it stays open.
    if (!isDone("task_island_clamwood") && _lpClamTimer->isCompleted()) ToggleClam();
    // _bDiveOver makes the end sound and scene change happen only once, even though the timer
    // stays completed on later frames.
    if (_lpAirTimer->isCompleted() && !_bDiveOver) {
        _bDiveOver = true;
        playNow("diveend");
        lpDirector->GoToScene("island_beach", "", true);
    }
    DrawAir();
}

// Two digits stay on either side of x 887 as they change; one digit is centred.
void SceneFondMarin::DrawAir() {
    if (!_lpAirFont) return;
    // The value is truncated, so 12.7 shows "12" with "1" right-aligned ending at 887 and "2"
    // starting at 887. 9.5 shows "9" centred between 750 and 1024.
    const int n = static_cast<int>(_lpAirTimer->getValue());
    const std::string digits = std::to_string(n);
    if (n < 10) {
        _lpAirFont->drawTextCentered(digits.c_str(), 750, 1024, 20, 0);
        return;
    }
    _lpAirFont->drawTextRight(digits.substr(0, 1).c_str(), 887, 20, 0);
    _lpAirFont->drawText(digits.substr(1, 1).c_str(), 887, 20, 0, -1);
}

bool SceneFondMarin::ObjectClicked(const std::string& szObjectName, float, float) {
    const bool bClam = szObjectName == "benitieropen" || szObjectName == "benitierclose";
    // A click on the clam only does something while it is open: it shuts the clam early.
    if (bClam && _bClamOpen) {
        ShutClamSoon();
        islandRemark(*this, "ISLAND_DIVE_MURRAY_WHY");
    } else if (szObjectName == "dive_key") {
        ShutClamSoon();
        if (isDone("task_island_clamwood")) {
            // The key pulled against the wedge breaks the stick; it floats out again.
            queueSound(nullptr, "brokenstick");
            islandRemark(*this, "ISLAND_DIVE_MURRAY_STICKNOT");
            // "0" is stored in both the wedge flag and the stick's flag, so the clam starts
            // toggling again and the floating stick can be taken again.
            EGlobalBank::addValue("task_island_clamwood", "0", true);
            SetVisible("woodin", false);
            SetVisible("woodout", true);
            EGlobalBank::setValue("woodout", "0");
        } else {
            islandRemark(*this, "ISLAND_DIVE_MURRAY_WHY");
        }
    } else if (szObjectName == "woodout") {
        PickupItem("woodout", "inv_island_wood");
    } else if (szObjectName == "island_shovelhead") {
        PickupItemDirect("island_shovelhead", "inv_island_shovelhead", -1);
    } else if (szObjectName == "woodin") {
        islandRemark(*this, "ISLAND_DIVE_MURRAY_STICK");
    } else if (szObjectName == "dive_pearl") {
        islandRemark(*this, "ISLAND_DIVE_MURRAY_PEARL");
    } else {
        islandRemark(*this, "ISLAND_DIVE_MURRAY_BLOUP");
        // Unhandled objects get a remark but return false.
        return false;
    }
    return true;
}

bool SceneFondMarin::ItemUsed(const std::string& szItemName, const std::string& szObjectName) {
    const bool bWedged = isDone("task_island_clamwood");
    if (szItemName == "inv_island_pearl") {
        // With 3 s of air or less the swap is refused and returns false.
        if (_lpAirTimer && _lpAirTimer->getValue() <= 3) {
            islandRemark(*this, "ISLAND_DIVE_MURRAY_TOOLATE");
            return false;
        }
        // The swap needs the wedge. The key's position is read before it is hidden, so the flying
        // key starts from where the key was.
        if ((szObjectName == "dive_key" || szObjectName == "benitieropen") && bWedged) {
            playNow("success");
            int x = 0, y = 0;
            GetObjectPosition("dive_key", x, y, false, false);
            sequencer()->ShowImage(nullptr, "dive_key", false, false);
            sequencer()->PickupItem(nullptr, "inv_island_key", static_cast<float>(x), static_cast<float>(y), 1);
            sequencer()->ShowImage(nullptr, "dive_pearl", true, false);
            islandRemark(*this, "ISLAND_DIVE_MURRAY_SUCCESS");
            EGlobalBank::ResolveTask("task_island_getkey");
            EGlobalBank::ResolveObjective("island", "key");
            dropItem("inv_island_pearl");
            return true;
        }
        // Without the wedge, offering the pearl to the key shuts the clam.
        if (szObjectName == "dive_key") {
            ShutClamSoon();
            islandRemark(*this, "ISLAND_DIVE_MURRAY_TOFAST");
            return true;
        }
        return false;
    }
    if (szItemName == "inv_island_wood") {
        // The stick only wedges the clam when used on it while open, or on the key. The shut clam
        // gets a "missed" remark.
        if (szObjectName == "benitieropen" || szObjectName == "dive_key") {
            playNow("success");
            setDone("task_island_clamwood");
            EGlobalBank::AddTask("task_island_getkey");
            SetVisible("woodin", true);
            dropItem("inv_island_wood");
            return true;
        }
        if (szObjectName == "benitierclose") {
            islandRemark(*this, "ISLAND_DIVE_MURRAY_MISSED");
            return true;
        }
    }
    return false;
}

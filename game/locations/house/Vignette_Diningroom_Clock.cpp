/*
 * The clock close-up is a combination lock with two buttons, each stepping through positions 1 to
 * 8 and shown by the pictures "p1".."p8" (left) and "g1".."g8" (right). Each button click advances
 * that button's counter and calls Turn. Turn first checks the story flags, then redraws that
 * button's dial and asks DrawerFor whether the pair opens a drawer. Opening a drawer queues sounds
 * and pictures on the sequencer and updates the global tasks and questions. Init rebuilds the
 * drawers and pieces from those flags on every entry. A piece left lying in an open drawer blocks
 * every other click until it is taken.
 */
#include "game/locations/house/Vignette_Diningroom_Clock.h"

#include <string>

#include "game/locations/ELocation.h"
#include "game/locations/LocationObjects.h"
#include "game/locations/LocationSpeech.h"
#include "game/locations/LocationTasks.h"
#include "game/player/EGlobalBank.h"
#include "game/scene/ESceneDirectorServices.h"
#include "game/sequencer/ESceneSequencer.h"

using namespace location;

namespace {
constexpr int kPositions = 8;
constexpr char kPage[] = "diningclock_pagepiece";
constexpr char kMast[] = "diningclock_mastpiece";

void clockLine(ELocation& room, const char* szText) { room.heroineSays("dontknowclock", szText, false); }
}  // namespace

// Order matters and only two exact pairs match: (5, 8) gives 1, (3, 1) gives 2, and the swapped
// (8, 5) gives 0.
int Vignette_Diningroom_Clock::DrawerFor(int nLeft, int nRight) {
    if (nLeft == 5 && nRight == 8) return 1;
    if (nLeft == 3 && nRight == 1) return 2;
    return 0;
}

void Vignette_Diningroom_Clock::Init() {
    SetVisible("p1", true);
    _nLeftButton = 1;
    SetVisible("g5", true);
    _nRightButton = 5;
    // When both tasks are done, only the second drawer's picture is shown, which matches
    // OpenSecondDrawer hiding the first.
    const bool bFirst = isDone("task_house_dining_firstdrawer");
    const bool bSecond = isDone("task_house_dining_seconddrawer");
    if (bSecond)
        SetVisible("diningclock_drawer2", true);
    else if (bFirst)
        SetVisible("diningclock_drawer1", true);
    // Each piece's own object name is used as its taken flag, so a piece shows only while its
    // drawer is open and it has not been picked up yet.
    if (!isDone(kPage) && bFirst) SetVisible(kPage, true);
    if (!isDone(kMast) && bSecond) SetVisible(kMast, true);
}

void Vignette_Diningroom_Clock::ResetDials() {
    _nLeftButton = 1;
    _nRightButton = 5;
}

void Vignette_Diningroom_Clock::Turn(int nButton) {
    // Until the picture has been cleaned, every turn is refused and both counters go back to 1 and
    // 5.
    if (!isDone("task_house_dining_cleanpicture")) {
        // The code is not known yet: the buttons turn back.
        clockLine(*this, "DININGCLOCK_ZEZEZU_DONTKNOW");
        ResetDials();
        return;
    }
    // Once the first drawer is open, turns are also refused whenever the second drawer's task is
    // not pending, for example before the mended book asks for it.
    if (isDone("task_house_dining_firstdrawer") && !isPending("task_house_dining_seconddrawer")) {
        clockLine(*this, "DININGCLOCK_ZEZEZU_2ND");
        ResetDials();
        return;
    }
    // The dial's pictures: "p1".."p8" for the left button, "g1".."g8" for the right one.
    const auto dial = [nButton](int nPosition) {
        std::string name(1, nButton == 1 ? 'p' : 'g');
        name += std::to_string(nPosition);
        return name;
    };
    // All eight pictures of the turned button are hidden, then the one for its counter is shown; a
    // left counter of 3 shows "p3".
    for (int i = 1; i <= kPositions; i++) SetVisible(dial(i), false);
    SetVisible(dial(nButton == 1 ? _nLeftButton : _nRightButton), true);
    // The pair is tested after either button moves, so the code can be dialled in any order. A
    // drawer opens only while its task is pending, so dialling 5 and 8 again later does nothing.
    const int nDrawer = DrawerFor(_nLeftButton, _nRightButton);
    if (nDrawer == 1 && isPending("task_house_dining_firstdrawer")) OpenFirstDrawer();
    if (nDrawer == 2 && isPending("task_house_dining_seconddrawer")) OpenSecondDrawer();
}

void Vignette_Diningroom_Clock::OpenFirstDrawer() {
    // Sounds and pictures are queued so they play in order. The task and question updates take
    // effect at once.
    queueSound(nullptr, "success");
    queueSound(nullptr, "drawer_open");
    sequencer()->ShowImage(nullptr, "diningclock_drawer1", true, false);
    sequencer()->ShowImage(nullptr, kPage, true, false);
    EGlobalBank::ResolveTask("task_house_dining_firstdrawer");
    EGlobalBank::ResolveQuestion("house", "treasure", "firstdrawer");
    EGlobalBank::AddQuestion("house", "treasure", "seconddrawer");
}

void Vignette_Diningroom_Clock::OpenSecondDrawer() {
    queueSound(nullptr, "success");
    queueSound(nullptr, "drawer_open");
    sequencer()->ShowImage(nullptr, "diningclock_drawer1", false, false);
    sequencer()->ShowImage(nullptr, "diningclock_drawer2", true, false);
    sequencer()->ShowImage(nullptr, kMast, true, false);
    EGlobalBank::ResolveTask("task_house_dining_seconddrawer");
    EGlobalBank::ResolveQuestion("house", "treasure", "seconddrawer");
    EGlobalBank::AddTask("task_house_dining_repairboat");
    queueObjective("house", "repairboat", "how");
}

bool Vignette_Diningroom_Clock::ObjectClicked(const std::string& szObjectName, float, float) {
    // A piece lying in an open drawer is taken first.
    if (szObjectName != kPage && isShown(*this, kPage)) {
        clockLine(*this, "DININGCLOCK_ZEZEZU_PAPERFIRST");
        return true;
    }
    if (szObjectName != kMast && isShown(*this, kMast)) {
        clockLine(*this, "DININGCLOCK_ZEZEZU_WOODFIRST");
        return true;
    }
    if (szObjectName == "close") {
        navigation().CloseVignette();
    } else if (szObjectName == "diningclock_clock") {
        voiceOver(nullptr, "DININGCLOCK_ZEZEZU_STRANGE");
    } else if (szObjectName == "diningclock_leftbutton") {
        // The counter is advanced before Turn so that Turn sees the new value, and it wraps: 5 % 8
        // + 1 = 6, 8 % 8 + 1 = 1.
        _nLeftButton = _nLeftButton % kPositions + 1;
        queueSound(nullptr, "mg_clic");
        Turn(1);
    } else if (szObjectName == "diningclock_rightbutton") {
        _nRightButton = _nRightButton % kPositions + 1;
        queueSound(nullptr, "mg_clic");
        Turn(2);
    } else if (szObjectName == kPage) {
        // Taking the page starts the "openbook" task, which the bookshelf scene checks.
        PickupItem(kPage, "inv_dining_page");
        heroineSays(nullptr, "DININGCLOCK_ZEZEZU_NUM13", false);
        EGlobalBank::AddTask("task_house_dining_openbook");
    } else if (szObjectName == kMast) {
        PickupItem(kMast, "inv_dining_mast");
        // The mast piece also completes the living room's mast task.
        setDone("task_house_livingroom_getmast");
        heroineSays(nullptr, "DININGCLOCK_ZEZEZU_MAST", false);
        EGlobalBank::AddTask("task_house_dining_repairboat");
    }
    // Handled clicks still return false; only a click refused by a waiting piece returns true.
    return false;
}

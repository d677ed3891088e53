/*
 * Drives the game through story tests: Story turns clicks, item uses, combinations, walks and
 * puzzle wins into game driver calls, and after each one settle runs frames until the game is
 * idle, closing the diary and, if asked, message boxes. Each Story wait passes through listen,
 * which records every line spoken and, when reading by sight is on, checks that shown lines,
 * banners and captions can be read, reporting each unreadable key once. Steps are bracketed by
 * beginStep and endStep, so a step watch sees the state before a step and after it has settled.
 * Free helpers build saved-value profiles and inventory strings, and replay shared routes through
 * places.
 */
#include "tests/support/StoryDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <iostream>
#include <iterator>
#include <sstream>

#include "engine/app/KGame.h"
#include "engine/core/KPlatform.h"
#include "engine/media/KSound.h"
#include "engine/media/KVideo.h"
#include "engine/core/KEasedValue.h"
#include "engine/render/KGraphic.h"
#include "engine/render/KWindow.h"
#include "engine/ui/KUIButton.h"
#include "engine/ui/KUIElement.h"
#include "game/player/EGlobalBank.h"
#include "game/player/EInventory.h"
#include "game/player/EInventoryCell.h"
#include "game/player/EInventoryItem.h"
#include "game/player/ENotebook.h"
#include "game/player/KUIMyButton.h"
#include "game/player/KUINewPlayerWindow.h"
#include "game/assets/EMusicBank.h"
#include "game/scene/EObjectContainer.h"
#include "game/scene/EScene.h"
#include "game/director/ESceneDirector.h"
#include "game/director/ESceneDirectorHud.h"
#include "game/sequencer/ESceneSequencer.h"
#include "game/sequencer/ESequenceTalk.h"
#include "game/sequencer/ESequenceVoiceOver.h"
#include "game/sequencer/ETutoBox.h"
#include "game/sequencer/ETutoBoxArrow.h"
#include "game/scene/SceneObjectImage.h"
#include "game/scene/SceneObjectParticleEmitter.h"
#include "game/scene/SceneObjectText.h"
#include "game/director/Scene_Video_Player.h"
#include "game/shell/EGameWindows.h"
#include "platform/window/TestHooks.h"
#include "tests/support/StorySight.h"
#include "tests/support/TextOverlap.h"

namespace storytest {

namespace {

namespace pw = platform::window;

bool diaryOpen(ESceneDirector* lpDirector) { return lpDirector->getNotebook() && lpDirector->getNotebook()->IsShown(); }

// A tutorial box or a message box waits for the player's answer.
bool waitsForPlayer(ESceneDirector* lpDirector) {
    // A box that is already fading out no longer counts; the game waits only on one that is shown
    // and not closing, or on a message box.
    const bool bBox = ETutoBox::Shown() && !ETutoBox::Shown()->IsClosing();
    return bBox || lpDirector->isMessageBoxShown();
}

// A missing director or sequencer gives null, so callers can dynamic_cast the result without
// further checks.
ESequenceBase* runningStep(ESceneDirector* lpDirector) {
    ESceneSequencer* lpSequencer = lpDirector ? lpDirector->getSequencer() : nullptr;
    return lpSequencer ? lpSequencer->getRunningStep() : nullptr;
}

// The text of that id, or the id itself as a literal text.
std::string textOf(const char* szTextId) {
    // With no game, or no string for the id, the id itself comes back, so a test may pass a
    // literal text wherever a text id is expected.
    const char* szText = g_lpGame ? g_lpGame->getString(szTextId) : nullptr;
    return szText ? szText : szTextId;
}

// The boxes the places queue, each with a point inside its radius where its scene has no
// object, so that the click that closes it changes nothing else.
struct QuietBox {
    // The box as seen: text, target x and y, angle and click radius, in the order describe prints
    // them.
    Box box;
    int quietX, quietY;
};
// closeBoxes matches a shown box to an entry by target x, y and radius; the entry then supplies
// the recorded text and angle and the point clicked to close it.
const QuietBox kQuietBoxes[] = {
    {{"HOUSE_OUT_TUTO_CAR", 776, 367, -45, 200}, 776, 200},
    {{"HOUSE_OUT_TUTO_CAR", 913, 504, -45, 200}, 913, 620},
    {{"HOUSE_OUT_TUTO_CARKEY", 505, 300, -45, 200}, 505, 150},
    {{"HOUSE_OUT_TUTO_CARKEYOK", 346, 690, -90, 40}, 346, 655},
    {{"HOUSE_OUT_TUTO_USECARKEY", 613, 353, -45, 200}, 613, 200},
    {{"HOUSE_OUT_TUTO_ENTERHOUSE", 273, 204, 180, 200}, 460, 204},
    {{"HOUSE_OUT_TUTO_TAKEMAP", 765, 500, -90, 200}, 765, 350},
    {{"PARVIS_DIALOG_TUTO1", 727, 435, -45, 330}, 900, 500},
    {{"HOUSE_OUT_TUTO_TASK", 70, 740, -90, 200}, 70, 600},
};

}  // namespace

// True when there is no box or arrow, or when the arrow's target lies at or above kHudTop; a
// target below that line is in the HUD band, so the HUD must be shown for the player to see it.
bool boxTargetShown(gamedriver::GameDriver& game) {
    const ETutoBox* lpBox = ETutoBox::Shown();
    const ETutoBoxArrow* lpArrow = lpBox ? lpBox->_lpArrow.get() : nullptr;
    if (!lpArrow || lpArrow->_fTargetY <= ESceneDirector::kHudTop) return true;
    return game.director() && game.director()->isIHMShown();
}

// Each box prints as "text(x,y,angle,radius) " with a trailing space; an empty list gives an empty
// string.
std::string describe(const std::vector<Box>& boxes) {
    std::ostringstream out;
    for (const Box& b : boxes) out << b.text << "(" << b.x << "," << b.y << "," << b.angle << "," << b.radius << ") ";
    return out.str();
}

// Plays a new profile from the splash screen through player creation, the menu, the mode choice
// and the intro video to house_out; each wait asserts, so the first scene that fails to come ends
// the test.
void Story::newGame(bool bAdventure) {
    ASSERT_EQ(game_.sceneId(), "title_splashscreen");
    game_.frame(5);
    game_.clickAt(512, 384);
    ASSERT_TRUE(game_.runUntilScene("loading"));
    ASSERT_TRUE(game_.runUntil([&] { return game_.director()->requests().isFirstPlayerNeeded(); }, 3000));
    game_.frame(2);
    KWindow* lpWindow = KPlatform::getCurrentWindow();
    // The engine's window handle is a pointer; it is passed through uintptr_t to become the
    // platform handle that text injection needs.
    const auto handle = static_cast<pw::Handle>(reinterpret_cast<uintptr_t>(lpWindow->getWindowHandle()));
    // A player name is typed one character per frame, each injection followed by a frame so the
    // entry field takes it before the next.
    for (char c : std::string("Alice")) {
        pw::testing::injectText(handle, std::string(1, c));
        game_.frame();
    }
    ASSERT_TRUE(game_.clickElement(EGameWindows::getInstance()->_lpNewPlayer->_lpOkButton));
    ASSERT_TRUE(game_.runUntilScene("menu", 3000));
    ASSERT_TRUE(game_.clickObject("but_play"));
    ASSERT_TRUE(game_.runUntilScene("mode"));
    // Adventure mode is but_mode_2; otherwise but_mode_1 is clicked.
    ASSERT_TRUE(game_.clickObject(bAdventure ? "but_mode_2" : "but_mode_1"));
    game_.runFor(400);
    ASSERT_TRUE(game_.clickObject("but_continue"));
    ASSERT_TRUE(game_.runUntilScene("video_player"));
    EXPECT_EQ(game_.scene()->GetAdditionalName(), "dream");
    auto* lpPlayer = dynamic_cast<Scene_Video_Player*>(game_.scene());
    ASSERT_NE(lpPlayer, nullptr);
    // The video is run on in 500 ms runs until its time reaches 8.5 seconds, but at most 40 runs,
    // before the click that skips it.
    for (int i = 0; i < 40 && lpPlayer->getVideo()->getTime() < 8.5; i++) game_.runFor(500, 100);
    game_.clickAt(512, 384);
    // The title scene must come first and house_out after it, each within 2000 frames.
    ASSERT_TRUE(game_.runUntilScene("title", 2000));
    ASSERT_TRUE(game_.runUntilScene("house_out", 2000));
    settle();
}

// Loads a profile that marks the puzzle help as seen and resumes at scene; a failed start asserts
// with the scene's name.
void Story::start(const std::string& scene, Values values, const std::string& additional) {
    ASSERT_TRUE(game_.startFromProfile(profileTutorialSeen(scene, std::move(values), additional)))
        << "the game did not reach " << scene;
    settle();
    // The inventory bar slides in a moment after the first scene; the moves need it.
    game_.runUntil([&] { return game_.director()->isIHMShown(); }, 300);
}

// Called before every condition check in Story's waits, so lines and banners are noticed on the
// frame they run.
void Story::listen() {
    ESequenceBase* lpStep = runningStep(game_.director());
    std::string line;
    auto* lpTalk = dynamic_cast<ESequenceTalk*>(lpStep);
    if (lpTalk) line = lpTalk->_szText;
    // A running step is either a talk or a voice-over, so at most one of the two casts sets the
    // line.
    if (auto* lpVoiceOver = dynamic_cast<ESequenceVoiceOver*>(lpStep)) line = lpVoiceOver->_szText;
    // A line begun is read over the place as it stands: the heroine's band over the scene's
    // captions, a speaker's bubble beside the HUD's Menu button.
    if (lpTalk && lpStep != lastStep_) readOver(*lpTalk);
    // Runs even when no line is spoken, because new-objective banners are timed here too.
    readWhenShown();
    // Each step counts once, so a line said twice in a row is heard twice.
    if (!line.empty() && (lpStep != lastStep_ || heard_.empty() || heard_.back() != line)) heard_.push_back(line);
    // lastStep_ is cleared when nothing is said, so one talk step running for 30 frames adds its
    // line once, while two talk steps saying the same line one after the other are different steps
    // and add it twice.
    lastStep_ = line.empty() ? nullptr : lpStep;
}

// Waiting on a box or message box counts as idle, since nothing moves until the player answers;
// otherwise the driver must be idle, any close-up fade finished and no new-objective banner shown.
// No director means not idle.
bool Story::idle() {
    ESceneDirector* lpDirector = game_.director();
    if (!lpDirector) return false;
    if (waitsForPlayer(lpDirector)) return true;
    EScene* lpCloseUp = lpDirector->getVignette();
    const bool bBanner = lpDirector->getNotebook() && lpDirector->getNotebook()->getNewObjectiveBanner();
    return game_.isIdle() && (!lpCloseUp || lpCloseUp->_nFadeState == SCENEFADE_NONE) && !bBanner;
}

// With nReadFrames at zero it only waits. Otherwise it counts frames spent on one running step;
// once a talk step has run nReadFrames frames it clicks the read-on point in place of a frame and
// starts counting again. With nReadFrames 30, a talk first seen on one pass is clicked on the
// thirtieth pass after it, and again 30 passes later if still running.
bool Story::runUntilIdle(int nMaxFrames) {
    if (!habits_.nReadFrames) return runUntil([&] { return idle(); }, nMaxFrames);
    const ESequenceBase* lpLastStep = nullptr;
    int nFramesOnStep = 0;
    for (int i = 0; i < nMaxFrames && game_.running(); i++) {
        listen();
        if (idle()) return true;
        ESequenceBase* lpStep = runningStep(game_.director());
        nFramesOnStep = lpStep == lpLastStep ? nFramesOnStep + 1 : 0;
        lpLastStep = lpStep;
        if (dynamic_cast<ESequenceTalk*>(lpStep) && nFramesOnStep >= habits_.nReadFrames) {
            game_.clickAt(habits_.nReadOnX, habits_.nReadOnY);
            nFramesOnStep = 0;
        } else {
            game_.frame();
        }
    }
    return false;
}

// Up to 8 rounds: wait for idle, then close an open diary or, when habits_ allows it, a message
// box, and wait again; the first round that finds neither returns. A non-positive nMaxFrames takes
// habits_.nSettleFrames. Not settling is a non-fatal expectation that ends the loop.
void Story::settle(int nMaxFrames) {
    if (nMaxFrames <= 0) nMaxFrames = habits_.nSettleFrames;
    for (int i = 0; i < 8; i++) {
        const bool bIdle = runUntilIdle(nMaxFrames);
        EXPECT_TRUE(bIdle) << "the game did not settle in " << game_.sceneId();
        ESceneDirector* lpDirector = game_.director();
        if (!bIdle || !lpDirector) return;
        if (diaryOpen(lpDirector)) {
            // A piece of an envelope opens the diary: a click beside the book closes it.
            game_.clickAt(40, 400);
            game_.runFor(800);
        } else if (habits_.bCloseMessageBoxes && lpDirector->isMessageBoxShown() && !lpDirector->isChangingScene()) {
            lpDirector->CloseMessageBox();
        } else {
            return;
        }
    }
}

// listen runs before each check, so lines spoken while waiting reach heard_ and are read.
bool Story::runUntil(const std::function<bool()>& condition, int nMaxFrames) {
    return game_.runUntil(
        [&] {
            listen();
            return condition();
        },
        nMaxFrames);
}

// The scene counts as reached only once its fade has finished, not when its id first matches.
bool Story::runUntilScene(const std::string& scene, int nMaxFrames) {
    return runUntil([&] { return game_.sceneId() == scene && game_.scene()->_nFadeState == SCENEFADE_NONE; },
                    nMaxFrames);
}

bool Story::runUntilHeard(const char* szTextId, int nMaxFrames) {
    return runUntil([&] { return heard(szTextId); }, nMaxFrames);
}

// Jumps to a scene through the director, with no exit clicked; the changing-scene check only
// applies when the scene differs, because the same scene is only renamed.
void Story::enter(const std::string& scene, const std::string& additional) {
    const bool bOther = game_.sceneId() != scene;
    game_.director()->GoToScene(scene.c_str(), additional.c_str(), false);
    // Another scene is changed to at once; the current one is only renamed.
    if (bOther) {
        ASSERT_TRUE(game_.director()->isChangingScene()) << "the director did not leave for " << scene;
    }
    ASSERT_TRUE(runUntilScene(scene)) << scene;
    settle();
}

// The saved globals name the scene and additional name to resume; they are read after the menu
// opens, once leaving the scene has stored them.
void Story::escapeAndResume() {
    game_.pressKey(platform::window::testing::usage::kEscape, 3);
    ASSERT_TRUE(runUntilScene("menu"));
    const std::string scene = game_.global("__lastscene__");
    const std::string additional = game_.global("__lastadditionalname__");
    game_.director()->GoToScene(scene.c_str(), additional.c_str(), true);
    ASSERT_TRUE(runUntilScene(scene)) << scene;
}

// Returns false rather than asserting, so the caller decides what a missing menu means.
bool Story::escapeAndPlay() {
    game_.pressKey(platform::window::testing::usage::kEscape, 3);
    if (!game_.runUntilScene("menu", 4000)) return false;
    game_.runFor(300);
    return game_.clickObject("but_play");
}

// Each stage returns false on failure; success needs a tutorial box shown and not closing within
// 100 frames of the scene's return.
bool Story::menuButtonBackToTheTutorial(const std::string& scene) {
    if (!game_.clickElement(game_.director()->getHud()->getButton(ESceneDirectorHud::BUTTON_MENU))) return false;
    if (!runUntilScene("menu")) return false;
    game_.runFor(500);
    if (!game_.clickObject("but_play") || !runUntilScene(scene)) return false;
    if (!game_.runUntil([] { return ETutoBox::Shown() && !ETutoBox::Shown()->IsClosing(); }, 100)) return false;
    game_.runFor(500);
    return true;
}

// After a restart the profile must name a last scene; Play must bring the game back there within
// 4000 frames, then the HUD is awaited as in start.
void Story::restartAndResume() {
    game_.restart();
    ASSERT_TRUE(game_.running());
    game_.frame(5);
    game_.clickAt(512, 384);
    ASSERT_TRUE(runUntilScene("menu", 4000)) << "the menu did not open after the restart";
    const std::string scene = game_.global("__lastscene__");
    ASSERT_FALSE(scene.empty()) << "the profile says nowhere to resume";
    ASSERT_TRUE(game_.clickObject("but_play"));
    ASSERT_TRUE(runUntilScene(scene, 4000)) << "the game did not resume in " << scene;
    settle();
    game_.runUntil([&] { return game_.director()->isIHMShown(); }, 300);
}

namespace {
// File-wide, so it sums reading time across every Story in the process, not per test.
double g_readingSeconds = 0;
}  // namespace

double Story::readingSeconds() { return g_readingSeconds; }

// Looking around happens only once per pointer-targets key: lookedAround_ rejects a key already
// seen, so a place with the same exits and held items is not looked around twice. Only the looking
// is timed, not the reporting.
void Story::readTexts(bool bAround) {
    if (!bySight_ || !game_.director()) return;
    const auto start = std::chrono::steady_clock::now();
    std::vector<textoverlap::Finding> findings = textoverlap::lookNow(game_);
    if (bAround && lookedAround_.insert(pointerTargets()).second)
        for (textoverlap::Finding& f : textoverlap::lookAround(game_)) findings.push_back(std::move(f));
    g_readingSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    for (const textoverlap::Finding& f : findings) unreadable(f.key, f.what);
}

// Builds a key from the scene id, "/close-up name" when a close-up is open, the names of visible
// exits of the shown place, " |" and the names of items in the inventory cells, for instance
// "house_hall door_a | inv_house_knife".
std::string Story::pointerTargets() {
    ESceneDirector* lpDirector = game_.director();
    std::string key = game_.sceneId();
    if (EScene* lpCloseUp = lpDirector->getVignette()) key += "/" + lpCloseUp->GetName();
    // The exits shown: where the pointer goes.
    const std::string place = lpDirector->getVignette() ? lpDirector->getVignette()->GetName() : key;
    for (EObjectContainerNode* p = g_ObjectContainerList._lpFirst; p; p = p->_lpNext)
        if (p->_lpImage && p->_lpImage->IsVisible() && p->_lpImage->IsExit() && p->_strSceneName == place)
            key += " " + std::string(p->_szName);
    key += " |";
    // Held items enter the key only while the HUD shows the inventory bar.
    EInventory* lpInventory = lpDirector->isIHMShown() ? lpDirector->getInventory() : nullptr;
    for (int i = 0; lpInventory && i < EInventory::kCells; i++)
        if (lpInventory->_lpCells[i] && lpInventory->_lpCells[i]->_lpItem)
            key += " " + lpInventory->_lpCells[i]->_lpItem->_szItemName;
    return key;
}

// A talk line counts as shown once started and its fade-in is complete or 1000 ms have passed; a
// voice-over after 600 ms; a banner after it has held 1700 ms. With 100 ms frames a voice-over is
// read on its sixth frame, since the counter gets the first frame's step on the frame the step
// changes.
void Story::readWhenShown() {
    ESceneDirector* lpDirector = game_.director();
    if (!bySight_ || !lpDirector) return;
    // A line is read once it has faded in; a banner once it holds.
    constexpr double kLineShownMs = 1000, kVoiceOverShownMs = 600, kBannerShownMs = 1700;
    ESequenceBase* lpStep = runningStep(lpDirector);
    auto* lpTalk = dynamic_cast<ESequenceTalk*>(lpStep);
    const bool bVoiceOver = dynamic_cast<ESequenceVoiceOver*>(lpStep) != nullptr;
    // The comma expression resets the step, its timer and its read flag together whenever the
    // running step changes, to null included.
    if (lpStep != lineShown_) lineShown_ = lpStep, lineMs_ = 0, lineRead_ = false;
    lineMs_ += game_.frameStep();
    const bool bLineShown = (lpTalk && lpTalk->_bStarted && ((lpTalk->_lpFadeIn && lpTalk->_lpFadeIn->isCompleted()) || lineMs_ >= kLineShownMs)) ||
                            (bVoiceOver && lineMs_ >= kVoiceOverShownMs);
    const void* lpBanner = lpDirector->getNotebook() ? lpDirector->getNotebook()->getNewObjectiveBanner() : nullptr;
    if (lpBanner != bannerShown_) bannerShown_ = lpBanner, bannerMs_ = 0, bannerRead_ = false;
    bannerMs_ += game_.frameStep();
    const bool bBannerShown = lpBanner && bannerMs_ >= kBannerShownMs;
    // One readTexts call covers a line and a banner that become shown on the same frame; the flags
    // stop either from being read again while it stays.
    if ((bLineShown && !lineRead_) || (bBannerShown && !bannerRead_)) {
        lineRead_ = lineRead_ || bLineShown;
        bannerRead_ = bannerRead_ || bBannerShown;
        readTexts();
    }
}

// Captions are checked with no band and texts are read, looking around too; then storysight gives
// a reason the object or its destination is not drawn, and any reason is a non-fatal failure.
void Story::judge(const std::string& step, const std::string& object, const std::string& destination) {
    if (!bySight_) return;
    readCaptions(0);
    readTexts(true);
    const std::string why = storysight::undrawnReason(object, destination);
    if (why.empty()) return;
    ADD_FAILURE() << "a player cannot see the step " << game_.sceneId() << ": " << step << ": " << why;
}

// A close-up is read in preference to the scene, and nothing is read while a puzzle is open. The
// envelope overlay counts only with the HUD shown, in the house universe, when __envelope__ is set
// to something other than "0", its default.
void Story::readCaptions(int nBand) {
    ESceneDirector* lpDirector = game_.director();
    EScene* lpScene = lpDirector ? lpDirector->getVignette() : nullptr;
    if (!lpScene) lpScene = game_.scene();
    if (!lpScene || lpDirector->isMiniGameOpen()) return;
    storysight::Overlays overlays;
    overlays.bHud = lpDirector->isIHMShown();
    overlays.bEnvelope = overlays.bHud && lpScene->GetUniverse() == "house" && game_.global("__envelope__", "0") != "0";
    overlays.nBand = nBand;
    storysight::addDrawnPortraits(overlays, *lpDirector);
    for (const storysight::Covered& c : storysight::coveredCaptions(lpScene->GetName(), overlays))
        unreadable(c.scene + " " + c.object + " " + c.over,
                   c.scene + ": the caption \"" + c.caption + "\" of " + c.object + " lies under " + c.over);
}

// Each key fails once per Story; the finding is printed with its key in brackets.
void Story::unreadable(const std::string& key, const std::string& finding) {
    if (unreadable_.insert(key).second) ADD_FAILURE() << "a player cannot read " << finding << " [" << key << "]";
}

// Narration lines are not checked. Bubble lines are checked against the Menu button; portrait
// lines have their band checked against the scene's captions.
void Story::readOver(ESequenceTalk& talk) {
    if (!bySight_ || talk._bNarrationStyle) return;
    ESceneDirector* lpDirector = game_.director();
    if (!talk._bPortraitStyle) {
        // The bubble as drawn: its picture from (x - 250, y - 140).
        constexpr int kMenuX = 890, kMenuBottom = 76, kBubbleWidth = 490;
        // The bubble spans x - 250 to x - 250 + 490: with _x 700 it runs from 450 to 940, past the
        // Menu button's 890, so it is flagged while the HUD shows if _y - 140 is above 76, that is
        // _y below 216.
        const int nRight = talk._x - 250 + kBubbleWidth;
        if (lpDirector->isIHMShown() && nRight > kMenuX && talk._y - 140 < kMenuBottom)
            unreadable(game_.sceneId() + " bubble the Menu button",
                       game_.sceneId() + ": the Menu button under the bubble of \"" + talk._szText + "\" (" +
                           std::to_string(talk._x - 250) + " to " + std::to_string(nRight) + ")");
        return;
    }
    EScene* lpScene = game_.scene();
    KGraphic* lpPortrait = lpScene ? lpDirector->getPortrait(lpScene->GetUniverse()) : nullptr;
    // The band is three quarters of the portrait's height plus 10: a portrait 200 pixels tall
    // gives a band of 160.
    if (lpPortrait) readCaptions(int(0.75f * lpPortrait->getHeight() + 10));
}

void Story::see(const std::string& object, const std::string& destination) {
    judge("click " + object, object, destination);
}

// The watch gets false before the step and true after it; with no watch set both do nothing.
void Story::beginStep(const std::string& step) {
    if (stepWatch_) stepWatch_(step, false);
}

void Story::endStep(const std::string& step) {
    if (stepWatch_) stepWatch_(step, true);
}

// Boxes are closed before the sight check and the step's start, so both see the place without a
// box over it.
void Story::click(const std::string& object) {
    if (habits_.bCloseTutorialBoxes) closeBoxes();
    if (bySight_) see(object, storysight::exitOf(object));
    beginStep("click " + object);
    clickOnly(object);
    endStep("click " + object);
}

void Story::clickOnly(const std::string& object) {
    // A player clicks what is shown. The HUD, and with it a place's way back, comes back on the
    // logic tick after the sequencer's queue has emptied (after a puzzle, a line): a click in
    // the very next frame would come before it, on a hidden object. The frame that shows it is
    // run first.
    EScene* lpScene = game_.scene();
    // The wait happens only when the object is hidden and the HUD is too, and lasts at most 20
    // frames; the click is then tried and asserted either way.
    const SceneObjectImage* lpObject = lpScene ? lpScene->GetImageObject(object) : nullptr;
    if (lpObject && !lpObject->IsVisible() && !game_.director()->isIHMShown())
        runUntil([&] { return game_.director()->isIHMShown(); }, 20);
    ASSERT_TRUE(game_.clickObject(object)) << object << " in " << game_.sceneId();
    settle();
}

// Unlike click, the sight check gets no destination, and settle runs inside the step, so endStep
// sees the settled state.
void Story::use(const std::string& item, const std::string& object) {
    if (habits_.bCloseTutorialBoxes) closeBoxes();
    judge("use " + item + " on " + object, object, "");
    beginStep("use " + item + " on " + object);
    ASSERT_TRUE(game_.useItemOn(item, object)) << item << " on " << object << " in " << game_.sceneId();
    settle();
    endStep("use " + item + " on " + object);
}

// Combining has no sight check and closes no boxes; it only brackets the combination as a step.
void Story::combine(const std::string& held, const std::string& target) {
    beginStep("combine " + held + " with " + target);
    ASSERT_TRUE(game_.combineItems(held, target)) << held << " with " << target;
    settle();
    endStep("combine " + held + " with " + target);
}

// Opens a close-up by name through the director, outside any step, so no step watch sees it.
void Story::openCloseUp(const std::string& scene) {
    game_.director()->GoToVignette(scene.c_str(), "");
    settle();
}

bool Story::puzzleOpen() { return game_.director()->getMiniGameScene() != nullptr; }

// Asserts that a puzzle is open, then wins it by skipping inside a step and settles before the
// step ends.
void Story::winPuzzle() {
    ASSERT_NE(game_.director()->getMiniGameScene(), nullptr) << "no puzzle open over " << game_.sceneId();
    beginStep("win the puzzle over " + game_.sceneId());
    ASSERT_TRUE(game_.winMiniGameBySkip()) << "no puzzle closed from " << game_.sceneId();
    settle();
    endStep("win the puzzle over " + game_.sceneId());
}

// The cancel click waits for the puzzle's fade to end, within 600 frames, then the puzzle must
// close within 2000.
void Story::cancelPuzzle() {
    ESceneDirector* lpDirector = game_.director();
    ASSERT_NE(lpDirector->getMiniGameScene(), nullptr) << "no puzzle open over " << game_.sceneId();
    ASSERT_TRUE(runUntil([&] { return lpDirector->getMiniGameScene()->_nFadeState == SCENEFADE_NONE; }, 600));
    ASSERT_TRUE(game_.clickObject("cancelzone"));
    ASSERT_TRUE(runUntil([&] { return lpDirector->getMiniGameScene() == nullptr; }, 2000));
    settle();
}

// Uses the driver's own wait, not Story's, so listen does not run while the puzzle closes.
void Story::abandonPuzzle() {
    ASSERT_TRUE(puzzleOpen()) << "no puzzle open over " << game_.sceneId();
    game_.director()->CloseMiniGame();
    ASSERT_TRUE(game_.runUntil([&] { return !puzzleOpen(); }, 600));
    settle();
}

// 400 ms pass before the click on Yes or No and again after it, then the game settles.
void Story::answer(bool bYes) {
    ESceneDirector* lpDirector = game_.director();
    ASSERT_TRUE(lpDirector->isMessageBoxShown()) << "no question is open";
    game_.runFor(400);
    ASSERT_TRUE(game_.clickElement(
        lpDirector->getHud()->getButton(bYes ? ESceneDirectorHud::BUTTON_YES : ESceneDirectorHud::BUTTON_NO)));
    game_.runFor(400);
    settle();
}

// At most 40 rounds: a closing box is given 100 ms to fade; a shown one is recorded in boxes_ and
// clicked at its table point, or at its arrow target, or at 512,300 with no arrow. Any box left
// after 40 rounds fails the final assertion.
void Story::closeBoxes() {
    for (int i = 0; i < 40 && ETutoBox::Shown(); i++) {
        ETutoBox* lpBox = ETutoBox::Shown();
        if (lpBox->IsClosing()) {
            game_.runFor(100);  // the closing fade
            continue;
        }
        ETutoBoxArrow* lpArrow = lpBox->_lpArrow.get();
        // An unknown box keeps the text "?"; with no arrow its target is -1,-1, which matches no
        // table entry.
        Box seen{"?", lpArrow ? static_cast<int>(lpArrow->_fTargetX) : -1,
                 lpArrow ? static_cast<int>(lpArrow->_fTargetY) : -1, 0, static_cast<int>(lpBox->_fClickRadius)};
        // A box the places did not queue (none is expected): at its target, else anywhere.
        std::pair<int, int> point = lpArrow ? std::make_pair(seen.x, seen.y) : std::make_pair(512, 300);
        for (const QuietBox& known : kQuietBoxes)
            if (known.box.x == seen.x && known.box.y == seen.y && known.box.radius == seen.radius) {
                seen = known.box;
                point = {known.quietX, known.quietY};
            }
        boxes_.push_back(seen);
        game_.runFor(100);
        // Before the click, a box pointing into the HUD band is expected to find the HUD shown.
        EXPECT_TRUE(boxTargetShown(game_)) << seen.text << " points at the HUD, which is hidden";
        game_.clickAt(point.first, point.second);
        settle();
    }
    ASSERT_EQ(ETutoBox::Shown(), nullptr);
}

// Compares the running talk's text with the id's resolved text, so a literal text works as well.
bool Story::speaking(const char* szTextId) {
    auto* lpTalk = dynamic_cast<ESequenceTalk*>(runningStep(game_.director()));
    return lpTalk && lpTalk->_szText == textOf(szTextId);
}

// Counts exact matches of the resolved text in the heard list.
int Story::timesHeard(const char* szTextId) const {
    return static_cast<int>(std::count(heard_.begin(), heard_.end(), textOf(szTextId)));
}

EScene* Story::closeUp() { return game_.director() ? game_.director()->getVignette() : nullptr; }

// The close-up, when open, is searched instead of the scene.
bool Story::shown(const std::string& object) {
    EScene* lpScene = closeUp() ? closeUp() : game_.scene();
    SceneObjectImage* lpObject = lpScene ? lpScene->GetImageObject(object) : nullptr;
    return lpObject && lpObject->IsVisible();
}

bool Story::textShown(const std::string& object) {
    EScene* lpScene = closeUp() ? closeUp() : game_.scene();
    SceneObjectText* lpText = lpScene ? lpScene->GetTextObject(object) : nullptr;
    return lpText && lpText->isVisible();
}

// Only the current scene's id is matched, so objects of an open close-up are not listed.
std::set<std::string> Story::shownObjects() {
    std::set<std::string> names;
    const std::string scene = game_.sceneId();
    for (EObjectContainerNode* p = g_ObjectContainerList._lpFirst; p; p = p->_lpNext)
        if (p->_lpImage && p->_lpImage->IsVisible() && p->_strSceneName == scene) names.insert(p->_szName);
    return names;
}

bool Story::emitterOn(const std::string& emitter) {
    SceneObjectParticleEmitter* lpEmitter = game_.scene() ? game_.scene()->GetEmitterObject(emitter) : nullptr;
    return lpEmitter && lpEmitter->_bRunning;
}

// The scene's own additional name, empty without a scene; arrival asks the director's names
// instead.
std::string Story::additional() { return game_.scene() ? game_.scene()->GetAdditionalName() : ""; }

std::string Story::arrival() { return game_.director() ? game_.director()->names().additional() : ""; }

// Loaders are always awaited; only the frame length and sound pulling vary.
gamedriver::Options storyFrames(double fFrameMs, bool bPullSound) {
    gamedriver::Options options;
    options.fFrameMs = fFrameMs;
    options.bWaitForLoaders = true;
    options.bPullSound = bPullSound;
    return options;
}

// Frames of 100 ms with sound pulled.
gamedriver::Options longFrames() { return storyFrames(100, true); }

// The resume scene and additional name are appended after the given values.
Values profile(const std::string& scene, Values values, const std::string& additional) {
    values.push_back({"__lastscene__", scene});
    values.push_back({"__lastadditionalname__", additional});
    return values;
}

Values profileTutorialSeen(const std::string& scene, Values values, const std::string& additional) {
    values.push_back({"minijeu_tuto_help", "1"});
    return profile(scene, std::move(values), additional);
}

// Each item becomes "item,world,parts,1;": inventory({"a","b"}, "house", 1) gives
// "a,house,1,1;b,house,1,1;"; no items give an empty string.
std::string inventory(const std::vector<std::string>& items, const std::string& world, int nPartsNeeded) {
    std::string value;
    for (const std::string& item : items) value += item + "," + world + "," + std::to_string(nPartsNeeded) + ",1;";
    return value;
}

// Saved values for adventure mode with the tutorial off, first house tasks done, the first ghost
// and the yumanco contact still open, and five house items held, each needing one part.
Values endOfHouseFirstChapter() {
    return {{"__mode_adventure__", "1"},
            {"__tutorial__", "0"},
            {"__reply_tutorial__", "1"},
            {"minijeu_tuto_help", "1"},
            {"task_out_firstvisit", "1"},
            {"task_house_hall_light", "1"},
            {"task_house_hall_escape_nathan", "1"},
            {"task_gethexagramme", "1"},
            {"task_house_openliving", "1"},
            {"task_house_findfirstghost", "0"},
            {"objective_house_contactyumanco", "0"},
            {"hall_tuto_guide", "1"},
            {"house_statuette_part_head2", "1"},
            {"__envelope__", "2"},
            {"__inventory__", inventory({"inv_house_zippo_empty", "inv_house_cordon", "inv_house_statuette_part_head2",
                                         "inv_house_knife", "inv_house_zippo_fluid"},
                                        "house", 1)}};
}

// A snapshot of the global bank without the resume scene, its additional name and the map; the map
// keeps the last value of a repeated key.
std::map<std::string, std::string> bank() {
    std::map<std::string, std::string> values;
    EGlobalBankEntry* p = nullptr;
    for (bool bMore = g_GlobalBankList.getFirst(p); bMore; bMore = g_GlobalBankList.getNext(p)) {
        if (p->_szKey == "__lastscene__" || p->_szKey == "__lastadditionalname__" || p->_szKey == "__map__") continue;
        values[p->_szKey] = p->_szValue;
    }
    return values;
}

// False when no such music is loaded as well as when it is not playing.
bool murmurPlaying(const char* szWorld) {
    KSound* lpStream = EMusicBank::getMusic((std::string("ghost_longvoice_") + szWorld).c_str());
    return lpStream && lpStream->isPlaying();
}

// The exit must lead to scene, asserted with the scene actually reached; the step ends after the
// new scene has settled.
void Story::walk(const std::string& exit, const std::string& scene) {
    if (habits_.bCloseTutorialBoxes) closeBoxes();
    see(exit, scene);
    beginStep("walk " + exit);
    clickOnly(exit);
    ASSERT_TRUE(runUntilScene(scene)) << exit << " did not lead to " << scene << " but to " << game_.sceneId();
    settle();
    endStep("walk " + exit);
}

// ---------------------------------------------------------------- shared steps

void takeFarewellGift(Story& story, const Farewell& farewell) {
    // Checks the last line was heard, the world's free-ghost task is "1" when a world is given,
    // the gone objects are hidden and the gift is shown, then takes the gift and expects its item
    // held.
    EXPECT_TRUE(story.heard(farewell.lastLine.c_str())) << farewell.lastLine;
    if (!farewell.world.empty()) {
        EXPECT_EQ(story.value(("task_freeghost_done_" + farewell.world).c_str()), "1");
    }
    for (const std::string& object : farewell.gone) EXPECT_FALSE(story.shown(object)) << object;
    ASSERT_TRUE(story.shown(farewell.gift)) << farewell.gift;
    story.click(farewell.gift);
    EXPECT_TRUE(story.game().hasItem(farewell.item)) << farewell.item;
}

// After forget, the route must hear the finished line but not the farewell's first line, and the
// gift must not be shown again.
void revisitAfterFarewell(Story& story, const Farewell& farewell, const std::function<void()>& route) {
    story.forget();
    route();
    EXPECT_TRUE(story.heard("GLOBAL_ZEZEZU_FINISHED"));
    if (!farewell.firstLine.empty()) {
        EXPECT_FALSE(story.heard(farewell.firstLine.c_str())) << farewell.firstLine;
    }
    EXPECT_FALSE(story.shown(farewell.gift)) << farewell.gift;
}

// The order matters: each item is clicked or built before it is used, the puzzle is won between
// the stones and the bowls, and inv_japan_torchon is used on the candle lamp and again on the
// incense.
void tidyJapanBedroom(Story& story, const std::function<void()>& winPuzzle) {
    for (const char* szThing : {"japan_kimono1_messy", "japan_kimono2_messy", "japan_kimono3_messy", "japan_screen_messy"})
        story.click(szThing);
    story.use("inv_japan_kimono1", "japan_screen_tidy");
    story.use("inv_japan_kimono2", "japan_kimono1_tidy");
    story.use("inv_japan_kimono3", "japan_kimono2_tidy");
    story.click("japan_bed_messy");
    story.use("inv_japan_leaves", "japan_bed_tidy");
    story.click("japan_bonzai_messy");
    story.click("japan_veil_messy");
    story.click("japan_stones_messy");
    winPuzzle();
    for (const char* szThing : {"japan_bowl1_messy", "japan_bowl2_messy", "japan_table_messy[1]", "japan_table_messy[2]",
                                "japan_table_messy[3]", "japan_table_messy[4]"})
        story.click(szThing);
    // The table item is asserted after its four pieces are clicked, before it is placed.
    ASSERT_TRUE(story.game().hasItem("inv_japan_table"));
    story.use("inv_japan_table", "tablezone");
    story.use("inv_japan_bowl1", "japan_table_tidy");
    story.use("inv_japan_bowl2", "japan_table_tidy");
    story.click("japan_bento_messy");
    story.click("japan_meal_messy");
    story.combine("inv_japan_meal", "inv_japan_bentoempty");
    story.use("inv_japan_bentofull", "japan_table_tidy");
    story.click("japan_underteapot_messy");
    story.use("inv_japan_underteapot", "japan_table_tidy");
    story.click("japan_teapot_messy");
    story.use("inv_japan_teapot", "japan_underteapot_tidy");
    story.use("inv_japan_candlelamp", "candlelampzone");
    story.use("inv_japan_torchon", "japan_candlelamp_tidy");
    story.click("japan_encensstick_messy");
    story.click("japan_encensholder_messy");
    story.combine("inv_japan_encensstick", "inv_japan_encensholder");
    story.use("inv_japan_encensfull", "encenszone");
    story.use("inv_japan_torchon", "japan_encensfull_tidy");
}

}  // namespace storytest

/*
 * Drives one hosted mini-game through the running game's real frame cycle. The owning constructor
 * builds its own GameDriver, opens the configured scene and launches a factory entry; the
 * attaching constructor borrows a story's driver and adopts the game its director already hosts.
 * Every frame() first gives the hosted game the result-counting hooks, then steps the driver, and
 * when the host disappears during that frame it turns the last counted result into doneResult_.
 * Input and panel helpers act through the driver with a frame after each step. With play by sight
 * on, seen() captures frames and drops any click the screen does not show.
 */
#include "tests/support/MiniGameHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <typeinfo>

#include "engine/core/KMersenneTwister.h"
#include "engine/ui/KUIButton.h"
#include "game/minigames/EMiniJeuBase.h"
#include "game/minigames/EMiniJeuFactory.h"
#include "game/minigames/EMiniJeuHintDlg.h"
#include "game/minigames/SceneMiniJeu.h"
#include "game/player/EGlobalBank.h"
#include "game/director/ESceneDirector.h"
#include "game/director/ESceneDirectorHud.h"
#include "game/sequencer/ETutoBox.h"
#include "game/scene/SceneObjectImage.h"

namespace minigameharness {

namespace {

constexpr const char* kPlayer = "Ada";

}  // namespace

MiniGameHarness::MiniGameHarness(HarnessOptions options) : options_(std::move(options)) {
    gamedriver::Options driverOptions;
    driverOptions.settings = std::string("[settings]\nwindowed=1\nlastplayer=") + kPlayer + "\n";
    driverOptions.players = {kPlayer};
    driverOptions.fFrameMs = options_.fFrameMs;
    driverOptions.bDrawTargets = options_.bDrawTargets;
    driverOptions.extraFiles = options_.extraFiles;
    owned_ = std::make_unique<gamedriver::GameDriver>(driverOptions);
    driver_ = owned_.get();
    driver_->start();
    driver_->director()->GoToScene(options_.szScene.c_str(), "", false);
    // A failure here is only an expectation, so the tutorial flag, the globals and the launch
    // still run over whatever scene is open.
    EXPECT_TRUE(driver_->runUntilScene(options_.szScene)) << "the scene " << options_.szScene << " did not open";
    if (options_.bTutorialSeen) EGlobalBank::setValue("minijeu_tuto_help", "1");
    for (const auto& [key, value] : options_.globals) EGlobalBank::setValue(key.c_str(), value.c_str());
    launch(options_.nEntry);
}

MiniGameHarness::MiniGameHarness(gamedriver::GameDriver& running) : driver_(&running) {
    // Takes the story driver's frame step, so that runFor and the frame counts in the waits
    // measure the same milliseconds the story does.
    options_.fFrameMs = running.frameStep();
    // Without the counting hook, the close of the story's game would reach noteResult with no
    // result and fail.
    adopt();
    if (!host()) {
        ADD_FAILURE() << "the director hosts no mini-game";
        return;
    }
    EXPECT_TRUE(runUntil([this] { return !host() || !host()->IsFading(); }, 200)) << "the host did not settle";
    closeTutorial();
}

MiniGameHarness::~MiniGameHarness() {
    // A story's game outlives an attached harness: it must not count into it any more.
    if (attached() && driver_)
        if (EMiniJeuBase* lpGame = game()) {
            // The hook's lambda captures this, so it is cleared on a copy of the hooks and set
            // back; a later result would otherwise write into a destroyed harness.
            EMiniJeuHooks hooks = lpGame->Hooks();
            hooks.resultGiven = nullptr;
            lpGame->SetHooks(std::move(hooks));
        }
    driver_ = nullptr;
    owned_.reset();
}

void MiniGameHarness::launch(int nEntry, uint32_t nSeed) {
    // Kept in options_, so a later launch(nEntry) reuses this seed.
    options_.nSeed = nSeed;
    launch(nEntry);
}

void MiniGameHarness::launch(int nEntry) {
    const EMiniJeuFactory::Entry* lpEntry = EMiniJeuFactory::Find(nEntry);
    // An ASSERT in a void method returns at once, so nothing is built when the entry is unknown or
    // a game is still hosted.
    ASSERT_NE(lpEntry, nullptr) << "no factory entry " << nEntry;
    ASSERT_EQ(host(), nullptr) << "a game is still hosted";
    // Cleared so that finish() waits for this game's own result, not the previous one's.
    doneResult_ = -1;
    doneGame_.clear();
    EMiniJeuFactory::Preload(nEntry);
    // Seeded after Preload and just before Build, so the build's draws start from nSeed whatever
    // Preload consumed.
    KMersenneTwister::seed(options_.nSeed);
    // Starts from empty hooks: only the test's own changes and the result counter.
    EMiniJeuBase* lpGame = EMiniJeuFactory::Build(nEntry, gameHooks({}));
    ASSERT_NE(lpGame, nullptr) << "the factory built no game " << nEntry;
    driver_->director()->GoToMiniGame(lpEntry->szGameName, lpGame, lpEntry->szHost);
    EXPECT_TRUE(runUntil([this] { return host() && !host()->IsFading(); }, 200)) << "the host did not settle";
}

SceneMiniJeu* MiniGameHarness::host() {
    ESceneDirector* lpDirector = driver_->director();
    // Null when there is no director, or when the mini-game scene is not a SceneMiniJeu.
    return lpDirector ? dynamic_cast<SceneMiniJeu*>(lpDirector->getMiniGameScene()) : nullptr;
}

EMiniJeuBase* MiniGameHarness::game() {
    SceneMiniJeu* lpHost = host();
    return lpHost ? lpHost->GetGame() : nullptr;
}

// ---- Frames ------------------------------------------------------------------------------

EMiniJeuHooks MiniGameHarness::gameHooks(EMiniJeuHooks hooks) {
    if (options_.hooks) options_.hooks(hooks);
    // Set after the test's hook, so a test cannot replace the counter.
    hooks.resultGiven = [this](const std::string& szGame, bool bWon) {
        results_++;
        lastGame_ = szGame;
        lastWon_ = bWon;
    };
    return hooks;
}

void MiniGameHarness::adopt() {
    EMiniJeuBase* lpGame = game();
    // A game whose resultGiven is already set is left alone, so the hooks are wrapped once and a
    // story's own result hook is kept.
    if (lpGame && !lpGame->Hooks().resultGiven) lpGame->SetHooks(gameHooks(lpGame->Hooks()));
}

void MiniGameHarness::noteResult() {
    // Equal counts mean the host closed with no resultGiven call since the last close, e.g.
    // results_ and resultsSeen_ both 1 when a second game closes uncounted.
    if (results_ == resultsSeen_) {
        ADD_FAILURE() << "the host went without giving the director a result";
        return;
    }
    resultsSeen_ = results_;
    doneGame_ = lastGame_;
    doneResult_ = lastWon_ ? 1 : 0;
}

void MiniGameHarness::frame(int nFrames) {
    for (int i = 0; i < nFrames; i++) {
        adopt();
        // Hosting is read before the frame; hosted before and gone after is the close.
        const bool bHosted = host() != nullptr;
        driver_->frame();
        if (bHosted && !host()) noteResult();
    }
}

void MiniGameHarness::runFor(double fMs) {
    // Frames are counted by summed frame time: with fFrameMs 10, runFor(25) runs at t = 0, 10 and
    // 20, three frames.
    for (double t = 0; t < fMs; t += options_.fFrameMs) frame();
}

bool MiniGameHarness::runUntil(const std::function<bool()>& cond, int nMaxFrames) {
    for (int i = 0; i < nMaxFrames; i++) {
        // The condition is tested before each frame and once after the last, so a condition
        // already true runs no frame.
        if (cond()) return true;
        frame();
    }
    return cond();
}

// ---- Input -------------------------------------------------------------------------------

void MiniGameHarness::moveTo(int x, int y) {
    driver_->moveTo(x, y);
    frame();
}

void MiniGameHarness::press(int x, int y) {
    // Only press, click, drag and right click are checked by sight; moveTo and release never are.
    if (!seen(x, y)) return;
    driver_->press(x, y);
    frame();
}

void MiniGameHarness::release(int x, int y) {
    // The pointer moves first so that the release lands at (x, y) wherever it was left.
    driver_->moveTo(x, y);
    driver_->release(x, y);
    frame();
}

void MiniGameHarness::click(int x, int y) {
    if (!seen(x, y)) return;
    const bool bySight = bySight_;
    bySight_ = false;  // checked once, before the pointer moves there
    moveTo(x, y);
    press(x, y);
    release(x, y);
    bySight_ = bySight;
}

// Rounds to the nearest pixel for non-negative values: 10.5 becomes 11.
void MiniGameHarness::click(float x, float y) { click(int(x + 0.5f), int(y + 0.5f)); }

void MiniGameHarness::drag(int x0, int y0, int x1, int y1, int nSteps) {
    if (!seen(x0, y0)) return;
    const bool bySight = bySight_;
    bySight_ = false;
    moveTo(x0, y0);
    // Pressed through the driver directly, since the start point was already checked.
    driver_->press(x0, y0);
    frame();
    bySight_ = bySight;
    // Guards the division below; from (0, 0) to (10, 0) in 4 steps the pointer moves to x = 2, 5,
    // 7, 10.
    if (nSteps < 1) nSteps = 1;
    for (int i = 1; i <= nSteps; i++) moveTo(x0 + (x1 - x0) * i / nSteps, y0 + (y1 - y0) * i / nSteps);
    release(x1, y1);
}

void MiniGameHarness::rightClick(int x, int y) {
    if (!seen(x, y)) return;
    moveTo(x, y);
    driver_->rightButton(x, y, true);
    frame();
    driver_->rightButton(x, y, false);
    frame();
}

// ---- Panel -------------------------------------------------------------------------------

bool MiniGameHarness::clickZone(const std::string& name) {
    SceneMiniJeu* lpHost = host();
    SceneObjectImage* lpZone = lpHost ? lpHost->GetImageObject(name) : nullptr;
    if (!lpZone) {
        ADD_FAILURE() << "the host has no zone " << name;
        return false;
    }
    // A zone of the panel is a place its picture shows (its caption).
    nextIsPlace(std::min(lpZone->GetWidth(), lpZone->GetHeight()) / 2);
    click(lpZone->GetX() + float(lpZone->GetWidth()) / 2, lpZone->GetY() + float(lpZone->GetHeight()) / 2);
    return true;
}

bool MiniGameHarness::seen(int x, int y) {
    // The one-shot target is read and reset before the bySight_ test, so nextIsPlace applies to
    // the next call even when sight is off; the radius is not reset.
    const minigamesight::Target target = nextTarget_;
    const int nRadius = nextRadius_;
    nextTarget_ = minigamesight::Target::Piece;
    if (!bySight_) return true;
    sightChecks_++;
    ESceneDirector* lpDirector = driver_->director();
    // The frames are read without the game's own pointer, which would hide the point.
    const bool bSystem = lpDirector->isSystemCursor(), bSoft = lpDirector->isSoftCursor();
    lpDirector->SetSystemCursor(true);
    const platform::d3d9::Image shown = driver_->captureFrame();
    // The two captures differ only by the game's pieces; showsPiece compares them at the point.
    EMiniJeuBase* lpHosted = game();
    if (lpHosted) lpHosted->SetPiecesHidden(true);
    const platform::d3d9::Image bare = driver_->captureFrame();
    if (lpHosted) lpHosted->SetPiecesHidden(false);
    // The soft cursor is turned back on only if it was on before the captures.
    lpDirector->SetSystemCursor(bSystem);
    if (bSoft) lpDirector->UseSoftCursor();
    std::string why;
    const bool bShown = target == minigamesight::Target::Piece ? minigamesight::showsPiece(shown, bare, x, y, why)
                                                                : minigamesight::showsPlace(bare, x, y, nRadius, why);
    if (!bShown) {
        const EMiniJeuBase* lpGame = game();
        sightFailures_.push_back(std::string(lpGame ? typeid(*lpGame).name() : "no game") + ": " + why);
    }
    return bShown;
}

bool MiniGameHarness::dialogOpen() {
    SceneMiniJeu* lpHost = host();
    // Any blend above zero counts, so a dialog still fading in is open.
    return lpHost && lpHost->GetHintDialog()->GetBlend() > 0;
}

void MiniGameHarness::waitDialog(bool bOpen) {
    EXPECT_TRUE(runUntil(
        [this, bOpen] {
            SceneMiniJeu* lpHost = host();
            if (!lpHost) return true;
            float fBlend = lpHost->GetHintDialog()->GetBlend();
            // Waits for the blend to reach fully 1 or 0; a host that closes ends the wait as met.
            return bOpen ? fBlend >= 1 : fBlend <= 0;
        },
        120))
        << "the hint dialog did not " << (bOpen ? "open" : "close");
}

void MiniGameHarness::clickSkip() {
    clickZone("skipzone");
    // The skip zone may end the game at once; only when it opens the dialog is its skip button
    // clicked.
    if (!dialogOpen()) return;
    waitDialog(true);
    const EMiniJeuHintDlg::Rect r = host()->GetHintDialog()->SkipButtonRect();
    click((r.x1 + r.x2) / 2, (r.y1 + r.y2) / 2);
    waitDialog(false);
}

void MiniGameHarness::settleForCapture() {
    closeTutorial();
    frame(20);
    driver_->director()->SetSystemCursor(true);
}

void MiniGameHarness::closeTutorial() {
    runFor(100);  // a box the host queued comes up
    for (int nTries = 0; nTries < 4 && ETutoBox::Shown(); nTries++) {
        runFor(100);  // presses are swallowed until it has faded in
        // A press anywhere closes the box: no sight check.
        const bool bySight = bySight_;
        bySight_ = false;
        click(4, 4);
        bySight_ = bySight;
        // Waits up to 600 ms of frames: with fFrameMs 10 that is 61 frames.
        runUntil([] { return ETutoBox::Shown() == nullptr; }, int(600 / options_.fFrameMs) + 1);
    }
    EXPECT_EQ(ETutoBox::Shown(), nullptr) << "the tutorial box stays";
}

void MiniGameHarness::clickReset() { clickZone("resetzone"); }

void MiniGameHarness::clickSubmit() { clickZone("submitzone"); }

void MiniGameHarness::buyHint(int nLevel) {
    // At most four rounds, each buying one step; the loop stops early once the game closes.
    for (int nTries = 0; nTries < 4 && game() && game()->GetHintLevel() < nLevel; nTries++) {
        clickZone("helpzone");
        waitDialog(true);
        if (!host()) return;
        EMiniJeuHintDlg& dialog = *host()->GetHintDialog();
        // The skip button is used for the skip level and whenever the dialog only asks yes or no.
        const bool bSkip = nLevel >= MINIJEU_HINT_SKIP || dialog.IsYesNo();
        const EMiniJeuHintDlg::Rect r = bSkip ? dialog.SkipButtonRect() : dialog.HintButtonRect();
        click((r.x1 + r.x2) / 2, (r.y1 + r.y2) / 2);
        waitDialog(false);
        // A bought hint shows its text in the director's message, which must close before the next
        // round.
        closeMessage();
    }
    EXPECT_TRUE(game() == nullptr || game()->GetHintLevel() >= nLevel) << "hint level " << nLevel << " not reached";
}

void MiniGameHarness::closeMessage() {
    ESceneDirector* lpDirector = driver_->director();
    if (!lpDirector->isMessageBoxShown()) return;
    runFor(400);  // the box fades in
    // Checked again, since the message may have closed while it faded in.
    if (!lpDirector->isMessageBoxShown()) return;
    EXPECT_TRUE(driver_->clickElement(lpDirector->getHud()->getButton(ESceneDirectorHud::BUTTON_MINIGAME_OK)))
        << "the message's button is not on screen";
    EXPECT_TRUE(runUntil([lpDirector] { return !lpDirector->isMessageBoxShown(); }, 60)) << "the message stays";
    runFor(500);  // the box fades out
}

// ---- State -------------------------------------------------------------------------------

int MiniGameHarness::state() {
    EMiniJeuBase* lpGame = game();
    // -2 marks no hosted game and stays apart from the game's own states.
    return lpGame ? lpGame->GetState() : -2;
}

bool MiniGameHarness::resolved() {
    SceneMiniJeu* lpHost = host();
    return lpHost && lpHost->IsGameResolved();
}

bool MiniGameHarness::finish(int nMaxFrames) {
    // doneResult_ changes only in noteResult, when the host has closed with a counted result.
    return runUntil([this] { return doneResult_ != -1; }, nMaxFrames);
}

}  // namespace minigameharness

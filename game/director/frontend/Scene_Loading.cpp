#include "game/director/frontend/Scene_Loading.h"

#include <algorithm>

#include "engine/app/KGame.h"
#include "engine/core/KEasedValue.h"
#include "engine/render/KGraphic.h"
#include "engine/render/KRendererFactory.h"
#include "engine/media/KSound.h"
#include "game/player/DrawOutlinedText.h"
#include "game/assets/EFont.h"
#include "game/player/EPlayerList.h"
#include "game/assets/EFontBank.h"
#include "game/director/ESceneDirector.h"
#include "game/sequencer/ESceneSequencer.h"
#include "game/assets/ESmartImage.h"
#include "game/assets/ThreadLoader.h"
#include "game/director/frontend/FrontEndHelpers.h"

namespace {
constexpr float kBarLeft = 412, kBarTop = 650, kBarRight = 612, kBarBottom = 660;
constexpr float kInnerWidth = 196;

// What is still to load. The sound loader holds its entries back while sound is suspended
// (the window lost the focus): those cannot load before the focus is back, so the screen
// does not wait for them.
int pendingLoads() {
    const int nSounds = KSound::isSuspended() ? 0 : Loader::Current()._lstSoundQueue.getCount();
    return Loader::Current()._lstImageQueue.getCount() + nSounds;
}
}  // namespace

Scene_Loading::Scene_Loading(ESceneDirectorServices* lpSceneDirector)
    : EScene(lpSceneDirector), _lpTimer(std::make_unique<KEasedValue>()) {
    _lpBigFont = EFontBank::getFont("jancient.ttf", 46);
    _lpSmallFont = EFontBank::getFont("tahoma.ttf", 12);
    _lpRect = createRendererGraphic();
    _lpTimer->start(0, 1, 0, 5000, K_EASE_LINEAR);
}

Scene_Loading::~Scene_Loading() {
    delete _lpBigFont;
    delete _lpSmallFont;
    delete _lpRect;
}

void Scene_Loading::Init() {
    if (SCENEDIRECTOR) {
        ESceneDirector* lpDirector = SCENEDIRECTOR;
        lpDirector->SetExitZoom(false);
        // The screen takes no click while it loads: the wait pointer at once (no fade).
        lpDirector->ShowWaitPointer();
    }
    frontend::StartAnimationOrLog(this, "Scene_Loading", "zezezumenu");
}

// The menu takes clicks from its first frame: the plain arrow at once, the pointer kind none.
void Scene_Loading::Close() {
    EScene::Close();
    if (ESceneDirector* lpDirector = SCENEDIRECTOR) lpDirector->ShowPlainPointer();
}

float Scene_Loading::ProgressWidth(int nLargest, int nPending) {
    if (nLargest <= 0) return 0;
    const float w = static_cast<float>(nLargest - nPending) / static_cast<float>(nLargest) * kInnerWidth;
    return std::max(w, 0.0f);
}

Scene_Loading::Step Scene_Loading::NextStep(const Progress& p) {
    if (p.bTimerDone && p.nLargestPending <= 0 && !p.bLeaving) return p.nPlayers >= 1 ? Step::Menu : Step::AskForPlayer;
    if (p.nPending <= 0 && !p.bLeaving && p.bPreloadRequested && p.nLargestPending > 0)
        return p.nPlayers >= 1 ? Step::MenuAfterWait : Step::AskForPlayerLoaded;
    return Step::Show;
}

void Scene_Loading::Draw() {
    EScene::Draw();
    _lpTimer->move(frontend::FrameTime());
    const bool bFadeInDone = ESceneDirector::isFadeInDone(this);
    if (bFadeInDone && !_bPreloadRequested) {
        _bPreloadRequested = true;
        Loader::LoadScene(frontend::LastScene().c_str(), false);
    }
    const int nPending = pendingLoads();
    _nLargestPending = std::max(_nLargestPending, nPending);

    Progress progress;
    progress.bTimerDone = _lpTimer->isCompleted();
    progress.bPreloadRequested = _bPreloadRequested;
    progress.bLeaving = _bLeaving;
    progress.nLargestPending = _nLargestPending;
    progress.nPending = nPending;
    progress.nPlayers = g_nPlayerCount;
    const Step step = NextStep(progress);
    ESceneDirector* lpDirector = SCENEDIRECTOR;
    ESceneSequencer* lpSequencer = frontend::Sequencer();
    if (lpDirector && lpSequencer) {
        switch (step) {
            case Step::Menu:
                _bLeaving = true;
                lpSequencer->GotoScene("end", "menu", "", false);
                break;
            case Step::MenuAfterWait:
                lpDirector->requests().SetFirstPlayerNeeded(false);
                _bLeaving = true;
                lpDirector->SetExitZoom(false);
                lpSequencer->Wait("wend", 2000);
                lpSequencer->GotoScene("end", "menu", "", false);
                break;
            case Step::AskForPlayer:
            case Step::AskForPlayerLoaded: lpDirector->requests().SetFirstPlayerNeeded(true); break;
            case Step::Show: break;
        }
        // While the new-player window asks for a name it takes clicks: the plain arrow then,
        // the wait pointer again once a player exists.
        if (lpDirector->requests().isFirstPlayerNeeded())
            lpDirector->ShowPlainPointer();
        else
            lpDirector->ShowWaitPointer();
    }
    // Once everything is loaded, that frame shows only the version line.
    if (bFadeInDone && step != Step::MenuAfterWait && step != Step::AskForPlayerLoaded) DrawProgress(nPending);
    DrawVersion();
}

void Scene_Loading::DrawProgress(int nPending) {
    if (_lpBigFont) _lpBigFont->drawTextCentered(frontend::Text("LOADING"), 0, 1024, 600, 0);
    if (!_lpRect) return;
    _lpRect->fillRect(kBarLeft, kBarTop, kBarRight, kBarBottom, 0, 0, 0, 0.5f);
    const float w = ProgressWidth(_nLargestPending, nPending);
    // The inner part starts 2 pixels in: a bar too short to show is left out.
    if (kBarLeft + w > kBarLeft + 2) _lpRect->fillRect(kBarLeft + 2, kBarTop + 2, kBarLeft + w, kBarBottom - 2, 0.5f, 0.5f, 0.5f, 0.9f);
}

void Scene_Loading::DrawVersion() {
    if (!g_lpGame) return;
    DrawOutlinedText(_lpSmallFont, g_lpGame->getGameVersion(), 5, 5, 1024, false, kVersionBlend);
}

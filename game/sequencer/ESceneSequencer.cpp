/*
 * Drives the one shared queue, g_SequenceList, of step containers: the add operations append to
 * the back, Run starts the first container whose step has not started, ticks it, and on finish
 * removes it and starts the next. Each container keeps the scene name current when it was queued,
 * so PurgeScene can drop one scene's steps, while Purge records queued objectives for the current
 * scene and then drops everything. The idle instance has no host, and its _bIdle guard turns Run,
 * Purge, PurgeScene and every add into no-ops. Remove unlinks and frees a container and clears
 * _lpRunningContainer when it is that one.
 */
#include "game/sequencer/ESceneSequencer.h"
#include "game/sequencer/ESequenceGotoScene.h"

#include <cstring>

#include "engine/core/KPlatform.h"
#include "game/sequencer/ESequenceBase.h"
#include "game/sequencer/ESequenceContainer.h"
#include "game/scene/ESceneDirectorServices.h"

namespace {

// The casts rely on each list entry being an ESequenceContainer, which is all Append puts in.
ESequenceContainer* firstContainer() { return static_cast<ESequenceContainer*>(g_SequenceList.first()); }

ESequenceContainer* nextContainer(ESequenceContainer* lpContainer) {
    return static_cast<ESequenceContainer*>(lpContainer->_lpNext);
}

// The first container queued while szScene was current (any container for "").
ESequenceContainer* firstOfScene(const std::string& szScene) {
    // Walks from the front, so containers are found and purged in queue order.
    for (ESequenceContainer* lpContainer = firstContainer(); lpContainer; lpContainer = nextContainer(lpContainer))
        if (szScene.empty() || lpContainer->_szSceneName == szScene) return lpContainer;
    return nullptr;
}

// The two kinds DropRunningSpeech replaces.
bool isSpeech(const ESequenceContainer* lpContainer) {
    return lpContainer->_nType == SEQUENCE_TALK || lpContainer->_nType == SEQUENCE_VOICEOVER;
}

}  // namespace

// The host is not owned and is handed to every step queued here.
ESceneSequencer::ESceneSequencer(ESceneDirectorServices* lpHost) : _lpHost(lpHost) {}

ESceneSequencer* ESceneSequencer::getIdle() {
    // Built on first call through the private default constructor, so _bIdle is true and _lpHost
    // stays null.
    static ESceneSequencer sequencer;
    return &sequencer;
}

ESceneSequencer::~ESceneSequencer() {
    if (_bIdle) return;  // the queue was never its own
    // The queue outlives the director: what is left must not call it any more.
    for (ESequenceContainer* lpContainer = firstContainer(); lpContainer; lpContainer = nextContainer(lpContainer))
        if (ESequenceBase* lpStep = lpContainer->GetSequence()) lpStep->_lpSceneDirector = nullptr;
    _lpRunningContainer = nullptr;
}

ESequenceContainer* ESceneSequencer::isAlready(const char* szId) {
    if (!szId) return nullptr;
    // The id is cut exactly as Append cuts it, so an over-long id still matches its stored copy:
    // with a 255 limit, a 300-character id compares only its first 255 characters.
    char szKey[ESequenceContainer::kMaxIdLength + 1];
    strncpy(szKey, szId, ESequenceContainer::kMaxIdLength);
    szKey[ESequenceContainer::kMaxIdLength] = 0;
    for (ESequenceContainer* lpContainer = firstContainer(); lpContainer; lpContainer = nextContainer(lpContainer)) {
        if (strcmp(lpContainer->_szId, szKey) != 0) continue;
        KPlatform::writeLog("ESceneSequencer::isAlready return true for %s", szKey);
        return lpContainer;
    }
    return nullptr;
}

ESequenceContainer* ESceneSequencer::getNextSequence() {
    for (ESequenceContainer* lpContainer = firstContainer(); lpContainer; lpContainer = nextContainer(lpContainer)) {
        ESequenceBase* lpStep = lpContainer->GetSequence();
        // Started steps are skipped, so a container left in the queue after its Start is never
        // started twice.
        if (lpStep && lpStep->_bStarted) continue;
        KPlatform::writeLog("ESceneSequencer::getNextSequence() return type %d", static_cast<int>(lpContainer->_nType));
        return lpContainer;
    }
    return nullptr;
}

// A step's Start may purge the queue (a mini-game start), so the running container is read
// again after every Start.
void ESceneSequencer::Run() {
    if (_bIdle) return;
    if (!_lpRunningContainer) {
        // Nothing queued: no search, no log line.
        if (g_SequenceList.getCount() == 0) return;
        _lpRunningContainer = getNextSequence();
        if (!_lpRunningContainer) return;
        _lpRunningContainer->GetSequence()->Start();
    }
    // Example with [A, B], where A ends at once: one call starts A, finds it finished, removes it
    // and starts B; B's isFinished is first asked on the next call, so at most two Starts happen
    // per tick.
    if (_lpRunningContainer && _lpRunningContainer->GetSequence()->isFinished()) {
        Remove(_lpRunningContainer);
        _lpRunningContainer = getNextSequence();
        if (!_lpRunningContainer) return;
        _lpRunningContainer->GetSequence()->Start();
    }
    // Logic is skipped when the Start above purged the queue and left nothing running.
    if (_lpRunningContainer && _lpRunningContainer->GetSequence()->_bStarted)
        _lpRunningContainer->GetSequence()->Logic();
}

void ESceneSequencer::Purge() {
    if (_bIdle) return;
    // Objectives are recorded only when a scene is current, before anything is freed.
    if (_lpHost && _lpHost->getCurrentScene()) ESequenceContainer::PurgePickup(_lpHost->getSceneName());
    _lpRunningContainer = nullptr;
    // An empty name matches every container, so the whole queue goes.
    PurgeScene("");
}

// A destroyed step may queue new ones (a pickup landing at destruction can complete an
// item): the walk starts again from the front until nothing of that scene is left.
void ESceneSequencer::PurgeScene(std::string szScene) {
    if (_bIdle) return;
    while (ESequenceContainer* lpContainer = firstOfScene(szScene)) Remove(lpContainer);
}

void ESceneSequencer::CleanUp() {
    // Always takes the front until the list is empty; each container deletes its own step.
    while (ESequenceContainer* lpContainer = firstContainer()) {
        g_SequenceList.remove(lpContainer);
        delete lpContainer;
    }
}

ESequenceBase* ESceneSequencer::getRunningStep() const {
    return _lpRunningContainer ? _lpRunningContainer->GetSequence() : nullptr;
}

bool ESceneSequencer::isQueueEmpty() const { return g_SequenceList.getCount() == 0; }

bool ESceneSequencer::isLeavingScene() const {
    // Only the front container is checked, since it is the running or next step.
    const ESequenceContainer* lpContainer = firstContainer();
    return lpContainer && lpContainer->_nType == SEQUENCE_GOTOSCENE && lpContainer->_lpGotoScene &&
           !lpContainer->_lpGotoScene->_bVignette;
}

bool ESceneSequencer::holdsOnlyTutorialBoxes() const {
    // An empty queue answers false, not a vacuous true.
    if (isQueueEmpty()) return false;
    for (ESequenceContainer* lpContainer = firstContainer(); lpContainer; lpContainer = nextContainer(lpContainer))
        if (lpContainer->_nType != SEQUENCE_TUTOBOX) return false;
    return true;
}

void ESceneSequencer::Remove(ESequenceContainer* lpContainer) {
    // Never left pointing at a freed container, whoever removes it.
    if (lpContainer == _lpRunningContainer) _lpRunningContainer = nullptr;
    g_SequenceList.remove(lpContainer);
    delete lpContainer;
}

void ESceneSequencer::DropRunningSpeech() {
    // A speech still waiting in the queue is left in place; only the running one goes.
    if (_lpRunningContainer && isSpeech(_lpRunningContainer)) Remove(_lpRunningContainer);
}

// A null id is refused only while idle.
bool ESceneSequencer::isRefused(const char* szId) { return _bIdle || (szId && isAlready(szId) != nullptr); }

void ESceneSequencer::Append(ESequenceType nType, ESequenceBase* lpStep, const char* szId) {
    auto* lpContainer = new ESequenceContainer();
    // Without a host the scene name is empty, which only PurgeScene("") matches.
    lpContainer->_szSceneName = _lpHost ? _lpHost->getSceneName() : "";
    lpContainer->SetSequence(nType, lpStep);
    if (szId) {
        // Over-long ids are logged but the step is still queued with the cut id.
        if (strlen(szId) > ESequenceContainer::kMaxIdLength)
            KPlatform::writeLog("ESceneSequencer: step id cut to %d characters: %s, WARNING",
                                static_cast<int>(ESequenceContainer::kMaxIdLength), szId);
        strncpy(lpContainer->_szId, szId, ESequenceContainer::kMaxIdLength);
        lpContainer->_szId[ESequenceContainer::kMaxIdLength] = 0;
    }
    // Appending at the back keeps first-in first-out order.
    g_SequenceList.append(lpContainer);
}
